#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "cli/cli_effects.h"
#include "cli/commands.h"
#include "plots/response.h"

namespace velkaron::cli {

namespace {

const char* const kUsageText =
    "usage: velkaron-cli response [FILE.vkd]\n"
    "Prints the plot data after opening FILE as CSV: Hz, then every series in dB.\n"
    "FILE may be - (standard input) or a named pipe.\n";

std::string fixed4(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", v);
    return buffer;
}

}  // namespace

int runResponse(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kUsageText;
        return kOk;
    }
    // A lone "-" is standard input, not an option.
    if (argc > 1 || (argc == 1 && argv[0][0] == '-' && argv[0][1] != '\0')) {
        std::cerr << kUsageText;
        return kUsage;
    }
    std::optional<std::string> file;
    if (argc == 1) file = argv[0];
    CliEffects fx;
    int status = kOk;
    const std::optional<Window> w = openWindow(file, fx, status);
    if (!w) return status;

    const Response r = computeResponse(*w);
    // The labels the plot window shows while the channels are not linked.
    std::string out = "Hz";
    for (int side = 0; side < 2; ++side)
        for (const std::string& label : seriesLabels(*w, side, false)) out += "," + label;
    out += '\n';
    const auto& labels = plotFrequencyLabels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        out += labels[i];
        for (const ChannelResponse* channel : {&r.left, &r.right})
            for (const Series& s : channel->series) out += "," + fixed4(s.values[i]);
        out += '\n';
    }
    std::cout << out;
    return status;
}

}  // namespace velkaron::cli
