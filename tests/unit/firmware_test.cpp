// The firmware update and the version query over a scripted device: the
// order of the commands, the status line and the progress bar at each of
// them, every failure, and the files that must never reach the device.
#include "device/firmware.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "device_support.h"
#include "hex_tools.h"

using namespace velkaron;
using namespace velkaron::test;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// The message a finished update ends with; the tests compare whole Message values, so text, title
// and icon must all match.
const Message kCompleted{"The firmware update is complete.", "Update Firmware", Icon::Information};
const Message kProtocolError{"COM protocol error!", "Warning", Icon::Warning};
// Starts with a space because halfDone appends it straight after a sentence that already ends with
// its own full stop.
const std::string kAgain = " The crossover must be updated again before it will work.";
// An update that stopped after the erase, and says what that leaves.
Message halfDone(const std::string& text, const char* title = "Warning") {
    // The title defaults to "Warning"; the cases where the connection was lost pass "Error"
    // instead, while the icon stays a warning either way.
    return {text + kAgain, title, Icon::Warning};
}

// What the window showed when the device received a line.
struct Seen {
    // The line exactly as the device received it, without the line ending.
    std::string line;
    std::string status;
    bool bar;
    // The progress bar's position and its maximum at that moment.
    int value, max;
    // How many messages had been shown so far, so a test can check that nothing was said in the
    // middle of an update.
    std::size_t messages;
    std::string cancel;  // the Cancel button's caption
    // Whether the Update button could be pressed while the line was being sent.
    bool updateEnabled;
};

// The "#UD" commands of a HEX file's text, worked out line by line from the
// text alone: every data record at 0x0800 or above, without its ":" and
// checksum, padded with "00" up to 16 bytes, then its checksum.
Lines expectedCommands(const std::string& text) {
    // For a line ":04...." with 4 data bytes, the loop below adds twelve "00" pairs, so every
    // command carries 16 data bytes.
    Lines out;
    std::size_t from = 0, end;
    while ((end = text.find('\n', from)) != std::string::npos) {
        std::string line = text.substr(from, end - from);
        from = end + 1;
        // Files written with CRLF endings give the same commands as LF files, because a trailing
        // '\r' is dropped first.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Characters 7-8 are the record type and 3-6 the address in hex: lines that are too short,
        // records that are not data, and records below 0x0800 give no command.
        if (line.size() < 11 || line.substr(7, 2) != "00" || std::stoi(line.substr(3, 4), nullptr, 16) < 0x0800)
            continue;
        const int count = std::stoi(line.substr(1, 2), nullptr, 16);
        // Drops the leading ':' and the two checksum digits, so the padding goes before the
        // checksum. The checksum is then appended unchanged from the file.
        std::string command = "#UD" + line.substr(1, line.size() - 3);
        for (int i = count; i < 16; ++i) command += "00";
        out.push_back(command + line.substr(line.size() - 2));
    }
    return out;
}

// The fixture is both a gtest fixture and a DeviceFixture, whose scripted port the SetUp below
// wires to `answer`.
class Firmware : public ::testing::Test, protected DeviceFixture {
protected:
    fs::path dir;
    // One entry per line the device received, in order; the assertions on status and progress read
    // from it.
    std::vector<Seen> seen;
    // The device's answer to a line (received as the n-th of its kind), or
    // nothing for silence.
    std::function<std::optional<std::string>(const std::string& line, int nth)> answer = bootLoader;

    // A device that accepts everything: READY to "#US", a version to "#GV", and OK to every other
    // line, records and "#UE" included.
    static std::optional<std::string> bootLoader(const std::string& line, int) {
        if (line == "#US") return "READY";
        if (line == "#GV") return "Velkaron V1.00";
        return "OK";
    }

