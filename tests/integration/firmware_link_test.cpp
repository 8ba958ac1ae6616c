// The firmware update and the version query on the real serial port adapter
// against velkaron-sim's boot loader over a pseudo-terminal, with HEX files
// made by objcopy and srec_cat; then velkaron-cli version and flash.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSerialPort>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../unit/cli_runner.h"
#include "../unit/hex_tools.h"
#include "device/firmware.h"
#include "model/reactions.h"
#include "pty_device.h"
#include "recorded_effects.h"
#include "serial/qt_serial_port.h"
#include "sim_process.h"

using namespace velkaron;
using namespace velkaron::test;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Each message of an update that stopped partway ends with this sentence. Tests either build the
// expected text from it or check that a message ends with it.
const std::string kAgain = " The crossover must be updated again before it will work.";

// The "#UD" lines of a HEX file's text: one for every 16 bytes (or part) of
// each data record at 0x0800 or above.
std::size_t recordsToSend(const std::string& text) {
    // n counts the sends, and from is where the next line starts. A last line with no newline
    // after it is never looked at.
    std::size_t n = 0, from = 0, end;
    while ((end = text.find('\n', from)) != std::string::npos) {
        const std::string line = text.substr(from, end - from);
        from = end + 1;
        // In a ":LLAAAATT..." line the byte count is characters 1-2, the address 3-6 and the type
        // 7-8. Only data records (type 00) at 0x0800 or above count, and each needs ceil(count/16)
        // sends: a 32-byte record gives (32+15)/16 = 2, and an empty record gives 0.
        if (line.size() >= 11 && line.substr(7, 2) == "00" && std::stoi(line.substr(3, 4), nullptr, 16) >= 0x0800)
            n += (static_cast<std::size_t>(std::stoi(line.substr(1, 2), nullptr, 16)) + 15) / 16;
    }
    // Lines shorter than 11 characters, and records of any other type, add nothing to this count.
    return n;
}

// The image a boot loader holds after writing `blocks` from 0x0800 on:
// every byte no block wrote is erased flash (0xFF).
Bytes flashImage(const std::vector<Block>& blocks) {
    // Index 0 is address 0x0800, and the size ends at the highest byte any block wrote.
    Bytes image;
    for (const Block& b : blocks) {
        for (std::size_t i = 0; i < b.bytes.size(); ++i) {
            // Bytes below 0x0800 belong to the boot loader and are never sent, like the block at
            // 0x0000 in the cases below.
            if (b.address + i < 0x0800) continue;
            const std::size_t at = b.address + i - 0x0800;
            // Growing fills the new room with 0xFF. Blocks of 0x40 bytes at 0x0800 and 0x25 bytes
            // at 0x0900 give 0x125 bytes, with offsets 0x40 to 0xFF left at 0xFF.
            if (image.size() <= at) image.resize(at + 1, 0xFF);
            // A later block at the same address overwrites an earlier one.
            image[at] = b.bytes[i];
        }
    }
    return image;
}

// A window connected to a simulator started with `switches`.
struct Flash {
    // Members are built in declaration order. sim must come before maker, because maker is given
    // sim.directory().
    SimProcess sim;
    serial::QtSerialPort port;
    // fx collects the messages the window's actions produce, and it carries the port and time-out
    // those actions use.
    RecordedEffects fx;
    Window w;
    HexMaker maker;

    explicit Flash(const Lines& switches = {}) : sim(switches), maker(sim.directory()) {
        fx.port = &port;
        // The simulator answers within milliseconds; a short time-out keeps
        // the silent cases quick.
        fx.timeout = std::chrono::milliseconds(700);
        // The window is made only after fx points at port and has its time-out.
        w = freshWindow(fx);
        // Putting the simulator's pseudo-terminal in the COM port box, as a user would, makes it
        // the port that update and version query open.
        w.serial.comports.putText(sim.path());
    }
    // Same steps as a user: open the dialog, pick the file, then start. The checks after a call to
    // update read the state the update ended in.
    void update(const fs::path& file) {
        openUpdateDialog(w);
        updateFileChosen(w, file.string());
        updateFirmware(w, fx);
    }
    // Only the "#UD" lines of the simulator's log, in the order received. "#US", "#UE" and any
    // other command are left out.
    Lines records() const {
        Lines out;
        for (const std::string& line : sim.loggedLines())
            if (line.starts_with("#UD")) out.push_back(line);
        return out;
    }
    // The update dialog's status label. The tests expect it empty when no update began.
    const std::string& status() const { return w.update.UpdateLabel.caption; }
    // The port was let go: another program can open it.
    bool portFree() const {
        QSerialPort other;
        other.setPortName(QString::fromStdString(sim.path()));
        // Both must hold: the window's own port is closed, and a second handle can open the same
        // path for reading and writing.
        return !port.isOpen() && other.open(QIODevice::ReadWrite);
    }
};

}  // namespace

