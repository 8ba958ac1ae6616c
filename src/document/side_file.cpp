/*
 * Reads and writes the side file that keeps each way's driver beside a configuration file. While
 * channels are linked, keptDrivers makes the right ways copy the left ways' drivers. writeSideFile
 * then either removes a side file that is no longer needed or replaces it whole through
 * writeFileReplacing.
 */
#include "document/side_file.h"

#include <filesystem>
#include <fstream>

#include "files/vkd.h"
#include "model/routing.h"
#include "model/utf8_path.h"

namespace velkaron {

SideFileRead readSideFile(const std::string& configurationPath) {
    SideFileRead read;
    FrdError error;
    if (readDriversFile(configurationPath, read.drivers, error) == DriversFileResult::Refused) {
        read.problem = frdErrorText(driversFilePath(configurationPath), error);
        // Cleared so that a refused file gives no drivers at all.
        read.drivers = {};
    }
    return read;
}

DriverAssignments keptDrivers(const Window& w, const DriverAssignments& drivers) {
    DriverAssignments kept = drivers;
    if (channelsLinked(w))
        for (int letter = 0; letter < 3; ++letter)
            kept[static_cast<std::size_t>(wayAt(1, letter))] = kept[static_cast<std::size_t>(wayAt(0, letter))];
    return kept;
}

namespace {

// True when `side` is a side file of this format: a regular file whose first
// line names it.
bool isOurSideFile(const std::filesystem::path& side) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(side, ec)) return false;
    std::ifstream in(side, std::ios::binary);
    std::string first;
    if (!in || !std::getline(in, first)) return false;
    if (!first.empty() && first.back() == '\r') first.pop_back();
    return first == kDriversFileHeader || first == kDriversFileHeaderWithFloors;
}

}  // namespace

bool writeSideFile(const std::string& configurationPath, const DriverAssignments& kept, std::string& message) {
    const std::string side = driversFilePath(configurationPath);
    const std::filesystem::path sidePath = pathFromUtf8(side);
    if (!sideFileNeeded(kept)) {
        std::error_code ec;
        // The file is removed only when its first line is a side file header. Anything else of
        // that name stays, and a failed remove is ignored.
        if (isOurSideFile(sidePath)) std::filesystem::remove(sidePath, ec);
        return true;
    }
    // The folder is passed so that the side file's paths can be written relative to it.
    const std::string folder = utf8FromPath(sidePath.parent_path());
    std::string error;
    if (writeFileReplacing(side, formatDriversFile(kept, folder), error)) return true;
    message = accessErrorText(side, error);
    return false;
}

}  // namespace velkaron
