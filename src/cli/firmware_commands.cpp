// velkaron-cli version and flash: the Help menu's "Query firmware version"
// and the Update dialog's Update, over the serial port.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "cli/arguments.h"
#include "cli/cli_effects.h"
#include "cli/commands.h"
#include "cli/connection.h"
#include "device/firmware.h"
#include "serial/qt_serial_port.h"

namespace velkaron::cli {

namespace {

const char* const kVersionUsage =
    "usage: velkaron-cli version --port NAME\n"
    "\"Query firmware version\": connects to NAME (a serial device path, or \"COM n\" on Windows), sends \"#GV\"\n"
    "and prints the device's answer line exactly as it came.\n";

const char* const kFlashUsage =
    "usage: velkaron-cli flash FILE.hex --port NAME\n"
    "The Update dialog's Update with FILE: reads and checks the whole Intel HEX file, then sends its data\n"
    "records from address 0x0800 on to the device's boot loader on NAME. The status (\"Deleting memory\",\n"
    "\"Updating memory\", \"Update Completed\") goes to standard error, with a progress bar when that is a\n"
    "terminal. Exit status 0 only when the update has completed.\n";

int usageError(const char* subcommand, const std::string& problem, const char* usage) {
    std::cerr << "velkaron-cli " << subcommand << ": " << problem << '\n' << usage;
    return kUsage;
}

// Shows the update's status lines on standard error and, when that is a
// terminal, a progress bar drawn over itself.
class FlashEffects : public CliEffects {
public:
    explicit FlashEffects(bool terminal) : terminal_(terminal) {}

    void notify(const Message& message) override {
        endBar();
        CliEffects::notify(message);
    }

    void changed(const UpdateDialog& d) {
        const std::string& status = d.UpdateLabel.caption;
        if (status != status_) {
            status_ = status;
            if (!status.empty()) {
                endBar();
                std::cerr << status << '\n';
            }
        }
        if (!terminal_ || !d.UpdateProgressBar.visible) return;
        const ProgressBar& bar = d.UpdateProgressBar;
        const int span = std::max(1, bar.max - bar.min);
        const int done = std::clamp(bar.value - bar.min, 0, span);
        constexpr int kWidth = 40;
        const int filled = done * kWidth / span;
        std::string line = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                           std::string(static_cast<std::size_t>(kWidth - filled), '-') + "] " + std::to_string(done) +
                           "/" + std::to_string(span);
        if (line == drawn_) return;
        drawn_ = line;
        std::cerr << line << std::flush;
    }

    void endBar() {
        if (drawn_.empty()) return;
        std::cerr << '\n';
        drawn_.clear();
    }

private:
    bool terminal_;
    std::string status_;
    std::string drawn_;
};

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
    serial::QtSerialPort port;
    fx.port = &port;
    int status = kOk;
    std::optional<Window> w = openWindow(std::nullopt, fx, status);
    connectTo(*w, *portName);
    std::string version;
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
    if (auto problem = readArguments(argc, argv, {{"--port", &portName}}, files))
        return usageError("flash", *problem, kFlashUsage);
    if (files.empty()) return usageError("flash", "FILE is missing", kFlashUsage);
    if (files.size() > 1) return usageError("flash", "more than one FILE", kFlashUsage);
    if (!portName) return usageError("flash", "--port is missing", kFlashUsage);

    application();
    FlashEffects fx(::isatty(STDERR_FILENO) == 1);
    serial::QtSerialPort port;
    fx.port = &port;
    int status = kOk;
    std::optional<Window> opened = openWindow(std::nullopt, fx, status);
    Window& w = *opened;
    connectTo(w, *portName);

    // "Update Firmware", Browse giving FILE (as a full path), then Update.
    std::error_code ec;
    std::string path = std::filesystem::absolute(files.front(), ec).lexically_normal().string();
    if (ec) path = files.front();
    openUpdateDialog(w);
    updateFileChosen(w, path);
    updateFirmware(w, fx, [&] { fx.changed(w.update); });
    fx.endBar();
    return w.update.UpdateLabel.caption == kStatusCompleted ? kOk : kFailed;
}

}  // namespace velkaron::cli
