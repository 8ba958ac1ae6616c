// The Intel HEX reader and its checks, the choice of the records an update
// sends and the "#UD" command each becomes.
#include "device/intel_hex.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace velkaron;

namespace velkaron {
// Lets gtest print a HexProblem in a failure message as "line N: what" instead of as raw bytes.
inline void PrintTo(const HexProblem& p, std::ostream* os) {
    *os << "line " << p.line << ": " << p.what;
}
}  // namespace velkaron

namespace {

HexRecord parsed(const std::string& line) {
    HexRecord r;
    const auto problem = parseHexRecord(line, 1, r);
    // gtest streams the message only when the expectation fails, so `problem` is dereferenced only
    // when it holds a problem.
    EXPECT_FALSE(problem) << line << ": " << problem->what;
    return r;
}

// The records of a file that reads without a problem.
std::vector<HexRecord> records(const std::string& text) {
    std::vector<HexRecord> out;
    // Reads the whole text; any problem, with its line number, fails the test, and the records
    // read so far are returned.
    const auto problem = readIntelHex(text, out);
    EXPECT_FALSE(problem) << "line " << problem->line << ": " << problem->what;
    return out;
}

// Turns each selected record into its "#UD" command, keeping their order, so a whole update can be
// compared as one list.
std::vector<std::string> commands(const std::vector<HexRecord>& sent) {
    std::vector<std::string> out;
    for (const HexRecord& r : sent) out.push_back(updateCommand(r));
    return out;
}

}  // namespace

TEST(IntelHex, DataRecordsBecomeUpdateCommandsPaddedToSixteenBytes) {
    const struct {
        const char* record;
        const char* command;
    } cases[] = {
        // Four bytes at 0x0800: twelve 00 bytes of padding, the record's own checksum.
        {":0408000001020304EA", "#UD0408000001020304000000000000000000000000EA"},
        // Sixteen bytes and more: no padding (the update splits a longer record
        // before it becomes a command).
        {":10080000000102030405060708090A0B0C0D0E0F70", "#UD10080000000102030405060708090A0B0C0D0E0F70"},
        {":20FFD000000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F21",
         "#UD20FFD000000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F21"},
        // No data at all: all padding.
        {":00080000F8",
         "#UD00080000"
         "00000000000000000000000000000000"
         "F8"},
        // Lower-case digits are read, and sent in upper case.
        {":0408000001020304ea", "#UD0408000001020304000000000000000000000000EA"},
    };
    for (const auto& c : cases) EXPECT_EQ(updateCommand(parsed(c.record)), c.command) << c.record;
}

