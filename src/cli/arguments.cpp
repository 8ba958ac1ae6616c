/*
 * Parses a subcommand's arguments into named options and positional words, takes out switches that
 * have no value, and maps a user's alignment name to an entry of the Filter Design box.
 * readArguments fills each option's optional in place through the pointer its NamedOption carries,
 * so the caller declares the optionals, lists them, and reads them afterwards. A switch has to be
 * taken out with takeSwitch before readArguments sees the words, or it is refused as an unknown
 * option.
 */
#include "cli/arguments.h"

#include <string_view>

#include "model/controls.h"

namespace velkaron::cli {

std::optional<std::string> readArguments(int argc, char** argv, const std::vector<NamedOption>& options,
                                         std::vector<std::string>& positional) {
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        const NamedOption* matched = nullptr;
        std::string value;
        for (const NamedOption& option : options) {
            const std::string name = option.name;
            if (arg == name) {
                // The separate form takes the next word as the value whatever it is, so "--way -o"
                // gives the value "-o".
                if (i + 1 >= argc) return name + " needs a value";
                matched = &option;
                value = argv[++i];
                break;
            }
            if (arg.rfind(name + "=", 0) == 0) {
                matched = &option;
                value = arg.substr(name.size() + 1);
                break;
            }
        }
        if (matched) {
            // An option counts as given once its optional holds a value, even an empty one from
            // "--way=", so any second occurrence is refused.
            if (*matched->value) return std::string(matched->name) + " given twice";
            *matched->value = value;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option " + arg;
        } else {
            positional.push_back(arg);
        }
    }
    return std::nullopt;
}

std::optional<std::string> filterDesignEntry(const std::string& name) {
    const auto lower = [](std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    };
    std::string wanted = lower(name);
    // Lowering first lets "Chebyshev", "CHEBYSHEV" and "chebyshev" all reach the box's spelling.
    if (wanted == "chebyshev") wanted = "chebishev";
    const Window fresh = makeDefaultWindow();
    for (const std::string& entry : fresh.way(LA).FilterDesignCombo.items)
        if (lower(entry) == wanted) return entry;
    return std::nullopt;
}

bool takeSwitch(int& argc, char** argv, const char* name) {
    bool found = false;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        // Every occurrence of the switch is removed and the other words move down in their order,
        // so the switch may be given more than once.
        if (std::string_view(argv[i]) == name)
            found = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return found;
}

}  // namespace velkaron::cli
