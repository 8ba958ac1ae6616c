// A configuration with its side file on disk (document/configuration_files.h):
// every writer (the window's document, velkaron-cli design, fit and
// crossover; download against the simulator in the integration tests; the
// preset switch) against every state of the side file it writes beside, and
// each fault of issue 33 that the one owner mends.
#include "document/configuration_files.h"

#include <gtest/gtest.h>

// Links, FIFOs and the 255-byte name limit are those of POSIX systems.
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "design/fit.h"
#include "device/serial_link.h"
#include "document/document.h"
#include "files/vkd.h"
#include "model/reactions.h"
#include "readback/presets.h"

using namespace velkaron;
using velkaron::test::CliRun;
namespace fs = std::filesystem;

namespace {

const std::string kDemoFolder = VELKARON_TEST_DATA "/../../docs/demo/";

class NoPort : public PortEffects {
public:
    std::vector<Message> messages;
    void notify(const Message& m) override { messages.push_back(m); }
    void refreshPlots(const Window&) override {}
};

class Quiet : public Effects {
public:
    std::vector<Message> messages;
    void notify(const Message& m) override { messages.push_back(m); }
    bool comSend(Window&, const std::string&, std::string&) override { return false; }
    void refreshPlots(const Window&) override {}
};

void spit(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The side file the writers start from: the demonstration's drivers, and the
// tweeter protected below 1500 Hz.
const std::string kGoodInput =
    "Velkaron drivers 2\r\nLA\t12\tnormal\twoofer.frd\r\nLB\t4\tnormal\tmidrange.frd\r\n"
    "LC\t0\tnormal\ttweeter.frd\r\nLC\tfloor\t1500\r\n";
// A side file with one line the reader refuses (a typo), beside a correct floor.
const std::string kUnreadableInput = "Velkaron drivers 2\r\nLA\t12\tnormall\twoofer.frd\r\nLC\tfloor\t1500\r\n";
// What stood at the target's side file before.
const std::string kOldGood = "Velkaron drivers 1\r\nLA\t99\tnormal\told.frd\r\n";
const std::string kOldUnreadable = "Velkaron drivers 1\r\nLB\tnear\tnormal\told.frd\r\n";
const std::string kThesis = "Chapter 1. My thesis, three years of work.\n";

enum class Input { Good, Unreadable, None };
enum class Target { None, Good, Unreadable, Symlink, Fifo, Folder };
// What stands at OUT.drivers after the write.
enum class After {
    InputDrivers,  // a regular file with the input's drivers and floor
    Carried,       // a regular file with the unreadable input's bytes
    Absent,        // nothing
    AsBefore,      // what stood there, untouched
};

const char* targetName(Target t) {
    switch (t) {
        case Target::None:
            return "none";
        case Target::Good:
            return "good";
        case Target::Unreadable:
            return "unreadable";
        case Target::Symlink:
            return "symlink";
        case Target::Fifo:
            return "FIFO";
        case Target::Folder:
            return "folder";
    }
    return "?";
}

struct Writer {
    const char* name;
    // Writes DIR/out.vkd from DIR/in.vkd; true when it says it did all of it,
    // `said` what it told the user.
    std::function<bool(const fs::path& dir, std::string& said)> write;
    bool takesUnreadable;  // runs with an input side file that cannot be read
    bool takesNone;        // runs with no input side file
};

CliRun cli(const fs::path& dir, const std::vector<std::string>& args) {
    return test::runCli(dir, args);
}

std::string at(const fs::path& dir, const char* name) {
    return (dir / name).string();
}

const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = {
        {"window document",
         [](const fs::path& dir, std::string& said) {
             Quiet fx;
             Document d(fx);
             if (d.open(at(dir, "in.vkd"), fx) != OpenResult::Opened) return false;
             const bool saved = d.saveAs(at(dir, "out.vkd"), fx);
             for (const Message& m : fx.messages) said += m.text + "\n";
             return saved && fx.messages.empty();
         },
         true, true},
        {"design",
         [](const fs::path& dir, std::string& said) {
             const CliRun r = cli(dir, {"design", at(dir, "in.vkd"), "--way", "LA", "--alignment", "butterworth",
                                        "--freq", "500", "-o", at(dir, "out.vkd")});
             said = r.err;
             return r.status == 0;
         },
         true, true},
        {"fit",
         [](const fs::path& dir, std::string& said) {
             const CliRun r = cli(dir, {"fit", at(dir, "in.vkd"), "--target", "flat", "--band", "150-10000",
                                        "--even-if-worse", "-o", at(dir, "out.vkd")});
             said = r.err;
             return r.status == 0;
         },
         false, false},
        {"crossover",
         [](const fs::path& dir, std::string& said) {
             const CliRun r = cli(dir, {"crossover", at(dir, "in.vkd"), "--ways", "3", "--alignment", "linkwitz-riley",
                                        "--slope", "12", "--at", "500,4000", "-o", at(dir, "out.vkd")});
             said = r.err;
             return r.status == 0;
         },
         true, true},
    };
    return all;
}

class SideFiles : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("velkaron-side-files-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    // DIR/in.vkd (the demonstration) with its drivers, and `input` beside it.
    void lay(const fs::path& where, Input input) const {
        fs::create_directories(where);
        for (const char* f : {"three-way.vkd", "woofer.frd", "midrange.frd", "tweeter.frd"})
            fs::copy_file(kDemoFolder + f, where / (std::string(f) == "three-way.vkd" ? "in.vkd" : f));
        if (input == Input::Good) spit(where / "in.drivers", kGoodInput);
        if (input == Input::Unreadable) spit(where / "in.drivers", kUnreadableInput);
    }
    static void makeTarget(const fs::path& where, Target target) {
        spit(where / "thesis.txt", kThesis);
        const fs::path side = where / "out.drivers";
        switch (target) {
            case Target::None:
                break;
            case Target::Good:
                spit(side, kOldGood);
                break;
            case Target::Unreadable:
                spit(side, kOldUnreadable);
                break;
            case Target::Symlink:
                fs::create_symlink(where / "thesis.txt", side);
                break;
            case Target::Fifo:
                ASSERT_EQ(::mkfifo(side.c_str(), 0600), 0);
                break;
            case Target::Folder:
                fs::create_directory(side);
                break;
        }
    }
};

// The expected outcome, from the rules alone.
struct Expected {
    After after;
    const char* refusal;  // the reason said for OUT.drivers, or null
};
Expected expected(Input input, Target target) {
    if (target == Target::Fifo)
        return {After::AsBefore, input == Input::None ? nullptr : "out.drivers: it is not a regular file"};
    if (target == Target::Folder)
        return {After::AsBefore, input == Input::None ? nullptr : "out.drivers: it is a folder"};
    switch (input) {
        case Input::Good:
            return {After::InputDrivers, nullptr};
        case Input::Unreadable:
            return {After::Carried, nullptr};
        case Input::None:
            // Only a side file that reads whole is removed.
            return {target == Target::None || target == Target::Good ? After::Absent : After::AsBefore, nullptr};
    }
    return {After::AsBefore, nullptr};
}

void checkAfter(const fs::path& where, Target target, const Expected& e) {
    const fs::path side = where / "out.drivers";
    const fs::file_type type = fs::symlink_status(side).type();
    // Never written through a link.
    EXPECT_EQ(test::slurpFile(where / "thesis.txt"), kThesis);
    switch (e.after) {
        case After::InputDrivers: {
            ASSERT_EQ(type, fs::file_type::regular);
            const SideFile read = readSideFile((where / "out.vkd").string());
            ASSERT_TRUE(read.known()) << *read.problem;
            // Paths relative to the side file's own folder, read back whole.
            EXPECT_NE(test::slurpFile(side).find("\twoofer.frd\r\n"), std::string::npos) << test::slurpFile(side);
            EXPECT_EQ(read.drivers[LA].path, (where / "woofer.frd").lexically_normal().string());
            EXPECT_EQ(read.drivers[LA].offsetMm, 12);
            EXPECT_EQ(read.drivers[LC].floorHz, 1500);
            EXPECT_EQ(read.drivers[RC].floorHz, 1500);  // linked: the right ways keep the left ones'
            break;
        }
        case After::Carried:
            ASSERT_EQ(type, fs::file_type::regular);
            EXPECT_EQ(test::slurpFile(side), kUnreadableInput);
            EXPECT_FALSE(readSideFile((where / "out.vkd").string()).known());
            break;
        case After::Absent:
            EXPECT_EQ(type, fs::file_type::not_found);
            break;
        case After::AsBefore:
            switch (target) {
                case Target::None:
                    EXPECT_EQ(type, fs::file_type::not_found);
                    break;
                case Target::Good:
                    EXPECT_EQ(test::slurpFile(side), kOldGood);
                    break;
                case Target::Unreadable:
                    EXPECT_EQ(test::slurpFile(side), kOldUnreadable);
                    break;
                case Target::Symlink:
                    EXPECT_EQ(type, fs::file_type::symlink);
                    break;
                case Target::Fifo:
                    EXPECT_EQ(type, fs::file_type::fifo);
                    break;
                case Target::Folder:
                    EXPECT_EQ(type, fs::file_type::directory);
                    break;
            }
            break;
    }
}

}  // namespace

