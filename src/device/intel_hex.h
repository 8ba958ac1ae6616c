// Intel HEX firmware files: reading and checking their records, choosing the
// records the boot loader takes, and the "#UD" command each of them becomes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkaron {

enum class HexType : std::uint8_t {
    Data = 0x00,
    EndOfFile = 0x01,
    ExtendedSegmentAddress = 0x02,
    StartSegmentAddress = 0x03,
    ExtendedLinearAddress = 0x04,
    StartLinearAddress = 0x05,
};

// One record, as its line holds it.
struct HexRecord {
    int line = 0;  // line number in the file, from 1
    std::uint8_t count = 0;
    std::uint16_t address = 0;
    HexType type = HexType::Data;
    std::vector<std::uint8_t> data;
    std::uint8_t checksum = 0;
};

// What is wrong with a file, and where. Line 0: the file as a whole.
struct HexProblem {
    int line = 0;
    std::string what;
    bool operator==(const HexProblem&) const = default;
};

// Reads one record line (without its line end). A problem when it is not a
// well-formed record: ":" first, hexadecimal digits only, a byte count that
// matches the line's length, a known type (00 to 05) with the length that
// type has, and the checksum.
std::optional<HexProblem> parseHexRecord(std::string_view line, int lineNumber, HexRecord& record);

// Reads and checks every line of a file. Line ends may be LF or CR LF, empty
// lines are passed over; the file must end with its end-of-file record, and
// nothing may follow that. On a problem, `records` holds what came before it.
std::optional<HexProblem> readIntelHex(std::string_view text, std::vector<HexRecord>& records);

// The boot loader's flash starts here; below it lives the boot loader itself.
constexpr std::uint32_t kFlashStart = 0x0800;
// "#UD" carries a 16-bit address: this is as far as an update can reach.
constexpr std::uint32_t kUpdateAddressLimit = 0x10000;

// The most data one "#UD" line carries: a record with less is padded up to
// it, and one with more is sent as records of this size.
constexpr std::size_t kUpdateRecordBytes = 16;

// The update sends the data records (type 00) that hold data at kFlashStart
// or above and skips every other record (an empty one too: it writes nothing).
bool isUpdateRecord(const HexRecord& record);

// The records the update sends, in file order, each of at most
// kUpdateRecordBytes: a longer record is split into records of 16 bytes (the
// last one shorter) at its consecutive addresses, each with its own byte
// count and checksum, as a file of 16-byte records would hold them. A problem
// when the file holds data that the update cannot carry intact: data placed
// by an extended address record (it would be written at its 16-bit address,
// not where it belongs), data running past 0xFFFF, a record starting below
// kFlashStart and running into the flash (skipped whole, it would lose the
// bytes from kFlashStart on), or two records that write the same address.
std::optional<HexProblem> selectUpdateRecords(const std::vector<HexRecord>& records, std::vector<HexRecord>& sent);

// The "#UD" command of a data record: its byte count, address, type and data,
// the data padded with 00 bytes up to 16, then the record's own checksum,
// unchanged (the padding leaves it right). Digits are written in upper case.
std::string updateCommand(const HexRecord& record);

}  // namespace velkaron
