// The document: what counts as unsaved and which of its two facts it is, Open
// that refuses anything but a configuration and leaves the document as it
// was, the side file kept through Save, Open, New and undo, undo and redo of
// each kind of change byte for byte (and never sending), typing that becomes
// a step of its own, and the recent files list.
#include "document/document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "cli/show.h"
#include "configuration_lines.h"
#include "design/design_flow.h"
#include "device/config_commands.h"
#include "device/serial_link.h"
#include "device/way_commands.h"
#include "document/configuration_files.h"
#include "files/recent_files.h"
#include "files/vkd.h"
#include "model/reactions.h"
#include "model/shell.h"
#include "readback/download.h"
#include "readback_support.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;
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
    std::vector<Message> messages;
    void notify(const Message& m) override { messages.push_back(m); }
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

const std::string kDataDir = VELKARON_TEST_DATA;

class Documents : public ::testing::Test {
protected:
    NoDevice fx;
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("velkaron-document-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    static void spit(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string slurp(const std::string& file) {
        std::string bytes;
        EXPECT_TRUE(readWholeFile(file, bytes));
        return bytes;
    }
    // A driver file of the test's own (a flat response).
    std::string driverFile(const std::string& name) const {
        const std::string file = path(name);
        spit(file, "20 80 0\r\n20000 80 0\r\n");
        return file;
    }
    // A configuration file saved with drivers beside it.
    std::string savedWithDrivers(const std::string& name, double offset) {
        Document d(fx);
        DriverAssignments drivers{};
        drivers[LA] = {driverFile(name + "-woofer.frd"), offset, false};
        d.chooseDrivers(drivers);
        EXPECT_TRUE(d.saveAs(path(name + ".vkd"), fx));
        EXPECT_TRUE(fs::exists(path(name + ".drivers")));
        return path(name + ".vkd");
    }
};

}  // namespace

// --- The two facts -------------------------------------------------------------------

TEST_F(Documents, WhatCountsAsAChangeAndWhichOne) {
    struct Case {
        const char* name;
        std::function<void(Document&, Effects&)> edit;
        bool changed;
        bool readFromCrossover;
    };
    const Case cases[] = {
        {"a shown value", [](Document& d, Effects&) { d.window().way(LA).LPFreqValue.text = "1000"; }, true, false},
        {"a value of a hidden section", [](Document& d, Effects&) { d.window().way(LA).SVF1FreqValue.text = "50"; },
         true, false},
        {"a filter type", [](Document& d, Effects& fx) { selectFilterType(d.window(), LB, 3, fx); }, true, false},
        {"a notch", [](Document& d, Effects& fx) { clickNotch1(d.window(), LA, fx); }, true, false},
        {"polarity", [](Document& d, Effects&) { d.window().way(LA).InvertCheck.checked = true; }, true, false},
        {"the routing", [](Document& d, Effects& fx) { route(d.window(), Routing::AB, fx); }, true, false},
        {"Link Ways Gain", [](Document& d, Effects&) { setGainLink(d.window(), true); }, true, false},
        // A driver is the user's own change, never "read from the crossover".
        {"a driver",
         [](Document& d, Effects&) {
             DriverAssignments drivers{};
             drivers[LB] = {"/speakers/mid.frd", 12.5, false};
             d.chooseDrivers(drivers);
         },
         true, false},
        // A download that brought what the file holds is still read from the
        // crossover, and not the user's change.
        {"a download", [](Document& d, Effects&) { d.downloaded(); }, false, true},
        // Nothing Save writes: the designer's boxes, a right panel copied
        // from the left one while the channels are linked, the plots, the port.
        {"the design frequency", [](Document& d, Effects&) { d.window().way(LA).FilterDesignFreqText.text = "1234"; },
         false, false},
        {"a linked right panel", [](Document& d, Effects&) { d.window().way(RA).LPFreqValue.text = "1000"; }, false,
         false},
        {"a linked right driver",
         [](Document& d, Effects&) {
             DriverAssignments drivers{};
             drivers[RA] = {"/speakers/woofer.frd", 0, false};
             d.chooseDrivers(drivers);
         },
         false, false},
        {"the plots", [](Document& d, Effects& fx) { plotsClick(d.window(), fx); }, false, false},
        {"the port", [](Document& d, Effects&) { d.window().Used_COM = "/dev/ttyUSB0"; }, false, false},
    };
    for (const Case& c : cases) {
        Document d(fx);
        c.edit(d, fx);
        EXPECT_EQ(d.changedSinceSaved(), c.changed) << c.name;
        EXPECT_EQ(d.readFromCrossover(), c.readFromCrossover) << c.name;
        const bool unsaved = c.changed || c.readFromCrossover;
        EXPECT_EQ(d.shownCaption(), unsaved ? "Velkaron Configurator - Offline - noname.vkd*"
                                            : "Velkaron Configurator - Offline - noname.vkd")
            << c.name;
        if (unsaved) {
            EXPECT_EQ(d.discardQuestion(), c.readFromCrossover
                                               ? "Save the configuration read from the crossover into noname.vkd?"
                                               : "Save changes to noname.vkd?")
                << c.name;
        }
    }
}