// Every writer against every state of the side file it writes beside, for
// an input whose side file is good, cannot be read, or is not there.
TEST_F(SideFiles, EveryWriterKeepsOneSetOfRules) {
    const Target targets[] = {Target::None,    Target::Good, Target::Unreadable,
                              Target::Symlink, Target::Fifo, Target::Folder};
    const std::pair<Input, const char*> inputs[] = {
        {Input::Good, "good"}, {Input::Unreadable, "unreadable"}, {Input::None, "none"}};
    int run = 0;
    for (const Writer& writer : writers()) {
        for (const auto& [input, inputName] : inputs) {
            if (input == Input::Unreadable && !writer.takesUnreadable) continue;
            if (input == Input::None && !writer.takesNone) continue;
            for (Target target : targets) {
                SCOPED_TRACE(std::string(writer.name) + ", input side file " + inputName + ", target side file " +
                             targetName(target));
                const fs::path where = dir / std::to_string(run++);
                lay(where, input);
                makeTarget(where, target);
                std::string said;
                const bool ok = writer.write(where, said);
                const Expected e = expected(input, target);
                // The configuration is written whatever becomes of its side file.
                EXPECT_TRUE(fs::is_regular_file(where / "out.vkd"));
                if (e.refusal) {
                    EXPECT_FALSE(ok);
                    EXPECT_NE(said.find("Error accessing " + (where / e.refusal).string()), std::string::npos) << said;
                } else {
                    EXPECT_TRUE(ok) << said;
                }
                checkAfter(where, target, e);
            }
        }
    }
}

