// velkaron-cli version and flash: the Help menu's "Query firmware version"
// and the Update dialog's Update, over the serial port.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "cli/arguments.h"
#include "cli/cli_effects.h"
#include "cli/commands.h"
#include "cli/connection.h"
#include "cli/stop_on_signals.h"
#include "device/firmware.h"
#include "serial/system_port.h"

namespace velkaron::cli {

namespace {

const char* const kVersionUsage =
    "usage: velkaron-cli version --port NAME\n"
    "\"Query firmware version\": connects to NAME (a serial device path, or \"COM n\" on Windows), sends \"#GV\"\n"
    "and prints the device's answer line exactly as it came.\n";

const char* const kFlashUsage =
    "usage: velkaron-cli flash FILE.hex --port NAME [--yes]\n"
    "The Update dialog's Update with FILE: reads and checks the whole Intel HEX file, then sends its data\n"
    "records from address 0x0800 on to the device's boot loader on NAME. A summary of the file goes to\n"
    "standard error first; the erase is confirmed by a question on a terminal, otherwise only with --yes.\n"
    "The status (\"Deleting memory\", \"Updating memory: N of M records\", \"Update Completed\") goes to\n"
    "standard error, with a progress bar when that is a terminal. Exit status 0 only when the crossover\n"
    "answered \"OK\" to the end of the update. "
#ifdef _WIN32
    "Ctrl+C, Ctrl+Break or closing the console window stop the update after\nthe record "
#else
    "SIGINT, SIGTERM or SIGHUP stop the update after the record\n"
#endif
    "in flight; the crossover must then be updated again before it will work.\n";

// Writes the subcommand, the problem and its usage text to standard error, and returns kUsage.
int usageError(const char* subcommand, const std::string& problem, const char* usage) {
    std::cerr << "velkaron-cli " << subcommand << ": " << problem << '\n' << usage;
    return kUsage;
}

// Shows the update's status lines on standard error and, when that is a
// terminal, a progress bar drawn over itself.
class FlashEffects : public CliEffects {
public:
    explicit FlashEffects(bool terminal) : terminal_(terminal) {}

    // Ends any bar drawn with '\r' first, so that a message starts on a line of its own.
    void notify(const Message& message) override {
        endBar();
        CliEffects::notify(message);
    }

    // The status line as it changes. On a terminal the count is drawn with
    // a bar over itself; elsewhere (a log) a line for each tenth of the way.
    void changed(const UpdateDialog& d) {
        // The same caption can be reported more than once, and a repeated caption draws nothing.
        const std::string& status = d.UpdateLabel.caption;
        if (status == status_) return;
        status_ = status;
        const ProgressBar& bar = d.UpdateProgressBar;
        // A hidden bar, or a status that does not start with the updating text, is printed as a
        // plain line. An empty status prints nothing.
        if (!d.UpdateProgressBar.visible || status.rfind(kStatusUpdating, 0) != 0) {
            if (status.empty()) return;
            endBar();
            std::cerr << status << '\n';
            return;
        }
        // span is at least 1, so the divisions below cannot divide by zero when min equals max.
        // done is clamped into the range 0 to span.
        const int span = std::max(1, bar.max - bar.min);
        const int done = std::clamp(bar.value - bar.min, 0, span);
        if (!terminal_) {
            // Example: with 200 records and 45 done, tenth is 2. A line is printed only when tenth
            // changes, and always for the first record and the last.
            const int tenth = done * 10 / span;
            if (tenth == tenth_ && done != span && done != 1) return;
            tenth_ = tenth;
            std::cerr << status << '\n';
            return;
        }
        constexpr int kWidth = 40;
        // Example: 45 of 200 gives filled = 45 * 40 / 200 = 9, which draws 9 '#' and 31 '-'. The
        // leading '\r' moves back to the start of the line, so each bar is drawn over the previous
        // one.
        const int filled = done * kWidth / span;
        drawn_ = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                 std::string(static_cast<std::size_t>(kWidth - filled), '-') + "] " + status;
        // The bar has no newline, so it is flushed here or it would not show.
        std::cerr << drawn_ << std::flush;
    }