// Every case gets a new simulator, so its stored image and its log hold only that case's update.
TEST(FirmwareLink, ToolMadeImagesArriveWhole) {
    const struct {
        const char* what;
        const char* tool;
        std::vector<Block> blocks;
        // Data bytes per record line. It is used only for srec_cat; objcopy picks its own size.
        int recordBytes;
    } cases[] = {
        {"objcopy, 16-byte records and a start address record", "objcopy", {{0x0800, imageBytes(0x1A3, 1)}}, 16},
        {"srec_cat, 16-byte records, boot loader data in records of its own",
         "srec_cat",
         {{0x0000, imageBytes(0x100, 2)}, {0x0800, imageBytes(0x151, 3)}},
         16},
        {"srec_cat, 32-byte records, boot loader data right below the flash",
         "srec_cat",
         {{0x0700, imageBytes(0x100, 4)}, {0x0800, imageBytes(0x232, 5)}},
         32},
        {"srec_cat, a gap between two blocks",
         "srec_cat",
         {{0x0800, imageBytes(0x40, 6)}, {0x0900, imageBytes(0x25, 7)}},
         32},
        {"srec_cat, up to the last address 0xFFFF", "srec_cat", {{0xFF00, imageBytes(0x100, 8)}}, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Flash per case means no case sees lines or flash contents left by the one
        // before.
        Flash f;
        ASSERT_TRUE(f.sim.ok()) << f.sim.error();
        // objcopy is given only the first block, so its case has one block. srec_cat is given all
        // blocks and the record size.
        const fs::path file = std::string(c.tool) == "objcopy" ? f.maker.objcopy("fw.hex", c.blocks.front())
                                                               : f.maker.srecCat("fw.hex", c.blocks, c.recordBytes);
        ASSERT_FALSE(file.empty()) << f.maker.error;
        f.update(file);
        EXPECT_EQ(titles(f.fx.messages), Lines{"Update Firmware: The firmware update is complete."});
        EXPECT_EQ(f.status(), "Update Completed");
        // The simulator's image must equal what the blocks leave in flash: nothing below 0x0800
        // arrived and gaps stayed 0xFF. The last case ends at 0xFFFF, an image of 0xFFFF - 0x0800
        // + 1 = 0xF800 bytes.
        EXPECT_EQ(readBytes(f.sim.imagePath()), flashImage(c.blocks));
        const Lines logged = f.sim.loggedLines();
        ASSERT_FALSE(logged.empty());
        // The update was opened first and closed last.
        EXPECT_EQ(logged.front(), "#US");
        EXPECT_EQ(logged.back(), "#UE");
        // One "#UD" per 16 bytes. In the 32-byte cases each record in the file becomes two sends.
        EXPECT_EQ(f.records().size(), recordsToSend(readText(file)));
        // After a completed update the window has closed its port, and another handle can open it.
        EXPECT_TRUE(f.portFree());
    }
}

// One simulator serves every case, and the check after the loop shows that no case sent it
// anything.
TEST(FirmwareLink, ImagesTheUpdateCannotCarryAreRefusedWithNothingSent) {
    const struct {
        const char* what;
        const char* tool;
        Block block;
        int recordBytes;
        const char* problem;
    } cases[] = {
        {"srec_cat across 64 KiB",
         "srec_cat",
         {0xFFC0, imageBytes(0x80)},
         32,
         ", line 5: its data belongs at 0x10000 to 0x1001F"},
        {"objcopy across 64 KiB", "objcopy", {0xFFF0, imageBytes(0x40)}, 16, ", line 3: its data belongs at 0x10000"},
        {"srec_cat from below 0x0800 into the flash",
         "srec_cat",
         {0x07F0, imageBytes(0x80)},
         32,
         ", line 2: its data at 0x07F0 to 0x080F runs from the boot loader's area into the flash"},
        {"objcopy from below 0x0800 into the flash",
         "objcopy",
         {0x07F8, imageBytes(0x80)},
         16,
         ", line 1: its data at 0x07F8 to 0x0807 runs from the boot loader's area into the flash"},
    };
    Flash f;
    ASSERT_TRUE(f.sim.ok()) << f.sim.error();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's messages are cleared, so the size check counts only this case's.
        f.fx.messages.clear();
        const fs::path file = std::string(c.tool) == "objcopy" ? f.maker.objcopy("fw.hex", c.block)
                                                               : f.maker.srecCat("fw.hex", {c.block}, c.recordBytes);
        ASSERT_FALSE(file.empty()) << f.maker.error;
        f.update(file);
        ASSERT_EQ(f.fx.messages.size(), 1u);
        const std::string start = "Error reading " + file.string() + c.problem;
        // Only the start is compared. The message may go on after the line number and address
        // range.
        EXPECT_EQ(f.fx.messages[0].text.substr(0, start.size()), start) << f.fx.messages[0].text;
        // An empty status shows that the update never began.
        EXPECT_EQ(f.status(), "");
    }
    // Not even "#US" reached the simulator in any of the four cases, so every refusal came before
    // anything was sent.
    EXPECT_TRUE(f.sim.loggedLines().empty());
}