TEST_F(Documents, TypingTheOldValueBackIsNoChange) {
    Document d(fx);
    d.window().way(LA).LPFreqValue.text = "1000";
    ASSERT_TRUE(d.unsaved());
    d.window().way(LA).LPFreqValue.text = "300";
    EXPECT_FALSE(d.unsaved());
}

// Choosing a driver on a window that never talked to a crossover asked about
// "the configuration read from the crossover", and an undo then restored an
// old flag: the window closed without asking although the driver was chosen.
TEST_F(Documents, ADriverIsAChangeOfTheUsersOwnAndUndoKnowsIt) {
    Document d(fx);
    DriverAssignments drivers{};
    drivers[LA] = {driverFile("woofer.frd"), 0, false};
    d.chooseDrivers(drivers);
    EXPECT_EQ(d.discardQuestion(), "Save changes to noname.vkd?");
    d.window().way(LB).InvertCheck.checked = true;
    d.record("Polarity of Way B Left");
    ASSERT_TRUE(d.undo(fx));  // the polarity
    EXPECT_TRUE(d.unsaved()) << "the driver is still chosen";
    EXPECT_EQ(d.discardQuestion(), "Save changes to noname.vkd?");
    ASSERT_TRUE(d.undo(fx));  // the driver
    EXPECT_FALSE(d.unsaved());
    EXPECT_EQ(d.drivers(), DriverAssignments{});
    ASSERT_TRUE(d.redo(fx));
    EXPECT_EQ(d.drivers(), drivers);
    EXPECT_TRUE(d.unsaved());
}

TEST_F(Documents, ADownloadIsReadFromTheCrossoverUntilSaved) {
    Document d(fx);
    ASSERT_TRUE(d.saveAs(path("design.vkd"), fx));
    d.window().way(LC).GainValue.text = "5";  // what the crossover held
    d.downloaded();
    EXPECT_TRUE(d.readFromCrossover());
    EXPECT_EQ(d.discardQuestion(), "Save the configuration read from the crossover into design.vkd?");
    ASSERT_EQ(d.save(fx), SaveResult::Saved);
    EXPECT_FALSE(d.unsaved());
    // An edit after the save is the user's own; its undo is the file again,
    // not a download of long ago.
    d.window().way(LB).GainValue.text = "-1";
    d.record("Entry in Way B Left");
    EXPECT_EQ(d.discardQuestion(), "Save changes to design.vkd?");
    ASSERT_TRUE(d.undo(fx));
    EXPECT_FALSE(d.unsaved());
    // Undoing the download after that save gives back an older design than
    // the file holds: changed, and the question is the plain one.
    ASSERT_TRUE(d.undo(fx));
    EXPECT_TRUE(d.changedSinceSaved());
    EXPECT_FALSE(d.readFromCrossover());
    EXPECT_EQ(d.discardQuestion(), "Save changes to design.vkd?");
}

