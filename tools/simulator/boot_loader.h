// The boot loader: "#US" clears the kept image, every "#UD" record writes its
// data bytes at its address, "#UE" ends the update. The flash starts at 0x0800;
// below it lives the boot loader itself, which a record may never overwrite.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velkaron::sim {

class BootLoader {
public:
    static constexpr std::uint32_t kFlashStart = 0x0800;

    // Forgets everything written so far.
    void start() { image_.clear(); }

    // Takes the text after "#UD": byte count LL, address AAAA, type TT, the data
    // (at least 16 bytes: shorter records are padded with 00 bytes up to 16),
    // then the checksum of the record. Returns false, writing nothing, when the
    // text is not such a record: a length that does not match LL, a character
    // that is not an uppercase hexadecimal digit, a wrong checksum, a type other
    // than 00 or an address below the flash. Only the LL data bytes are written;
    // the padding is not.
    bool write(std::string_view record);

    // The image from kFlashStart up to the highest byte written, every byte
    // never written being 0xFF (erased flash). Empty when nothing was written.
    const std::vector<std::uint8_t>& image() const { return image_; }

private:
    std::vector<std::uint8_t> image_;
};

}  // namespace velkaron::sim
