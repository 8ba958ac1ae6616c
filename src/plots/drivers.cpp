/*
 * Reads and writes the side file that records, for each way, a driver file, acoustic offset,
 * wiring and floor. It also parses the command-line form of one assignment and loads the listed
 * response files. formatDriversFile writes paths relative to the side file's folder, using tabs
 * and CR LF. parseDriversFile reads that text back into absolute paths through absoluteFrom, and
 * readDriversFile finds the side file with driversFilePath and hands its bytes to the parser.
 * loadDrivers turns assignments into grid drivers, collecting one problem text per unreadable file
 * instead of stopping.
 */
#include "plots/drivers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "model/text_lines.h"
#include "model/translation.h"
#include "model/utf8_path.h"

namespace velkaron {

namespace {

// Only space and tab count as blanks here, so any other whitespace stays part of a word or path.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The next blank-separated word of `s`, taken off its front.
std::string_view nextWord(std::string_view& s) {
    // Leading blanks go before the word is measured, so "  LA 0" yields "LA" and leaves " 0". An
    // all-blank `s` yields an empty word.
    s = trim(s);
    std::size_t end = 0;
    while (end < s.size() && !isBlank(s[end])) ++end;
    const std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    return word;
}

bool parseOffset(std::string_view text, double& out) {
    // One leading plus is dropped before from_chars sees the text, so "+12.5" gives 12.5. Empty
    // text, trailing characters, nan, inf or a magnitude above kMaxDriverOffsetMm fail and leave
    // `out` untouched.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        std::abs(value) > kMaxDriverOffsetMm)
        return false;
    out = value;
    return true;
}

std::string offsetText(double mm) {
    char buffer[32];
    // Up to ten significant digits, so 12.5 is written as "12.5" and 1500 as "1500", not
    // "1.5e+03".
    std::snprintf(buffer, sizeof buffer, "%.10g", mm);
    return buffer;
}

std::string absoluteFrom(const std::string& folder, std::string_view path) {
    std::filesystem::path p = pathFromUtf8(path);
    // A relative path is joined to `folder`. An absolute path or an empty folder leaves it alone.
    // Either result is lexically normalised, so "/a/b" with "d/../w.frd" gives "/a/b/w.frd".
    if (p.is_relative() && !folder.empty()) p = pathFromUtf8(folder) / p;
    return utf8FromPath(p.lexically_normal());
}

}  // namespace

bool anyDriver(const DriverAssignments& drivers) {
    return std::any_of(drivers.begin(), drivers.end(), [](const DriverAssignment& d) { return !d.path.empty(); });
}

bool anyFloor(const DriverAssignments& drivers) {
    // Only a positive floor counts, so a zero or negative floorHz means unprotected.
    return std::any_of(drivers.begin(), drivers.end(), [](const DriverAssignment& d) { return d.floorHz > 0; });
}

bool sideFileNeeded(const DriverAssignments& drivers) {
    return anyDriver(drivers) || anyFloor(drivers);
}

std::string driversFilePath(const std::string& configurationPath) {
    std::filesystem::path p = pathFromUtf8(configurationPath);
    std::string extension = utf8FromPath(p.extension());
    // The extension is compared in lower case: "Speaker.VKD" becomes "Speaker.drivers", and
    // "speaker.cfg" becomes "speaker.cfg.drivers".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".vkd")
        p.replace_extension(".drivers");
    else
        p += ".drivers";
    return utf8FromPath(p);
}

std::string formatDriversFile(const DriverAssignments& drivers, const std::string& folder) {
    // The header version follows whether any floor exists, so a list without floors is still
    // written as version 1.
    const bool floors = anyFloor(drivers);
    std::string out = std::string(floors ? kDriversFileHeaderWithFloors : kDriversFileHeader) + "\r\n";
    out += "# way, offset in mm behind the reference plane, normal or inverted, driver file\r\n";
    const std::filesystem::path base = pathFromUtf8(folder).lexically_normal();
    for (Way way : kAllWays) {
        const DriverAssignment& d = drivers[static_cast<std::size_t>(way)];
        // A way without a driver gets no driver line, but its floor is still written in the second
        // section.
        if (d.path.empty()) continue;
        std::filesystem::path file = pathFromUtf8(d.path).lexically_normal();
        // A path is made relative only when both paths are absolute and share a root name. An
        // empty result from lexically_relative keeps the absolute path.
        if (file.is_absolute() && base.is_absolute() && file.root_name() == base.root_name()) {
            const std::filesystem::path relative = file.lexically_relative(base);
            if (!relative.empty()) file = relative;
        }
        out += std::string(wayCode(way)) + "\t" + offsetText(d.offsetMm) + "\t" + (d.inverted ? "inverted" : "normal") +
               "\t" + portableUtf8FromPath(file) + "\r\n";
    }
    if (!floors) return out;
    out += "# way, floor, the frequency in Hz below which the way plays nothing\r\n";
    for (Way way : kAllWays) {
        const double floor = drivers[static_cast<std::size_t>(way)].floorHz;
        if (floor > 0) out += std::string(wayCode(way)) + "\tfloor\t" + offsetText(floor) + "\r\n";
    }
    return out;
}

// Everything goes into local arrays, and `out` is assigned only after the last line, so any
// failure leaves it unchanged.
bool parseDriversFile(std::string_view bytes, const std::string& folder, DriverAssignments& out, FrdError& error) {
    if (bytes.size() > kMaxDriversFileBytes) {
        error = {0, trText("Drivers", "the file is larger than 1 MB")};
        return false;
    }
    DriverAssignments read{};
    std::array<bool, kWayCount> seen{}, floorSeen{};
    bool headerRead = false;
    TextLines lines(bytes);
    // Each failure records the line number TextLines has reached.
    auto fail = [&](std::string reason) {
        error = {lines.number(), std::move(reason)};
        return false;
    };
    std::string_view line;
    while (lines.next(line)) {
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        if (!headerRead) {
            // Either header is accepted whatever follows, so a version 1 header followed by floor
            // lines is still read.
            if (line != kDriversFileHeader && line != kDriversFileHeaderWithFloors)
                return fail(fillText(trText("Drivers", "not a driver list: the first line is not \"%1\""),
                                     {std::string(kDriversFileHeader)}));
            headerRead = true;
            continue;
        }
        Way way;
        const std::string_view code = nextWord(line);
        if (!parseWayCode(code, way))
            return fail(
                fillText(trText("Drivers", "\"%1\" is not a way (LA to RC)"), {std::string(code.substr(0, 16))}));
        const std::size_t index = static_cast<std::size_t>(way);
        const std::string_view offset = nextWord(line);
        if (offset == "floor") {
            if (floorSeen[index]) return fail(fillText(trText("Drivers", "%1 has two floors"), {std::string(code)}));
            double floor = 0;
            const std::string_view value = nextWord(line);
            // The floor must lie from 1 Hz to 100000 Hz with nothing after it.
            if (!parseOffset(value, floor) || floor < kLowestFloorHz || floor > kHighestFloorHz || !trim(line).empty())
                return fail(trText("Drivers", "the floor is not a frequency in hertz"));
            // The floor goes straight into the way's entry, so it survives whether its driver line
            // comes before or after.
            read[index].floorHz = floor;
            floorSeen[index] = true;
            continue;
        }
        if (seen[index]) return fail(fillText(trText("Drivers", "%1 is listed twice"), {std::string(code)}));
        DriverAssignment d;
        // A floor read earlier is carried over, because the driver line replaces the whole entry
        // below.
        d.floorHz = read[index].floorHz;
        if (!parseOffset(offset, d.offsetMm))
            return fail(trText("Drivers", "the offset is not a number of millimetres"));
        const std::string_view wiring = nextWord(line);
        if (wiring != "normal" && wiring != "inverted")
            return fail(trText("Drivers", "the wiring is neither normal nor inverted"));
        d.inverted = wiring == "inverted";
        // The path is the rest of the line after the wiring, trimmed, so inner blanks such as "mid
        // range.frd" survive.
        const std::string_view path = trim(line);
        if (path.empty()) return fail(trText("Drivers", "the driver file is missing"));
        d.path = absoluteFrom(folder, path);
        read[index] = std::move(d);
        seen[index] = true;
    }
    // A file of only blanks and comments never reached a header.
    if (!headerRead) {
        error = {0, trText("Drivers", "not a driver list: the file is empty")};
        return false;
    }
    out = std::move(read);
    return true;
}

DriversFileResult readDriversFile(const std::string& configurationPath, DriverAssignments& out, FrdError& error) {
    const std::filesystem::path side = pathFromUtf8(driversFilePath(configurationPath));
    std::error_code ec;
    const auto status = std::filesystem::status(side, ec);
    // A status error is treated like a missing side file, not a refusal.
    if (ec || !std::filesystem::exists(status)) return DriversFileResult::Absent;
    if (!std::filesystem::is_regular_file(status)) {
        error = {0, trText("Drivers", "not a regular file")};
        return DriversFileResult::Refused;
    }
    std::ifstream in(side, std::ios::binary);
    // The read goes at most one byte past the limit, so a larger file arrives longer than
    // kMaxDriversFileBytes and parseDriversFile refuses it.
    std::string bytes(kMaxDriversFileBytes + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets failbit together with eof, which is the normal case.
    // Only other failures refuse the file.
    if (!in && !in.eof()) {
        error = {0, trText("Drivers", "the file cannot be read")};
        return DriversFileResult::Refused;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // Relative driver paths are resolved against the side file's own folder.
    const std::string folder = utf8FromPath(side.parent_path());
    return parseDriversFile(bytes, folder, out, error) ? DriversFileResult::Read : DriversFileResult::Refused;
}

bool parseDriverArgument(std::string_view text, Way& way, DriverAssignment& out, std::string& error) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || !parseWayCode(text.substr(0, equals), way)) {
        error = "expected WAY=PATH[,offset=MM][,inverted] with WAY one of LA, LB, LC, RA, RB, RC";
        return false;
    }
    std::string_view rest = text.substr(equals + 1);
    DriverAssignment d;
    // The options stand at the end, so that a path may hold commas.
    for (;;) {
        // Options are peeled off from the right. "LA=a,b.frd,offset=3,inverted" takes "inverted",
        // then offset 3, then stops at "b.frd", leaving the path "a,b.frd".
        const std::size_t comma = rest.rfind(',');
        if (comma == std::string_view::npos) break;
        const std::string_view option = rest.substr(comma + 1);
        if (option == "inverted") {
            d.inverted = true;
        } else if (option.substr(0, 7) == "offset=") {
            if (!parseOffset(option.substr(7), d.offsetMm)) {
                error = "the offset \"" + std::string(option.substr(7)) + "\" is not a number of millimetres";
                return false;
            }
        } else {
            // The first tail that is not an option ends the scan and stays part of the path.
            break;
        }
        rest = rest.substr(0, comma);
    }
    if (rest.empty()) {
        error = "the driver file of " + std::string(wayCode(way)) + " is missing";
        return false;
    }
    // The path is kept exactly as typed, neither made absolute nor normalised.
    d.path = std::string(rest);
    out = std::move(d);
    return true;
}

LoadedDrivers loadDrivers(const DriverAssignments& assignments) {
    LoadedDrivers loaded;
    for (Way way : kAllWays) {
        const DriverAssignment& a = assignments[static_cast<std::size_t>(way)];
        WayDriver& d = loaded.drivers[static_cast<std::size_t>(way)];
        // Offset and wiring are copied before the path check, so a way with no file, or an
        // unreadable one, keeps them without a driver.
        d.offsetMm = a.offsetMm;
        d.inverted = a.inverted;
        if (a.path.empty()) continue;
        FrdData frd;
        FrdError error;
        if (!readFrdFile(a.path, frd, error)) {
            loaded.problems.push_back(fillText(trText("Drivers", "%1: %2"),
                                               {trText("Panels", wayTitle(way).c_str()), frdErrorText(a.path, error)}));
            continue;
        }
        // The grid form is shared read-only through a shared_ptr to const.
        d.driver = std::make_shared<const DriverOnGrid>(driverOnGrid(frd));
    }
    return loaded;
}

std::string driverFileName(const std::string& path) {
    // Only the last path component is kept, converted back to UTF-8.
    return utf8FromPath(pathFromUtf8(path).filename());
}

}  // namespace velkaron
