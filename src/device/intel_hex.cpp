/*
 * Turns Intel HEX text into records and picks the ones a firmware update sends. readIntelHex walks
 * the lines, skips blank ones and hands each other line to parseHexRecord, which checks its
 * characters, length, checksum, type and byte count. The end-of-file record must come last.
 * selectUpdateRecords then applies the extended address records and refuses data beyond 16-bit
 * addresses or data that straddles kFlashStart, as well as overlapping data. It cuts longer data
 * records into kUpdateRecordBytes pieces with fresh checksums, and updateCommand turns each one
 * into a protocol command.
 */
#include "device/intel_hex.h"

#include <algorithm>
#include <cstdio>

#include "device/protocol.h"
#include "model/text_lines.h"
#include "model/translation.h"

namespace velkaron {

namespace {

// Accepts both letter cases. The -1 for any other character is what makes parseHexRecord reject a
// line.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Zero-padded uppercase hex to the given width: hex(0x800, 4) gives "0800".
std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, value);
    return text;
}

// The byte count that each record type other than data must have.
int countOfType(HexType type) {
    switch (type) {
        case HexType::EndOfFile:
            return 0;
        case HexType::ExtendedSegmentAddress:
        case HexType::ExtendedLinearAddress:
            return 2;
        case HexType::StartSegmentAddress:
        case HexType::StartLinearAddress:
            return 4;
        case HexType::Data:
            break;
    }
    return -1;
}

}  // namespace

// The checks run in a fixed order: the leading colon, the hex digits, the minimum length, the
// length the byte count implies, the checksum, the type and the type's byte count. The first one
// that fails is reported, and `record` is written only when every check passes.
std::optional<HexProblem> parseHexRecord(std::string_view line, int lineNumber, HexRecord& record) {
    auto problem = [lineNumber](std::string what) { return HexProblem{lineNumber, std::move(what)}; };
    if (line.empty() || line[0] != ':') return problem(trText("Firmware", "it does not start with \":\""));
    // Positions are counted from 1 with the colon as the first character, so a "G" at index 3 is
    // reported as character 4.
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (hexValue(line[i]) >= 0) continue;
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // Printable characters are shown quoted; anything else is shown as its two-digit code.
        const std::string shown = c >= 0x20 && c < 0x7F ? "\"" + std::string(1, line[i]) + "\""
                                                        : fillText(trText("Firmware", "code %1"), {hex(c, 2)});
        return problem(fillText(trText("Firmware", "character %1 (%2) is not a hexadecimal digit"),
                                {std::to_string(i + 1), shown}));
    }
    // ":" LL AAAA TT, the data, CC.
    constexpr std::size_t kFrame = 11;
    if (line.size() < kFrame)
        return problem(fillText(trText("Firmware", "it is too short for a record (%1 characters)"),
                                {std::to_string(line.size())}));
    // Byte 0 is characters 1 and 2. Every character has already passed hexValue, so no -1 can
    // reach this arithmetic.
    auto byteAt = [&](std::size_t index) {
        const std::size_t at = 1 + 2 * index;
        return static_cast<std::uint8_t>(hexValue(line[at]) * 16 + hexValue(line[at + 1]));
    };
    const std::uint8_t count = byteAt(0);
    // A count of 0x10 needs 11 + 32 = 43 characters.
    const std::size_t expected = kFrame + 2 * std::size_t{count};
    if (line.size() != expected)
        return problem(fillText(trText("Firmware", "its byte count %1 needs %2 characters, the line has %3"),
                                {hex(count, 2), std::to_string(expected), std::to_string(line.size())}));

    HexRecord r;
    r.line = lineNumber;
    r.count = count;
    r.address = static_cast<std::uint16_t>(byteAt(1) * 256 + byteAt(2));
    const std::uint8_t type = byteAt(3);
    for (std::size_t i = 0; i < count; ++i) r.data.push_back(byteAt(4 + i));
    r.checksum = byteAt(4 + std::size_t{count});

    // The checksum is the two's complement of the byte sum, mod 256. For ":00000001FF" the sum is
    // 1 and 0x100 - 1 = 0xFF. A sum that is a multiple of 256 gives 0x100, which the cast turns
    // into 0.
    unsigned sum = 0;
    for (std::size_t i = 0; i < 4 + std::size_t{count}; ++i) sum += byteAt(i);
    const std::uint8_t right = static_cast<std::uint8_t>(0x100 - sum % 0x100);
    if (r.checksum != right)
        return problem(fillText(trText("Firmware", "the checksum is %1, the record's bytes need %2"),
                                {hex(r.checksum, 2), hex(right, 2)}));
    // The type is checked after the checksum, so a corrupted line reports its checksum first.
    if (type > static_cast<std::uint8_t>(HexType::StartLinearAddress))
        return problem(fillText(trText("Firmware", "record type %1 is not one of 00 to 05"), {hex(type, 2)}));
    r.type = static_cast<HexType>(type);
    const int typeCount = countOfType(r.type);
    if (typeCount >= 0 && count != typeCount)
        return problem(fillText(trText("Firmware", "a record of type %1 carries %2 bytes, this one %3"),
                                {hex(type, 2), std::to_string(typeCount), std::to_string(count)}));
    record = std::move(r);
    return std::nullopt;
}

