// Undo and redo: each kind of change, undone, gives back the window exactly as
// `velkaron-cli show` printed it before, and redone, as after; undo touches
// the window only (a port that fails the test on any use stands by); undo
// back to the saved state clears the unsaved mark.
#include "model/history.h"

#include "device/config_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "cli/show.h"
#include "design/design_flow.h"
#include "device/serial_link.h"
#include "device/way_commands.h"
#include "files/unsaved.h"
#include "files/vkd.h"
#include "model/reactions.h"
#include "readback/download.h"
#include "readback_support.h"

using namespace velkaron;
namespace fs = std::filesystem;

namespace {

// A port that must never be used: undo and redo send nothing.
class ForbiddenPort : public Port {
public:
    bool open(const std::string& name, OpenFailure&) override {
        ADD_FAILURE() << "the port " << name << " was opened";
        return false;
    }
    void close() override {}
    bool isOpen() const override { return false; }
    bool write(std::string_view bytes) override {
        ADD_FAILURE() << "wrote " << bytes;
        return false;
    }
    std::string read() override { return {}; }
    void wait(Clock::time_point, std::size_t) override { ADD_FAILURE() << "waited for the port"; }
    std::string failure() const override { return {}; }
};

class StandByEffects : public PortEffects {
public:
    int plotRefreshes = 0;
    void notify(const Message& m) override { ADD_FAILURE() << "message " << m.text; }
    void refreshPlots(const Window&) override { ++plotRefreshes; }
};

// Changes are made as with no device: nothing to reach, nothing reminded.
class NoDevice : public Effects {
public:
    void notify(const Message&) override {}
    bool comSend(Window&, const std::string&, std::string&) override { return false; }
    void refreshPlots(const Window&) override {}
};

std::string shown(const Window& w) {
    return cli::windowJson(w).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

int position(const Control& list, const char* entry) {
    const int i = list.indexOf(entry);
    EXPECT_GE(i, 0) << entry;
    return i;
}

struct Case {
    const char* what;  // the step's name in the Edit menu
    std::function<void(Window&, Effects&)> change;
};

const std::string kDataDir = VELKARON_TEST_DATA;

const Case kCases[] = {
    {"Filter Type of Way A Left",
     [](Window& w, Effects& fx) {
         selectFilterType(w, LA, position(w.way(LA).FilterTypeCombo, "LowPass 24dB/Oct"), fx);
     }},
    {"Entry in Way B Left",
     [](Window& w, Effects& fx) {
         w.way(LB).LPFreqValue.text = "1000";
         liveEntry(w, LB, LiveBox::LowPass, fx);  // written back as 1006
     }},
    {"Notch 1 of Way C Left", [](Window& w, Effects& fx) { setNotch1(w, LC, true, fx); }},
    {"Polarity of Way A Left", [](Window& w, Effects&) { w.way(LA).InvertCheck.checked = true; }},
    {"All-pass of Way B Left", [](Window& w, Effects&) { setAllPass(w, LB, true); }},
    {"Design of Way A Left",
     [](Window& w, Effects& fx) {
         selectFilterType(w, LA, position(w.way(LA).FilterTypeCombo, "LowPass 24dB/Oct"), fx);
         selectFilterDesign(w, LA, position(w.way(LA).FilterDesignCombo, "Butterworth"), fx);
         w.way(LA).FilterDesignFreqText.text = "2000";
         designFrequencyEnter(w, LA, fx);
     }},
    {"Input to Way B", [](Window& w, Effects& fx) { selectConfigEntry(w, ConfigCombo::WayBIn, 1, fx); }},
    {"General Configuration",
     [](Window& w, Effects& fx) {
         openConfiguration(w);
         w.config.ConfLinkChannelsCheck.checked = false;
         setGainLink(w, true);
         configOk(w, fx);
     }},
    {"Open", [](Window& w, Effects& fx) { fileOpen(w, kDataDir + "/ui_unlinked_ab.vkd", fx); }},
    {"Download",
     [](Window& w, Effects& fx) {
         test::DumpSpec d;
         d.wayB = "FROM WAY A";
         d.both(0, {.path = "6440"});
         d.both(1, {.lowPass = "3D3", .path = "7560", .level = "1700"});
         ConfigurationDump dump;
         DumpFault fault;
         ASSERT_TRUE(parseDump(test::dumpText(d), dump, fault)) << fault.what;
         loadConfiguration(w, dump, fx);
         markChanged(w);
     }},
    {"New",
     [](Window& w, Effects& fx) {
         fileOpen(w, kDataDir + "/design_chain_ab.vkd", fx);
         w.way(LA).GainValue.text = "-7";  // New keeps values, resets the types
         fileNew(w, fx);
     }},
};

class UndoEachChange : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(UndoEachChange, GivesBackTheWindowByteForByte) {
    const Case& c = GetParam();
    NoDevice none;
    Window w = freshWindow(none);
    markSaved(w);
    // A port is chosen: anything that tried to send would reach it.
    w.serial.comports.putText("/dev/ttyFORBIDDEN");
    History history;
    history.reset(w);
    const std::string before = shown(w);
    const bool unsavedBefore = hasUnsavedChanges(w);

    c.change(w, none);
    ASSERT_TRUE(history.record(w, c.what));
    const std::string after = shown(w);
    ASSERT_FALSE(after == before);
    const bool unsavedAfter = hasUnsavedChanges(w);
    EXPECT_EQ(history.undoName(), c.what);
    EXPECT_FALSE(history.canRedo());

    ForbiddenPort port;
    StandByEffects fx;
    fx.port = &port;
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(history.undo(w, fx).done);
        EXPECT_TRUE(shown(w) == before) << "undo did not give back the window";
        EXPECT_EQ(hasUnsavedChanges(w), unsavedBefore);
        EXPECT_EQ(history.redoName(), c.what);
        EXPECT_FALSE(history.canUndo());
        EXPECT_TRUE(history.redo(w, fx).done);
        EXPECT_TRUE(shown(w) == after) << "redo did not give back the window";
        EXPECT_EQ(hasUnsavedChanges(w), unsavedAfter);
    }
    EXPECT_EQ(fx.plotRefreshes, 0);  // no plot window shown
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UndoEachChange, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (char ch : std::string(info.param.what))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

TEST(History, StepsUndoInTurnAndTypingIsAStepOfItsOwn) {
    NoDevice none;
    Window w = freshWindow(none);
    markSaved(w);
    History history;
    history.reset(w);
    EXPECT_FALSE(history.record(w, "Nothing"));  // nothing changed, no step
    EXPECT_FALSE(history.canUndo());

    w.way(LA).InvertCheck.checked = true;
    history.record(w, "Polarity of Way A Left");
    w.way(LB).GainValue.text = "-3";  // typed, not confirmed
    EXPECT_TRUE(history.pending(w));

    Restored r = history.undo(w, none);
    EXPECT_EQ(w.way(LB).GainValue.text, "0");
    EXPECT_TRUE(w.way(LA).InvertCheck.checked);
    EXPECT_TRUE(r.ways[LB]);
    EXPECT_FALSE(r.ways[LA]);
    EXPECT_EQ(history.undoName(), "Polarity of Way A Left");
    r = history.undo(w, none);
    EXPECT_FALSE(w.way(LA).InvertCheck.checked);
    EXPECT_TRUE(r.ways[LA]);
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.undo(w, none).done);

    // A new step forgets what could be redone.
    w.way(LC).InvertCheck.checked = true;
    history.record(w, "Polarity of Way C Left");
    EXPECT_FALSE(history.canRedo());

    // Only so many steps are kept.
    History shortOne(2);
    shortOne.reset(w);
    for (const char* gain : {"1", "2", "3"}) {
        w.way(LA).GainValue.text = gain;
        shortOne.record(w, gain);
    }
    EXPECT_TRUE(shortOne.undo(w, none).done);
    EXPECT_TRUE(shortOne.undo(w, none).done);
    EXPECT_FALSE(shortOne.undo(w, none).done);
    EXPECT_EQ(w.way(LA).GainValue.text, "1");
}

TEST(History, UndoBackToTheSavedStateClearsTheMark) {
    NoDevice none;
    const fs::path dir = fs::temp_directory_path() / ("velkaron-history-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "design.vkd").string();
    Window w = freshWindow(none);
    markSaved(w);
    History history;
    history.reset(w);

    // Saved, edited, undone: the window is its file again.
    ASSERT_TRUE(fileSaveAs(w, file, none));
    history.record(w, "Save as");
    w.way(LA).GainValue.text = "-6";
    history.record(w, "Entry in Way A Left");
    EXPECT_TRUE(hasUnsavedChanges(w));
    history.undo(w, none);
    EXPECT_FALSE(hasUnsavedChanges(w));
    EXPECT_EQ(shownCaption(w), "Velkaron Configurator - Offline - " + file);

    // A download, saved, then an edit undone: the download is the file's now.
    history.redo(w, none);
    w.way(LC).GainValue.text = "5";  // what the crossover held
    markChanged(w);
    history.record(w, "Download");
    ASSERT_EQ(fileSave(w, none), SaveResult::Saved);
    history.record(w, "Save");
    w.way(LB).GainValue.text = "-1";
    history.record(w, "Entry in Way B Left");
    history.undo(w, none);
    EXPECT_FALSE(hasUnsavedChanges(w));
    // Undoing the download after that save gives back an older design than
    // the file holds: unsaved, and the question is the plain one again.
    history.undo(w, none);
    EXPECT_TRUE(hasUnsavedChanges(w));
    EXPECT_FALSE(w.changedSinceSaved);
    fs::remove_all(dir);
}
