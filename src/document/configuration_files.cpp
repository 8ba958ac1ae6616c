#include "document/configuration_files.h"

#include <filesystem>
#include <system_error>

#include "model/routing.h"
#include "model/translation.h"
#include "model/utf8_path.h"

namespace velkaron {

namespace fs = std::filesystem;

SideFile knownSideFile(const DriverAssignments& drivers) {
    SideFile side;
    side.drivers = drivers;
    return side;
}

SideFile readSideFile(const std::string& configurationPath) {
    SideFile side;
    FrdError error;
    if (readDriversFile(configurationPath, side.drivers, error) == DriversFileResult::Refused) {
        side.problem = frdErrorText(driversFilePath(configurationPath), error);
        side.drivers = {};
        side.unreadableOf = configurationPath;
    }
    return side;
}

SideFile sideFileAsRead(const std::string& configurationPath, const DriverAssignments& drivers,
                        const std::string& problem) {
    SideFile side = knownSideFile(drivers);
    if (!problem.empty()) {
        side.drivers = {};
        side.problem = problem;
        side.unreadableOf = configurationPath;
    }
    return side;
}

DriverAssignments keptDrivers(const Window& w, const DriverAssignments& drivers) {
    DriverAssignments kept = drivers;
    if (channelsLinked(w))
        for (int letter = 0; letter < 3; ++letter)
            kept[static_cast<std::size_t>(wayAt(1, letter))] = kept[static_cast<std::size_t>(wayAt(0, letter))];
    return kept;
}

std::string protectionUnknownText(const std::string& problem) {
    return fillText(
        trText("Files", "The drivers beside this configuration cannot be read (%1); the protected ways are not known"),
        {problem});
}

namespace {

// A whole path, from the current folder where it is relative.
fs::path wholePath(const std::string& utf8) {
    std::error_code ec;
    fs::path p = pathFromUtf8(utf8);
    const fs::path whole = fs::absolute(p, ec);
    return (ec ? p : whole).lexically_normal();
}

enum class Kind { None, Regular, Link, Folder, Other };

// What stands at `p`, without following a link and without opening it.
Kind kindAt(const fs::path& p) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(p, ec);
    if (ec) return Kind::None;
    switch (status.type()) {
        case fs::file_type::not_found:
            return Kind::None;
        case fs::file_type::regular:
            return Kind::Regular;
        case fs::file_type::symlink:
            return Kind::Link;
        case fs::file_type::directory:
            return Kind::Folder;
        default:
            return Kind::Other;
    }
}

// The side file's bytes at `sidePath`: a regular file, a link replaced as a
// link; anything else refused without being opened.
bool writeSideBytes(const std::string& sidePath, const std::string& bytes, ConfigurationWrite& out) {
    std::string& error = out.reason;
    switch (kindAt(pathFromUtf8(sidePath))) {
        case Kind::Folder:
            error = kFolderReason;
            break;
        case Kind::Other:
            error = kNotRegularReason;
            break;
        default:
            if (writeFileReplacing(sidePath, bytes, error, NonRegularTarget::Refuse, LinkTarget::ReplaceLink))
                return true;
    }
    out.failedPath = sidePath;
    out.message = accessErrorText(sidePath, error);
    return false;
}

// The same side file: one path, or two names of one file.
bool sameSideFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (wholePath(a) == wholePath(b)) return true;
    return fs::equivalent(pathFromUtf8(a), pathFromUtf8(b), ec) && !ec;
}

// True when the side file of `configurationPath` reads whole: only such a
// file is removed when the configuration has no driver (an unreadable one
// may still be repaired by hand, and anything else is not ours).
bool sideFileReadsWhole(const std::string& configurationPath) {
    DriverAssignments drivers{};
    FrdError error;
    return readDriversFile(configurationPath, drivers, error) == DriversFileResult::Read;
}

}  // namespace

std::string sideFileText(const std::string& configurationPath, const DriverAssignments& drivers) {
    DriverAssignments whole = drivers;
    for (DriverAssignment& d : whole)
        if (!d.path.empty()) d.path = utf8FromPath(wholePath(d.path));
    const fs::path folder = wholePath(driversFilePath(configurationPath)).parent_path();
    return formatDriversFile(whole, utf8FromPath(folder));
}

ConfigurationWrite writeConfiguration(const std::string& path, const std::string& bytes, const SideFile& side,
                                      NonRegularTarget nonRegular) {
    ConfigurationWrite out;
    if (!writeFileReplacing(path, bytes, out.reason, nonRegular)) {
        out.failedPath = path;
        out.message = accessErrorText(path, out.reason);
        return out;
    }
    out.configurationWritten = true;
    // The side file goes beside a configuration written to a file, not
    // beside a device or a pipe written in place.
    std::error_code ec;
    if (!fs::is_regular_file(pathFromUtf8(path), ec)) {
        out.sideFileWritten = true;
        return out;
    }
    const std::string sidePath = driversFilePath(path);

    if (!side.known()) {
        // The drivers are not known: the unreadable file stays where it is,
        // and goes along with a save elsewhere, so that the new file's
        // protection is unknown too, never silently off.
        const std::string from = driversFilePath(side.unreadableOf);
        if (side.unreadableOf.empty() || sameSideFile(from, sidePath)) {
            out.sideFileWritten = true;
            return out;
        }
        std::string carried;
        if (kindAt(pathFromUtf8(from)) == Kind::Regular && readWholeFile(from, carried, kMaxDriversFileBytes + 1)) {
            out.sideFileWritten = writeSideBytes(sidePath, carried, out);
            out.carried = out.sideFileWritten;
        } else {
            out.message = fillText(trText("Files",
                                          "The drivers of this configuration are not known (%1), and %2 cannot "
                                          "be copied; nothing was written beside %3"),
                                   {*side.problem, from, path});
        }
        return out;
    }

    if (sideFileNeeded(side.drivers)) {
        out.sideFileWritten = writeSideBytes(sidePath, sideFileText(path, side.drivers), out);
        return out;
    }
    // No driver and no floor: a side file left from before would bring back
    // drivers that are gone. Only one that reads whole is removed (a link to
    // one as a link).
    const Kind kind = kindAt(pathFromUtf8(sidePath));
    if ((kind == Kind::Regular || kind == Kind::Link) && sideFileReadsWhole(path))
        fs::remove(pathFromUtf8(sidePath), ec);
    out.sideFileWritten = true;
    return out;
}

}  // namespace velkaron
