// A small reader of subcommand arguments: named options that take a value
// ("--way LA" or "--way=LA") and positional words.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velkaron::cli {

struct NamedOption {
    const char* name;
    std::optional<std::string>* value;
};

// Fills the options and the positional words; an error text when the
// arguments are not of that form (unknown option, missing value, twice).
std::optional<std::string> readArguments(int argc, char** argv, const std::vector<NamedOption>& options,
                                         std::vector<std::string>& positional);

// Takes a switch without a value out of the arguments; true when it was there.
bool takeSwitch(int& argc, char** argv, const char* name);

// The entry of the Filter Design box a user names: any letter case, and the
// usual spelling "Chebyshev" for the box's "Chebishev". None for other names.
std::optional<std::string> filterDesignEntry(const std::string& name);

}  // namespace velkaron::cli