// A full disk, as a file size limit makes it (every write past a few bytes
// fails, as on a disk with no room left): each writer says so, and the
// configuration and the side file that were there stay as they were, with
// nothing left behind.
TEST_F(SideFiles, OnAFullDiskNothingIsReplacedAndNothingLeftBehind) {
    int run = 0;
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        const fs::path where = dir / std::to_string(run++);
        lay(where, Input::Good);
        makeTarget(where, Target::Good);
        spit(where / "out.vkd", test::slurpFile(where / "in.vkd"));
        const std::string oldVkd = test::slurpFile(where / "out.vkd");
        std::vector<std::string> before;
        for (const auto& entry : fs::directory_iterator(where)) before.push_back(entry.path().filename().string());
        std::sort(before.begin(), before.end());

        // The programs it starts inherit the limit; a write past it fails
        // with an error instead of ending the process.
        rlimit saved{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit full = saved;
        full.rlim_cur = 64;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
        std::string said;
        const bool ok = writer.write(where, said);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousSignal);

        EXPECT_FALSE(ok) << said;
        // What a program printed to its standard error (a file here) is cut
        // at the limit too; where it was not, it names the failure.
        if (said.size() < full.rlim_cur) {
            EXPECT_NE(said.find("Error accessing"), std::string::npos) << said;
        }
        EXPECT_EQ(test::slurpFile(where / "out.vkd"), oldVkd);
        EXPECT_EQ(test::slurpFile(where / "out.drivers"), kOldGood);
        std::vector<std::string> after;
        for (const auto& entry : fs::directory_iterator(where)) {
            const std::string name = entry.path().filename().string();
            if (name != "stdout" && name != "stderr") after.push_back(name);
        }
        std::sort(after.begin(), after.end());
        before.erase(std::remove_if(before.begin(), before.end(),
                                    [](const std::string& n) { return n == "stdout" || n == "stderr"; }),
                     before.end());
        EXPECT_EQ(after, before) << "a temporary file was left behind";
    }
}

