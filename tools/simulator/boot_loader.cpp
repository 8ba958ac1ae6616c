/*
 * Turns the hexadecimal text of one "#UD" record into bytes, checks its length, checksum, type and
 * address, and only then copies its data bytes into the image the boot loader keeps. Bytes are
 * written at their offset from kFlashStart, and the image grows, filled with 0xFF, to reach them.
 */
#include "boot_loader.h"

#include <algorithm>
#include <optional>

namespace velkaron::sim {

namespace {

// Lowercase letters give no digit, so a record written in lowercase is rejected.
std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

}  // namespace

bool BootLoader::write(std::string_view record) {
    if (record.size() < 2 || record.size() % 2 != 0) return false;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < record.size(); i += 2) {
        const auto high = hexDigit(record[i]);
        const auto low = hexDigit(record[i + 1]);
        if (!high || !low) return false;
        bytes.push_back(static_cast<std::uint8_t>(*high * 16 + *low));
    }
    // Byte count, two address bytes, type, data of at least 16 bytes, checksum.
    const std::size_t count = bytes[0];
    // Example: LL = 04 still carries 16 bytes, so the record must be 4 + 16 + 1 = 21 bytes (42
    // characters); LL = 20 needs 37 bytes.
    const std::size_t carried = std::max<std::size_t>(count, 16);
    if (bytes.size() != 4 + carried + 1) return false;
    // The padding bytes are zero, so the record's own checksum still holds.
    unsigned sum = 0;
    for (std::uint8_t b : bytes) sum += b;
    // The checksum byte makes the sum of all bytes a multiple of 256.
    if (sum % 256 != 0) return false;
    if (bytes[3] != 0x00) return false;
    const std::uint32_t address = bytes[1] * 256u + bytes[2];
    if (address < kFlashStart) return false;

    const std::size_t offset = address - kFlashStart;
    // The image only grows: a record at 0x0810 with four bytes makes it at least 0x14 bytes long.
    if (image_.size() < offset + count) image_.resize(offset + count, 0xFF);
    std::copy_n(bytes.begin() + 4, count, image_.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}

}  // namespace velkaron::sim
