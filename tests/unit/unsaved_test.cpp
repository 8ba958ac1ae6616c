// Unsaved changes: what counts as one, the caption's "*", the question
// before New, Open or Exit would lose them, and the recent files list.
#include "files/unsaved.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "files/recent_files.h"
#include "files/vkd.h"
#include "model/shell.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;
namespace fs = std::filesystem;

namespace {

// Each test starts from a fresh window marked as saved, plus a temporary folder of its own for the
// files it writes.
class Unsaved : public ::testing::Test {
protected:
    RecordingEffects fx;
    // Members are initialised in declaration order, so fx must stay above w, which is built from
    // it.
    Window w = freshWindow(fx);
    fs::path dir;

    void SetUp() override {
        // Records the fresh window as what was last saved, so every test begins with no unsaved
        // changes.
        markSaved(w);
        // The folder name joins the run's random seed and the test name, so tests do not share a
        // folder. remove_all clears anything left over from an earlier run with the same name.
        dir = fs::temp_directory_path() /
              ("velkaron-unsaved-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
};

// Answers the question as told and records what happened.
struct ScriptedPrompt : UnsavedChangesPrompt {
    // By default the prompt answers Cancel, and its save reports success without marking the
    // window saved. asked keeps every question text, so a test can check both the wording and how
    // often it was asked.
    SaveChoice answer = SaveChoice::Cancel;
    std::function<bool(Window&)> saving = [](Window&) { return true; };
    std::vector<std::string> asked;
    int saves = 0;
    SaveChoice ask(const std::string& text) override {
        asked.push_back(text);
        return answer;
    }
    // Counts each call and lets saving decide whether the save happened.
    bool save(Window& w) override {
        ++saves;
        return saving(w);
    }
};

}  // namespace

TEST_F(Unsaved, WhatCountsAsAChange) {
    struct Case {
        const char* name;
        std::function<void(Window&, Effects&)> edit;
        bool counts;
    };
    const Case cases[] = {
        {"a shown value", [](Window& w, Effects&) { w.way(LA).LPFreqValue.text = "1000"; }, true},
        {"a value of a hidden section", [](Window& w, Effects&) { w.way(LA).SVF1FreqValue.text = "50"; }, true},
        {"a gain", [](Window& w, Effects&) { w.way(LC).GainValue.text = "-3"; }, true},
        {"a filter type", [](Window& w, Effects& fx) { selectFilterType(w, LB, 3, fx); }, true},
        {"a notch", [](Window& w, Effects& fx) { clickNotch1(w, LA, fx); }, true},
        {"polarity", [](Window& w, Effects&) { w.way(LA).InvertCheck.checked = true; }, true},
        {"all-pass", [](Window& w, Effects&) { clickAllPass(w, LC); }, true},
        {"the routing", [](Window& w, Effects& fx) { route(w, Routing::AB, fx); }, true},
        {"Link Ways Gain", [](Window& w, Effects&) { setGainLink(w, true); }, true},
        {"a download", [](Window& w, Effects&) { markChanged(w); }, true},
        // Nothing Save writes: the designer's boxes, a right panel copied
        // from the left one while the channels are linked, the plots.
        {"the design frequency", [](Window& w, Effects&) { w.way(LA).FilterDesignFreqText.text = "1234"; }, false},
        {"a linked right panel", [](Window& w, Effects&) { w.way(RA).LPFreqValue.text = "1000"; }, false},
        {"the plots", [](Window& w, Effects& fx) { plotsClick(w, fx); }, false},
        {"the port", [](Window& w, Effects&) { w.Used_COM = "/dev/ttyUSB0"; }, false},
    };
    for (const Case& c : cases) {
        // Each case edits a copy, so w stays unchanged for the next case and for the final check.
        Window edited = w;
        c.edit(edited, fx);
        EXPECT_EQ(hasUnsavedChanges(edited), c.counts) << c.name;
        // The caption gains a trailing "*" exactly when the window counts as changed.
        EXPECT_EQ(shownCaption(edited), c.counts ? "Velkaron Configurator - Offline - noname.vkd*"
                                                 : "Velkaron Configurator - Offline - noname.vkd")
            << c.name;
    }
    EXPECT_FALSE(hasUnsavedChanges(w));
}

TEST_F(Unsaved, TypingTheOldValueBackIsNoChange) {
    w.way(LA).LPFreqValue.text = "1000";
    ASSERT_TRUE(hasUnsavedChanges(w));
    // Changes are found by comparing values, not by counting edits: 300 Hz is the value way A
    // starts with, so typing it back leaves nothing unsaved.
    w.way(LA).LPFreqValue.text = "300";
    EXPECT_FALSE(hasUnsavedChanges(w));
    // A download stays a change whatever it brought.
    markChanged(w);
    // markChanged stays in force even though the values now match the saved ones.
    EXPECT_TRUE(hasUnsavedChanges(w));
}

TEST_F(Unsaved, FileCommandsSettleTheWindow) {
    const std::string file = path("a.vkd");
    w.way(LA).LPFreqValue.text = "1000";
    markChanged(w);
    ASSERT_TRUE(fileSaveAs(w, file, fx));
    EXPECT_FALSE(hasUnsavedChanges(w));
    // After Save As the caption names the full path of the file.
    EXPECT_EQ(shownCaption(w), "Velkaron Configurator - Offline - " + file);

    w.way(LA).GainValue.text = "2";
    ASSERT_EQ(fileSave(w, fx), SaveResult::Saved);
    EXPECT_FALSE(hasUnsavedChanges(w));

    w.way(LA).GainValue.text = "3";
    ASSERT_EQ(fileOpen(w, file, fx), OpenResult::Opened);
    EXPECT_FALSE(hasUnsavedChanges(w));
    // Opening the file discards the unsaved 3 and brings back the 2 that fileSave wrote.
    EXPECT_EQ(w.way(LA).GainValue.text, "2");

    w.way(LA).GainValue.text = "3";
    fileNew(w, fx);
    EXPECT_FALSE(hasUnsavedChanges(w));
    // None of these commands reported a message.
    EXPECT_TRUE(fx.messages.empty());
}

TEST_F(Unsaved, WhatIsNotWrittenOrReadWholeStaysUnsaved) {
    w.way(LA).GainValue.text = "2";
    // A save that fails.
    ASSERT_TRUE(fileSaveAs(w, path("a.vkd"), fx));
    w.way(LA).GainValue.text = "3";
    // A folder named folder.vkd cannot be written as a file, so the Save has to fail.
    fs::create_directories(path("folder.vkd"));
    w.filename = path("folder.vkd");
    EXPECT_EQ(fileSave(w, fx), SaveResult::Failed);
    EXPECT_TRUE(hasUnsavedChanges(w));
    // A file that ends early: the window holds part of it.
    std::vector<std::string> lines = windowToLines(w);
    // Keeps only the first 60 lines of the saved form, so the file ends before the window is fully
    // described.
    lines.resize(60);
    std::ofstream(path("short.vkd"), std::ios::binary) << joinVkdLines(lines);
    // Saving first leaves the window clean. Without it the window would already be unsaved, and
    // the check after the failed open would prove nothing.
    ASSERT_TRUE(fileSaveAs(w, path("b.vkd"), fx));
    EXPECT_EQ(fileOpen(w, path("short.vkd"), fx), OpenResult::Truncated);
    EXPECT_TRUE(hasUnsavedChanges(w));
    // A file that cannot be read: the window is not what it names.
    ASSERT_TRUE(fileSaveAs(w, path("b.vkd"), fx));
    EXPECT_EQ(fileOpen(w, path("missing.vkd"), fx), OpenResult::CannotRead);
    EXPECT_TRUE(hasUnsavedChanges(w));
}

TEST_F(Unsaved, TheQuestionBeforeChangesAreLost) {
    struct Case {
        const char* name;
        bool changed;
        SaveChoice answer;
        bool saveWorks;
        bool goesOn;
        int saves;
    };
    const Case cases[] = {
        {"nothing to lose", false, SaveChoice::Cancel, true, true, 0},
        {"discard", true, SaveChoice::Discard, true, true, 0},
        {"cancel", true, SaveChoice::Cancel, true, false, 0},
        {"save", true, SaveChoice::Save, true, true, 1},
        {"save that did not happen", true, SaveChoice::Save, false, false, 1},
    };
    for (const Case& c : cases) {
        Window edited = w;
        if (c.changed) edited.way(LA).GainValue.text = "-1";
        // Kept so that a refused discard can be shown to have left the window untouched.
        const Window before = edited;
        ScriptedPrompt prompt;
        prompt.answer = c.answer;
        // Marks the window saved only when the case says the save worked, as a real save would. It
        // captures c by reference, which is valid because the prompt is used only inside this
        // iteration.
        prompt.saving = [&](Window& target) {
            if (c.saveWorks) markSaved(target);
            return c.saveWorks;
        };
        // The result says whether the caller may go on with New, Open or Exit. It is false on
        // Cancel, and false when a save leaves the window still unsaved.
        EXPECT_EQ(mayDiscardChanges(edited, prompt), c.goesOn) << c.name;
        EXPECT_EQ(prompt.asked,
                  c.changed ? std::vector<std::string>{"Save changes to noname.vkd?"} : std::vector<std::string>{})
            << c.name;
        EXPECT_EQ(prompt.saves, c.saves) << c.name;
        if (!c.goesOn) {
            EXPECT_EQ(windowToLines(edited), windowToLines(before)) << c.name;
        }
    }
}

TEST_F(Unsaved, AWriteThatLeavesChangesBehindDoesNotGoOn) {
    // Save reported success but the window still differs (it changed while
    // saving): nothing may be thrown away.
    w.way(LA).GainValue.text = "-1";
    ScriptedPrompt prompt;
    prompt.answer = SaveChoice::Save;
    // Save reports success but never marks the window saved, so it still differs from the saved
    // state.
    prompt.saving = [](Window&) { return true; };
    EXPECT_FALSE(mayDiscardChanges(w, prompt));
}

TEST_F(Unsaved, TheQuestionNamesTheFileWithoutItsFolder) {
    // The name contains a space and a "&". documentName drops the folder and keeps the "&" as it
    // is.
    ASSERT_TRUE(fileSaveAs(w, path("bass & mid.vkd"), fx));
    EXPECT_EQ(documentName(w), "bass & mid.vkd");
    w.way(LA).GainValue.text = "-1";
    ScriptedPrompt prompt;
    mayDiscardChanges(w, prompt);
    EXPECT_EQ(prompt.asked, std::vector<std::string>{"Save changes to bass & mid.vkd?"});
}

TEST(RecentFiles, LastEightNewestFirstEachOnce) {
    using List = std::vector<std::string>;
    struct Case {
        const char* name;
        List before;
        std::string added;
        List after;
    };
    const Case cases[] = {
        {"first", {}, "/a.vkd", {"/a.vkd"}},
        {"newest first", {"/a.vkd", "/b.vkd"}, "/c.vkd", {"/c.vkd", "/a.vkd", "/b.vkd"}},
        {"again moves to the front", {"/a.vkd", "/b.vkd", "/c.vkd"}, "/c.vkd", {"/c.vkd", "/a.vkd", "/b.vkd"}},
        {"the oldest drops out",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"},
         "/9",
         {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
        {"a stored list of more than eight is cut",
         {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"},
         "/5",
         {"/5", "/1", "/2", "/3", "/4", "/6", "/7", "/8"}},
        {"empty and repeated entries of a stored list go", {"", "/a", "/a", "/b"}, "/b", {"/b", "/a"}},
    };
    // Each case checks that the added file moves to the front and appears only once, that empty
    // entries go, and that at most eight entries remain.
    for (const Case& c : cases) EXPECT_EQ(withRecentFile(c.before, c.added), c.after) << c.name;
    EXPECT_EQ(withoutRecentFile({"/a", "/b", "/c"}, "/b"), (List{"/a", "/c"}));
    EXPECT_EQ(recentFileEntry(0, "/x/a.vkd"), "&1 /x/a.vkd");
    // Entries are numbered from 1 after "&". Each "&" in the path is doubled, so index 7 with
    // "R&B" gives "&8 /x/R&&B.vkd".
    EXPECT_EQ(recentFileEntry(7, "/x/R&B.vkd"), "&8 /x/R&&B.vkd");
}

TEST_F(Unsaved, AfterADownloadTheQuestionSaysWhatWouldBeOverwritten) {
    ASSERT_TRUE(fileSaveAs(w, path("design.vkd"), fx));
    markChanged(w);  // what a download into the window leaves
    ScriptedPrompt prompt;
    // The prompt's default answer is Cancel, so the window may not be discarded. The question
    // itself warns that the download would overwrite the saved file.
    EXPECT_FALSE(mayDiscardChanges(w, prompt));
    EXPECT_EQ(prompt.asked,
              std::vector<std::string>{"Save the configuration read from the crossover into design.vkd?"});
    // Once saved, an edit is the user's own again.
    markSaved(w);
    w.way(LA).GainValue.text = "-1";
    prompt.asked.clear();
    mayDiscardChanges(w, prompt);
    EXPECT_EQ(prompt.asked, std::vector<std::string>{"Save changes to design.vkd?"});
}
