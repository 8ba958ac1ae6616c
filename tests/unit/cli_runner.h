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

// Runs velkaron-cli with `args`; standard output and error go through files
// in `dir`, standard input is empty.
inline CliRun runCli(const std::filesystem::path& dir, const std::vector<std::string>& args) {
    std::string command = shellQuote(VELKARON_CLI);
    for (const std::string& a : args) command += " " + shellQuote(a);
    command += " >" + shellQuote((dir / "stdout").string()) + " 2>" + shellQuote((dir / "stderr").string()) +
               " </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurpFile(dir / "stdout"), slurpFile(dir / "stderr")};
}

}  // namespace velkaron::test