    void SetUp() override {
        // The process id and the test's name keep parallel runs and separate tests from sharing a
        // folder.
        dir = fs::temp_directory_path() / ("velkaron-firmware-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // Each line sent to the scripted port comes here: the window's state is recorded first,
        // before the answer is chosen.
        port.device = [this](const std::string& line) -> std::vector<std::string> {
            const UpdateDialog& d = w.update;
            seen.push_back({line, d.UpdateLabel.caption, d.UpdateProgressBar.visible, d.UpdateProgressBar.value,
                            d.UpdateProgressBar.max, fx.messages.size(), d.UpdateCommand_Cancel.caption,
                            d.UpdateCommand_Update.enabled});
            int nth = 0;
            // Counts the lines seen so far that share the first three characters, the current one
            // included, because it was pushed above. For example, the third "#UD" line, even when
            // it is a resent record, gets nth 3.
            for (const Seen& s : seen) nth += s.line.substr(0, 3) == line.substr(0, 3);
            const auto reply = answer(line, nth);
            // An empty vector means the device stays silent; the update then has to handle a
            // missing answer.
            if (!reply) return {};
            // The device echoes the command before its answer, each followed by CRLF, all in one
            // chunk.
            return {line + "\r\n" + *reply + "\r\n"};
        };
    }
    void TearDown() override { fs::remove_all(dir); }

    // A HEX file made by srec_cat: 0x40 bytes for the boot loader at 0x0000,
    // 0x48 bytes of firmware from 0x0800 (16-byte records: five of them).
    fs::path goodFile() {
        HexMaker maker(dir);
        const fs::path file =
            maker.srecCat("good.hex", {{0x0000, imageBytes(0x40, 1)}, {0x0800, imageBytes(0x48, 2)}}, 16);
        // Without the file the test cannot go on: it fails here, instead of
        // reading records that are not there.
        if (file.empty()) throw std::runtime_error("cannot make the HEX file: " + maker.error);
        return file;
    }

    // Opens the dialog, chooses the file, then runs the update, in the same order a user would go
    // through them.
    void update(const fs::path& file, const UpdateHooks& hooks = {}) {
        openUpdateDialog(w);
        updateFileChosen(w, file.string());
        updateFirmware(w, fx, hooks);
    }

    const std::string& status() const { return w.update.UpdateLabel.caption; }
    const ProgressBar& bar() const { return w.update.UpdateProgressBar; }
    // Returns a copy, so a caller can keep it after clear() empties the port's list.
    Lines linesSent() const { return port.lines; }
    // Every line ends with the port closed and the link free again.
    void expectPortLetGo() {
        // The port must be closed, every open matched by a close, and the link no longer busy,
        // whether the update succeeded or failed.
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(port.opens, port.closes);
        EXPECT_FALSE(fx.busy());
        EXPECT_FALSE(w.update.running);
        for (bool held : fx.heldAtMessage) EXPECT_FALSE(held) << "a message while the update held the port";
    }
    // Resets what each loop case checks. port.opens is left as it is, which is why later tests
    // compare against a count taken before the update.
    void clear() {
        port.lines.clear();
        seen.clear();
        fx.messages.clear();
        fx.heldAtMessage.clear();
    }
};

}  // namespace

