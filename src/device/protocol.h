// The crossover's command language in one place: every line the host sends
// is built here, and the answers and the dump line the host waits for are
// named here. A command is "#", a two-letter operation and comma-separated
// fields; the host ends each line with CR LF, and the device echoes the line
// before it answers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkaron::protocol {

// What the host puts after every line it sends.
inline constexpr std::string_view kLineEnd = "\r\n";

// Answers.
inline constexpr const char* kOk = "OK";
inline constexpr const char* kReady = "READY";  // to "#US": the boot loader has erased the flash
inline constexpr const char* kRetry = "RETRY";  // to "#UD": send the record again
inline constexpr const char* kWrite = "WRITE";  // to "#UD": a page was written

// The answer a line usually gets when all is well: "OK" to every setting
// ("#S..."), to a firmware record (which says "WRITE" instead when it
// completed a page) and to the update's end; empty where it varies.
std::string_view usualAnswer(std::string_view line);

// The last line of the configuration dump, the answer to "#GC".
inline constexpr const char* kDumpEndLine = "END OF CONFIGURATION DUMP";

// --- Ways: `way` is 'A', 'B' or 'C'; `side` 'L', 'R' or 'B' (both channels) ---

// "#SP,w,s,pppp": the signal path word, four uppercase hexadecimal digits.
std::string setPath(char way, char side, std::uint16_t word);
// The path word as "#SP" carries it ("44A0").
std::string pathWordField(std::uint16_t word);
// "#SF,w,s,b,ttt,xxx": one filter block and its two three-digit fields.
std::string setFilter(char way, char side, char block, std::string_view first, std::string_view second);
// "#SL,w,s,aa,bb": a way's attenuation and boost codes.
std::string setLevel(char way, char side, std::string_view attenuation, std::string_view boost);
// "#SL,G,B,aa,bb": the same level on every way of both channels.
std::string setAllLevels(std::string_view attenuation, std::string_view boost);

// --- The general configuration ---

// "#SM,S" (stereo) or "#SM,M" (mono).
std::string setMode(bool stereo);
// "#SI,A,U" (single-ended) or "#SI,A,B" (balanced): the main input.
std::string setMainInput(bool singleEnded);
// "#SI,B|C,M" (the main input) or "#SI,B|C,P" (the previous way's output):
// what way B or C is fed from.
std::string setWayInput(char way, bool fromMainInput);
// "#SR,cc": the remote sense code, two hexadecimal digits.
std::string setRemoteSense(std::string_view code);

// --- Queries ---

std::string getConfiguration();  // "#GC": the configuration dump
std::string getVersion();        // "#GV": the firmware version

// --- The boot loader ---

std::string updateStart();  // "#US": erase the flash
std::string updateEnd();    // "#UE": start the new firmware
// "#UDccaaaatt" and sixteen data bytes (zeros after the record's own), then
// the checksum, all in uppercase hexadecimal.
std::string updateData(std::uint8_t count, std::uint16_t address, std::uint8_t type,
                       const std::vector<std::uint8_t>& data, std::uint8_t checksum);

}  // namespace velkaron::protocol
