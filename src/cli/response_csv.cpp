/*
 * Parses the response subcommand's arguments by hand, opens the configuration from FILE or
 * standard input, and computes its electrical response and, with --acoustic, the response through
 * the drivers. From that it writes one of three texts: one way's FRD (--frd), the step response as
 * CSV (--step), or the plot view's frequency CSV. The drivers come from --driver arguments, or
 * else from the side file beside FILE. Option clashes are refused with kUsage before anything is
 * opened, and the text goes to standard output or, with -o, to a file through writeOutput.
 */
#include <iostream>
#include <optional>
#include <string>

#include "cli/cli_drivers.h"
#include "cli/cli_effects.h"
#include "cli/commands.h"
#include "model/routing.h"
#include "plots/acoustic.h"
#include "plots/drivers.h"
#include "plots/frd_export.h"
#include "plots/response.h"
#include "plots/step_response.h"

namespace velkaron::cli {

namespace {

const char* const kUsageText =
    "usage: velkaron-cli response [--sum] [--phase | --group-delay | --step] [--acoustic]\n"
    "                             [--driver WAY=PATH[,offset=MM][,inverted]]... [--frd WAY] [-o OUT] [FILE.vkd]\n"
    "Prints the plot data after opening FILE as CSV: Hz, then every series in dB.\n"
    "FILE may be - (standard input) or a named pipe.\n"
    "  --sum    adds the columns Sum Left and Sum Right: what each channel's ways add up to,\n"
    "           with their gains, polarity and all-pass\n"
    "  --phase  phase in degrees (-180 to 180) instead of dB\n"
    "  --group-delay\n"
    "           group delay in milliseconds instead of dB\n"
    "  --step   the step response instead: a column ms (0 to 10 ms in steps of 0.01 ms) instead of\n"
    "           Hz, each value a fraction of the input step's level (with --acoustic, of the level\n"
    "           of the channel's acoustic sum)\n"
    "  --acoustic  what the listener hears: each way (or chain) through its driver's\n"
    "           measured response (an FRD file), its offset and its wiring; ways without\n"
    "           a driver stay electrical\n"
    "  --driver WAY=PATH[,offset=MM][,inverted]\n"
    "           the driver of WAY (LA ... RC): its FRD file, its acoustic centre MM\n"
    "           millimetres behind the reference plane (a delay at 343 m/s), wired\n"
    "           inverted; without --driver the drivers listed in the side file beside\n"
    "           FILE (FILE.drivers) are used\n"
    "  --frd WAY\n"
    "           writes WAY's response (LA ... RC; a way of a chain gives the chain's) as an FRD\n"
    "           file instead: per line the frequency in Hz, the level in dB and the phase in\n"
    "           degrees, for measurement and loudspeaker design programs; acoustic with --acoustic\n"
    "  -o OUT   writes OUT (as Save writes) instead of standard output\n";

}  // namespace

int runResponse(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kUsageText;
        return kOk;
    }
    PlotView view;
    std::optional<std::string> file;
    std::optional<std::string> out;
    std::optional<Way> frdWay;
    bool step = false;
    bool acoustic = false;
    DriverAssignments drivers{};
    bool driversGiven = false;
    // Options are read in order, so a later one can clash with an earlier one. --driver may
    // repeat, each adding one way's driver.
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
                // Drops the 9 characters of "--driver=".
                value = arg.substr(9);
            }
            if (const std::optional<std::string> problem = addDriverArgument(value, drivers)) {
                std::cerr << *problem << '\n';
                return kUsage;
            }
            driversGiven = true;
        } else if (arg == "--frd" || arg.rfind("--frd=", 0) == 0 || arg == "-o") {
            std::string value;
            if (arg == "--frd" || arg == "-o") {
                if (i + 1 >= argc) {
                    std::cerr << arg << (arg == "-o" ? " needs OUT\n" : " needs WAY\n") << kUsageText;
                    return kUsage;
                }
                value = argv[++i];
            } else {
                // Drops the 6 characters of "--frd=", so "--frd=LA" gives "LA".
                value = arg.substr(6);
            }
            if (arg == "-o") {
                if (out) {
                    std::cerr << "-o given twice\n" << kUsageText;
                    return kUsage;
                }
                out = value;
                continue;
            }
            Way way;
            if (!parseWayCode(value, way)) {
                std::cerr << "--frd " << value << ": expected a way, one of LA, LB, LC, RA, RB, RC\n";
                return kUsage;
            }
            if (frdWay) {
                std::cerr << "--frd given twice\n" << kUsageText;
                return kUsage;
            }
            frdWay = way;
        } else if (arg == "--step") {
            step = true;
        } else if (arg == "--acoustic") {
            acoustic = true;
        } else if (arg == "--sum") {
            view.sum = true;
        } else if (arg == "--phase" || arg == "--group-delay") {
            const PlotQuantity quantity = arg == "--phase" ? PlotQuantity::Phase : PlotQuantity::GroupDelay;
            // Repeating the same one is allowed; giving both --phase and --group-delay is refused.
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
    if (step && view.quantity != PlotQuantity::Magnitude) {
        std::cerr << "velkaron-cli response: --step excludes --phase and --group-delay\n" << kUsageText;
        return kUsage;
    }
    // An FRD holds one way's level and phase, so every other kind of output is refused with it.
    if (frdWay && (step || view.sum || view.quantity != PlotQuantity::Magnitude)) {
        std::cerr << "velkaron-cli response: --frd writes one way's level and phase: it takes no --sum, --phase, "
                     "--group-delay or --step\n"
                  << kUsageText;
        return kUsage;
    }
    CliEffects fx;
    int status = kOk;
    const std::optional<Window> w = openWindow(file, fx, status);
    if (!w) return status;
    // What is written, to OUT or standard output.
    auto emit = [&](const std::string& text) {
        if (!out) {
            std::cout << text;
            return status;
        }
        return writeOutput(*out, text, fx) ? status : kFailed;
    };
    // --driver alone still loads the FRD files, fails on a bad one, and passes the assignments to
    // the FRD text; the response stays electrical without --acoustic.
    const bool withDrivers = acoustic || driversGiven;
    // Without --driver, the side file beside FILE (a stream has none).
    if (withDrivers && !driversGiven && file && !readSideFileOf(*w, *file, drivers)) return kFailed;
    const std::optional<LoadedDrivers> read = loadDriversOrSay(drivers);
    if (!read) return kFailed;
    const LoadedDrivers& loaded = *read;
    const Response electrical = computeResponse(*w);
    const AcousticResponse heard =
        acoustic ? acousticResponse(*w, electrical, loaded.drivers) : AcousticResponse{electrical, {}};
    // --frd comes first, then --step, then the frequency CSV.
    if (frdWay) return emit(wayFrdText(*w, *frdWay, heard, acoustic, drivers));
    if (step)
        return emit(stepCsv(*w, acoustic ? acousticStep(*w, heard, view.sum) : electricalStep(*w, view.sum), view.sum));
    return emit(responseCsv(*w, heard.response, view));
}

}  // namespace velkaron::cli