TEST_F(Firmware, AGoodFileGoesRecordByRecordWithStatusAndProgress) {
    const fs::path file = goodFile();
    const Lines records = expectedCommands(readText(file));
    ASSERT_EQ(records.size(), 5u);
    std::vector<std::string> statuses;
    UpdateHooks hooks;
    // Records the status only when it differs from the last one recorded, so repeated callbacks
    // with the same text collapse into one entry.
    hooks.changed = [&] {
        if (statuses.empty() || statuses.back() != status()) statuses.push_back(status());
    };
    update(file, hooks);

    Lines expected{"#US"};
    expected.insert(expected.end(), records.begin(), records.end());
    expected.push_back("#UE");
    EXPECT_EQ(linesSent(), expected);
    // One Seen per line proves that nothing else, such as a resend, reached the device.
    ASSERT_EQ(seen.size(), expected.size());
    // seen[0] is "#US": the erase runs with the status set and the bar still hidden.
    EXPECT_EQ(seen[0].status, "Deleting memory");
    EXPECT_FALSE(seen[0].bar);
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(seen[k].status, "Updating memory: " + std::to_string(k) + " of 5 records");
        EXPECT_TRUE(seen[k].bar);
        // The bar is advanced before a record is sent, so record k arrives with the value k, not k
        // - 1.
        EXPECT_EQ(seen[k].value, k) << "the bar counts the record being sent";
        EXPECT_EQ(seen[k].max, 5);
    }
    for (const Seen& s : seen) {
        EXPECT_EQ(s.messages, 0u) << "nothing is said before \"#UE\" has been answered";
        EXPECT_EQ(s.cancel, "Hide") << "Cancel cannot stop a running update";
        EXPECT_FALSE(s.updateEnabled);
    }

    EXPECT_EQ(fx.messages, std::vector<Message>{kCompleted});
    EXPECT_EQ(status(), "Update Completed");
    EXPECT_FALSE(bar().visible);
    EXPECT_EQ(w.update.UpdateCommand_Cancel.caption, "Close");
    EXPECT_EQ(w.update.UpdateNote.caption, "");
    EXPECT_EQ(statuses,
              (Lines{"", "Deleting memory", "Updating memory: 1 of 5 records", "Updating memory: 2 of 5 records",
                     "Updating memory: 3 of 5 records", "Updating memory: 4 of 5 records",
                     "Updating memory: 5 of 5 records", "Update Completed"}));
    EXPECT_EQ(port.opens, 1) << "one port opening for the whole update";
    expectPortLetGo();
}

TEST_F(Firmware, RetryIsAnsweredBySendingTheRecordAgainUpToALimit) {
    const struct {
        const char* what;
        // For example, retries 2: the first record's sends 1 and 2 get RETRY and send 3 gets OK,
        // so it is sent 3 times.
        int retries;  // "RETRY" answers to the first record before "OK"; -1: for ever
        int sendsOfFirst;
        std::vector<Message> messages;
    } cases[] = {
        {"twice, then OK", 2, 3, {kCompleted}},
        {"up to the limit", kMaxRecordRetries, kMaxRecordRetries + 1, {kCompleted}},
        {"for ever",
         -1,
         kMaxRecordRetries + 1,
         {halfDone("Exiting update! The crossover asked for record 1 of 5 again 100 times.")}},
    };
    const fs::path file = goodFile();
    const std::string first = expectedCommands(readText(file)).front();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        // Captures the case by reference and replaces the answer for each case; the loop's `c`
        // lives for the whole iteration.
        answer = [&](const std::string& line, int nth) -> std::optional<std::string> {
            // nth counts "#UD" lines, and the first record is the first of them, so its k-th send
            // has nth k.
            if (line == first && (c.retries < 0 || nth <= c.retries)) return "RETRY";
            return bootLoader(line, nth);
        };
        update(file);
        EXPECT_EQ(std::count(port.lines.begin(), port.lines.end(), first), c.sendsOfFirst);
        EXPECT_EQ(fx.messages, c.messages);
        // The bar advanced once for the record, however often it went.
        for (const Seen& s : seen) {
            if (s.line == first) {
                EXPECT_EQ(s.value, 1);
            }
        }
        expectPortLetGo();
    }
}