TEST_F(Documents, TheQuestionNamesTheFileWithoutItsFolder) {
    Document d(fx);
    ASSERT_TRUE(d.saveAs(path("bass & mid.vkd"), fx));
    EXPECT_EQ(d.name(), "bass & mid.vkd");
    d.window().way(LA).GainValue.text = "-1";
    EXPECT_EQ(d.discardQuestion(), "Save changes to bass & mid.vkd?");
}

TEST_F(Documents, FileCommandsSettleTheDocument) {
    Document d(fx);
    const std::string file = path("a.vkd");
    d.window().way(LA).LPFreqValue.text = "1000";
    ASSERT_TRUE(d.saveAs(file, fx));
    EXPECT_FALSE(d.unsaved());
    EXPECT_EQ(d.shownCaption(), "Velkaron Configurator - Offline - " + file);

    d.window().way(LA).GainValue.text = "2";
    ASSERT_EQ(d.save(fx), SaveResult::Saved);
    EXPECT_FALSE(d.unsaved());

    d.window().way(LA).GainValue.text = "3";
    ASSERT_EQ(d.open(file, fx), OpenResult::Opened);
    EXPECT_FALSE(d.unsaved());
    EXPECT_EQ(d.window().way(LA).GainValue.text, "2");

    d.window().way(LA).GainValue.text = "3";
    d.renew(fx);
    EXPECT_FALSE(d.unsaved());
    // New names the port in use, as every caption does.
    EXPECT_EQ(d.window().caption, "Velkaron Configurator - Offline - noname.vkd");
    EXPECT_TRUE(fx.messages.empty());
}

TEST_F(Documents, ASaveThatFailsLeavesTheWorkUnsaved) {
    Document d(fx);
    ASSERT_TRUE(d.saveAs(path("a.vkd"), fx));
    d.window().way(LA).GainValue.text = "3";
    fs::create_directories(path("folder.vkd"));
    EXPECT_FALSE(d.saveAs(path("folder.vkd"), fx));
    EXPECT_TRUE(d.unsaved());
    ASSERT_EQ(fx.messages.size(), 1u);
    EXPECT_EQ(fx.messages[0].text, "Error accessing " + path("folder.vkd") + ": it is a folder");
}

// --- Open refuses anything that is not a configuration -------------------------------

// Any file "opened": a measurement, a firmware file, a binary or a one-line
// file named ".vkd" took the caption and put values into the boxes, and the
// next Save replaced it with 85 lines; a 40-line file changed way C.
TEST_F(Documents, AnythingButAConfigurationIsRefusedAndNothingChanges) {
    const std::vector<std::string> good = windowToLines(Document(fx).window());
    auto withLine = [&](std::size_t index, const std::string& text) {
        std::vector<std::string> lines = good;
        lines[index] = text;
        return joinVkdLines(lines);
    };
    auto firstLines = [&](std::size_t count) {
        std::vector<std::string> lines = good;
        lines.resize(count);
        lines[0] = "Balanced";  // read so far, it would have changed the window
        return joinVkdLines(lines);
    };
    struct Case {
        const char* name;
        std::string bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"a measurement", "* Woofer\r\n* Freq(Hz) SPL(dB) Phase(degrees)\r\n20 80.1 12\r\n",
         "line 1: \"* Woofer\" is not a main input (Single Ended or Balanced)"},
        {"a firmware file", ":100800000C9434000C944F000C944F000C944F00B0\r\n:00000001FF\r\n",
         "line 1: \":100800000C9434000C944F000C944F000C944F0...\" is not a main input (Single Ended or Balanced)"},
        {"a binary",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "line 1: \"?ELF??????\" holds characters no configuration has"},
        {"one line", "Single Ended\r\n", "line 2: the file ends after line 1; a configuration has 85 lines"},
        {"forty lines", firstLines(40), "line 41: the file ends after line 40; a configuration has 85 lines"},
        {"an empty file", "", "the file is empty"},
        {"an unknown path", withLine(3, "Quad"), "line 4: \"Quad\" is not a path (Stereo or Mono)"},
        {"a main input in lower case", withLine(0, "single ended"),
         "line 1: \"single ended\" is not a main input (Single Ended or Balanced)"},
        {"a NUL in a value", withLine(20, std::string("300\0", 4)),
         "line 21: \"300?\" holds characters no configuration has"},
        {"more after line 85", joinVkdLines(good) + "REMOTE: 00\r\n",
         "line 86: the file goes on after the configuration's 85 lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document d(fx);
        ASSERT_TRUE(d.saveAs(path("current.vkd"), fx));
        d.window().way(LC).GainValue.text = "-4";  // typed, not saved
        d.record("Entry in Way C Left");
        const std::string before = shown(d.window());
        const std::string caption = d.shownCaption();
        const std::string undo = d.undoName();
        spit(path("other.vkd"), c.bytes);
        fx.messages.clear();
        EXPECT_EQ(d.open(path("other.vkd"), fx), OpenResult::Refused);
        EXPECT_EQ(fx.messages, (std::vector<Message>{fileRefusedMessage(path("other.vkd"), c.reason)}));
        EXPECT_EQ(shown(d.window()), before);
        EXPECT_EQ(d.shownCaption(), caption);
        EXPECT_EQ(d.undoName(), undo);
        EXPECT_EQ(d.window().filename, path("current.vkd"));
        EXPECT_EQ(slurp(path("other.vkd")), c.bytes) << "the refused file was written";
    }
}

