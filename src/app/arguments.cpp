/*
 * Reads the window program's arguments in two passes: a first scan, stopping at "--", returns Help
 * or Version as soon as either appears, even beside wrong arguments; a second pass ends options at
 * the first "--", refuses any other word that starts with "-" and is longer than one character,
 * and takes at most one file name.
 */
#include "app/arguments.h"

namespace velkaron::app {

Arguments parseArguments(const std::vector<std::string>& args) {
    // Help and the version are asked for even among arguments that are wrong.
    for (const std::string& arg : args) {
        // Stopping here lets a file literally named "--help" follow "--" and be opened rather than
        // answered.
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") return {Arguments::Action::Help, {}, {}};
        if (arg == "--version") return {Arguments::Action::Version, {}, {}};
    }
    Arguments result;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "-" alone is a name, not an option.
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-')
            return {Arguments::Action::Usage, {}, "unknown option " + arg};
        // A second name fails, e.g. "a.vkd b.vkd" gives Usage naming "b.vkd".
        if (result.file) return {Arguments::Action::Usage, {}, "one file at most, not also " + arg};
        result.file = arg;
    }
    return result;
}

std::string helpText() {
    return "usage: velkaron [FILE.vkd]\n"
           "\n"
           "The Velkaron Configurator's window. Opens FILE as File > Open does; without\n"
           "one, the window starts new.\n"
           "\n"
           "  -h, --help   print this help and exit\n"
           "  --version    print the program's version and exit\n"
           "  --           ends the options (for a FILE whose name begins with \"-\")\n"
           "\n"
           "The window system's own options (such as -platform or -style) are taken too.\n";
}

std::string versionText() {
    // VELKARON_VERSION must expand to a string literal to join these at compile time.
    return "velkaron " VELKARON_VERSION "\n";
}

}  // namespace velkaron::app