TEST_F(Firmware, EachFailureOfTheDeviceStopsTheUpdateWhereItIs) {
    using Answer = std::function<std::optional<std::string>(const std::string&, int)>;
    // The device answers `reply` to the n-th line that starts with `prefix`
    // (nothing: silence), and as a boot loader otherwise.
    const auto at = [](std::string prefix, int n, std::optional<std::string> reply) -> Answer {
        return [=](const std::string& l, int nth) {
            return l.starts_with(prefix) && nth == n ? reply : bootLoader(l, nth);
        };
    };
    // The device goes away while it is sent the n-th line starting with `prefix`.
    const auto hangUp = [this](std::string prefix, int n) -> Answer {
        return [=, this](const std::string& l, int nth) -> std::optional<std::string> {
            if (!l.starts_with(prefix) || nth != n) return bootLoader(l, nth);
            // Makes the port fail as the line is sent; the message then quotes this text in
            // parentheses.
            port.fail("Input/output error");
            return std::nullopt;
        };
    };
    const std::string ue = "the end of the update (\"#UE\")";
    const struct {
        const char* what;
        Answer answer;
        std::vector<Message> messages;
        // Silence after "#US" still sends all 7 lines, whereas a wrong answer stops after the
        // first one.
        std::size_t linesSent;  // of 7: "#US", five records, "#UE"
        const char* status;
        bool bar;
    } cases[] = {
        {"\"#US\" answered other than READY", at("#US", 1, "BUSY"), {kProtocolError}, 1, "", false},
        {"\"#US\" without answer goes on as if READY had come",
         at("#US", 1, std::nullopt),
         {kCompleted},
         7,
         "Update Completed",
         false},
        {"the device goes away during the erase",
         hangUp("#US", 1),
         {halfDone("The connection to /dev/ttyUSB0 was lost while the memory was being erased (Input/output error).",
                   "Error")},
         1,
         "Deleting memory",
         false},
        {"a record without answer",
         at("#UD", 2, std::nullopt),
         {halfDone("Exiting update! The crossover did not answer record 2 of 5.")},
         3,
         "Updating memory: 2 of 5 records",
         true},
        {"the device goes away at a record",
         hangUp("#UD", 2),
         {halfDone("The connection to /dev/ttyUSB0 was lost at record 2 of 5 (Input/output error).", "Error")},
         3,
         "Updating memory: 2 of 5 records",
         true},
        {"a record answered other than OK, WRITE, RETRY",
         at("#UD", 2, "ERROR"),
         {halfDone("COM protocol error! The crossover answered record 2 of 5 with \"ERROR\".")},
         3,
         "Updating memory: 2 of 5 records",
         true},
        {"records answered WRITE",
         [](const std::string& l, int n) -> std::optional<std::string> {
             return l.starts_with("#UD") ? "WRITE" : bootLoader(l, n);
         },
         {kCompleted},
         7,
         "Update Completed",
         false},
        {"\"#UE\" answered other than OK",
         at("#UE", 1, "FAIL"),
         {halfDone("COM protocol error! The crossover answered " + ue + " with \"FAIL\".")},
         7,
         "Updating memory: 5 of 5 records",
         true},
        {"\"#UE\" without answer is no success",
         at("#UE", 1, std::nullopt),
         {halfDone("Exiting update! The crossover did not answer " + ue + ".")},
         7,
         "Updating memory: 5 of 5 records",
         true},
        {"the device goes away at \"#UE\"",
         hangUp("#UE", 1),
         {halfDone("The connection to /dev/ttyUSB0 was lost at " + ue + " (Input/output error).", "Error")},
         7,
         "Updating memory: 5 of 5 records",
         true},
    };
    const fs::path file = goodFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        // Called with an empty text before each case so that no case starts with the failure a
        // hang-up case set.
        port.fail("");
        answer = c.answer;
        update(file);
        EXPECT_EQ(fx.messages, c.messages);
        EXPECT_EQ(port.lines.size(), c.linesSent);
        EXPECT_EQ(status(), c.status);
        // A failure during the records or at "#UE" leaves the bar showing where it stopped; a
        // finished update hides it.
        EXPECT_EQ(bar().visible, c.bar);
        expectPortLetGo();
    }
}