TEST_F(Documents, WhatAConfigurationMayHold) {
    // Flag lines with their blanks or without, an empty or unknown type line
    // (a linked way, a download that matched no type), values the boxes
    // check only when used, blank lines after the last: all a configuration.
    std::vector<std::string> lines = windowToLines(Document(fx).window());
    lines[5] = "1";
    lines[6] = " 0";
    lines[14] = "Error!";
    lines[27] = "";
    lines[8] = "12 34";
    lines[17] = "-999999";
    spit(path("odd.vkd"), joinVkdLines(lines) + "\r\n  \r\n");
    Document d(fx);
    EXPECT_EQ(d.open(path("odd.vkd"), fx), OpenResult::Opened);
    EXPECT_TRUE(fx.messages.empty());
    EXPECT_EQ(d.window().way(LA).LPFreqValue.text, "12 34");
}

// A flag line is unchecked only when it is exactly " 0 "; every other text
// checks its box. A type line that names no entry of its way's list leaves
// the list's default. Files written so by hand or by other tools were refused.
TEST_F(Documents, FlagAndTypeLinesAreReadByTheirOwnRules) {
    for (const FlagLineCase& flag : flagLineCases()) {
        for (const FlagLine& line : flagLines()) {
            SCOPED_TRACE("line " + std::to_string(line.number) + " \"" + flag.text + "\"");
            std::vector<std::string> lines = windowToLines(Document(fx).window());
            lines[static_cast<std::size_t>(line.number - 1)] = flag.text;
            spit(path("flags.vkd"), joinVkdLines(lines));
            Document d(fx);
            fx.messages.clear();
            ASSERT_EQ(d.open(path("flags.vkd"), fx), OpenResult::Opened) << fx.messages.size();
            EXPECT_EQ(line.box(d.window()).checked, flag.checked);
        }
    }
    for (const std::string& type : unlistedTypeLines()) {
        SCOPED_TRACE("type line \"" + type + "\"");
        std::vector<std::string> lines = windowToLines(Document(fx).window());
        lines[kWayAType - 1] = type;
        spit(path("type.vkd"), joinVkdLines(lines));
        Document d(fx);
        selectFilterType(d.window(), LA, d.window().way(LA).FilterTypeCombo.indexOf("HighPass 12dB/Oct"), fx);
        ASSERT_EQ(d.window().way(LA).FilterTypeCombo.text, "HighPass 12dB/Oct");
        fx.messages.clear();
        ASSERT_EQ(d.open(path("type.vkd"), fx), OpenResult::Opened);
        EXPECT_EQ(d.window().way(LA).FilterTypeCombo.text, "LowPass 6dB/Oct");
        EXPECT_TRUE(fx.messages.empty());
    }
}