// Blank lines are skipped, even after the end-of-file record. On a problem, `records` keeps the
// records parsed before it.
std::optional<HexProblem> readIntelHex(std::string_view text, std::vector<HexRecord>& records) {
    records.clear();
    bool ended = false;
    TextLines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        const int lineNumber = lines.number();
        if (line.empty()) continue;
        if (ended) return HexProblem{lineNumber, trText("Firmware", "a record follows the end-of-file record")};
        HexRecord record;
        if (auto problem = parseHexRecord(line, lineNumber, record)) return problem;
        ended = record.type == HexType::EndOfFile;
        records.push_back(std::move(record));
    }
    if (!ended) return HexProblem{0, trText("Firmware", "the file ends without an end-of-file record (:00000001FF)")};
    return std::nullopt;
}

// Judged on the record's own 16-bit address field, without any extended base.
bool isUpdateRecord(const HexRecord& record) {
    return record.type == HexType::Data && record.address >= kFlashStart && record.count > 0;
}

namespace {

// A count of 0 or 1 is shown as a single address.
std::string addressRange(std::uint32_t start, std::uint32_t count) {
    if (count <= 1) return "0x" + hex(start, 4);
    return fillText(trText("Firmware", "0x%1 to 0x%2"), {hex(start, 4), hex(start + count - 1, 4)});
}

// Two records that write one address: the later one in the file is at fault,
// and the message names the other's line too.
std::optional<HexProblem> overlap(const std::vector<HexRecord>& records) {
    std::vector<const HexRecord*> byAddress;
    for (const HexRecord& r : records)
        if (isUpdateRecord(r)) byAddress.push_back(&r);
    std::stable_sort(byAddress.begin(), byAddress.end(),
                     [](const HexRecord* a, const HexRecord* b) { return a->address < b->address; });
    const HexRecord* reaching = nullptr;  // of those so far, the one that reaches furthest
    for (const HexRecord* r : byAddress) {
        if (reaching && r->address < std::uint32_t{reaching->address} + reaching->count) {
            const HexRecord* later = r->line > reaching->line ? r : reaching;
            const HexRecord* earlier = later == r ? reaching : r;
            return HexProblem{later->line,
                              fillText(trText("Firmware",
                                              "its data at %1 overlaps that of line %2 at %3: the update "
                                              "would write those addresses twice"),
                                       {addressRange(later->address, later->count), std::to_string(earlier->line),
                                        addressRange(earlier->address, earlier->count)})};
        }
        // `reaching` changes only to a record that ends further, so a short record inside a long
        // one cannot hide the long one's end.
        if (!reaching || std::uint32_t{r->address} + r->count > std::uint32_t{reaching->address} + reaching->count)
            reaching = r;
    }
    return std::nullopt;
}

// A record as the records of at most kUpdateRecordBytes that write the same
// bytes.
void appendPieces(const HexRecord& r, std::vector<HexRecord>& sent) {
    // A record of up to kUpdateRecordBytes bytes is copied whole. A 40-byte record at 0x0900
    // becomes pieces at 0x0900 (16), 0x0910 (16) and 0x0920 (8), each keeping the original line.
    if (r.count <= kUpdateRecordBytes) {
        sent.push_back(r);
        return;
    }
    for (std::size_t from = 0; from < r.data.size(); from += kUpdateRecordBytes) {
        HexRecord piece;
        piece.line = r.line;
        piece.type = r.type;
        piece.address = static_cast<std::uint16_t>(r.address + from);
        const std::size_t count = std::min(kUpdateRecordBytes, r.data.size() - from);
        piece.count = static_cast<std::uint8_t>(count);
        piece.data.assign(r.data.begin() + static_cast<std::ptrdiff_t>(from),
                          r.data.begin() + static_cast<std::ptrdiff_t>(from + count));
        // The same checksum rule that parseHexRecord checks, recomputed for the piece's own count,
        // address, type and data.
        unsigned sum = piece.count + (piece.address >> 8) + (piece.address & 0xFF) + static_cast<unsigned>(piece.type);
        for (std::uint8_t byte : piece.data) sum += byte;
        piece.checksum = static_cast<std::uint8_t>(0x100 - sum % 0x100);
        sent.push_back(std::move(piece));
    }
}

}  // namespace