TEST_F(Firmware, AStopAskedForEndsTheUpdateAfterTheRecordInFlight) {
    const struct {
        const char* what;
        // For example, 3 means the stop is asked for once "#US" and two records have been
        // answered.
        std::size_t stopAfterLines;  // lines answered before the stop is asked for
        std::size_t linesSent;
        Message message;
    } cases[] = {
        {"during the erase", 1, 1, halfDone("Update stopped before the first of 5 records was written.")},
        {"during the second record", 3, 3, halfDone("Update stopped after record 2 of 5 was written.")},
        // The last record is followed by "#UE" whatever comes: the update is whole.
        {"during the last record", 6, 7, kCompleted},
    };
    const fs::path file = goodFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        UpdateHooks hooks;
        // Polled by the update between lines; it turns true once enough lines have reached the
        // device.
        hooks.stopRequested = [&] { return port.lines.size() >= c.stopAfterLines; };
        update(file, hooks);
        EXPECT_EQ(port.lines.size(), c.linesSent);
        EXPECT_EQ(fx.messages, std::vector<Message>{c.message});
        expectPortLetGo();
    }
}

TEST_F(Firmware, TheFileIsSummedUpAndTheEraseConfirmedBeforeThePortOpens) {
    const fs::path file = goodFile();  // 4 records below 0x0800, 5 from 0x0800 to 0x0847
    const std::string summary =
        "5 records to send, 0x0800 to 0x0847; 4 records below 0x0800 belong to the boot loader and are not sent.";
    // The false answer must leave nothing behind: no lines, no messages and an empty status.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        clear();
        std::vector<Message> asked;
        int opensWhenAsked = -1;
        UpdateHooks hooks;
        hooks.confirm = [&](const Message& q) {
            asked.push_back(q);
            // Captured inside the question so the test can prove the port was still closed while
            // it was asked.
            opensWhenAsked = port.opens;
            EXPECT_EQ(w.update.UpdateSummary.caption, summary) << "the dialog shows the summary while asking";
            return yes;
        };
        // Taken before the update because opens accumulates across the loop's cases.
        const int opensBefore = port.opens;
        update(file, hooks);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, "Update Firmware");
        EXPECT_EQ(asked[0].text, "Update the firmware of the crossover on /dev/ttyUSB0? " + summary +
                                     " Its memory is erased first: the crossover will not work until all 5 records "
                                     "have been written.");
        EXPECT_EQ(opensWhenAsked, opensBefore) << "nothing is opened before the answer";
        // 7 lines: "#US", the five records and "#UE".
        EXPECT_EQ(port.lines.size(), yes ? 7u : 0u);
        EXPECT_EQ(fx.messages, yes ? std::vector<Message>{kCompleted} : std::vector<Message>{});
        EXPECT_EQ(status(), yes ? "Update Completed" : "");
    }
    // One record only, all of it in the flash.
    HexMaker maker(dir);
    const fs::path one = maker.srecCat("one.hex", {{0x1000, imageBytes(0x10)}}, 16);
    std::vector<HexRecord> sent;
    UpdateSummary s;
    // loadUpdateRecords returns no value on success and fills the records and the summary; a
    // returned Message is the refusal.
    ASSERT_FALSE(loadUpdateRecords(one.string(), sent, &s));
    // With a single record the summary says "record", not "records".
    EXPECT_EQ(summaryText(s), "1 record to send, 0x1000 to 0x100F.");
}