// The preset switch reads the side file of each state as Open does; one that
// cannot be read leaves the protection unknown, and a Save after it keeps
// the file as it is.
TEST_F(SideFiles, ThePresetSwitchTakesEveryStateAsOpenDoes) {
    const Target targets[] = {Target::None,    Target::Good, Target::Unreadable,
                              Target::Symlink, Target::Fifo, Target::Folder};
    int run = 0;
    for (Target target : targets) {
        SCOPED_TRACE(targetName(target));
        const fs::path where = dir / std::to_string(run++);
        lay(where, Input::None);
        fs::copy_file(where / "in.vkd", where / "out.vkd");
        makeTarget(where, target);
        Quiet quiet;
        Document d(quiet);
        NoPort fx;
        Window next = d.window();
        DriverAssignments drivers{};
        const Preset preset{"out", (where / "out.vkd").string()};
        const PresetSwitch s = switchToPreset(next, drivers, preset, fx);  // the port is Offline
        ASSERT_EQ(s.result, PresetSwitchResult::OpenedOffline);
        d.tookPreset(preset.name, next, sideFileAsRead(preset.path, drivers, s.driversProblem));
        const bool readable = target == Target::None || target == Target::Good;
        EXPECT_EQ(d.sideFile().known(), readable);
        if (target == Target::Good) {
            EXPECT_EQ(d.drivers()[LA].offsetMm, 99);
        }
        d.window().way(LA).GainValue.text = "-1";
        ASSERT_EQ(d.save(quiet), SaveResult::Saved);
        EXPECT_TRUE(quiet.messages.empty()) << quiet.messages.front().text;
        if (target != Target::Good) checkAfter(where, target, {After::AsBefore, nullptr});
        if (target == Target::Good) {
            // Known drivers are written again, the same ones.
            const SideFile back = readSideFile(preset.path);
            ASSERT_TRUE(back.known());
            EXPECT_EQ(back.drivers[LA].offsetMm, 99);
        }
    }
}

// Fault 2: open p.vkd (its side file unreadable), open q.vkd, Undo, Save:
// p.drivers was deleted. Undo and redo carry the unreadable file.
TEST_F(SideFiles, AnUnreadableSideFileSurvivesUndoAndRedo) {
    lay(dir, Input::Unreadable);
    fs::copy_file(dir / "in.vkd", dir / "p.vkd");
    fs::copy_file(dir / "in.drivers", dir / "p.drivers");
    fs::copy_file(dir / "in.vkd", dir / "q.vkd");
    Quiet fx;
    Document d(fx);
    ASSERT_EQ(d.open(path("p.vkd"), fx), OpenResult::Opened);
    ASSERT_FALSE(d.sideFile().known());
    ASSERT_EQ(d.open(path("q.vkd"), fx), OpenResult::Opened);
    EXPECT_TRUE(d.sideFile().known());
    ASSERT_TRUE(d.undo(fx));
    EXPECT_EQ(d.window().filename, path("p.vkd"));
    EXPECT_FALSE(d.sideFile().known()) << "undo of the Open brings back the unknown drivers";
    ASSERT_EQ(d.save(fx), SaveResult::Saved);
    EXPECT_EQ(test::slurpFile(dir / "p.drivers"), kUnreadableInput);
    // New, then undo: the same.
    d.renew(fx);
    ASSERT_TRUE(d.undo(fx));
    ASSERT_EQ(d.save(fx), SaveResult::Saved);
    EXPECT_EQ(test::slurpFile(dir / "p.drivers"), kUnreadableInput);
    // A preset switch, then undo.
    Window next = d.window();
    ASSERT_EQ(fileOpen(next, path("q.vkd"), fx), OpenResult::Opened);
    d.tookPreset("q", next, knownSideFile({}));
    ASSERT_TRUE(d.undo(fx));
    EXPECT_FALSE(d.sideFile().known());
    ASSERT_EQ(d.save(fx), SaveResult::Saved);
    EXPECT_EQ(test::slurpFile(dir / "p.drivers"), kUnreadableInput);
    // Drivers chosen make them known; undo of that makes them unknown again.
    DriverAssignments chosen{};
    chosen[LA] = {path("woofer.frd"), 0, false, 0};
    d.chooseDrivers(chosen);
    EXPECT_TRUE(d.sideFile().known());
    ASSERT_TRUE(d.undo(fx));
    EXPECT_FALSE(d.sideFile().known());
    ASSERT_TRUE(d.redo(fx));
    EXPECT_TRUE(d.sideFile().known());
    EXPECT_TRUE(fx.messages.empty());
}