// --- The side file follows the document -----------------------------------------------

// Open a configuration with drivers, New, Undo, Save: the side file was
// deleted. Undo of an Open wrote the other file's drivers beside this one.
TEST_F(Documents, UndoAcrossNewAndOpenKeepsEachFilesDrivers) {
    const std::string a = savedWithDrivers("a", 10);
    const std::string b = savedWithDrivers("b", 20);
    const std::string sideA = slurp(path("a.drivers")), sideB = slurp(path("b.drivers"));

    Document d(fx);
    ASSERT_EQ(d.open(a, fx), OpenResult::Opened);
    EXPECT_EQ(d.drivers()[LA].offsetMm, 10);
    d.renew(fx);
    EXPECT_EQ(d.drivers(), DriverAssignments{});
    ASSERT_TRUE(d.undo(fx));
    EXPECT_EQ(d.window().filename, a);
    EXPECT_EQ(d.drivers()[LA].offsetMm, 10);
    EXPECT_FALSE(d.unsaved());
    ASSERT_EQ(d.save(fx), SaveResult::Saved);
    EXPECT_EQ(slurp(path("a.drivers")), sideA);

    ASSERT_EQ(d.open(b, fx), OpenResult::Opened);
    EXPECT_EQ(d.drivers()[LA].offsetMm, 20);
    ASSERT_TRUE(d.undo(fx));
    EXPECT_EQ(d.window().filename, a);
    EXPECT_EQ(d.drivers()[LA].offsetMm, 10);
    ASSERT_EQ(d.save(fx), SaveResult::Saved);
    EXPECT_EQ(slurp(path("a.drivers")), sideA);
    EXPECT_EQ(slurp(path("b.drivers")), sideB);
    ASSERT_TRUE(d.redo(fx));
    EXPECT_EQ(d.window().filename, b);
    EXPECT_EQ(d.drivers()[LA].offsetMm, 20);
}

// A preset taken (the crossover holds it now): its file and drivers become
// the document's, taken as saved; typing before it is a step of its own, and
// undo brings back the file, values and drivers before it, sending nothing.
TEST_F(Documents, APresetIsOneStepWithItsFileAndDrivers) {
    const std::string a = savedWithDrivers("a", 10);
    const std::string b = savedWithDrivers("b", 20);
    Document d(fx);
    ASSERT_EQ(d.open(a, fx), OpenResult::Opened);
    d.window().way(LB).GainValue.text = "-7";  // typed, not a step yet
    const std::string typed = shown(d.window());

    Window preset = d.window();
    ASSERT_EQ(fileOpen(preset, b, fx), OpenResult::Opened);
    preset.way(LC).GainValue.text = "-3.5";  // as the hardware realizes it
    DriverAssignments drivers{};
    drivers[LA] = {path("b-woofer.frd"), 20, false};
    d.tookPreset("b", preset, knownSideFile(drivers));
    EXPECT_EQ(d.window().filename, b);
    EXPECT_EQ(d.window().way(LC).GainValue.text, "-3.5");
    EXPECT_EQ(d.drivers()[LA].offsetMm, 20);
    EXPECT_FALSE(d.unsaved());
    EXPECT_EQ(d.undoName(), "Preset b");
    EXPECT_FALSE(d.sideFileProblem());

    ASSERT_TRUE(d.undo(fx));
    EXPECT_EQ(d.window().filename, a);
    EXPECT_EQ(d.drivers()[LA].offsetMm, 10);
    EXPECT_EQ(shown(d.window()), typed);
    EXPECT_EQ(d.undoName().rfind("Typing in Way B", 0), 0u) << d.undoName();
    EXPECT_TRUE(fx.messages.empty());

    // A preset whose side file could not be read says why, like Open.
    SideFile unreadable;
    unreadable.problem = "b.drivers: line 2: no such way";
    d.tookPreset("b", preset, unreadable);
    ASSERT_TRUE(d.sideFileProblem());
    EXPECT_EQ(*d.sideFileProblem(), "b.drivers: line 2: no such way");
}