TEST_F(Firmware, TheSummarySaysWhatIsSentWhereAndWhatIsNot) {
    const struct {
        const char* what;
        const char* text;
        const char* summary;
    } cases[] = {
        {"records out of address order: the lowest to the highest",
         ":0410000001020304E2\n:0408000001020304EA\n:00000001FF\n", "2 records to send, 0x0800 to 0x1003."},
        {"an empty record is skipped and said", ":0408000001020304EA\n:00090000F7\n:00000001FF\n",
         "1 record to send, 0x0800 to 0x0803; 1 empty record (line 2) is skipped."},
        {"two empty records, one below the flash",
         ":00070000F9\n:00090000F7\n:0408000001020304EA\n:000A0000F6\n:00000001FF\n",
         "1 record to send, 0x0800 to 0x0803; 2 empty records (the first on line 2) are skipped; 1 record below "
         "0x0800 belongs to the boot loader and is not sent."},
        {"a record of 32 bytes is sent as two",
         ":20FFD000000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F21\n:00000001FF\n",
         "2 records to send, 0xFFD0 to 0xFFEF; 1 record of more than 16 bytes is sent as 16-byte records."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "summary.hex";
        // Binary mode writes the "\n" endings as given, with no CRLF translation on Windows.
        std::ofstream(file, std::ios::binary) << c.text;
        std::vector<HexRecord> sent;
        UpdateSummary s;
        const std::optional<Message> refused = loadUpdateRecords(file.string(), sent, &s);
        // The streamed text is only built when the assertion fails, that is when `refused` holds a
        // message.
        ASSERT_FALSE(refused) << refused->text;
        EXPECT_EQ(summaryText(s), c.summary);
    }
}

TEST_F(Firmware, AFileThatCannotBeSentWholeIsRefusedBeforeThePortOpens) {
    HexMaker maker(dir);
    const std::string good = readText(goodFile());
    auto written = [&](const char* name, const std::string& text) {
        const fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    };
    // Line 3 of the good file with its checksum broken.
    std::string badChecksum = good;
    const std::size_t line3End = badChecksum.find('\n', badChecksum.find('\n', badChecksum.find('\n') + 1) + 1);
    // Steps back over a '\r' so the digit changed is the checksum's last one, whichever line
    // endings the file has.
    const std::size_t digit = badChecksum[line3End - 1] == '\r' ? line3End - 2 : line3End - 1;
    // Swapping '0' and '1' always changes the digit, so the checksum is wrong whatever it was.
    badChecksum[digit] = badChecksum[digit] == '0' ? '1' : '0';
    // The same without its end-of-file record: cut short.
    const std::string cutShort = good.substr(0, good.rfind(":00000001FF"));

    struct Case {
        const char* what;
        fs::path file;
        // Only a prefix is checked: an empty text checks nothing beyond "Error reading" and the
        // file's name.
        std::string text;  // the message after the file's name
    };
    std::vector<Case> cases = {
        {"missing", dir / "missing.hex", ": there is no such file."},
        {"a folder", dir, ": it is a folder."},
        {"empty", written("empty.hex", ""), ""},
        {"a record's checksum", written("checksum.hex", badChecksum), ", line 3: the checksum is"},
        {"no end-of-file record", written("cut.hex", cutShort),
         ": the file ends without an end-of-file record (:00000001FF). Nothing was sent."},
        {"a record that runs from below 0x0800 into the flash",
         maker.objcopy("straddle.hex", {0x07F8, imageBytes(0x40)}),
         ", line 1: its data at 0x07F8 to 0x0807 runs from the boot loader's area into the flash"},
        {"data above 64 KiB", maker.srecCat("above.hex", {{0xFFE0, imageBytes(0x40)}}, 16),
         ", line 5: its data belongs at 0x10000 to 0x1000F, but the update sends 16-bit addresses only and would "
         "write it at 0x0000. Nothing was sent."},
        {"only the boot loader's data", maker.srecCat("boot.hex", {{0x0000, imageBytes(0x100)}}, 16),
         ": it holds no data for addresses 0x0800 and above. Nothing was sent."},
        {"a file far too large", written("large.hex", std::string(kMaxHexFileBytes + 1, ':')),
         ": it is larger than 8 MiB, far more than any firmware image."},
    };
#ifndef _WIN32
    // Reading either could wait for ever.
    const fs::path fifo = dir / "pipe.hex";
    // A FIFO that nobody writes to would block an open or read for ever; the refusal must come
    // before any read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({"a named pipe", fifo, ": it is not a regular file."});
    cases.push_back({"a device", "/dev/null", ": it is not a regular file."});
#endif
    ASSERT_TRUE(maker.error.empty()) << maker.error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fx.messages.clear();
        // A leftover status from an earlier update must be cleared by the refused file.
        w.update.UpdateLabel.caption = "Update Completed";  // left from an update before
        update(c.file);
        ASSERT_EQ(fx.messages.size(), 1u);
        const Message& m = fx.messages[0];
        EXPECT_EQ(m.title, "Error");
        EXPECT_EQ(m.icon, Icon::Warning);
        const std::string start = "Error reading " + c.file.string() + c.text;
        EXPECT_EQ(m.text.substr(0, start.size()), start) << m.text;
        // Every refusal comes before the port is touched.
        EXPECT_EQ(port.opens, 0) << "the port is not even opened";
        EXPECT_TRUE(port.lines.empty());
        EXPECT_EQ(status(), "");
    }
}

