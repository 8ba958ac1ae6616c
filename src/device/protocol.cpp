/*
 * Builds the text of every command line the host sends, without its line end: a helper writes
 * fixed-width uppercase hexadecimal, another joins "#", the operation, way and side, and each
 * builder appends its own fields after commas. It also maps a sent line to the answer it usually
 * gets.
 */
#include "device/protocol.h"

namespace velkaron::protocol {

namespace {

// Fills the digits from the right, four bits at a time, so bits beyond `digits` are dropped:
// hex(0x1AB, 2) gives "AB".
std::string hex(unsigned value, int digits) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    return text;
}

std::string wayHead(const char* operation, char way, char side) {
    return std::string("#") + operation + ',' + way + ',' + side;
}

}  // namespace

std::string pathWordField(std::uint16_t word) {
    return hex(word, 4);
}

std::string setPath(char way, char side, std::uint16_t word) {
    return wayHead("SP", way, side) + ',' + pathWordField(word);
}

std::string setFilter(char way, char side, char block, std::string_view first, std::string_view second) {
    return wayHead("SF", way, side) + ',' + block + ',' + std::string(first) + ',' + std::string(second);
}

std::string setLevel(char way, char side, std::string_view attenuation, std::string_view boost) {
    return wayHead("SL", way, side) + ',' + std::string(attenuation) + ',' + std::string(boost);
}

std::string setAllLevels(std::string_view attenuation, std::string_view boost) {
    return setLevel('G', 'B', attenuation, boost);
}

std::string setMode(bool stereo) {
    return stereo ? "#SM,S" : "#SM,M";
}

std::string setMainInput(bool singleEnded) {
    return singleEnded ? "#SI,A,U" : "#SI,A,B";
}

std::string setWayInput(char way, bool fromMainInput) {
    return std::string("#SI,") + way + (fromMainInput ? ",M" : ",P");
}

std::string setRemoteSense(std::string_view code) {
    return "#SR," + std::string(code);
}

// "#GC", "#GV" and "#US" get an empty result, as do all other lines.
std::string_view usualAnswer(std::string_view line) {
    if (line.starts_with("#S") || line.starts_with("#UD") || line == "#UE") return kOk;
    return "";
}

std::string getConfiguration() {
    return "#GC";
}

std::string getVersion() {
    return "#GV";
}

std::string updateStart() {
    return "#US";
}

std::string updateEnd() {
    return "#UE";
}

std::string updateData(std::uint8_t count, std::uint16_t address, std::uint8_t type,
                       const std::vector<std::uint8_t>& data, std::uint8_t checksum) {
    // The count is written as given, not taken from data.size().
    std::string command = "#UD" + hex(count, 2) + hex(address, 4) + hex(type, 2);
    for (std::uint8_t byte : data) command += hex(byte, 2);
    // Four data bytes get twelve "00" pairs; more than sixteen bytes are all written, with no
    // padding.
    for (std::size_t padding = data.size(); padding < 16; ++padding) command += "00";
    return command + hex(checksum, 2);
}

}  // namespace velkaron::protocol
