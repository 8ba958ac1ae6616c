// velkaron-cli crossover and fit: the crossover designer of a whole
// loudspeaker, and the fit of its values to the measured drivers.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli_drivers.h"
#include "cli/cli_effects.h"
#include "cli/commands.h"
#include "design/crossover.h"
#include "design/fit.h"
#include "files/vkd.h"
#include "model/routing.h"
#include "model/utf8_path.h"
#include "plots/drivers.h"
#include "plots/protection.h"

namespace velkaron::cli {

namespace {

// Printed on standard output for --help, and on standard error after every usage error.
const char* const kCrossoverUsage =
    "usage: velkaron-cli crossover FILE.vkd --ways 2|3 --alignment NAME --slope DB[,DB] --at F1[,F2] [-o OUT.vkd]\n"
    "The crossover designer: opens FILE and lays out the whole crossover of both channels for 2 or 3\n"
    "drivers: the filter types, the chaining, every section (NAME: User, Bessel, Butterworth, Chebishev,\n"
    "Linkwitz-Riley; any letter case, Chebyshev too), the polarity and the gains. DB is the slope in\n"
    "dB/Oct at each crossover point (one value for all points, or one per point), F1[,F2] the crossover\n"
    "frequencies in Hz, rising. Writes OUT as Save does (standard output without -o) and says on\n"
    "standard error what it chose. A request the hardware cannot hold is refused (exit 1, nothing\n"
    "written) with what it can do instead.\n";

const char* const kFitUsage =
    "usage: velkaron-cli fit FILE.vkd --driver WAY=PATH[,offset=MM][,inverted]... --target flat|lr\n"
    "                        --band F1-F2 [--hold frequencies] [--hold WAY:FIELD]...\n"
    "                        [--weight F1-F2=W]... [--even-if-worse] [-o OUT.vkd]\n"
    "Fits the crossover's values (frequencies, Qs, gains, polarity, all-pass where it is on) to the\n"
    "drivers, among the values the hardware holds, so that what the listener hears meets the target\n"
    "from F1 to F2 Hz: flat (each channel's acoustic sum) or lr (each way on the Linkwitz-Riley target\n"
    "of its slopes). Without --driver the drivers in the side file beside FILE are used; protected ways\n"
    "keep their floors (from that side file). --hold frequencies keeps every section's frequency (only\n"
    "Qs, gains, polarity and all-pass are fitted); --hold WAY:FIELD keeps one value, FIELD one of\n"
    "LPFreqValue, HPFreqValue, SVF1FreqValue, SVF1QValue, SVF2FreqValue, SVF2QValue,\n"
    "AllPassFrequencyText, GainValue, InvertCheck. --weight F1-F2=W counts the deviation from F1 to\n"
    "F2 Hz W times (0: not at all; where stretches overlap the last one given counts).\n"
    "Prints the worst deviation in the band before and after on standard error, and where neighbouring\n"
    "ways cross the phase of each, and writes OUT as Save does, the drivers beside it (standard output\n"
    "without -o).\n"
    "The same inputs give the same file. Exit 1 when no values meet the protection floors, and when the\n"
    "fit does not improve on FILE (nothing written; --even-if-worse writes it anyway). The band must hold\n"
    "frequencies of the response grid (16 Hz to 22.4 kHz).\n";

// Every argument error goes through here: the problem on one line, the whole usage after it, and
// exit status kUsage (2).
int usageError(const char* subcommand, const std::string& problem, const char* usage) {
    std::cerr << "velkaron-cli " << subcommand << ": " << problem << '\n' << usage;
    return kUsage;
}

// A whole number, and nothing after it.
std::optional<int> wholeNumber(std::string_view text) {
    // At most nine digits, so the value stays below 1,000,000,000 and fits a 32-bit int; a sign, a
    // space or a decimal point is refused as a non-digit.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<std::vector<int>> numberList(const std::string& text) {
    std::vector<int> values;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = text.find(',', from);
        // When no comma is left, comma is npos and the length runs to the end of the text; an
        // empty piece, as in "300,,3000" or a trailing comma, is refused by wholeNumber.
        const std::optional<int> v = wholeNumber(std::string_view(text).substr(from, comma - from));
        if (!v) return std::nullopt;
        values.push_back(*v);
        if (comma == std::string::npos) return values;
        from = comma + 1;
    }
}

// The whole text as a finite number, and nothing after it.
std::optional<double> finiteNumber(std::string_view text) {
    // An empty text is refused before strtod, which would report that no digits were read.
    if (text.empty()) return std::nullopt;
    const std::string s(text);
    char* end = nullptr;
    // errno is cleared first, so only a range error from this strtod is seen.
    errno = 0;
    const double v = std::strtod(s.c_str(), &end);
    // The end pointer must reach the end of the text, so "12Hz" is refused, and isfinite refuses
    // the "inf" and "nan" that strtod accepts.
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> positiveNumber(std::string_view text) {
    const std::optional<double> v = finiteNumber(text);
    // Zero and negatives are refused, as needed for the ends of a band or of a weight's range.
    return v && *v > 0 ? v : std::nullopt;
}

// A number of 0 or more, and nothing after it.
std::optional<double> nonNegativeNumber(std::string_view text) {
    const std::optional<double> v = finiteNumber(text);
    return v && *v >= 0 ? v : std::nullopt;
}

// F1-F2=W.
std::optional<FitWeight> readWeight(const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const std::string_view range = std::string_view(text).substr(0, equals);
    // The first dash splits the range, so "2000-5000=2" gives from 2000, to 5000 and weight 2.
    const std::size_t dash = range.find('-');
    if (dash == std::string::npos) return std::nullopt;
    const std::optional<double> from = positiveNumber(range.substr(0, dash));
    const std::optional<double> to = positiveNumber(range.substr(dash + 1));
    const std::optional<double> weight = nonNegativeNumber(std::string_view(text).substr(equals + 1));
    // An empty or reversed range such as "100-100=1" or "5000-2000=1" is refused; a weight of 0 is
    // allowed.
    if (!from || !to || *from >= *to || !weight) return std::nullopt;
    return FitWeight{*from, *to, *weight};
}

// frequencies, or WAY:FIELD; the field's name in any letter case.
std::optional<std::string> readHold(const std::string& text, FitRequest& request) {
    // Sets the flag and adds no hold, so giving it twice changes nothing.
    if (text == "frequencies") {
        request.holdFrequencies = true;
        return std::nullopt;
    }
    const std::size_t colon = text.find(':');
    Way way;
    // A text without a colon can only be "frequencies", so "LA" alone is refused here.
    if (colon == std::string::npos || !parseWayCode(std::string_view(text).substr(0, colon), way))
        return std::string("expected frequencies, or WAY:FIELD with WAY one of LA, LB, LC, RA, RB, RC");
    const std::string field = text.substr(colon + 1);
    const std::vector<std::string>& fields = fitHoldableFields();
    const auto known = std::find_if(fields.begin(), fields.end(), [&](const std::string& f) {
        // Letters are compared after tolower on unsigned char, so "gainvalue" matches "GainValue",
        // and the list's own spelling is what gets stored.
        return f.size() == field.size() && std::equal(f.begin(), f.end(), field.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    });
    if (known == fields.end()) {
        std::string list;
        // The error lists every holdable field, separated by commas, so the user sees the choices.
        for (const std::string& f : fields) list += (list.empty() ? "" : ", ") + f;
        return "the fit changes no field \"" + field + "\"; FIELD is one of " + list;
    }
    // Each --hold adds one entry; the same WAY:FIELD given twice is added twice.
    request.holds.push_back({way, *known});
    return std::nullopt;
}

// Says which protected way the crossover laid out would hurt (the designer
// chooses the frequencies asked for; an upload then refuses them), or that
// the protected ways are not known.
void sayProtection(const Window& w, const SideFile& side) {
    // Without known drivers the floors cannot be checked, so the reason is said instead of any
    // breach.
    if (!side.known()) {
        std::cerr << "Protected way: " << protectionUnknownText(*side.problem) << '\n';
        return;
    }
    // This is only said; the command still writes the file.
    for (const ProtectionBreach& b : protectionBreaches(w, floorsOf(side.drivers)))
        std::cerr << "Protected way: " << breachText(b) << "; an upload refuses it\n";
}

}  // namespace

int runCrossover(int argc, char** argv) {
    // Help is looked for anywhere among the arguments, before any other check.
    if (wantsHelp(argc, argv)) {
        std::cout << kCrossoverUsage;
        return kOk;
    }
    std::optional<std::string> ways, alignment, slope, at, out;
    std::vector<std::string> files;
    if (auto problem = readArguments(
            argc, argv,
            {{"--ways", &ways}, {"--alignment", &alignment}, {"--slope", &slope}, {"--at", &at}, {"-o", &out}}, files))
        return usageError("crossover", *problem, kCrossoverUsage);
    // Exactly one FILE is taken; extra words are refused rather than ignored.
    if (files.empty()) return usageError("crossover", "FILE is missing", kCrossoverUsage);
    if (files.size() > 1) return usageError("crossover", "more than one FILE", kCrossoverUsage);
    // The first missing option is named, in the order ways, alignment, slope, at.
    if (!ways || !alignment || !slope || !at)
        return usageError("crossover",
                          std::string(!ways        ? "--ways"
                                      : !alignment ? "--alignment"
                                      : !slope     ? "--slope"
                                                   : "--at") +
                              " is missing",
                          kCrossoverUsage);
    CrossoverRequest request;
    const std::optional<int> count = wholeNumber(*ways);
    // wholeNumber refuses "2.0" and "+3", so only texts worth 2 or 3, such as "3" or "03", pass.
    if (!count || (*count != 2 && *count != 3)) return usageError("crossover", "--ways takes 2 or 3", kCrossoverUsage);
    request.ways = *count;
    const std::optional<std::string> entry = filterDesignEntry(*alignment);
    if (!entry) return usageError("crossover", "unknown alignment " + *alignment, kCrossoverUsage);
    request.alignment = *entry;
    const std::optional<std::vector<int>> slopes = numberList(*slope);
    if (!slopes)
        return usageError("crossover", "--slope takes whole numbers of dB/Oct, e.g. 24 or 24,12", kCrossoverUsage);
    // An empty answer from slopesForPoints is taken to mean a count that fits neither one value
    // nor one per point, where a request has ways minus one points, e.g. 2 for --ways 3.
    request.slopes = slopesForPoints(*slopes, request.ways);
    if (request.slopes.empty())
        return usageError(
            "crossover",
            "--slope takes one value, or one for each of the " + std::to_string(request.ways - 1) + " crossover points",
            kCrossoverUsage);
    const std::optional<std::vector<int>> frequencies = numberList(*at);
    if (!frequencies)
        return usageError("crossover", "--at takes whole numbers of hertz, e.g. 300,3000", kCrossoverUsage);
    // The count must match the points exactly: --ways 3 needs two frequencies, such as "300,3000";
    // their order is not checked here.
    if (static_cast<int>(frequencies->size()) != request.ways - 1)
        return usageError("crossover",
                          "--at takes " + std::to_string(request.ways - 1) + " frequencies for " +
                              std::to_string(request.ways) + " ways",
                          kCrossoverUsage);
    request.frequencies = *frequencies;

    CliEffects fx;
    int status = kOk;
    // A document: the drivers and floors of FILE's side file go with the
    // crossover laid out, as a Save as of the window keeps them.
    std::optional<Document> opened = openDocument(files.front(), fx, status);
    // Any status other than kOk means the Open said something, so even a window that opened is not
    // designed on.
    if (!opened || status != kOk) return kFailed;
    Window& w = opened->window();
    const CrossoverPlan plan = planCrossover(w, request);
    // A refused plan is said as one message and nothing is written.
    if (!plan.holds) {
        fx.notify({plan.refusal, "Crossover", Icon::Information});
        return kFailed;
    }
    for (const std::string& note : plan.notes) std::cerr << note << '\n';
    applyCrossover(w, plan, fx);
    // The side file given to sayProtection carries the document's current drivers in place of
    // those read with it.
    SideFile side = opened->sideFile();
    side.drivers = opened->drivers();
    sayProtection(w, side);
    // Without -o the configuration goes to standard output.
    return saveDocument(*opened, out.value_or("-"), fx) ? kOk : kFailed;
}

int runFit(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kFitUsage;
        return kOk;
    }
    // The switch is taken out first, because neither the loop below nor readArguments would accept
    // it.
    const bool evenIfWorse = takeSwitch(argc, argv, "--even-if-worse");
    // --driver, --hold and --weight may come several times; the other options once.
    DriverAssignments drivers{};
    bool driversGiven = false;
    FitRequest request;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string option;
        for (const char* repeated : {"--driver", "--hold", "--weight"})
            if (arg == repeated || arg.rfind(std::string(repeated) + "=", 0) == 0) option = repeated;
        if (option.empty()) {
            // Every other word goes on to readArguments in its original order, option values
            // included.
            rest.push_back(argv[i]);
            continue;
        }
        std::string value;
        if (arg == option) {
            if (i + 1 >= argc)
                return usageError("fit",
                                  option + " needs " +
                                      (option == "--driver" ? "WAY=PATH"
                                       : option == "--hold" ? "frequencies or WAY:FIELD"
                                                            : "F1-F2=W"),
                                  kFitUsage);
            value = argv[++i];
        } else {
            value = arg.substr(option.size() + 1);
        }
        if (option == "--hold") {
            if (std::optional<std::string> problem = readHold(value, request))
                return usageError("fit", "--hold " + value + ": " + *problem, kFitUsage);
            continue;
        }
        if (option == "--weight") {
            const std::optional<FitWeight> weight = readWeight(value);
            if (!weight)
                return usageError("fit",
                                  "--weight " + value +
                                      ": expected F1-F2=W, F1 below F2 in Hz and a weight of 0 or more, e.g. "
                                      "2000-5000=2",
                                  kFitUsage);
            request.weights.push_back(*weight);
            continue;
        }
        // Anything that reaches here is a --driver; addDriverArgument refuses a way named twice.
        if (const std::optional<std::string> problem = addDriverArgument(value, drivers))
            return usageError("fit", *problem, kFitUsage);
        driversGiven = true;
    }
    std::optional<std::string> target, band, out;
    std::vector<std::string> files;
    // readArguments refuses --target, --band or -o given twice, and any unknown dash word that is
    // left.
    if (auto problem = readArguments(static_cast<int>(rest.size()), rest.data(),
                                     {{"--target", &target}, {"--band", &band}, {"-o", &out}}, files))
        return usageError("fit", *problem, kFitUsage);
    if (files.empty()) return usageError("fit", "FILE is missing", kFitUsage);
    if (files.size() > 1) return usageError("fit", "more than one FILE", kFitUsage);
    if (!target) return usageError("fit", "--target is missing", kFitUsage);
    if (!band) return usageError("fit", "--band is missing", kFitUsage);
    if (*target == "flat")
        request.target = FitTarget::Flat;
    else if (*target == "lr")
        request.target = FitTarget::LinkwitzRiley;
    else
        return usageError("fit", "--target takes flat or lr", kFitUsage);
    const std::size_t dash = band->find('-');
    // Both ends must be positive numbers with F1 below F2: "150-10000" gives 150 and 10000 Hz,
    // while "150" and "0-100" are refused.
    const std::optional<double> from = dash == std::string::npos ? std::nullopt : positiveNumber(band->substr(0, dash));
    const std::optional<double> to = dash == std::string::npos ? std::nullopt : positiveNumber(band->substr(dash + 1));
    if (!from || !to || *from >= *to)
        return usageError("fit", "--band takes F1-F2 in Hz with F1 below F2, e.g. 150-10000", kFitUsage);
    request.fromHz = *from;
    request.toHz = *to;
    // fitBandProblem checks the band and the weights together, so the message names --weight only
    // when weights were given.
    if (const std::optional<std::string> problem = fitBandProblem(request))
        return usageError(
            "fit", (request.weights.empty() ? "--band " + *band : "--band " + *band + " --weight") + ": " + *problem,
            kFitUsage);