TEST_F(Firmware, NoPortNoUpdate) {
    const fs::path file = goodFile();
    // Offline.
    w.serial.comports.putText("Offline");
    update(file);
    EXPECT_EQ(fx.messages, (std::vector<Message>{{"COM port is offline!", "Error", Icon::Warning}}));
    EXPECT_EQ(port.opens, 0);

    // A port that cannot be opened is named.
    fx.messages.clear();
    w.serial.comports.putText("/dev/ttyUSB7");
    // Returning true refuses the open and fills the failure; the Busy kind adds the sentence about
    // another program.
    port.refuseOpen = [](const std::string&, OpenFailure& f) {
        f = {OpenFailure::Kind::Busy, "Device or resource busy", "", ""};
        return true;
    };
    update(file);
    ASSERT_EQ(fx.messages.size(), 1u);
    EXPECT_EQ(fx.messages[0].text,
              "Cannot open the port /dev/ttyUSB7: Device or resource busy. Another program is using it.");
    EXPECT_TRUE(port.lines.empty());
    EXPECT_EQ(status(), "");
    // A refused open must not leave the link marked busy.
    EXPECT_FALSE(fx.busy());
}

TEST_F(Firmware, WhileTheUpdateHoldsThePortNoOtherExchangeGetsIn) {
    // Starts true, so the assertion proves comSend actually returned false.
    bool otherSent = true;
    answer = [&](const std::string& line, int nth) -> std::optional<std::string> {
        if (line.starts_with("#UD") && nth == 1) {
            std::string other;
            // Another exchange tried while the update holds the port must be turned away and never
            // reach the device.
            otherSent = fx.comSend(w, "#SM,S", other);
        }
        return bootLoader(line, nth);
    };
    update(goodFile());
    EXPECT_FALSE(otherSent);
    EXPECT_EQ(std::count(port.lines.begin(), port.lines.end(), "#SM,S"), 0);
    EXPECT_EQ(fx.messages, std::vector<Message>{kCompleted});
    expectPortLetGo();
}

TEST_F(Firmware, AnUpdateEndsSilentlyWhenTheProgramCloses) {
    answer = [&](const std::string& line, int nth) -> std::optional<std::string> {
        if (line.starts_with("#UD") && nth == 2) {
            // Abandoned in the middle of the second record: the update stops there, shows no
            // message and still closes the port.
            fx.abandon();
            return std::nullopt;
        }
        return bootLoader(line, nth);
    };
    update(goodFile());
    EXPECT_EQ(port.lines.size(), 3u);
    EXPECT_TRUE(fx.messages.empty());
    expectPortLetGo();
}

