// The command line of velkaron-sim: what it serves and how it misbehaves.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "device.h"
#include "dump.h"

namespace velkaron::sim {

struct Options {
    std::string version = std::string(kDefaultVersion);

    // Misbehaviour. Command numbers count received command lines from 1.
    bool silent = false;
    std::set<long> silentAt;
    bool noAnswer = false;
    bool noLineEnd = false;
    bool lfOnly = false;   // every line it sends ends in LF alone
    bool endless = false;  // answers every line with bytes that never end
    std::map<long, std::string> wrongAnswer;
    std::optional<long> hangUpAt;
    long baud = 0;  // 0: no pacing
    std::optional<long> dumpCut;
    std::string dumpFile;
    DumpWording wording = DumpWording::Own;

    // Boot loader misbehaviour. Record numbers count received "#UD" lines from 1.
    std::map<long, std::string> udAnswer;
    long udRetry = 0;
    bool udRetryForever = false;
    std::set<long> udSilentAt;

    // Files and names for the outside world.
    std::string imageOut;
    std::string logFile;
    std::string stateFile;
    std::string linkPath;
    // Holds the terminal's lock file under this process name, as another
    // program would (ModemManager, brltty).
    std::string lockAs;
};

struct ParsedOptions {
    Options options;
    bool help = false;
    std::string error;  // empty when the command line is good
};

// Parses the arguments after the program name.
ParsedOptions parseOptions(const std::vector<std::string>& args);

std::string helpText();

}  // namespace velkaron::sim