// Fault 2, the command line: design j.vkd ... -o j.vkd deleted j.drivers.
TEST_F(SideFiles, DesignOverItsOwnFileKeepsAnUnreadableSideFile) {
    lay(dir, Input::Unreadable);
    const CliRun r = cli(dir, {"design", path("in.vkd"), "--way", "LA", "--alignment", "butterworth", "--freq", "500",
                               "-o", path("in.vkd")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::slurpFile(dir / "in.drivers"), kUnreadableInput);
}

// Fault 3: Save as speaker.vkd where speaker.drivers links to another file
// of the user's wrote the drivers into that file.
TEST_F(SideFiles, ALinkAtTheSideFileIsReplacedNeverFollowed) {
    lay(dir, Input::Good);
    spit(dir / "thesis.txt", kThesis);
    fs::create_symlink(dir / "thesis.txt", dir / "speaker.drivers");
    Quiet fx;
    Document d(fx);
    ASSERT_EQ(d.open(path("in.vkd"), fx), OpenResult::Opened);
    ASSERT_TRUE(d.saveAs(path("speaker.vkd"), fx));
    EXPECT_EQ(test::slurpFile(dir / "thesis.txt"), kThesis);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "speaker.drivers")));
    EXPECT_TRUE(readSideFile(path("speaker.vkd")).known());

    fs::remove(dir / "speaker.drivers");
    fs::create_symlink(dir / "thesis.txt", dir / "h.drivers");
    const CliRun r = cli(dir, {"fit", path("in.vkd"), "--target", "flat", "--band", "150-10000", "--even-if-worse",
                               "-o", path("h.vkd")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(test::slurpFile(dir / "thesis.txt"), kThesis);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "h.drivers")));
}

// Fault 4: fit -o OUT hung for ever when OUT.drivers was a named pipe (a
// hang fails here by the runner's time-out, status 124).
TEST_F(SideFiles, FitRefusesAFifoAtOnce) {
    lay(dir, Input::Good);
    ASSERT_EQ(::mkfifo(path("fitted.drivers").c_str(), 0600), 0);
    const CliRun r = cli(dir, {"fit", path("in.vkd"), "--target", "flat", "--band", "150-10000", "--even-if-worse",
                               "-o", path("fitted.vkd")});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Error accessing " + path("fitted.drivers") + ": it is not a regular file"), std::string::npos)
        << r.err;
}

