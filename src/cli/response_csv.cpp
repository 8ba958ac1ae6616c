#include <iostream>
#include <optional>
#include <string>

#include "cli/cli_effects.h"
#include "cli/commands.h"
#include "plots/acoustic.h"
#include "plots/drivers.h"
#include "plots/response.h"

namespace velkaron::cli {

namespace {

const char* const kUsageText =
    "usage: velkaron-cli response [--sum] [--phase | --group-delay] [--acoustic]\n"
    "                             [--driver WAY=PATH[,offset=MM][,inverted]]... [FILE.vkd]\n"
    "Prints the plot data after opening FILE as CSV: Hz, then every series in dB.\n"
    "FILE may be - (standard input) or a named pipe.\n"
    "  --sum    adds the columns Sum Left and Sum Right: what each channel's ways add up to,\n"
    "           with their gains, polarity and all-pass\n"
    "  --phase  phase in degrees (-180 to 180) instead of dB\n"
    "  --group-delay\n"
    "           group delay in milliseconds instead of dB\n"
    "  --acoustic  what the listener hears: each way (or chain) through its driver's\n"
    "           measured response (an FRD file), its offset and its wiring; ways without\n"
    "           a driver stay electrical\n"
    "  --driver WAY=PATH[,offset=MM][,inverted]\n"
    "           the driver of WAY (LA ... RC): its FRD file, its acoustic centre MM\n"
    "           millimetres behind the reference plane (a delay at 343 m/s), wired\n"
    "           inverted; without --driver the drivers listed in the side file beside\n"
    "           FILE (FILE.drivers) are used\n";

}  // namespace

int runResponse(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kUsageText;
        return kOk;
    }
    PlotView view;
    std::optional<std::string> file;
    bool acoustic = false;
    DriverAssignments drivers{};
    bool driversGiven = false;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--driver" || arg.rfind("--driver=", 0) == 0) {
            std::string value;
            if (arg == "--driver") {
                if (i + 1 >= argc) {
                    std::cerr << "--driver needs WAY=PATH\n" << kUsageText;
                    return kUsage;
                }
                value = argv[++i];
            } else {
                value = arg.substr(9);
            }
            Way way;
            DriverAssignment driver;
            std::string error;
            if (!parseDriverArgument(value, way, driver, error)) {
                std::cerr << "--driver " << value << ": " << error << '\n';
                return kUsage;
            }
            if (!drivers[static_cast<std::size_t>(way)].path.empty()) {
                std::cerr << "--driver " << value << ": " << wayCode(way) << " has a driver already\n";
                return kUsage;
            }
            drivers[static_cast<std::size_t>(way)] = std::move(driver);
            driversGiven = true;
        } else if (arg == "--acoustic") {
            acoustic = true;
        } else if (arg == "--sum") {
            view.sum = true;
        } else if (arg == "--phase" || arg == "--group-delay") {
            const PlotQuantity quantity = arg == "--phase" ? PlotQuantity::Phase : PlotQuantity::GroupDelay;
            if (view.quantity != PlotQuantity::Magnitude && view.quantity != quantity) {
                std::cerr << "velkaron-cli response: --phase and --group-delay exclude each other\n" << kUsageText;
                return kUsage;
            }
            view.quantity = quantity;
        } else if ((arg.size() > 1 && arg[0] == '-') || file) {  // a lone "-" is standard input
            std::cerr << kUsageText;
            return kUsage;
        } else {
            file = arg;
        }
    }
    CliEffects fx;
    int status = kOk;
    const std::optional<Window> w = openWindow(file, fx, status);
    if (!w) return status;
    if (!acoustic && !driversGiven) {
        std::cout << responseCsv(*w, view);
        return status;
    }
    // Without --driver, the side file beside FILE (a stream has none).
    if (!driversGiven && file && *file != "-" && !w->filename.empty()) {
        FrdError error;
        if (readDriversFile(w->filename, drivers, error) == DriversFileResult::Refused) {
            std::cerr << "cannot read " << frdErrorText(driversFilePath(w->filename), error) << '\n';
            return kFailed;
        }
    }
    const LoadedDrivers loaded = loadDrivers(drivers);
    if (!loaded.problems.empty()) {
        for (const std::string& problem : loaded.problems) std::cerr << "cannot read the driver of " << problem << '\n';
        return kFailed;
    }
    const Response electrical = computeResponse(*w);
    std::cout << (acoustic ? responseCsv(*w, acousticResponse(*w, electrical, loaded.drivers).response, view)
                           : responseCsv(*w, electrical, view));
    return status;
}

}  // namespace velkaron::cli
