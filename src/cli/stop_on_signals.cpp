#include "cli/stop_on_signals.h"

#ifdef _WIN32
#include <windows.h>

#include <atomic>
#else
#include <array>
#include <csignal>
#endif

namespace velkaron::cli {

#ifdef _WIN32

namespace {

std::atomic<bool> stopRequested{false};
// Set once the update has stopped, for the close of the console window,
// which ends the program as soon as the handler returns.
HANDLE stopped = nullptr;

BOOL WINAPI requestStop(DWORD event) {
    stopRequested = true;
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT) {
        // Windows allows about five seconds; the record in flight takes far less.
        if (stopped) WaitForSingleObject(stopped, 4500);
    }
    return TRUE;
}

}  // namespace

StopOnSignals::StopOnSignals() {
    stopRequested = false;
    if (!stopped) stopped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stopped) ResetEvent(stopped);
    SetConsoleCtrlHandler(requestStop, TRUE);
}

StopOnSignals::~StopOnSignals() {
    if (stopped) SetEvent(stopped);
    SetConsoleCtrlHandler(requestStop, FALSE);
}

bool StopOnSignals::requested() {
    return stopRequested;
}

#else

namespace {

// Set by SIGINT, SIGTERM or SIGHUP while an update runs.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void requestStop(int signal) {
    stopSignal = signal;
}

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, 3> saved{};

}  // namespace

StopOnSignals::StopOnSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &saved[i]);
}

StopOnSignals::~StopOnSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &saved[i], nullptr);
}

bool StopOnSignals::requested() {
    return stopSignal != 0;
}

#endif

}  // namespace velkaron::cli