    void endBar() {
        // A newline is written only when a bar is on screen, which leaves its last state visible.
        if (drawn_.empty()) return;
        std::cerr << '\n';
        drawn_.clear();
    }

private:
    bool terminal_;
    // status_ holds the last caption handled, for skipping repeats. drawn_ is not empty while the
    // cursor sits on a bar line.
    std::string status_;
    std::string drawn_;
    // tenth_ starts at -1 so that the first progress line in a log is always printed.
    int tenth_ = -1;
};

// The summary of the file, then the question before the erase: on a
// terminal the user answers it; elsewhere only --yes goes on.
bool confirmUpdate(const Window& w, const Message& question, bool yes) {
    // The file summary is printed even with --yes.
    std::cerr << w.update.UpdateTextBox_Filename.text << ": " << w.update.UpdateSummary.caption << '\n';
    if (yes) return true;
    // Without --yes, a standard input that is not a terminal cannot answer the question, so the
    // update is refused before anything is sent.
    if (::isatty(STDIN_FILENO) != 1) {
        std::cerr << "velkaron-cli flash: standard input is not a terminal; confirm the update with --yes. Nothing "
                     "was sent.\n";
        return false;
    }
    std::cerr << question.text << " [y/N] " << std::flush;
    std::string reply;
    // End of input counts as no. A newline is written so the prompt line is finished.
    if (!std::getline(std::cin, reply)) {
        std::cerr << '\n';
        return false;
    }
    // Only these spellings count as yes. Anything else, including an empty line, takes the default
    // N.
    if (reply == "y" || reply == "Y" || reply == "yes" || reply == "YES" || reply == "Yes") return true;
    std::cerr << "Nothing was sent.\n";
    return false;
}

}  // namespace

int runVersion(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kVersionUsage;
        return kOk;
    }
    std::optional<std::string> portName;
    std::vector<std::string> positional;
    if (auto problem = readArguments(argc, argv, {{"--port", &portName}}, positional))
        return usageError("version", *problem, kVersionUsage);
    if (!positional.empty()) return usageError("version", "unexpected " + positional.front(), kVersionUsage);
    if (!portName) return usageError("version", "--port is missing", kVersionUsage);

    application();
    CliEffects fx;
    serial::SystemPort port;
    fx.port = &port;
    int status = kOk;
    // No file is opened: the version query needs only a window connected to the port.
    std::optional<Window> w = openWindow(std::nullopt, fx, status);
    connectTo(*w, *portName);
    std::string version;
    // A message raised during the query means failure, even if the query itself returned true.
    if (!queryFirmwareVersion(*w, fx, version) || fx.messageCount > 0) return kFailed;
    std::cout << version << '\n';
    return kOk;
}

int runFlash(int argc, char** argv) {
    if (wantsHelp(argc, argv)) {
        std::cout << kFlashUsage;
        return kOk;
    }
    std::optional<std::string> portName;
    std::vector<std::string> files;
    // --yes takes no value; the reader knows only options that do.
    std::vector<char*> rest;
    int yes = 0;
    // Counts each --yes and builds rest without it, so readArguments never sees a switch it does
    // not know.
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--yes")
            ++yes;
        else
            rest.push_back(argv[i]);
    }
    if (yes > 1) return usageError("flash", "--yes given twice", kFlashUsage);
    if (auto problem = readArguments(static_cast<int>(rest.size()), rest.data(), {{"--port", &portName}}, files))
        return usageError("flash", *problem, kFlashUsage);
    if (files.empty()) return usageError("flash", "FILE is missing", kFlashUsage);
    if (files.size() > 1) return usageError("flash", "more than one FILE", kFlashUsage);
    if (!portName) return usageError("flash", "--port is missing", kFlashUsage);

    application();
    // The bar goes to standard error, so it is that stream being a terminal that decides whether a
    // bar is drawn.
    FlashEffects fx(::isatty(STDERR_FILENO) == 1);
    serial::SystemPort port;
    fx.port = &port;
    int status = kOk;
    std::optional<Window> opened = openWindow(std::nullopt, fx, status);
    Window& w = *opened;
    connectTo(w, *portName);

    // "Update Firmware", Browse giving FILE (as a full path), then Update.
    std::error_code ec;
    // Gives the dialog a full path, as Browse would. If that path cannot be made, FILE is used as
    // given.
    std::string path = std::filesystem::absolute(files.front(), ec).lexically_normal().string();
    if (ec) path = files.front();
    openUpdateDialog(w);
    updateFileChosen(w, path);
    // Until the erase is confirmed a signal ends the program as usual:
    // nothing has been sent.
    std::optional<StopOnSignals> signals;
    UpdateHooks hooks;
    // Each change of the dialog is passed to FlashEffects::changed, which draws the status or the
    // bar.
    hooks.changed = [&] { fx.changed(w.update); };
    hooks.confirm = [&](const Message& question) {
        if (!confirmUpdate(w, question, yes == 1)) return false;
        // The signal handlers are put in place only once the erase is confirmed. Before that, a
        // signal ends the program as usual.
        signals.emplace();
        return true;
    };
    // updateFirmware asks this between records, so a signal stops the update after the record in
    // flight.
    hooks.stopRequested = [] { return StopOnSignals::requested(); };
    updateFirmware(w, fx, hooks);
    // Finishes any bar line still on screen before the program exits.
    fx.endBar();
    // Success is judged only by the dialog's final status reading the completed text.
    return w.update.UpdateLabel.caption == kStatusCompleted ? kOk : kFailed;
}

}  // namespace velkaron::cli
