// velkaron-cli design: the filter designer of one way, as the window runs it
// when the user picks an alignment and presses Enter in the design frequency
// box, then Save.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/cli_effects.h"
#include "cli/commands.h"
#include "design/design_flow.h"
#include "files/vkd.h"
#include "model/routing.h"

namespace velkaron::cli {

namespace {

const char* const kUsageText =
    "usage: velkaron-cli design FILE.vkd --way WAY --alignment NAME [--ripple TEXT] [--side low|high]\n"
    "                           --freq TEXT -o OUT.vkd\n"
    "Opens FILE, chooses NAME (User, Bessel, Butterworth, Chebishev, Linkwitz-Riley; any letter case,\n"
    "Chebyshev too) in WAY's Filter Design box and TEXT in its Ripple box (default 0.5), sets its slope\n"
    "choice to the low-pass or high-pass side of a band-pass (no --side: none), types the design\n"
    "frequency and presses Enter, then saves the window to OUT.\n"
    "WAY (LA, LB, LC, RA, RB, RC) must stand alone or head its chain, and while the channels are linked\n"
    "it must be a left way (the right ones follow them).\n";

struct Arguments {
    std::optional<std::string> file, way, alignment, ripple, side, freq, out;
};

int usageError(const std::string& problem) {
    std::cerr << "velkaron-cli design: " << problem << '\n' << kUsageText;
    return kUsage;
}

// Reads the arguments; an empty optional result means they are good.
std::optional<std::string> parseArguments(int argc, char** argv, Arguments& args) {
    std::vector<std::string> files;
    if (auto problem = readArguments(argc, argv,
                                     {{"--way", &args.way},
                                      {"--alignment", &args.alignment},
                                      {"--ripple", &args.ripple},
                                      {"--side", &args.side},
                                      {"--freq", &args.freq},
                                      {"-o", &args.out}},
                                     files))
        return problem;
    if (files.size() > 1) return "more than one FILE";
    if (!files.empty()) args.file = files.front();
    if (!args.file) return "FILE is missing";
    if (!args.way) return "--way is missing";
    if (!args.alignment) return "--alignment is missing";
    if (!args.freq) return "--freq is missing";
    if (!args.out) return "-o is missing";
    if (args.side && *args.side != "low" && *args.side != "high") return "--side takes low or high";
    return std::nullopt;
}

}  // namespace

int runDesign(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kUsageText;
        return kOk;
    }
    Arguments args;
    if (const std::optional<std::string> problem = parseArguments(argc, argv, args)) return usageError(*problem);
    Way way;
    if (!parseWayCode(*args.way, way)) return usageError("unknown way " + *args.way);
    // The Filter Design box is a list: only its entries can be chosen.
    const std::optional<std::string> entry = filterDesignEntry(*args.alignment);
    if (!entry) return usageError("unknown alignment " + *args.alignment);
    const int alignment = makeDefaultWindow().way(way).FilterDesignCombo.indexOf(*entry);

    CliEffects fx;
    int status = kOk;
    std::optional<Document> opened = openDocument(args.file, fx, status);
    // A file that could not be read whole is not designed and saved again.
    if (!opened || status != kOk) return kFailed;
    Window& w = opened->window();

    // Save writes the left ways over the right ones while the channels are
    // linked, and the window hides the right panels: a right way's design
    // would be lost without a word.
    if (channelsLinked(w) && sideOf(way) == 1) {
        const std::string left(wayCode(wayAt(0, letterOf(way))));
        return usageError(*args.way + " follows " + left + " while the channels are linked; design " + left);
    }
    const Routing routing = routingOf(w);
    const ChainPlace place = chainPlace(routing, way);
    if (place.slot != 0)
        return usageError(*args.way + " is linked to " + std::string(wayCode(place.head)) +
                          "; its chain is designed from " + std::string(wayCode(place.head)));
    WayPanel& panel = w.way(way);
    selectFilterDesign(w, way, alignment, fx);
    const std::string ripple = args.ripple.value_or("0.5");
    if (const int index = panel.RippleCombo.indexOf(ripple); index >= 0) {
        panel.RippleCombo.setListIndex(index);
    } else {
        panel.RippleCombo.listIndex = -1;
        panel.RippleCombo.text = ripple;
    }
    panel.slopes = !args.side ? "" : (*args.side == "low" ? "L" : "H");
    panel.FilterDesignFreqText.text = *args.freq;
    if (!designFrequencyEnter(w, way, fx)) return kFailed;

    return saveDocument(*opened, *args.out, fx) ? kOk : kFailed;
}

}  // namespace velkaron::cli