TEST(FirmwareLink, EachFailureOfTheDeviceEndsTheUpdateAsTheTableSays) {
    // Three records of 16 bytes, so the simulator's command numbers are:
    // 1 "#US", 2 to 4 the records, 5 "#UE".
    const std::vector<Block> blocks{{0x0800, imageBytes(0x30)}};
    struct Case {
        const char* what;
        Lines switches;
        Lines messages;
        const char* status;
        // bar tells whether the progress bar is still shown when the update has ended.
        bool bar;
        std::size_t records;  // "#UD" lines the simulator received
        bool ended;           // "#UE" was sent
    };
    // A missing answer to "#US" lets the update go on and complete, while a wrong one ends it with
    // no records sent. --ud-retry 2 makes each of the 3 records go out three times, giving 9.
    // RETRY for ever gives the first send plus kMaxRecordRetries repeats. --hang-up-at 3 cuts the
    // link at command 3, the second record, so 2 "#UD" lines arrive.
    const Case cases[] = {
        {"\"#US\" answered other than READY",
         {"--wrong-answer", "1=BUSY"},
         {"Warning: COM protocol error!"},
         "",
         false,
         0,
         false},
        {"\"#US\" without answer",
         {"--silent-at", "1"},
         {"Update Firmware: The firmware update is complete."},
         "Update Completed",
         false,
         3,
         true},
        {"a record without answer",
         {"--ud-silent-at", "2"},
         {"Warning: Exiting update! The crossover did not answer record 2 of 3." + kAgain},
         "Updating memory: 2 of 3 records",
         true,
         2,
         false},
        {"a record answered other than OK, WRITE, RETRY",
         {"--ud-answer", "2=NAK"},
         {"Warning: COM protocol error! The crossover answered record 2 of 3 with \"NAK\"." + kAgain},
         "Updating memory: 2 of 3 records",
         true,
         2,
         false},
        {"\"#UE\" answered other than OK",
         {"--wrong-answer", "5=FAIL"},
         {"Warning: COM protocol error! The crossover answered the end of the update (\"#UE\") with \"FAIL\"." +
          kAgain},
         "Updating memory: 3 of 3 records",
         true,
         3,
         true},
        {"\"#UE\" without answer",
         {"--silent-at", "5"},
         {"Warning: Exiting update! The crossover did not answer the end of the update (\"#UE\")." + kAgain},
         "Updating memory: 3 of 3 records",
         true,
         3,
         true},
        {"every record asked for twice more",
         {"--ud-retry", "2"},
         {"Update Firmware: The firmware update is complete."},
         "Update Completed",
         false,
         9,
         true},
        {"a record answered WRITE",
         {"--ud-answer", "1=WRITE"},
         {"Update Firmware: The firmware update is complete."},
         "Update Completed",
         false,
         3,
         true},
        {"RETRY for ever",
         {"--ud-retry-forever"},
         {"Warning: Exiting update! The crossover asked for record 1 of 3 again 100 times." + kAgain},
         "Updating memory: 1 of 3 records",
         true,
         kMaxRecordRetries + 1,
         false},
        {"the device goes away at the second record",
         {"--hang-up-at", "3"},
         {"Error: The connection to " + std::string("SIM") + " was lost at record 2 of 3"},
         "Updating memory: 2 of 3 records",
         true,
         2,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The switches go to the simulator's command line. Each case gets its own simulator.
        Flash f(c.switches);
        ASSERT_TRUE(f.sim.ok()) << f.sim.error();
        // 0x30 bytes in 16-byte records give the three records that the command numbers above
        // count on.
        const fs::path file = f.maker.srecCat("fw.hex", blocks, 16);
        ASSERT_FALSE(file.empty()) << f.maker.error;
        f.update(file);
        // A lost link gives the system's words too: the start is compared.
        Lines said = titles(f.fx.messages);
        Lines expected = c.messages;
        for (std::string& m : expected) {
            // Each "SIM" in an expected message is replaced by the simulator's port path, which is
            // known only once the simulator runs.
            if (const auto at = m.find("SIM"); at != std::string::npos) m.replace(at, 3, f.sim.path());
        }
        // For a lost link, the system's reason sits between the fixed start and kAgain. The
        // message is first checked to end with kAgain, then cut to the expected length, so the
        // plain comparison below covers only the fixed start.
        if (said.size() == 1 && expected.size() == 1 && expected[0].find("was lost") != std::string::npos) {
            EXPECT_TRUE(said[0].ends_with(kAgain)) << said[0];
            said[0] = said[0].substr(0, expected[0].size());
        }
        EXPECT_EQ(said, expected);
        EXPECT_EQ(f.status(), c.status);
        // The bar is still visible when the update stopped after its records began. It is hidden
        // on completion, or when "#US" got a wrong answer.
        EXPECT_EQ(f.w.update.UpdateProgressBar.visible, c.bar);
        EXPECT_EQ(f.records().size(), c.records);
        const Lines logged = f.sim.loggedLines();
        // ended is true only when "#UE" is the last logged line. That happens once every record
        // went, even when the answer to "#UE" was wrong or missing.
        EXPECT_EQ(!logged.empty() && logged.back() == "#UE", c.ended);
        // Only a completed update is held to the full expected image.
        if (c.status == std::string("Update Completed")) {
            EXPECT_EQ(readBytes(f.sim.imagePath()), flashImage(blocks));
        }
        // Whatever way the update ended, the port is closed and fx is no longer busy.
        EXPECT_FALSE(f.port.isOpen());
        EXPECT_FALSE(f.fx.busy());
    }
}

// Three refusals in a row on one Flash. The last check shows that none of them reached the
// simulator.
TEST(FirmwareLink, NoUpdateWithoutAFileOrAPort) {
    Flash f;
    ASSERT_TRUE(f.sim.ok()) << f.sim.error();
    const fs::path good = f.maker.srecCat("fw.hex", {{0x0800, imageBytes(0x30)}}, 16);
    const fs::path empty = fs::path(f.sim.directory()) / "empty.hex";
    // Opening and closing a stream leaves a file of zero bytes.
    std::ofstream(empty).close();

    // An empty file gets the reading error alone, and the status stays empty because the update
    // never began.
    f.update(empty);
    EXPECT_EQ(titles(f.fx.messages), Lines{"Error: Error reading " + empty.string()});
    EXPECT_EQ(f.status(), "");

    // Offline: nothing is opened.
    f.fx.messages.clear();
    // "Offline" in the port box chooses no port, so there is nothing to open.
    f.w.serial.comports.putText("Offline");
    f.update(good);
    EXPECT_EQ(titles(f.fx.messages), Lines{"Error: COM port is offline!"});

    // Held by another program: the message names the port.
    f.fx.messages.clear();
    f.fx.beginAction();
    f.w.serial.comports.putText(f.sim.path());
    // A second handle holds the simulator's port, so the window's open must fail and its message
    // must name the path.
    QSerialPort holder;
    holder.setPortName(QString::fromStdString(f.sim.path()));
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    f.update(good);
    ASSERT_EQ(f.fx.messages.size(), 1u);
    EXPECT_NE(f.fx.messages[0].text.find("Cannot open the port " + f.sim.path()), std::string::npos);
    EXPECT_EQ(f.status(), "");
    holder.close();

    EXPECT_TRUE(f.sim.loggedLines().empty());
}

TEST(FirmwareLink, TheVersionQueryShowsTheSimulatorsVersion) {
    {
        Flash f({"--version", "Velkaron V2.10 beta"});
        ASSERT_TRUE(f.sim.ok()) << f.sim.error();
        queryFirmware(f.w, f.fx);
        EXPECT_EQ(titles(f.fx.messages), Lines{"Info: Present version is: Velkaron V2.10 beta"});
        EXPECT_TRUE(f.portFree());
    }
    {
        Flash f({"--silent"});
        ASSERT_TRUE(f.sim.ok()) << f.sim.error();
        queryFirmware(f.w, f.fx);
        // A silent device gives exactly one message, the time-out.
        EXPECT_EQ(titles(f.fx.messages), (Lines{"Warning: COM port timed out!"})) << "one message per failure";
    }
}

// --- velkaron-cli version and flash ---------------------------------------------

namespace {

// Each test gets a temporary directory of its own. The command-line program runs in it, and HEX
// files are made there.
class CliFirmware : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // Joining the pid and the test name keeps runs and tests from sharing files. TearDown
        // removes the directory with everything in it.
        dir = fs::temp_directory_path() / ("velkaron-cli-firmware-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    CliRun cli(const Lines& args) { return runCli(dir, args); }
    fs::path hexFile(const std::vector<Block>& blocks) {
        HexMaker maker(dir);
        const fs::path file = maker.srecCat("fw.hex", blocks, 16);
        // EXPECT, not ASSERT, because gtest's ASSERT cannot be used in a function that returns a
        // value. The caller goes on with an empty path.
        EXPECT_FALSE(file.empty()) << maker.error;
        return file;
    }
};

// Runs velkaron-cli with its standard output and error on a terminal and
// gives everything the terminal showed.
std::string onTerminal(const Lines& args, int& status, const std::string& typed = {}) {
    // VELKARON_CLI is the program's path and also serves as argv[0].
    std::vector<std::string> argv{VELKARON_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // execv takes char*, so these point into argv's own strings, which live until the function
    // returns. raw ends with the null pointer execv requires.
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    int master = -1;
    // forkpty makes the terminal's slave side the child's standard input, output and error. The
    // parent reads and writes the master side.
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        execv(raw[0], raw.data());
        // Reached only if execv failed. The child ends with 127, and _exit skips the exit handlers
        // of the copied test process.
        _exit(127);
    }
    std::string shown;
    char buffer[4096];
    ssize_t n;
    // What the user types waits for the question.
    bool typedYet = typed.empty();
    // Reading stops when read returns 0 or an error, which ends the loop once the child's side of
    // the terminal is gone.
    while ((n = read(master, buffer, sizeof buffer)) > 0) {
        shown.append(buffer, static_cast<std::size_t>(n));
        // typed is written once, and only after the "[y/N] " question has appeared. An empty typed
        // counts as already sent.
        if (!typedYet && shown.find("[y/N] ") != std::string::npos) {
            typedYet = true;
            (void)!write(master, typed.data(), typed.size());
        }
    }
    close(master);
    int raw_status = 0;
    waitpid(pid, &raw_status, 0);
    // -1 when the child did not exit normally, for instance when a signal ended it.
    status = WIFEXITED(raw_status) ? WEXITSTATUS(raw_status) : -1;
    return shown;
}

// Runs velkaron-cli with its standard error on a pipe, sends it `signal` once
// that has shown `cue`, and gives everything it wrote there.
std::string signalledRun(const Lines& args, const std::string& cue, int signal, int& status) {
    std::vector<std::string> argv{VELKARON_CLI};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    int pipeEnds[2];
    // On failure the text "no pipe" is returned in place of the output, and status is left as the
    // caller set it.
    if (::pipe(pipeEnds) != 0) return "no pipe";
    const pid_t pid = fork();
    // In the child, standard error becomes the pipe's write end. Both original ends are then
    // closed, so only standard error holds the pipe.
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        execv(raw[0], raw.data());
        _exit(127);
    }
    ::close(pipeEnds[1]);
    std::string err;
    char buffer[4096];
    ssize_t n;
    bool sent = false;
    // End of file comes only once every write end is closed. The parent closed its own after the
    // fork, so the loop ends when the child's standard error closes.
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        err.append(buffer, static_cast<std::size_t>(n));
        // The signal goes out once, the first time cue appears. Output after that is still read to
        // the end.
        if (!sent && err.find(cue) != std::string::npos) {
            sent = true;
            ::kill(pid, signal);
        }
    }
    ::close(pipeEnds[0]);
    int rawStatus = 0;
    waitpid(pid, &rawStatus, 0);
    status = WIFEXITED(rawStatus) ? WEXITSTATUS(rawStatus) : -1;
    return err;
}

}  // namespace

