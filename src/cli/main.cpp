// velkaron-cli: the configurator's rules without a window.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string_view>
#ifdef _WIN32
// shellapi.h needs the types that windows.h declares.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#include <fcntl.h>
#include <io.h>

#include <string>
#include <vector>
#endif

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
    {"sheet", velkaron::cli::runSheet, "write the settings sheet of FILE as a PDF"},
    {"crossover", velkaron::cli::runCrossover, "design the whole crossover of a loudspeaker and save the result"},
    {"fit", velkaron::cli::runFit, "fit the crossover's values to the measured drivers and save the result"},
    {"ports", velkaron::cli::runPorts, "list the ports the COM Ports dialog offers"},
    {"devices", velkaron::cli::runDevices, "list the sound devices a measurement can play and record on"},
    {"measure", velkaron::cli::runMeasure, "measure the loudspeaker, or each way through the crossover"},
    {"commands", velkaron::cli::runCommands, "print the command lines an upload or Apply would send"},
    {"upload", velkaron::cli::runUpload, "upload the whole configuration of FILE to the device"},
    {"apply", velkaron::cli::runApply, "apply one way of FILE to the device"},
    {"download", velkaron::cli::runDownload, "read the device's configuration into a configuration file"},
    {"connect", velkaron::cli::runConnect, "connect as COM Ports does and print the window's state"},
    {"diff", velkaron::cli::runDiff, "list the differences between FILE and the device"},
    {"version", velkaron::cli::runVersion, "print the device's firmware version"},
    {"flash", velkaron::cli::runFlash, "update the device's firmware from an Intel HEX file"},
};

void usage(std::ostream& out) {
    out << "usage: velkaron-cli <subcommand> [arguments]   (velkaron-cli <subcommand> --help)\n\nsubcommands:\n";
    for (const Subcommand& s : kSubcommands) out << "  " << s.name << "\t" << s.summary << '\n';
}

#ifdef _WIN32
// The narrow arguments Windows hands to main() are in the ANSI code page, but
// every path in the program is a UTF-8 text: take the wide ones instead.
char** utf8Arguments(int& argc, char** argv) {
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return argv;
    for (int i = 0; i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(size > 0 ? static_cast<std::size_t>(size) : 1u, '\0');
        if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), size, nullptr, nullptr);
        text.pop_back();  // the terminating NUL
        texts.push_back(std::move(text));
    }
    LocalFree(wide);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    argc = count;
    return pointers.data();
}
#endif

// Every subcommand's output is checked once it is all out: a full disk or a
// closed pipe turns a success into a failure, said on standard error.
int finished(int status) {
    std::cout.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && std::cout && !std::ferror(stdout)) return status;
    const int error = errno;
    std::cerr << "velkaron-cli: cannot write standard output"
              << (error != 0 ? std::string(": ") + std::strerror(error) : "") << '\n';
    (void)status;
    return velkaron::cli::kFailed;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    argv = utf8Arguments(argc, argv);
    // What is printed is the same bytes as on other systems: JSON and CSV
    // lines end in LF. (A configuration read from standard input is read
    // as bytes where it is read; a typed answer keeps the text mode.)
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    if (argc < 2) {
        usage(std::cerr);
        return velkaron::cli::kUsage;
    }
    const std::string_view name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        usage(std::cout);
        return velkaron::cli::kOk;
    }
    if (name == "--version") {
        std::cout << "velkaron-cli " VELKARON_VERSION "\n";
        return finished(velkaron::cli::kOk);
    }
    for (const Subcommand& s : kSubcommands)
        if (name == s.name) return finished(s.run(argc - 2, argv + 2));
    std::cerr << "velkaron-cli: unknown subcommand '" << name << "'\n";
    usage(std::cerr);
    return velkaron::cli::kUsage;
}