TEST(IntelHex, RecordFieldsAreRead) {
    // Count, address, type, data and checksum each come from their own field. Here the address
    // field 0810 gives 0x0810, and the four data bytes give 1, 2, 3, 4.
    const HexRecord r = parsed(":0408100001020304DA");
    EXPECT_EQ(r.count, 4);
    EXPECT_EQ(r.address, 0x0810);
    EXPECT_EQ(r.type, HexType::Data);
    EXPECT_EQ(r.data, (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_EQ(r.checksum, 0xDA);
    // Type codes 00 to 05 map to the six HexType values, and each line carries the payload size
    // its type allows.
    EXPECT_EQ(parsed(":00000001FF").type, HexType::EndOfFile);
    EXPECT_EQ(parsed(":020000021000EC").type, HexType::ExtendedSegmentAddress);
    EXPECT_EQ(parsed(":0400000300000800F1").type, HexType::StartSegmentAddress);
    EXPECT_EQ(parsed(":020000040000FA").type, HexType::ExtendedLinearAddress);
    EXPECT_EQ(parsed(":0400000500000800EF").type, HexType::StartLinearAddress);
}

TEST(IntelHex, EveryMalformedRecordIsNamed) {
    const struct {
        const char* line;
        const char* what;
    } cases[] = {
        {"0408000001020304EA", "it does not start with \":\""},
        {" :0408000001020304EA", "it does not start with \":\""},
        {":04080000010203G4EA", "character 16 (\"G\") is not a hexadecimal digit"},
        {":0408000001020304EA ", "character 20 (\" \") is not a hexadecimal digit"},
        {":04080000010203\x01"
         "4EA",
         "character 16 (code 01) is not a hexadecimal digit"},
        {":0408", "it is too short for a record (5 characters)"},
        {":0408000001020304", "its byte count 04 needs 19 characters, the line has 17"},
        {":0508000001020304EA", "its byte count 05 needs 21 characters, the line has 19"},
        {":0408000001020304E9", "the checksum is E9, the record's bytes need EA"},
        {":00000006FA", "record type 06 is not one of 00 to 05"},
        {":0100000100FE", "a record of type 01 carries 0 bytes, this one 1"},
        {":03000004000000F9", "a record of type 04 carries 2 bytes, this one 3"},
        {":020000050000F9", "a record of type 05 carries 4 bytes, this one 2"},
    };
    for (const auto& c : cases) {
        HexRecord r;
        const auto problem = parseHexRecord(c.line, 7, r);
        ASSERT_TRUE(problem) << c.line;
        EXPECT_EQ(*problem, (HexProblem{7, c.what})) << c.line;
    }
}

TEST(IntelHex, AFileIsReadWholeWithItsLineNumbers) {
    // CR LF or LF, empty lines passed over but counted.
    const auto rs = records(":020000040000FA\r\n\r\n:0408000001020304EA\n:00000001FF\r\n\n");
    ASSERT_EQ(rs.size(), 3u);
    EXPECT_EQ(rs[1].line, 3);
    EXPECT_EQ(rs[2].line, 4);

    const struct {
        const char* text;
        HexProblem problem;
    } bad[] = {
        {"", {0, "the file ends without an end-of-file record (:00000001FF)"}},
        {":0408000001020304EA\n", {0, "the file ends without an end-of-file record (:00000001FF)"}},
        {":0408000001020304EA\n:00000001FF\n:0408000001020304EA\n", {3, "a record follows the end-of-file record"}},
        {":0408000001020304EA\n\n:0408100001020304D9\n:00000001FF\n",
         {3, "the checksum is D9, the record's bytes need DA"}},
    };
    for (const auto& c : bad) {
        std::vector<HexRecord> out;
        const auto problem = readIntelHex(c.text, out);
        ASSERT_TRUE(problem) << c.text;
        EXPECT_EQ(*problem, c.problem) << c.text;
    }
}

TEST(IntelHex, TheUpdateSendsDataRecordsFromTheFlashOnAndSkipsTheRest) {
    const auto rs = records(
        ":020000040000FA\n"                              // extended linear address 0: skipped
        ":020000020000FC\n"                              // extended segment address 0: skipped
        ":1007F000000102030405060708090A0B0C0D0E0F81\n"  // 0x07F0 to 0x07FF: the boot loader's, skipped
        ":0408000001020304EA\n"                          // 0x0800: sent
        ":04FFFC0001020304F7\n"                          // ends at 0xFFFF: sent
        ":0400000500000800EF\n"                          // start address: skipped
        ":00000001FF\n");                                // end of file: skipped
    std::vector<HexRecord> sent;
    // selectUpdateRecords fills `sent` and returns an optional problem. Only the two data records
    // at 0x0800 and above come through, each padded to sixteen bytes.
    const auto problem = selectUpdateRecords(rs, sent);
    ASSERT_FALSE(problem) << problem->what;
    EXPECT_EQ(commands(sent), (std::vector<std::string>{"#UD0408000001020304000000000000000000000000EA",
                                                        "#UD04FFFC0001020304000000000000000000000000F7"}));
}

TEST(IntelHex, DataTheUpdateCannotCarryIntactIsRefusedByLine) {
    const struct {
        const char* name;
        const char* text;
        HexProblem problem;
    } cases[] = {
        {"starts below the flash and runs into it",
         ":0407FE0001020304ED\n:00000001FF\n",
         {1,
          "its data at 0x07FE to 0x0801 runs from the boot loader's area into the flash at 0x0800; skipped whole, "
          "its bytes from 0x0800 on would be lost"}},
        {"runs past 0xFFFF",
         ":0408000001020304EA\n:04FFFE0001020304F5\n:00000001FF\n",
         {2,
          "its data belongs at 0xFFFE to 0x10001, but the update sends 16-bit addresses only and would write it "
          "at 0xFFFE"}},
        {"above 64 KiB by an extended linear address",
         ":0408000001020304EA\n:020000040001F9\n:0400000001020304F2\n:00000001FF\n",
         {3,
          "its data belongs at 0x10000 to 0x10003, but the update sends 16-bit addresses only and would write it "
          "at 0x0000"}},
        {"moved by an extended segment address inside 64 KiB",
         ":020000020010EC\n:0408000001020304EA\n:00000001FF\n",
         {2,
          "its data belongs at 0x0900 to 0x0903, but the update sends 16-bit addresses only and would write it "
          "at 0x0800"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HexRecord> sent;
        const auto problem = selectUpdateRecords(records(c.text), sent);
        ASSERT_TRUE(problem);
        EXPECT_EQ(*problem, c.problem);
        // A refused file sends nothing at all, not just the records before the bad line.
        EXPECT_TRUE(sent.empty());
    }
}

TEST(IntelHex, TheUpdateSendsAtMostSixteenBytesARecordAndNeverAnAddressTwice) {
    const struct {
        const char* name;
        const char* text;
        std::vector<std::string> sent;
        std::optional<HexProblem> problem;
    } cases[] = {
        {"32 bytes: two records of 16, each with its own count and checksum",
         ":20FFD000000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F21\n:00000001FF\n",
         {"#UD10FFD000000102030405060708090A0B0C0D0E0FA9", "#UD10FFE000101112131415161718191A1B1C1D1E1F99"},
         std::nullopt},
        {"17 bytes: 16, then 1 padded",
         ":11090000000102030405060708090A0B0C0D0E0F105E\n:00000001FF\n",
         {"#UD10090000000102030405060708090A0B0C0D0E0F6F", "#UD0109100010000000000000000000000000000000D6"},
         std::nullopt},
        {"an empty data record writes nothing and is not sent",
         ":0408000001020304EA\n:00090000F7\n:00000001FF\n",
         {"#UD0408000001020304000000000000000000000000EA"},
         std::nullopt},
        {"records that touch but do not overlap",
         ":0408000001020304EA\n:0408040005060708D6\n:00000001FF\n",
         {"#UD0408000001020304000000000000000000000000EA", "#UD0408040005060708000000000000000000000000D6"},
         std::nullopt},
        {"the second record overwrites the first",
         ":0408000001020304EA\n:0408020005060708D8\n:00000001FF\n",
         {},
         HexProblem{2,
                    "its data at 0x0802 to 0x0805 overlaps that of line 1 at 0x0800 to 0x0803: the update would "
                    "write those addresses twice"}},
        {"out of address order, the later line is at fault",
         ":0408020005060708D8\n:0408100001020304DA\n:0408000001020304EA\n:00000001FF\n",
         {},
         HexProblem{3,
                    "its data at 0x0800 to 0x0803 overlaps that of line 1 at 0x0802 to 0x0805: the update would "
                    "write those addresses twice"}},
        {"a long record reaches over a later short one",
         ":20FFD000000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F21\n"
         ":04FFE0000102030413\n:00000001FF\n",
         {},
         HexProblem{2,
                    "its data at 0xFFE0 to 0xFFE3 overlaps that of line 1 at 0xFFD0 to 0xFFEF: the update would "
                    "write those addresses twice"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HexRecord> sent;
        const auto problem = selectUpdateRecords(records(c.text), sent);
        // The optional problem is compared whole, so a success case must also report no problem.
        // The commands are compared even on failure, which shows that nothing was selected.
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(commands(sent), c.sent);
    }
}