TEST_F(Documents, SaveKeepsTheSideFileInStepWithTheDrivers) {
    Document d(fx);
    DriverAssignments drivers{};
    drivers[LB] = {driverFile("mid.frd"), 12.345, true};
    d.chooseDrivers(drivers);
    ASSERT_TRUE(d.saveAs(path("speaker.vkd"), fx));
    Document back(fx);
    ASSERT_EQ(back.open(path("speaker.vkd"), fx), OpenResult::Opened);
    EXPECT_EQ(back.drivers()[LB], drivers[LB]);
    // No driver left: the side file goes, and nothing else of its name.
    back.chooseDrivers({});
    ASSERT_EQ(back.save(fx), SaveResult::Saved);
    EXPECT_FALSE(fs::exists(path("speaker.drivers")));
    spit(path("speaker.drivers"), "my own notes\r\n");
    ASSERT_EQ(back.save(fx), SaveResult::Saved);
    EXPECT_EQ(slurp(path("speaker.drivers")), "my own notes\r\n");
}

// A side file with a line the reader refuses gives no drivers; saving the
// configuration again removed it, and with it what the user could repair.
TEST_F(Documents, ASideFileThatCannotBeReadIsSaidAndKept) {
    Document d(fx);
    ASSERT_TRUE(d.saveAs(path("speaker.vkd"), fx));
    const std::string broken = "Velkaron drivers 1\r\nLA\tnear\tnormal\twoofer.frd\r\n";
    spit(path("speaker.drivers"), broken);
    ASSERT_EQ(d.open(path("speaker.vkd"), fx), OpenResult::Opened);
    ASSERT_TRUE(d.sideFileProblem());
    EXPECT_NE(d.sideFileProblem()->find("speaker.drivers, line 2"), std::string::npos) << *d.sideFileProblem();
    EXPECT_EQ(d.drivers(), DriverAssignments{});
    d.window().way(LA).GainValue.text = "-2";
    ASSERT_EQ(d.save(fx), SaveResult::Saved);
    EXPECT_EQ(slurp(path("speaker.drivers")), broken);
    // Drivers chosen anew replace it.
    DriverAssignments drivers{};
    drivers[LA] = {driverFile("woofer.frd"), 0, false};
    d.chooseDrivers(drivers);
    ASSERT_EQ(d.save(fx), SaveResult::Saved);
    EXPECT_NE(slurp(path("speaker.drivers")), broken);
    EXPECT_TRUE(fx.messages.empty());
}

