#include <iostream>
#include <optional>
#include <string>

#include "cli/cli_effects.h"
#include "cli/commands.h"
#include "plots/response.h"

namespace velkaron::cli {

namespace {

const char* const kUsageText =
    "usage: velkaron-cli response [--sum] [--phase | --group-delay] [FILE.vkd]\n"
    "Prints the plot data after opening FILE as CSV: Hz, then every series in dB.\n"
    "FILE may be - (standard input) or a named pipe.\n"
    "  --sum    adds the columns Sum Left and Sum Right: what each channel's ways add up to,\n"
    "           with their gains, polarity and all-pass\n"
    "  --phase  phase in degrees (-180 to 180) instead of dB\n"
    "  --group-delay\n"
    "           group delay in milliseconds instead of dB\n";

}  // namespace

int runResponse(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kUsageText;
        return kOk;
    }
    PlotView view;
    std::optional<std::string> file;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sum") {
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
    std::cout << responseCsv(*w, view);
    return status;
}

}  // namespace velkaron::cli
