// The window program's command line: `velkaron [FILE.vkd]`, `--help`,
// `--version`. Plain C++, so that help and the version can be answered
// before the window system is touched (no display is needed for them).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velkaron::app {

struct Arguments {
    enum class Action { Run, Help, Version, Usage };
    Action action = Action::Run;
    std::optional<std::string> file;  // Run: the configuration to open
    std::string error;                // Usage: what is wrong, in a line
};

// Reads the arguments after the program's name. "--help" (or "-h") and
// "--version" win wherever they stand before "--"; "--" ends the options,
// so that a file whose name begins with "-" can be named. One file at most.
Arguments parseArguments(const std::vector<std::string>& args);

// What --help prints.
std::string helpText();
// What --version prints: the program and its version, one line.
std::string versionText();

}  // namespace velkaron::app