std::optional<HexProblem> selectUpdateRecords(const std::vector<HexRecord>& records, std::vector<HexRecord>& sent) {
    sent.clear();
    // Where the extended address records put the data that follows them.
    std::uint32_t base = 0;
    std::optional<HexProblem> problem;
    for (const HexRecord& r : records) {
        // Both extended address types have passed countOfType's 2-byte check, so data[0] and
        // data[1] exist.
        const auto value = [&r] { return static_cast<std::uint32_t>(r.data[0] * 256u + r.data[1]); };
        if (r.type == HexType::ExtendedSegmentAddress) base = value() << 4;
        if (r.type == HexType::ExtendedLinearAddress) base = value() << 16;
        if (r.type != HexType::Data) continue;

        const std::uint32_t start = base + r.address;
        const std::uint32_t end = start + r.count;  // one past the last byte
        const std::string range = addressRange(start, r.count);
        // Once any extended base is nonzero it stays in force, and any non-empty data record after
        // it is refused even if it would fit; empty ones pass. A 16-byte record at 0x07F8 ends at
        // 0x0808 and is refused as straddling 0x0800.
        if (end > kUpdateAddressLimit || (base != 0 && r.count > 0))
            problem = HexProblem{r.line, fillText(trText("Firmware",
                                                         "its data belongs at %1, but the update sends "
                                                         "16-bit addresses only and would write it at 0x%2"),
                                                  {range, hex(r.address, 4)})};
        else if (r.address < kFlashStart && end > kFlashStart)
            problem = HexProblem{r.line, fillText(trText("Firmware",
                                                         "its data at %1 runs from the boot loader's area "
                                                         "into the flash at 0x%2; skipped whole, its bytes "
                                                         "from 0x%2 on would be lost"),
                                                  {range, hex(kFlashStart, 4)})};
        if (problem) {
            sent.clear();
            return problem;
        }
    }
    // Overlaps are looked for only once every record has passed the per-record checks, so those
    // problems are reported first.
    if (auto twice = overlap(records)) return twice;
    // `sent` keeps file order, and the pieces of a split record follow one another in address
    // order.
    for (const HexRecord& r : records)
        if (isUpdateRecord(r)) appendPieces(r, sent);
    return std::nullopt;
}

// The checksum is passed on as stored: parsed from the file, or recomputed for a piece.
std::string updateCommand(const HexRecord& record) {
    return protocol::updateData(record.count, record.address, static_cast<std::uint8_t>(record.type), record.data,
                                record.checksum);
}

}  // namespace velkaron
