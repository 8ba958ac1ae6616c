// Driver response files in the FRD text form that measurement programs
// export: per line a frequency in Hz, a level in dB and, optionally, a phase
// in degrees.
//
// What real files hold is read: comment lines (starting with "*", "#", ";"
// or "'") anywhere, header lines whose first field is not a number before
// the data, fields separated by blanks, tabs, commas or semicolons, a decimal
// comma where the comma is not the separator, CR LF or LF line ends, and
// repeated frequencies (the first one counts). A file without a phase column
// gets the minimum phase of its magnitude.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velkaron {

// The most a driver file may hold: far more than any measurement exports
// (a 1/96-octave sweep from 1 Hz to 100 kHz is under 1,600 points).
constexpr std::size_t kMaxFrdBytes = 64u << 20;
constexpr std::size_t kMaxFrdPoints = 1'000'000;

// The values a driver file may hold. Far beyond any measurement (a phase of
// ten million degrees is a delay of over a second at 20 kHz), and near
// enough that the acoustic curves stay finite numbers.
constexpr double kMinFrdHz = 0.01;
constexpr double kMaxFrdHz = 1'000'000.0;
constexpr double kMaxFrdDb = 300.0;              // either way
constexpr double kMaxFrdDegrees = 10'000'000.0;  // either way

struct FrdData {
    // Ascending, every one above 0, no two equal.
    std::vector<double> hz;
    std::vector<double> db;
    // Unwrapped: consecutive values never differ by more than 180 degrees.
    std::vector<double> degrees;
    // The file had no phase column; `degrees` is the minimum phase of `db`.
    bool minimumPhase = false;
};

// Why a file was refused: the line (from 1; 0 for the file as a whole) and
// what is wrong, in the user's words.
struct FrdError {
    int line = 0;
    std::string reason;
};

// Reads a file's bytes. False with `error` set, and `out` unchanged, when
// the file holds no data, a frequency that goes down, a value that is not a
// number or lies outside the limits above, or is too big.
bool parseFrd(std::string_view bytes, FrdData& out, FrdError& error);

// Reads the file at `path` (UTF-8) and parses it; a file that cannot be
// opened, is not a regular file, or is past the size bound is refused too.
bool readFrdFile(const std::string& path, FrdData& out, FrdError& error);

// "PATH, line N: REASON", or "PATH: REASON" for the file as a whole.
std::string frdErrorText(const std::string& path, const FrdError& error);

// The minimum phase, in degrees, of a magnitude given in dB at ascending
// frequencies: the Hilbert transform of ln|H| over log frequency (Bode's
// gain-phase integral), evaluated on a log-spaced grid across the data and
// carried beyond both ends at the slope of the data's last octave.
std::vector<double> minimumPhaseDegrees(const std::vector<double>& hz, const std::vector<double>& db);

}  // namespace velkaron
