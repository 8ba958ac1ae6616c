// While a firmware update runs, what would end the program stops the update
// between two records instead: ended half-way, the crossover has no working
// firmware, and the user must be told how far it got. On POSIX systems that
// is SIGINT, SIGTERM and SIGHUP; on Windows Ctrl+C, Ctrl+Break and the
// console window closing (Windows ends the program a few seconds after the
// last, so the update is given that long to stop and say so).
#pragma once

namespace velkaron::cli {

class StopOnSignals {
public:
    StopOnSignals();
    ~StopOnSignals();
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;
    static bool requested();
};

}  // namespace velkaron::cli
