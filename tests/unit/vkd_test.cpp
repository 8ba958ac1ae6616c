// The ".vkd" file: its line layout, Open, Save, Save as and New.
#include "files/vkd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#ifndef _WIN32
#include "blocking_source.h"
#endif
#include "file_faults.h"
#include "model/layout.h"
#include "model/utf8_path.h"
#include "plots/response.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;
namespace fs = std::filesystem;

namespace {

// Fixture for the file tests: each test gets a window fresh from start-up, the effects recorder
// that window reports into, and a scratch folder of its own.
class Vkd : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so fx must come before w, since w is built
    // from fx; fx collects the messages, commands and other effects that tests assert on.
    RecordingEffects fx;
    Window w = freshWindow(fx);
    fs::path dir;

    void SetUp() override {
        // The folder name joins gtest's random seed and the test's name, so two tests in one run
        // never share a folder.
        dir = fs::temp_directory_path() /
              ("velkaron-vkd-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left in a folder of the same name by an earlier run with the same seed,
        // so each test starts from an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // Permissions are widened again before removal so that a folder whose permissions were
        // narrowed can still be emptied; the error_code overloads keep TearDown from throwing if
        // either step fails.
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    // Reads the whole file through the code under test; a failed read is recorded by EXPECT_TRUE,
    // but the test goes on with whatever bytes holds.
    static std::string slurp(const std::string& file) {
        std::string bytes;
        EXPECT_TRUE(readWholeFile(file, bytes));
        return bytes;
    }
    static void spit(const std::string& file, const std::string& bytes) {
        // Binary mode keeps "\r\n" exactly as given on every platform; the temporary stream is
        // flushed and closed at the end of the statement, before the next line reads the file.
        std::ofstream(file, std::ios::binary) << bytes;
    }
};

}  // namespace

// A Save As straight after start-up writes the default configuration: 85 lines, the first 20
// checked one by one.
TEST_F(Vkd, NewWindowSavesTheDocumentedLines) {
    ASSERT_TRUE(fileSaveAs(w, path("new.vkd"), fx));
    const std::vector<std::string> lines = splitLines(slurp(path("new.vkd")));
    ASSERT_EQ(lines.size(), 85u);
    const std::vector<std::string> head(lines.begin(), lines.begin() + 20);
    EXPECT_EQ(head, (std::vector<std::string>{"Single Ended", "Main Input", "Main Input", "Stereo", "Disable",
                                              " 0 ",          " 1 ",        "3000",       "300",    "3000",
                                              "300",          "0.707",      "3000",       "0.707",  "LowPass 6dB/Oct",
                                              " 0 ",          " 0 ",        "0",          " 0 ",    " 0 "}));
    const std::string bytes = slurp(path("new.vkd"));
    // "Single Ended" is 12 characters, so the first 14 bytes show that the first line ends in CR
    // LF.
    EXPECT_EQ(bytes.substr(0, 14), "Single Ended\r\n");
    // The last 5 bytes are the final flag " 0 " plus CR LF: the file ends with a line end and no
    // blank line after it.
    EXPECT_EQ(bytes.substr(bytes.size() - 5), " 0 \r\n");
    // After a Save As the caption shows the port part ("Offline" here) and the saved path, and
    // Save becomes available.
    EXPECT_EQ(w.caption, "Velkaron Configurator - Offline - " + path("new.vkd"));
    EXPECT_TRUE(w.saveEnabled);
}

// With channels linked, the 39 lines of the left ways are written again in place of the right
// ways' lines.
TEST_F(Vkd, LinkedChannelsWriteTheLeftBlocksTwice) {
    unlink(w);
    w.way(RB).LPFreqValue.text = "4321";
    openConfiguration(w);
    w.config.ConfLinkChannelsCheck.checked = true;
    configOk(w);
    std::vector<std::string> lines = windowToLines(w);
    for (int i = 0; i < 39; ++i) EXPECT_EQ(lines[7 + i], lines[46 + i]) << "line " << 47 + i;

    unlink(w);
    lines = windowToLines(w);
    // Once unlinked, RB's own value is back at index 60: linking changed what was written, not
    // what RB's box holds.
    EXPECT_EQ(lines[60], "4321");  // RB's one-pole low-pass, line 61
}

TEST_F(Vkd, LastLinesAreTheAllPassFlags) {
    unlink(w);
    clickAllPass(w, RB);
    const std::vector<std::string> lines = windowToLines(w);
    // Index 71 holds RB's All-pass flag, set by the click; index 84, the last line, is RC's flag
    // and stays off.
    EXPECT_EQ(lines[71], " 1 ");
    EXPECT_EQ(lines[84], " 0 ");
}

// Round trip: many kinds of box are changed, saved, and opened into a second window, which must
// match w in every saved line and in every panel control's state.
TEST_F(Vkd, SaveThenOpenReproducesTheWindow) {
    unlink(w);
    selectConfigEntry(w, ConfigCombo::WayCIn, 1, fx);  // B+C
    selectConfigEntry(w, ConfigCombo::RemoteSense, 3, fx);
    selectFilterType(w, LA, 18, fx);
    selectFilterType(w, LB, 71, fx);
    selectFilterType(w, RB, 100, fx);
    w.way(LA).SVF1QValue.text = "1.2257";
    w.way(RC).GainValue.text = "-3.5";
    w.way(RA).AllPassFrequencyText.text = "abc";  // kept as typed
    clickNotch1(w, RA, fx);
    clickNotch2(w, RA, fx);
    clickAllPass(w, LC);
    w.way(LB).InvertCheck.checked = true;
    openConfiguration(w);
    setGainLink(w, true);
    configOk(w);
    ASSERT_TRUE(fileSaveAs(w, path("round.vkd"), fx));

    Window back = freshWindow(fx);
    // The new window takes w's serial panel, so nothing that depends on the port differs between
    // the two windows.
    back.serial = w.serial;
    ASSERT_EQ(fileOpen(back, path("round.vkd"), fx), OpenResult::Opened);
    EXPECT_EQ(windowToLines(back), windowToLines(w));
    for (Way way : kAllWays) {
        for (const PanelControlInfo& info : panelControls()) {
            // info.member is a pointer to a WayPanel member, so the same control is picked on each
            // way of both windows.
            const Control& a = w.way(way).*info.member;
            const Control& b = back.way(way).*info.member;
            SCOPED_TRACE(std::string(wayCode(way)) + info.suffix);
            EXPECT_EQ(a.text, b.text);
            EXPECT_EQ(a.caption, b.caption);
            EXPECT_EQ(a.visible, b.visible);
            EXPECT_EQ(a.enabled, b.enabled);
            EXPECT_EQ(a.checked, b.checked);
        }
    }
    EXPECT_EQ(back.width, 15620);
}

// readFlagLine treats only the exact text " 0 " as unchecked; every other text, even "0", " 0" or
// an empty line, reads as checked.
TEST_F(Vkd, FlagLinesOnlyZeroWithBlanksIsUnchecked) {
    struct Case {
        const char* line;
        bool checked;
    };
    const Case cases[] = {{" 0 ", false}, {" 1 ", true}, {"1", true}, {" 0", true}, {"0", true}, {"", true}};
    for (const Case& c : cases) EXPECT_EQ(readFlagLine(c.line), c.checked) << '"' << c.line << '"';

    std::vector<std::string> lines = windowToLines(w);
    // Index 14 begins LA's block; offset 1 is its Notch 1 flag. A checked Notch 1 also makes the
    // SVF 1 frequency box visible after Open.
    lines[14 + 1] = "1";   // LA Notch 1
    // " 0" lacks the trailing blank, so it differs from " 0 " and reads as checked.
    lines[14 + 4] = " 0";  // LA Inverting
    spit(path("flags.vkd"), joinVkdLines(lines));
    fileOpen(w, path("flags.vkd"), fx);
    EXPECT_TRUE(w.way(LA).Notch1Check.checked);
    EXPECT_TRUE(w.way(LA).SVF1FreqValue.visible);
    EXPECT_TRUE(w.way(LA).InvertCheck.checked);
}

// A file that ends early is no configuration: nothing of it is read (way C
// took the values of a 40-line file before).
TEST_F(Vkd, ShortFileIsRefusedWhole) {
    unlink(w);
    clickAllPass(w, RC);
    // The window is set to a known width, so any narrowing by a completed Open would be seen at
    // the end.
    windowResized(w, 15620, 9135, WindowState::Normal);
    // A full copy of the window before Open, compared field by field after the refusal.
    const Window before = w;
    std::vector<std::string> lines = windowToLines(w);
    lines[3] = "Stereo";
    lines[6] = " 1 ";  // linked: a completed Open would narrow the window
    lines[82] = "-7";  // RC gain
    // Dropping the last line leaves 84 lines, one short of the 85 a configuration needs.
    lines.pop_back();  // RC's All-pass flag is missing
    spit(path("short.vkd"), joinVkdLines(lines));
    fx.messages.clear();
    EXPECT_EQ(fileOpen(w, path("short.vkd"), fx), OpenResult::Refused);
    // The refusal names the first missing line (85) and the line the file ends after (84).
    EXPECT_EQ(fx.messages, (std::vector<Message>{{"Error reading " + path("short.vkd") +
                                                      ": line 85: the file ends after line 84; a configuration has "
                                                      "85 lines",
                                                  "Error", Icon::Warning}}));
    // None of the changed lines took effect: not the mode, the link, RC's gain, the width, the
    // filename or the caption.
    EXPECT_EQ(windowToLines(w), windowToLines(before));
    EXPECT_EQ(w.way(RC).GainValue.text, before.way(RC).GainValue.text);
    EXPECT_EQ(w.width, 15620);
    EXPECT_EQ(w.filename, before.filename);
    EXPECT_EQ(w.caption, before.caption);
}

// An empty file has no lines at all and is refused like a short one; the defaults and the empty
// filename stay.
TEST_F(Vkd, EmptyFileIsRefused) {
    spit(path("empty.vkd"), "");
    EXPECT_EQ(fileOpen(w, path("empty.vkd"), fx), OpenResult::Refused);
    EXPECT_EQ(w.config.ConfMainInputCombo.text, "Single Ended");
    EXPECT_TRUE(w.filename.empty());
}

// "Way A Output" on the line at index 1 joins way B onto way A: LA takes the type line, LB's type
// box is emptied and hidden, and a later save writes an empty line for it.
TEST_F(Vkd, WayAOutputLinksWayB) {
    std::vector<std::string> lines = windowToLines(w);
    lines[1] = "Way A Output";
    lines[27] = "HighPass 12dB/Oct";  // LB's type line is ignored: its box is empty
    lines[14] = "LowPass 42dB/Oct";
    spit(path("ab.vkd"), joinVkdLines(lines));
    fileOpen(w, path("ab.vkd"), fx);
    EXPECT_EQ(w.way(LA).FilterTypeCombo.text, "LowPass 42dB/Oct");
    EXPECT_TRUE(w.way(LB).FilterTypeCombo.text.empty());
    EXPECT_FALSE(w.way(LB).FilterTypeCombo.visible);
    EXPECT_EQ(w.way(LA).Frame.caption, "Way A+B");
    EXPECT_EQ(windowToLines(w)[27], "");
}

// A type line that names no entry of the list leaves that way's type at its default; a known entry
// on another way is still taken.
TEST_F(Vkd, UnknownTypeKeepsTheDefault) {
    std::vector<std::string> lines = windowToLines(w);
    lines[14] = "Error!";
    lines[27] = "BandPass 12-12dB/Oct";
    spit(path("unknown.vkd"), joinVkdLines(lines));
    fileOpen(w, path("unknown.vkd"), fx);
    EXPECT_EQ(w.way(LA).FilterTypeCombo.text, "LowPass 6dB/Oct");
    EXPECT_EQ(w.way(LB).FilterTypeCombo.text, "BandPass 12-12dB/Oct");
}

TEST_F(Vkd, LineEndsOtherThanCrLfAreRead) {
    const std::vector<std::string> lines = windowToLines(w);
    std::string lf;
    for (const std::string& line : lines) lf += line + "\n";
    // LF-only line ends split the same as CR LF.
    EXPECT_EQ(splitLines(lf), lines);
    // A lone CR also ends a line, and a last line without any line end is kept.
    EXPECT_EQ(splitLines("a\rb\r\nc"), (std::vector<std::string>{"a", "b", "c"}));
    // A final line end does not add an empty line: two CR LFs give two lines, the second empty.
    EXPECT_EQ(splitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
}

// A path that cannot be read is refused with one message giving the reason, and the window,
// filename and Save state stay unchanged.
TEST_F(Vkd, OpeningAMissingFileChangesNothing) {
    const std::vector<std::string> before = windowToLines(w);
    EXPECT_EQ(fileOpen(w, path("missing.vkd"), fx), OpenResult::Refused);
    EXPECT_EQ(fx.messages, (std::vector<Message>{fileRefusedMessage(path("missing.vkd"), "the file cannot be read")}));
    EXPECT_EQ(windowToLines(w), before);
    EXPECT_TRUE(w.filename.empty());
    EXPECT_FALSE(w.saveEnabled);
}

#ifndef _WIN32
// Devices, terminals and named pipes as POSIX has them.
TEST_F(Vkd, EndlessInputIsReadOnlyInPart) {
    std::string bytes;
    // With a limit given, reading stops at that many bytes, so an endless source still returns.
    ASSERT_TRUE(readWholeFile("/dev/zero", bytes, 100000));
    EXPECT_EQ(bytes.size(), 100000u);
    ASSERT_TRUE(readWholeFile("/dev/zero", bytes));
    // Without a limit the read stops at kMaxConfigurationBytes.
    EXPECT_EQ(bytes.size(), kMaxConfigurationBytes);
    // Open still refuses the endless source.
    EXPECT_EQ(fileOpen(w, "/dev/zero", fx), OpenResult::Refused);
}

// A serial adapter or a pipe chosen in the file dialog must not freeze the
// window: Open refuses it without reading.
TEST_F(Vkd, OpenNeverWaitsOnATerminalOrPipe) {
    // Each kind of source is made inside the test folder; Open must come back on its own for both
    // and refuse with the "not a regular file" reason without changing the window.
    for (BlockingSource::Kind kind : {BlockingSource::Kind::NamedPipe, BlockingSource::Kind::Terminal}) {
        BlockingSource source(kind, dir);
        SCOPED_TRACE(source.name());
        Window opened = freshWindow(fx);
        const std::vector<std::string> before = windowToLines(opened);
        fx.messages.clear();
        OpenResult result = OpenResult::Opened;
        // The Open runs inside returnsByItself, which must report true; on failure the message
        // names the path Open waited on.
        EXPECT_TRUE(source.returnsByItself([&] { result = fileOpen(opened, source.path(), fx); }))
            << "Open waited on " << source.path();
        EXPECT_EQ(result, OpenResult::Refused);
        EXPECT_EQ(fx.messages, (std::vector<Message>{fileRefusedMessage(source.path(), "it is not a regular file")}));
        EXPECT_EQ(windowToLines(opened), before);
        EXPECT_TRUE(opened.filename.empty());
    }
}

#endif

// What is read is decided by what the path names; only the command-line tool
// reads streams.
TEST_F(Vkd, WhatOpenReads) {
    // A two-line regular file and a folder are the targets every platform can make.
    spit(path("file.vkd"), "a\r\nb\r\n");
    fs::create_directory(dir / "folder");
    struct Case {
        std::string path;
        Sources sources;
        SourceResult result;
        std::string bytes;
    };
    // A regular file is read whether streams are allowed or not; a missing path and a folder give
    // CannotRead with no bytes.
    std::vector<Case> cases = {
        {path("file.vkd"), Sources::RegularFiles, SourceResult::Read, "a\r\nb\r\n"},
        {path("file.vkd"), Sources::FilesAndStreams, SourceResult::Read, "a\r\nb\r\n"},
        {path("missing.vkd"), Sources::FilesAndStreams, SourceResult::CannotRead, ""},
        {path("folder"), Sources::FilesAndStreams, SourceResult::CannotRead, ""},
    };
#ifndef _WIN32
    // A FIFO that the writer thread below feeds with "fed\r\n".
    ASSERT_EQ(::mkfifo(path("fed.vkd").c_str(), 0600), 0);
    // /dev/null is refused when only regular files are allowed, and /dev/zero is refused even when
    // streams are.
    cases.push_back({"/dev/null", Sources::RegularFiles, SourceResult::Refused, ""});
    cases.push_back({"/dev/zero", Sources::FilesAndStreams, SourceResult::Refused, ""});
    cases.push_back({path("fed.vkd"), Sources::FilesAndStreams, SourceResult::Read, "fed\r\n"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.sources == Sources::RegularFiles ? " (files)" : " (streams)"));
        std::thread writer;
        if (c.path == path("fed.vkd"))
            writer = std::thread([&] { std::ofstream(c.path, std::ios::binary) << "fed\r\n"; });
        const SourceBytes read = readConfigurationSource(c.path, c.sources);
#ifndef _WIN32
        if (writer.joinable()) {
            // Lets the writer go should the pipe not have been read.
            const int letGo = ::open(c.path.c_str(), O_RDONLY | O_NONBLOCK);
            writer.join();
            ::close(letGo);
        }
#endif
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(read.bytes, c.bytes);
    }
}

// On Windows a path made from a narrow string is read in the ANSI code page;
// every path here is UTF-8.
TEST_F(Vkd, SaveAndOpenUnderANonAsciiFolder) {
    const std::string folderName = "Entw\xc3\xbcrfe \xe2\x80\x93 \xe6\x97\xa5\xe6\x9c\xac";  // "Entwürfe – 日本"
    const std::u8string folderName8 = u8"Entw\u00fcrfe \u2013 \u65e5\u672c";
    // pathFromUtf8 and utf8FromPath must be each other's inverse for this name, checked against a
    // path built from a char8_t literal.
    EXPECT_EQ(pathFromUtf8(folderName), fs::path(folderName8));
    EXPECT_EQ(utf8FromPath(fs::path(folderName8)), folderName);
    ASSERT_TRUE(fs::create_directory(dir / fs::path(folderName8)));
    // The file path is built from UTF-8 literals and turned back into a UTF-8 string, the form
    // fileSaveAs and fileOpen take.
    const std::string file = utf8FromPath(dir / fs::path(folderName8) / fs::path(u8"Gr\u00f6\u00dfe.vkd"));

    w.way(LA).LPFreqValue.text = "1234";
    ASSERT_TRUE(fileSaveAs(w, file, fx));
    // The file must exist under its real name, which shows the save did not read the UTF-8 bytes
    // as a narrow code page.
    EXPECT_TRUE(fs::is_regular_file(dir / fs::path(folderName8) / fs::path(u8"Gr\u00f6\u00dfe.vkd")));
    Window back = freshWindow(fx);
    ASSERT_EQ(fileOpen(back, file, fx), OpenResult::Opened);
    EXPECT_EQ(back.way(LA).LPFreqValue.text, "1234");
    // The caption shows the UTF-8 path unchanged, and neither step showed any message.
    EXPECT_EQ(back.caption, "Velkaron Configurator - Offline - " + file);
    EXPECT_TRUE(fx.messages.empty());
}

// Open only fills the window: with a port chosen, no command goes out, and the caption shows that
// port's text instead of "Offline".
TEST_F(Vkd, OpenSendsNothingToTheDevice) {
    ASSERT_TRUE(fileSaveAs(w, path("quiet.vkd"), fx));
    fx.commands.clear();
    w.serial.comports.text = "COM 3";
    fileOpen(w, path("quiet.vkd"), fx);
    EXPECT_TRUE(fx.commands.empty());
    EXPECT_EQ(w.caption, "Velkaron Configurator - COM 3 - " + path("quiet.vkd"));
}

// After New, Save has no file to write: the filename is cleared, Save is disabled, and fileSave
// answers NeedsSaveAs instead of writing.
TEST_F(Vkd, SaveAfterNewAsksForAName) {
    ASSERT_TRUE(fileSaveAs(w, path("named.vkd"), fx));
    EXPECT_EQ(fileSave(w, fx), SaveResult::Saved);
    fileNew(w, fx);
    EXPECT_FALSE(w.saveEnabled);
    EXPECT_TRUE(w.filename.empty());
    // The caption names the port in use, as every other caption does.
    EXPECT_EQ(w.caption, "Velkaron Configurator - Offline - noname.vkd");
    EXPECT_EQ(fileSave(w, fx), SaveResult::NeedsSaveAs);
}

// New is a new design: every box of every way and of the general
// configuration as at start-up, whatever the file before held.
TEST_F(Vkd, NewStartsFromTheDefaultsInEveryBox) {
    // A copy of the start-up window, to compare every panel and the configuration against after
    // New.
    const Window start = w;
    selectFilterType(w, LA, 4, fx);
    w.way(LA).SVF2FreqValue.text = "777";
    clickNotch1(w, LB, fx);
    w.way(LB).InvertCheck.checked = true;
    w.way(RC).GainValue.text = "-2";
    w.way(LC).FilterDesignCombo.setListIndex(w.way(LC).FilterDesignCombo.indexOf("Linkwitz-Riley"));
    w.way(LC).FilterDesignFreqText.text = "351";
    // The one value New keeps; the expected panel below is changed to match.
    w.way(LA).slopes = "L";
    w.config.ConfPathCombo.setListIndex(1);
    w.config.ConfLinkChannelsCheck.checked = !w.config.ConfLinkChannelsCheck.checked;
    fileNew(w, fx);
    for (Way way : kAllWays) {
        SCOPED_TRACE(wayTitle(way));
        WayPanel expected = start.way(way);
        if (way == LA) expected.slopes = "L";  // the slope choice lives as long as the window
        // The whole panel is compared with ==, so every control of every way is covered, including
        // ones no case here changed.
        EXPECT_TRUE(w.way(way) == expected);
    }
    EXPECT_TRUE(w.config == start.config);
    EXPECT_EQ(w.Used_COM, "Offline");
}

// A save that fails keeps the old file whole and leaves nothing beside it.
TEST_F(Vkd, FailedSaveKeepsTheOldFile) {
    // Save As makes keep.vkd; the failing fileSave below writes onto that same file.
    ASSERT_TRUE(fileSaveAs(w, path("keep.vkd"), fx));
    const std::string before = slurp(path("keep.vkd"));
    w.way(LA).LPFreqValue.text = "999";
#ifndef _WIN32
    // The disk fills up halfway through the write.
    const SaveResult result = withFileSizeLimit(100, [&] { return fileSave(w, fx); });
    const std::string said = "Error accessing " + path("keep.vkd");
#else
    // Another program has the file open.
    HeldOpen holder(pathFromUtf8(path("keep.vkd")));
    ASSERT_TRUE(holder.held());
    const SaveResult result = fileSave(w, fx);
    const std::string said =
        "Error accessing " + path("keep.vkd") + ": another program has it open; close it there and try again";
#endif

    EXPECT_EQ(result, SaveResult::Failed);
    // The target still holds the earlier bytes, and the folder holds only keep.vkd, so the partly
    // written file was removed.
    EXPECT_EQ(slurp(path("keep.vkd")), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);  // no stray file
    ASSERT_EQ(fx.messages.size(), 1u);
    EXPECT_EQ(fx.messages[0], (Message{said, "Error", Icon::Warning}));
}

// The file beside the target that a save writes first has a name of its own:
// a file of the user's that happens to be called NAME.tmp is no such file.
TEST_F(Vkd, SavingLeavesOtherFilesBesideTheTargetAlone) {
    // A file the user made with the target's name plus ".tmp" must come through two saves
    // unchanged, and nothing else may be left beside the target.
    spit(path("mine.vkd.tmp"), "the user's own notes\r\n");
    ASSERT_TRUE(fileSaveAs(w, path("mine.vkd"), fx));
    ASSERT_TRUE(fileSaveAs(w, path("mine.vkd"), fx));
    EXPECT_EQ(slurp(path("mine.vkd.tmp")), "the user's own notes\r\n");
    EXPECT_EQ(splitLines(slurp(path("mine.vkd"))).size(), 85u);
    // Two files: the user's notes and the saved configuration.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2);
}

#ifndef _WIN32
// Save Data (and every save of the window) onto a FIFO with no reader waited
// for ever in the open; only the command-line tool writes into one, asked to.
TEST_F(Vkd, TheWindowsSavesRefuseWhatIsNoRegularFile) {
    // A FIFO with no reader: replacing it would wait in the open, so writeFileReplacing refuses it
    // with kNotRegularReason and leaves the FIFO in place.
    ASSERT_EQ(::mkfifo(path("plot.csv").c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(writeFileReplacing(path("plot.csv"), "Hz\r\n", error));
    EXPECT_EQ(error, kNotRegularReason);
    // accessErrorText puts the reason after "Error accessing" and the path.
    EXPECT_EQ(accessErrorText(path("plot.csv"), error),
              "Error accessing " + path("plot.csv") + ": it is not a regular file");
    EXPECT_TRUE(fs::is_fifo(path("plot.csv")));
    error.clear();
    EXPECT_FALSE(writeFileReplacing("/dev/null", "x", error));
    EXPECT_EQ(error, kNotRegularReason);
    // Only with NonRegularTarget::WriteInPlace is a non-regular target written to directly;
    // /dev/null takes the write.
    EXPECT_TRUE(writeFileReplacing("/dev/null", "x", error, NonRegularTarget::WriteInPlace)) << error;
}
#endif

// writeFileReplacing swaps the whole content, leaves no file beside the target, refuses a folder
// target and returns false when the folder is missing.
TEST_F(Vkd, ReplacingWritesWholeFilesOnly) {
    std::string error;
    ASSERT_TRUE(writeFileReplacing(path("a.vkd"), "old\r\n", error));
    ASSERT_TRUE(writeFileReplacing(path("a.vkd"), "new\r\n", error));
    EXPECT_EQ(slurp(path("a.vkd")), "new\r\n");
    // Nothing is left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
    // A target that is a folder is refused and stays as it was.
    fs::create_directory(dir / "folder.vkd");
    EXPECT_FALSE(writeFileReplacing(path("folder.vkd"), "x", error));
    EXPECT_TRUE(fs::is_directory(dir / "folder.vkd"));
    // A missing folder fails cleanly.
    EXPECT_FALSE(writeFileReplacing((dir / "no" / "such.vkd").string(), "x", error));
}

TEST_F(Vkd, SaveAsThatCannotWriteSaysSo) {
    // Save As into a folder that does not exist returns false with one message, whose text is
    // exactly "Error accessing" and the path, with no reason after it.
    EXPECT_FALSE(fileSaveAs(w, (dir / "no" / "such.vkd").string(), fx));
    ASSERT_EQ(fx.messages.size(), 1u);
    EXPECT_EQ(fx.messages[0].text, "Error accessing " + (dir / "no" / "such.vkd").string());
}

#ifndef _WIN32
// (Windows lets only administrators, or developer mode, make links.)
TEST_F(Vkd, SavingThroughALinkReplacesItsTarget) {
    // Saving through a symbolic link writes the file it points to and keeps the link a link; index
    // 8 holds LA's low-pass frequency.
    ASSERT_TRUE(fileSaveAs(w, path("real.vkd"), fx));
    fs::create_symlink(dir / "real.vkd", dir / "link.vkd");
    w.way(LA).LPFreqValue.text = "1234";
    ASSERT_TRUE(fileSaveAs(w, path("link.vkd"), fx));
    EXPECT_TRUE(fs::is_symlink(dir / "link.vkd"));
    EXPECT_EQ(splitLines(slurp(path("real.vkd")))[8], "1234");
}
#endif

// Files are outside input: whatever they hold, Open must leave a window that
// the other rules can work on.
TEST_F(Vkd, GarbageFilesNeverBreakTheWindow) {
    // A fixed seed, so each run tries the same 300 files.
    std::mt19937 random(12345);
    const std::vector<std::string> good = windowToLines(w);
    const std::vector<std::string> pool = {
        "",          " 0 ",    " 1 ",  "Way A Output",     "Way B Output",
        "Mono",      "Stereo", "Flat", "LowPass 78dB/Oct", "BandPass 42-6dB/Oct + Shelving",
        "-1e308",    "nan",    "0",    "\xff\xfe",         std::string(3000, 'x'),
        "Main Input"};
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> lines = good;
        // Lines are cut or added to give 85 to 89, past the line-count check, so the values
        // themselves are what is tested.
        lines.resize(85 + random() % 5);  // what passes the line count; the values are anything
        // Each line has a one-in-three chance of being swapped for a value from the pool, whether
        // or not it fits that line.
        for (std::string& line : lines)
            if (random() % 3 == 0) line = pool[random() % pool.size()];
        Window opened = freshWindow(fx);
        // readLinesIntoWindow takes the lines directly, skipping the file reading.
        readLinesIntoWindow(opened, lines, fx);
        // Whatever was read, a later save must still give 85 lines and both channels must plot,
        // each series with 253 points.
        const Response r = computeResponse(opened);
        EXPECT_EQ(windowToLines(opened).size(), 85u);
        for (const ChannelResponse* channel : {&r.left, &r.right}) {
            EXPECT_FALSE(channel->series.empty());
            for (const Series& s : channel->series) EXPECT_EQ(s.values.size(), 253u);
        }
    }
}
