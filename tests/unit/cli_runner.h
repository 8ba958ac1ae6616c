// Runs the built velkaron-cli as a user would, capturing what it prints.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velkaron::test {

struct CliRun {
    int status;
    std::string out, err;
};

inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string slurpFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What a run of velkaron-cli gets besides its arguments.
struct CliInput {
    std::string pipedFile;    // a file whose bytes reach standard input through a pipe; empty: no input
    std::string environment;  // NAME=VALUE for the run
};

inline CliInput pipedFrom(const std::string& file) {
    CliInput input;
    input.pipedFile = file;
    return input;
}
inline CliInput withEnvironment(const std::string& assignment) {
    CliInput input;
    input.environment = assignment;
    return input;
}

// The status of a run that was stopped because it took too long (that of
// timeout(1)): a run that hangs fails its test instead of hanging the suite.
constexpr int kTimedOut = 124;

// Runs velkaron-cli with `args`; standard output and error go through files
// in `dir`.
inline CliRun runCli(const std::filesystem::path& dir, const std::vector<std::string>& args,
                     const CliInput& input = {}) {
    std::string command;
    if (!input.pipedFile.empty()) command += "cat " + shellQuote(input.pipedFile) + " | ";
    command += "env " + (input.environment.empty() ? "" : shellQuote(input.environment) + " ");
    command += "timeout -k 5 30 " + shellQuote(VELKARON_CLI);
    for (const std::string& a : args) command += " " + shellQuote(a);
    command += " >" + shellQuote((dir / "stdout").string()) + " 2>" + shellQuote((dir / "stderr").string());
    if (input.pipedFile.empty()) command += " </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurpFile(dir / "stdout"), slurpFile(dir / "stderr")};
}

}  // namespace velkaron::test