#ifndef _WIN32
// Save hung on a side file that was a FIFO; Save and Save as onto a FIFO
// blocked the window.
TEST_F(Documents, SavingNeverOpensAFifoOrADevice) {
    ASSERT_EQ(::mkfifo(path("speaker.drivers").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(path("fifo.vkd").c_str(), 0600), 0);
    Document d(fx);
    DriverAssignments drivers{};
    drivers[LA] = {driverFile("woofer.frd"), 0, false};
    d.chooseDrivers(drivers);
    // A save that would block fails this test by its time-out.
    EXPECT_TRUE(d.saveAs(path("speaker.vkd"), fx));
    ASSERT_EQ(fx.messages.size(), 1u);
    EXPECT_EQ(fx.messages[0].text, "Error accessing " + path("speaker.drivers") + ": it is not a regular file");
    EXPECT_TRUE(d.unsaved()) << "the drivers are not in their file";
    fx.messages.clear();
    EXPECT_FALSE(d.saveAs(path("fifo.vkd"), fx));
    EXPECT_EQ(fx.messages.at(0).text, "Error accessing " + path("fifo.vkd") + ": it is not a regular file");
    fx.messages.clear();
    d.chooseDrivers({});
    EXPECT_TRUE(d.saveAs(path("speaker.vkd"), fx));  // removing a side file: never a FIFO
    EXPECT_TRUE(fs::is_fifo(path("speaker.drivers")));
    EXPECT_TRUE(fx.messages.empty());
}
#endif

// --- Undo and redo -----------------------------------------------------------------------

namespace {

struct Case {
    const char* what;  // the step's name in the Edit menu
    std::function<void(Document&, Effects&)> change;
    const char* start = nullptr;  // the file the document holds before, if any
};

const Case kCases[] = {
    {"Filter Type of Way A Left",
     [](Document& d, Effects& fx) {
         Window& w = d.window();
         selectFilterType(w, LA, position(w.way(LA).FilterTypeCombo, "LowPass 24dB/Oct"), fx);
         d.record("Filter Type of Way A Left");
     }},
    {"Entry in Way B Left",
     [](Document& d, Effects& fx) {
         d.window().way(LB).LPFreqValue.text = "1000";
         liveEntry(d.window(), LB, LiveBox::LowPass, fx);  // written back as 1006
         d.record("Entry in Way B Left");
     }},
    {"Notch 1 of Way C Left",
     [](Document& d, Effects& fx) {
         setNotch1(d.window(), LC, true, fx);
         d.record("Notch 1 of Way C Left");
     }},
    {"All-pass of Way B Left",
     [](Document& d, Effects&) {
         setAllPass(d.window(), LB, true);
         d.record("All-pass of Way B Left");
     }},
    {"Design of Way A Left",
     [](Document& d, Effects& fx) {
         Window& w = d.window();
         selectFilterType(w, LA, position(w.way(LA).FilterTypeCombo, "LowPass 24dB/Oct"), fx);
         selectFilterDesign(w, LA, position(w.way(LA).FilterDesignCombo, "Butterworth"), fx);
         w.way(LA).FilterDesignFreqText.text = "2000";
         designFrequencyEnter(w, LA, fx);
         d.record("Design of Way A Left");
     }},
    {"General Configuration",
     [](Document& d, Effects& fx) {
         Window& w = d.window();
         openConfiguration(w);
         w.config.ConfLinkChannelsCheck.checked = false;
         setGainLink(w, true);
         configOk(w, fx);
         d.record("General Configuration");
     }},
    {"Drivers",
     [](Document& d, Effects&) {
         DriverAssignments drivers{};
         drivers[LC] = {"/speakers/tweeter.frd", 3.25, true};
         d.chooseDrivers(drivers);
     }},
    {"Open",
     [](Document& d, Effects& fx) { ASSERT_EQ(d.open(kDataDir + "/ui_unlinked_ab.vkd", fx), OpenResult::Opened); }},
    {"Download",
     [](Document& d, Effects& fx) {
         test::DumpLayout layout;
         layout.wayB = "FROM WAY A";
         layout.both(0, {.path = "6440"});
         layout.both(1, {.lowPass = "3D3", .path = "7560", .level = "1700"});
         ConfigurationDump dump;
         DumpFault fault;
         ASSERT_TRUE(parseDump(test::dumpText(layout), dump, fault)) << fault.what;
         loadConfiguration(d.window(), dump, fx);
         d.downloaded();
     }},
    // New keeps values and resets the types.
    {"New", [](Document& d, Effects& fx) { d.renew(fx); }, "/design_chain_ab.vkd"},
};

class UndoEachChange : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(UndoEachChange, GivesBackTheDocumentByteForByte) {
    const Case& c = GetParam();
    NoDevice none;
    Document d(none);
    if (c.start) {
        ASSERT_EQ(d.open(kDataDir + c.start, none), OpenResult::Opened);
    }
    // A port is chosen: anything that tried to send would reach it.
    typeComPort(d.window(), "/dev/ttyFORBIDDEN");
    serialOk(d.window());
    auto state = [&] { return shown(d.window()) + d.shownCaption() + d.drivers()[LC].path; };
    const std::string before = state();
    const bool unsavedBefore = d.unsaved();

    c.change(d, none);
    const std::string after = state();
    ASSERT_FALSE(after == before);
    const bool unsavedAfter = d.unsaved(), downloadedAfter = d.readFromCrossover();
    EXPECT_EQ(d.undoName(), c.what);
    EXPECT_FALSE(d.canRedo());

    ForbiddenPort port;
    StandByEffects fx;
    fx.port = &port;
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(d.undo(fx));
        EXPECT_TRUE(state() == before) << "undo did not give back the document";
        EXPECT_EQ(d.unsaved(), unsavedBefore);
        EXPECT_EQ(d.redoName(), c.what);
        EXPECT_TRUE(d.redo(fx));
        EXPECT_TRUE(state() == after) << "redo did not give back the document";
        EXPECT_EQ(d.unsaved(), unsavedAfter);
        EXPECT_EQ(d.readFromCrossover(), downloadedAfter);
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

// Typing in one way's box and then a click on another way's Inverting made
// one step of both: "Undo Polarity of Way B Left" reverted the typing too.
TEST_F(Documents, EachStepHoldsOneChange) {
    Document d(fx);
    EXPECT_FALSE(d.record("Nothing"));  // nothing changed, no step
    EXPECT_FALSE(d.canUndo());

    d.window().way(LA).LPFreqValue.text = "1234";  // typed, never confirmed
    EXPECT_EQ(d.undoName(), "Typing in Way A Left");
    d.settleTyping();  // what the window does before any other action
    d.window().way(LB).InvertCheck.checked = true;
    d.record("Polarity of Way B Left");
    EXPECT_EQ(d.undoName(), "Polarity of Way B Left");
    ASSERT_TRUE(d.undo(fx));
    EXPECT_FALSE(d.window().way(LB).InvertCheck.checked);
    EXPECT_EQ(d.window().way(LA).LPFreqValue.text, "1234");
    EXPECT_EQ(d.undoName(), "Typing in Way A Left");
    ASSERT_TRUE(d.undo(fx));
    EXPECT_EQ(d.window().way(LA).LPFreqValue.text, "300");
    EXPECT_FALSE(d.undo(fx));

    // Enter in a box confirms that box: typing there joins its step, typing
    // elsewhere does not.
    d.window().way(LA).GainValue.text = "-3";
    EXPECT_TRUE(d.typingOnlyIn(LA, &WayPanel::GainValue));
    EXPECT_TRUE(d.typingOnlyIn(LA));
    d.window().way(LA).HPFreqValue.text = "50";
    EXPECT_FALSE(d.typingOnlyIn(LA, &WayPanel::GainValue));
    EXPECT_TRUE(d.typingOnlyIn(LA));
    EXPECT_FALSE(d.typingOnlyIn(LB));

    // Typing after an undo is a step of its own: redo is forgotten, not
    // taken over the typing.
    d.settleTyping();
    ASSERT_TRUE(d.undo(fx));
    d.window().way(LC).GainValue.text = "1";
    EXPECT_FALSE(d.redo(fx));
    EXPECT_EQ(d.window().way(LC).GainValue.text, "1");
    EXPECT_FALSE(d.canRedo());
}

TEST_F(Documents, OnlySoManyStepsAreKept) {
    History history(2);
    DocumentState state;
    history.reset(state);
    for (const char* gain : {"1", "2", "3"}) {
        state.ways[LA].GainValue.text = gain;
        history.record(state, gain);
    }
    DocumentState to;
    bool withFile = false;
    EXPECT_TRUE(history.undo(state, to, withFile));
    EXPECT_TRUE(history.undo(to, to, withFile));
    EXPECT_FALSE(history.undo(to, to, withFile));
    EXPECT_EQ(to.ways[LA].GainValue.text, "1");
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
    for (const Case& c : cases) EXPECT_EQ(withRecentFile(c.before, c.added), c.after) << c.name;
    EXPECT_EQ(withoutRecentFile({"/a", "/b", "/c"}, "/b"), (List{"/a", "/c"}));
    EXPECT_EQ(recentFileEntry(0, "/x/a.vkd"), "&1 /x/a.vkd");
    EXPECT_EQ(recentFileEntry(7, "/x/R&B.vkd"), "&8 /x/R&&B.vkd");
}