// Fault 5: fit -o DIR/fitted.vkd wrote the driver paths relative to the
// current folder; they are read relative to the side file's.
TEST_F(SideFiles, FitWritesPathsRelativeToTheSideFile) {
    lay(dir / "in", Input::None);
    fs::create_directories(dir / "out");
    // The paths as a user types them, relative to the folder the tool runs in.
    const auto typed = [](const fs::path& p) { return fs::relative(p, fs::current_path()).string(); };
    const CliRun r = cli(
        dir, {"fit", typed(dir / "in" / "in.vkd"), "--driver", "LA=" + typed(dir / "in" / "woofer.frd") + ",offset=12",
              "--driver", "LB=" + typed(dir / "in" / "midrange.frd") + ",offset=4", "--driver",
              "LC=" + typed(dir / "in" / "tweeter.frd"), "--target", "flat", "--band", "150-10000", "--even-if-worse",
              "-o", typed(dir / "out" / "fitted.vkd")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(test::slurpFile(dir / "out" / "fitted.drivers").find("\t../in/woofer.frd\r\n"), std::string::npos)
        << test::slurpFile(dir / "out" / "fitted.drivers");
    const CliRun response = cli(dir, {"response", "--acoustic", (dir / "out" / "fitted.vkd").string()});
    EXPECT_EQ(response.status, 0) << response.err;
}

// Fault 6: crossover -o dropped the side file with its floor (the result then
// uploaded unchecked); -o over an existing configuration left its old side
// file; the designer said nothing of the floors it breaches.
TEST_F(SideFiles, CrossoverCarriesTheDriversAndSaysWhatItBreaches) {
    lay(dir, Input::Good);
    const CliRun r = cli(dir, {"crossover", path("in.vkd"), "--ways", "3", "--alignment", "linkwitz-riley", "--slope",
                               "12", "--at", "300,806", "-o", path("c.vkd")});
    ASSERT_EQ(r.status, 0) << r.err;
    const SideFile c = readSideFile(path("c.vkd"));
    ASSERT_TRUE(c.known());
    EXPECT_EQ(c.drivers[LC].floorHz, 1500);
    EXPECT_NE(r.err.find("Protected way: Way C Left plays down to"), std::string::npos) << r.err;
    // The upload of c.vkd is now judged (and refused) before any port is opened.
    const CliRun up = cli(dir, {"upload", path("c.vkd"), "--port", path("no-such-port")});
    EXPECT_EQ(up.status, 1);
    EXPECT_NE(up.err.find("Way C Left plays down to"), std::string::npos) << up.err;

    // Over a configuration with drivers, from one without: the old list goes.
    fs::remove(dir / "in.drivers");
    spit(dir / "b.drivers", kOldGood);
    fs::copy_file(dir / "in.vkd", dir / "b.vkd");
    const CliRun b = cli(dir, {"crossover", path("in.vkd"), "--ways", "3", "--alignment", "linkwitz-riley", "--slope",
                               "12", "--at", "500,4000", "-o", path("b.vkd")});
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_FALSE(fs::exists(dir / "b.drivers"));
}

// Fault 7: a band outside the response grid was "fitted" (before inf dB,
// after inf dB, exit 0, a file written); a fit that made things worse exited 0.
TEST_F(SideFiles, FitCallsNoNonsenseSuccess) {
    lay(dir, Input::Good);
    for (const char* band : {"1-2", "30000-40000", "5-15.9"}) {
        SCOPED_TRACE(band);
        const CliRun r =
            cli(dir, {"fit", path("in.vkd"), "--target", "flat", "--band", band, "-o", path("nonsense.vkd")});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("response grid"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("inf"), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "nonsense.vkd"));
    }
    // A driver 100 m behind the others: no values help, and the search ends
    // worse than it started.
    spit(dir / "in.drivers",
         "Velkaron drivers 1\r\nLA\t-100000\tnormal\twoofer.frd\r\nLB\t4\tnormal\tmidrange.frd\r\n"
         "LC\t0\tnormal\ttweeter.frd\r\n");
    const CliRun worse =
        cli(dir, {"fit", path("in.vkd"), "--target", "flat", "--band", "150-10000", "-o", path("worse.vkd")});
    if (worse.err.find("does not improve") != std::string::npos) {
        EXPECT_EQ(worse.status, 1);
        EXPECT_FALSE(fs::exists(dir / "worse.vkd"));
        const CliRun anyway = cli(dir, {"fit", path("in.vkd"), "--target", "flat", "--band", "150-10000",
                                        "--even-if-worse", "-o", path("worse.vkd")});
        EXPECT_EQ(anyway.status, 0) << anyway.err;
        EXPECT_TRUE(fs::exists(dir / "worse.vkd"));
    } else {
        // When the fit does improve, it says by how much, and writes.
        EXPECT_EQ(worse.status, 0) << worse.err;
    }
}

// The rule of fitImproves itself, from literal deviations.
TEST(FitImproves, OnlyCloserIsBetter) {
    struct Case {
        double before, after;
        bool improves;
    };
    const Case cases[] = {{7.51, 7.53, false}, {7.51, 7.51, false}, {2.89, 0.31, true}, {1.0, 1.004, false}};
    for (const Case& c : cases) {
        FitResult fit;
        ChannelFit ch;
        ch.fitted = true;
        ch.beforeDb = c.before;
        ch.afterDb = c.after;
        fit.channels = {ch};
        EXPECT_EQ(fitImproves(fit), c.improves) << c.before << " -> " << c.after;
    }
}

// Fault 9: a file name of 249 to 255 bytes opened but could never be saved in
// place (the temporary name was 7 bytes longer); a side file that is a folder
// gave no reason.
TEST_F(SideFiles, LongNamesAreSavedInPlaceAndAFolderSaysSo) {
    for (std::size_t length : {249u, 252u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".vkd";
        std::string error;
        ASSERT_TRUE(writeFileReplacing(path(name), "first\r\n", error)) << length << ": " << error;
        ASSERT_TRUE(writeFileReplacing(path(name), "second\r\n", error)) << length << ": " << error;
        EXPECT_EQ(test::slurpFile(dir / name), "second\r\n");
    }
    // No temporary file left behind.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3);

    lay(dir / "f", Input::Good);
    fs::create_directory(dir / "f" / "out2.drivers");
    Quiet fx;
    Document d(fx);
    ASSERT_EQ(d.open((dir / "f" / "in.vkd").string(), fx), OpenResult::Opened);
    EXPECT_TRUE(d.saveAs((dir / "f" / "out2.vkd").string(), fx));
    ASSERT_EQ(fx.messages.size(), 1u);
    EXPECT_EQ(fx.messages[0].text, "Error accessing " + (dir / "f" / "out2.drivers").string() + ": it is a folder");
}

#endif  // _WIN32
