// velkaron-cli: the configurator's rules without a window.
#include <iostream>
#include <string_view>

#include "cli/cli_effects.h"
#include "cli/commands.h"

namespace {

struct Subcommand {
    const char* name;
    int (*run)(int, char**);
    const char* summary;
};

constexpr Subcommand kSubcommands[] = {
    {"show", velkaron::cli::runShow, "print the window's state as JSON"},
    {"response", velkaron::cli::runResponse, "print the plot data as CSV"},
    {"design", velkaron::cli::runDesign, "design one way or chain and save the result"},
    {"ports", velkaron::cli::runPorts, "list the ports the COM Ports dialog offers"},
    {"commands", velkaron::cli::runCommands, "print the command lines an upload or Apply would send"},
    {"upload", velkaron::cli::runUpload, "upload the whole configuration of FILE to the device"},
    {"apply", velkaron::cli::runApply, "apply one way of FILE to the device"},
    {"version", velkaron::cli::runVersion, "print the device's firmware version"},
    {"flash", velkaron::cli::runFlash, "update the device's firmware from an Intel HEX file"},
};

void usage(std::ostream& out) {
    out << "usage: velkaron-cli <subcommand> [arguments]   (velkaron-cli <subcommand> --help)\n\nsubcommands:\n";
    for (const Subcommand& s : kSubcommands) out << "  " << s.name << "\t" << s.summary << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage(std::cerr);
        return velkaron::cli::kUsage;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        usage(std::cout);
        return velkaron::cli::kOk;
    }
    for (const Subcommand& s : kSubcommands)
        if (name == s.name) return s.run(argc - 2, argv + 2);
    std::cerr << "velkaron-cli: unknown subcommand '" << name << "'\n";
    usage(std::cerr);
    return velkaron::cli::kUsage;
}