// The spaces around the version are kept: the answer is printed exactly as the device gave it,
// plus a newline.
TEST_F(CliFirmware, VersionPrintsTheAnswerExactly) {
    SimProcess sim({"--version", " Velkaron V2.10 beta "});
    ASSERT_TRUE(sim.ok()) << sim.error();
    const CliRun run = cli({"version", "--port", sim.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, " Velkaron V2.10 beta \n");
    EXPECT_EQ(run.err, "");
    // The query sends "#GV" and nothing else.
    EXPECT_EQ(sim.loggedLines(), Lines{"#GV"});

    // "Offline" names no port: exit status 1, a reminder on standard error, nothing on standard
    // output.
    const CliRun offline = cli({"version", "--port", "Offline"});
    EXPECT_EQ(offline.status, 1);
    EXPECT_EQ(offline.out, "");
    EXPECT_EQ(offline.err, "Reminder: COM port is offline\n");
}

TEST_F(CliFirmware, FlashSendsTheFileAndReportsEachStatus) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    // Four records for the boot loader, then eight from 0x0800 to 0x0874.
    const std::vector<Block> blocks{{0x0000, imageBytes(0x40, 1)}, {0x0800, imageBytes(0x75, 2)}};
    // hexFile makes 16-byte records.
    const fs::path file = hexFile(blocks);
    const CliRun run = cli({"flash", file.string(), "--port", sim.path(), "--yes"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The summary and every status go to standard error, so standard output stays empty.
    EXPECT_EQ(run.out, "");
    // The 0x75 bytes from 0x0800 need (0x75 + 15) / 16 = 8 records and end at 0x0800 + 0x75 - 1 =
    // 0x0874. The 0x40 bytes at 0x0000 are the 4 records that are not sent.
    std::string expected = file.string() +
                           ": 8 records to send, 0x0800 to 0x0874; 4 records below 0x0800 belong to the boot loader "
                           "and are not sent.\nDeleting memory\n";
    // One status line for each record sent, counting 1 to 8.
    for (int n = 1; n <= 8; ++n) expected += "Updating memory: " + std::to_string(n) + " of 8 records\n";
    expected += "Update Completed\nUpdate Firmware: The firmware update is complete.\n";
    EXPECT_EQ(run.err, expected);
    EXPECT_EQ(readBytes(sim.imagePath()), flashImage(blocks));
}

TEST_F(CliFirmware, FlashSaysTheTrueRangeSkipsEmptyRecordsSplitsLongOnesAndRefusesOverlaps) {
    // Written by hand: out of address order, an empty record, a record of
    // 32 bytes; and a file whose line 3 writes over line 1.
    const std::string mixed =
        ":0410000001020304E2\n"
        ":00090000F7\n"
        ":20FFD000000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F21\n"
        ":0408000001020304EA\n"
        ":00000001FF\n";
    // The whole exchange each device must log for the mixed file, from "#US" to "#UE".
    const Lines mixedSent{"#US",
                          "#UD0410000001020304000000000000000000000000E2",
                          "#UD10FFD000000102030405060708090A0B0C0D0E0FA9",
                          "#UD10FFE000101112131415161718191A1B1C1D1E1F99",
                          "#UD0408000001020304000000000000000000000000EA",
                          "#UE"};
    const std::string overlapping = ":0408020005060708D8\n:0408100001020304DA\n:0408000001020304EA\n:00000001FF\n";
    const fs::path mixedFile = dir / "mixed.hex", overlapFile = dir / "overlap.hex";
    std::ofstream(mixedFile, std::ios::binary) << mixed;
    std::ofstream(overlapFile, std::ios::binary) << overlapping;
    const std::string mixedSummary = mixedFile.string() +
                                     ": 4 records to send, 0x0800 to 0xFFEF; 1 record of more than 16 bytes is sent "
                                     "as 16-byte records; 1 empty record (line 2) is skipped.\n";
    // The refusal names both lines and their ranges and says that nothing was sent.
    const std::string refused = "Error: Error reading " + overlapFile.string() +
                                ", line 3: its data at 0x0800 to 0x0803 overlaps that of line 1 at 0x0802 to 0x0805: "
                                "the update would write those addresses twice. Nothing was sent.\n";

    // The simulator's boot loader, and a boot loader of the test's own that
    // answers every line as the update expects.
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    // The test's own device echoes each line, then answers READY to "#US" and OK to anything else,
    // each ended by CR LF.
    PtyDevice own([](const std::string& line, PtyDevice& d) {
        d.send(line + "\r\n" + (line == "#US" ? "READY" : "OK") + "\r\n");
    });
    // Both devices go through the same checks. received gives the log of the device under test.
    const struct {
        const char* device;
        std::string port;
        std::function<Lines()> received;
    } devices[] = {{"velkaron-sim", sim.path(), [&] { return sim.loggedLines(); }},
                   {"the test's own device", own.path(), [&] { return own.lines(); }}};
    for (const auto& d : devices) {
        SCOPED_TRACE(d.device);
        const CliRun run = cli({"flash", mixedFile.string(), "--port", d.port, "--yes"});
        EXPECT_EQ(run.status, 0) << run.err;
        // Only the summary is compared, because status lines follow it.
        EXPECT_EQ(run.err.substr(0, mixedSummary.size()), mixedSummary);
        EXPECT_EQ(d.received(), mixedSent);

        const CliRun overlap = cli({"flash", overlapFile.string(), "--port", d.port, "--yes"});
        EXPECT_EQ(overlap.status, 1);
        EXPECT_EQ(overlap.err, refused);
        // The log is unchanged from the first run, so the overlapping file was refused before
        // "#US".
        EXPECT_EQ(d.received(), mixedSent) << "nothing more was sent";
    }
}

TEST_F(CliFirmware, FlashAsksBeforeTheEraseAndSendsNothingWithoutYes) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    const fs::path file = hexFile({{0x0800, imageBytes(0x40)}});
    const std::string summary = file.string() + ": 4 records to send, 0x0800 to 0x083F.\n";

    // Standard input is no terminal: only --yes goes on.
    const CliRun run = cli({"flash", file.string(), "--port", sim.path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, summary +
                           "velkaron-cli flash: standard input is not a terminal; confirm the update with --yes. "
                           "Nothing was sent.\n");

    // On a terminal the question names the port; "n" sends nothing.
    int status = -1;
    // "n" plus a newline is typed only once the question has been shown.
    const std::string shown = onTerminal({"flash", file.string(), "--port", sim.path()}, status, "n\n");
    EXPECT_EQ(status, 1) << shown;
    EXPECT_NE(shown.find("Update the firmware of the crossover on " + sim.path() + "?"), std::string::npos) << shown;
    EXPECT_NE(shown.find("[y/N] "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Nothing was sent."), std::string::npos) << shown;
    // Neither the refused run nor the declined one sent the simulator anything.
    EXPECT_TRUE(sim.loggedLines().empty());
}

TEST_F(CliFirmware, FlashFailuresExitWithOne) {
    // 0x40 bytes make 4 records of 16 bytes. The commands are then "#US", four records, and "#UE"
    // as command 6.
    const fs::path good = hexFile({{0x0800, imageBytes(0x40)}});
    {
        // The second record is answered NAK. Standard error must end with that record's status,
        // then the warning.
        SimProcess sim({"--ud-answer", "2=NAK"});
        ASSERT_TRUE(sim.ok()) << sim.error();
        const CliRun run = cli({"flash", good.string(), "--port", sim.path(), "--yes"});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(
            run.err.ends_with("Updating memory: 2 of 4 records\nWarning: COM protocol error! The crossover "
                              "answered record 2 of 4 with \"NAK\"." +
                              kAgain + "\n"))
            << run.err;
    }
    {
        // Only an "OK" to "#UE" completes the update.
        SimProcess sim({"--silent-at", "6"});
        ASSERT_TRUE(sim.ok()) << sim.error();
        // Command 6 is "#UE". Every record was sent and answered, yet the run exits 1.
        const CliRun run = cli({"flash", good.string(), "--port", sim.path(), "--yes"});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(
            run.err.ends_with("Warning: Exiting update! The crossover did not answer the end of the update "
                              "(\"#UE\")." +
                              kAgain + "\n"))
            << run.err;
    }
    {
        // The device goes away: the link is said to be lost, and what follows.
        SimProcess sim({"--hang-up-at", "3"});
        // Command 3 is the second of the four records.
        ASSERT_TRUE(sim.ok()) << sim.error();
        const CliRun run = cli({"flash", good.string(), "--port", sim.path(), "--yes"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("Error: The connection to " + sim.path() + " was lost at record 2 of 4"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(run.err.ends_with(kAgain + "\n")) << run.err;
    }
    {
        // A bad file: one line naming it and its line; nothing reaches the device.
        SimProcess sim;
        ASSERT_TRUE(sim.ok()) << sim.error();
        std::string text = readText(good);
        text.replace(text.find("\n:") + 1, 1, ";");
        const fs::path bad = dir / "bad.hex";
        std::ofstream(bad, std::ios::binary) << text;
        // Without --yes, since the file is refused before any question would be asked.
        CliRun run = cli({"flash", bad.string(), "--port", sim.path()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "Error: Error reading " + bad.string() +
                               ", line 2: it does not start with \":\". Nothing was sent.\n");

        const fs::path missing = dir / "missing.hex";
        run = cli({"flash", missing.string(), "--port", sim.path()});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "Error: Error reading " + missing.string() + ": there is no such file.\n");

        // A named pipe would keep the reading waiting: refused at once.
        const fs::path pipe = dir / "pipe.hex";
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        // The reading refuses what is not a regular file before opening it, so the run ends
        // instead of waiting for a writer.
        run = cli({"flash", pipe.string(), "--port", sim.path(), "--yes"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "Error: Error reading " + pipe.string() + ": it is not a regular file.\n");
        // None of the three bad files reached the device.
        EXPECT_TRUE(sim.loggedLines().empty());
    }
    {
        // A port path that does not exist.
        const CliRun run = cli({"flash", good.string(), "--port", "/dev/velkaron-no-such-port", "--yes"});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("Cannot open the port /dev/velkaron-no-such-port"), std::string::npos) << run.err;
        // Exactly two lines: the file's summary, then the port's failure.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << "the summary, then the port";
    }
}

TEST_F(CliFirmware, FlashStopsOnASignalAfterTheRecordInFlight) {
    // Paced at the real line speed: 128 records take several seconds.
    const fs::path file = hexFile({{0x0800, imageBytes(0x800)}});
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // --baud 19200 paces the simulator at line speed, which leaves time for the signal.
        SimProcess sim({"--baud", "19200"});
        ASSERT_TRUE(sim.ok()) << sim.error();
        int status = -1;
        const std::string err = signalledRun({"flash", file.string(), "--port", sim.path(), "--yes"},
                                             "Updating memory: 1 of 128 records\n", signal, status);
        EXPECT_EQ(status, 1) << err;
        const std::string said = "Warning: Update stopped after record ";
        const std::size_t at = err.find(said);
        ASSERT_NE(at, std::string::npos) << err;
        // atoi reads the number straight after the fixed text.
        const int written = std::atoi(err.c_str() + at + said.size());
        EXPECT_TRUE(err.ends_with(std::to_string(written) + " of 128 was written." + kAgain + "\n")) << err;
        // The update stopped after the first record and before the last, so written lies between 1
        // and 127.
        EXPECT_GE(written, 1);
        EXPECT_LT(written, 128);
        // Every record said to be written was sent, and the update was not ended.
        const Lines logged = sim.loggedLines();
        // Exactly the records reported as written reached the device, and nothing went after them.
        EXPECT_EQ(
            std::count_if(logged.begin(), logged.end(), [](const std::string& l) { return l.starts_with("#UD"); }),
            written);
        EXPECT_EQ(std::count(logged.begin(), logged.end(), "#UE"), 0);
    }
}

TEST_F(CliFirmware, FlashDrawsAProgressBarOnATerminal) {
    SimProcess sim;
    ASSERT_TRUE(sim.ok()) << sim.error();
    // 0x50 bytes make five 16-byte records.
    const fs::path file = hexFile({{0x0800, imageBytes(0x50)}});  // five records
    int status = -1;
    const std::string shown = onTerminal({"flash", file.string(), "--port", sim.path(), "--yes"}, status);
    EXPECT_EQ(status, 0) << shown;
    for (int done = 1; done <= 5; ++done) {
        // The bar is 40 wide, and each of the five records fills 40 / 5 = 8 more: done 2 gives 16
        // '#' and 24 '-'. Each redraw starts with "\r".
        const std::string bar = "\r[" + std::string(static_cast<std::size_t>(done * 8), '#') +
                                std::string(static_cast<std::size_t>(40 - done * 8), '-') +
                                "] Updating memory: " + std::to_string(done) + " of 5 records";
        EXPECT_NE(shown.find(bar), std::string::npos) << bar << " in " << shown;
    }
    // The bar's line is ended before the next status.
    EXPECT_NE(shown.find("5 of 5 records\r\nUpdate Completed\r\nUpdate Firmware: The firmware update is complete."),
              std::string::npos)
        << shown;
}

// Each case is a usage error. Exit status 2 keeps it apart from the device and file failures,
// which exit 1.
TEST_F(CliFirmware, BadUsageExitsWithTwo) {
    const std::vector<Lines> cases = {
        {"version"},                                  // no port
        {"version", "extra", "--port", "/dev/null"},  // a word it does not take
        {"flash", "--port", "/dev/null"},             // no file
        {"flash", "fw.hex"},                          // no port
        {"flash", "a.hex", "b.hex", "--port", "/dev/null"},
    };
    for (const Lines& args : cases) {
        const CliRun run = cli(args);
        // A failure prints the command word and standard error.
        EXPECT_EQ(run.status, 2) << args[0] << " " << run.err;
    }
}