    CliEffects fx;
    int status = kOk;
    // A window is opened, not a document; the side file is read on its own below.
    std::optional<Window> opened = openWindow(files.front(), fx, status);
    if (!opened || status != kOk) return kFailed;
    Window& w = *opened;

    // The side file beside FILE: its floors always, its drivers unless given.
    DriverAssignments side{};
    // The side file is read even when --driver is given, because its floors are always used.
    if (!readSideFileOf(w, files.front(), side)) return kFailed;
    if (!driversGiven) drivers = side;
    // Floors come from the side file way by way, whatever the drivers' source, so any floor in a
    // --driver assignment is replaced.
    for (std::size_t i = 0; i < drivers.size(); ++i) drivers[i].floorHz = side[i].floorHz;
    // This checks the merged assignments, so having no --driver and no side file drivers stops
    // here.
    if (!anyDriver(drivers)) {
        std::cerr << "velkaron-cli fit: no way has a driver (give --driver WAY=PATH, or a side file beside FILE)\n";
        return kFailed;
    }
    const std::optional<LoadedDrivers> read = loadDriversOrSay(drivers);
    if (!read) return kFailed;
    const LoadedDrivers& loaded = *read;

    const FitResult fit = fitToDrivers(w, loaded.drivers, floorsOf(drivers), request);
    // 96 bytes hold both %g numbers; 150 and 10000 print as "from 150 Hz to 10000 Hz".
    char range[96];
    std::snprintf(range, sizeof range, "from %g Hz to %g Hz", request.fromHz, request.toHz);
    const bool linked = channelsLinked(w);
    for (const ChannelFit& c : fit.channels) {
        // While the channels are linked, each channel's lines are labelled "Left and Right";
        // otherwise side 0 is Left and the other side is Right.
        const std::string channel = linked ? "Left and Right" : c.side == 0 ? "Left" : "Right";
        if (!c.fitted) {
            std::cerr << channel << ": no way has a driver; not fitted\n";
            continue;
        }
        char line[160];
        // Prints the worst deviation before and after in dB with two decimals, marked "weighted"
        // when any --weight was given, since the numbers then count the weights.
        std::snprintf(line, sizeof line, "%s: %sworst deviation %s: before %.2f dB, after %.2f dB", channel.c_str(),
                      request.weights.empty() ? "" : "weighted ", range, c.beforeDb, c.afterDb);
        std::cerr << line << '\n';
        for (const CrossoverPhase& phase : c.phases) std::cerr << channel << ": " << crossoverPhaseText(phase) << '\n';
    }
    // A fit in which no channel was fitted ends here, before any problem or improvement is looked
    // at.
    if (std::none_of(fit.channels.begin(), fit.channels.end(), [](const ChannelFit& c) { return c.fitted; })) {
        std::cerr << "velkaron-cli fit: no way that is sent has a driver (while the channels are linked, the left "
                     "ways' drivers are heard on both)\n";
        return kFailed;
    }
    if (!fit.ok) {
        // One line each, as every message of the tool.
        std::size_t from = 0;
        // Splits the problem text at each newline into separate messages; "<=" lets the last line,
        // and an empty problem, still give one message.
        while (from <= fit.problem.size()) {
            const std::size_t end = std::min(fit.problem.find('\n', from), fit.problem.size());
            fx.notify({fit.problem.substr(from, end - from), "Protected way", Icon::Warning});
            from = end + 1;
        }
        return kFailed;
    }
    // Writing is refused when the fit does not improve, unless --even-if-worse was taken out at
    // the start.
    if (!fitImproves(fit) && !evenIfWorse) {
        std::cerr << "velkaron-cli fit: the fit does not improve on " << files.front()
                  << "; nothing was written (--even-if-worse writes it anyway)\n";
        return kFailed;
    }
    applyFit(w, fit, fx);
    // The side file written beside OUT is built from keptDrivers of the fitted window and the
    // drivers the fit used.
    return saveConfiguration(w, knownSideFile(keptDrivers(w, drivers)), out.value_or("-"), fx) ? kOk : kFailed;
}

}  // namespace velkaron::cli