TEST_F(Firmware, TheUpdateDialogFollowsBrowseAndCancel) {
    UpdateDialog& d = w.update;
    // With no file chosen, the caption names noname.hex and Update stays disabled.
    EXPECT_EQ(d.caption, "Update - noname.hex");
    EXPECT_FALSE(d.UpdateCommand_Update.enabled);
    EXPECT_FALSE(d.shown);

    d.UpdateProgressBar.visible = true;
    d.UpdateLabel.caption = "Update Completed";
    // Opening the dialog hides the bar and empties the status left from before.
    openUpdateDialog(w);
    EXPECT_TRUE(d.shown);
    EXPECT_FALSE(d.UpdateProgressBar.visible);
    EXPECT_EQ(d.UpdateLabel.caption, "");

    updateFileChosen(w, "/home/user/fw/v2.hex");
    EXPECT_EQ(d.UpdateTextBox_Filename.text, "/home/user/fw/v2.hex");
    EXPECT_TRUE(d.UpdateCommand_Update.enabled);
    EXPECT_EQ(d.caption, "Update - /home/user/fw/v2.hex");

    d.UpdateProgressBar.visible = true;
    d.UpdateLabel.caption = "Updating memory";
    // Cancel hides the dialog and resets the bar and status, but keeps the chosen file.
    updateCancel(w);
    EXPECT_FALSE(d.shown);
    EXPECT_FALSE(d.UpdateProgressBar.visible);
    EXPECT_EQ(d.UpdateLabel.caption, "");
    EXPECT_EQ(d.UpdateTextBox_Filename.text, "/home/user/fw/v2.hex") << "the file stays chosen";

    // A typed path counts as Browse's; an emptied box disables Update.
    updateFileTyped(w, "/tmp/fw3.hex");
    EXPECT_TRUE(d.UpdateCommand_Update.enabled);
    EXPECT_EQ(d.caption, "Update - /tmp/fw3.hex");
    updateFileTyped(w, "");
    EXPECT_FALSE(d.UpdateCommand_Update.enabled);
    EXPECT_EQ(d.caption, "Update - noname.hex");
}

TEST_F(Firmware, CancelDuringAnUpdateOnlyHidesTheDialog) {
    bool hidden = false;
    answer = [&](const std::string& line, int nth) -> std::optional<std::string> {
        if (line.starts_with("#UD") && nth == 2) {
            updateCancel(w);
            // A path typed while an update runs must not replace the name of the file being sent.
            updateFileTyped(w, "/tmp/other.hex");
            hidden = !w.update.shown;
        }
        return bootLoader(line, nth);
    };
    const fs::path file = goodFile();
    update(file);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(port.lines.size(), 7u) << "the update went on to its end";
    EXPECT_EQ(w.update.UpdateTextBox_Filename.text, file.string()) << "the file being sent stays named";
    EXPECT_EQ(fx.messages, std::vector<Message>{kCompleted});
    EXPECT_EQ(w.update.UpdateCommand_Cancel.caption, "Close");

    // Opened again after the end, the dialog starts afresh.
    openUpdateDialog(w);
    // Reopening after the end puts back the caption Cancel in place of Close and clears the
    // summary and status.
    EXPECT_EQ(w.update.UpdateCommand_Cancel.caption, "Cancel");
    EXPECT_EQ(w.update.UpdateSummary.caption, "");
    EXPECT_EQ(status(), "");
}

TEST_F(Firmware, TheVersionQueryShowsTheAnswerAsItCame) {
    const struct {
        const char* what;
        const char* port;
        bool notify;
        std::optional<std::string> reply;
        std::vector<Message> messages;
    } cases[] = {
        {"an answer with blanks",
         "/dev/ttyUSB0",
         true,
         " Velkaron V2.10 beta ",
         {{"Present version is:  Velkaron V2.10 beta ", "Info", Icon::Information}}},
        {"an empty answer", "/dev/ttyUSB0", true, "", {{"Present version is: ", "Info", Icon::Information}}},
        {"no answer: one message for one failure",
         "/dev/ttyUSB0",
         true,
         std::nullopt,
         {{"COM port timed out!", "Warning", Icon::Warning}}},
        {"offline, even without Notify",
         "Offline",
         false,
         "x",
         {{"COM port is offline", "Reminder", Icon::Information}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fx.messages.clear();
        port.lines.clear();
        w.serial.comports.putText(c.port);
        w.serial.NotifyCheck.checked = c.notify;
        // Every line gets the case's reply; nullopt makes the device silent, which shows up as the
        // timeout.
        answer = [&](const std::string&, int) { return c.reply; };
        queryFirmware(w, fx);
        EXPECT_EQ(fx.messages, c.messages);
        // Only "#GV" is sent when a port is set; offline sends nothing at all.
        EXPECT_EQ(port.lines, c.port == std::string("Offline") ? Lines{} : Lines{"#GV"});
    }
}
