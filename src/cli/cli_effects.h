// The command-line tool's side of the rules: message boxes become
// "TITLE: TEXT" lines on standard error, in the order the window shows them.
#pragma once

#include <optional>
#include <string>

#include "device/serial_link.h"
#include "document/document.h"
#include "model/controls.h"

namespace velkaron::cli {

class CliEffects : public PortEffects {
public:
    int messageCount = 0;
    void notify(const Message& message) override;
    void refreshPlots(const Window&) override {}
};

// Exit statuses.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kDifferent = 3;  // diff: the window and the crossover differ

// A fresh window, then Open of FILE when one is given. Sets `status` to
// kFailed and prints one line naming FILE when it cannot be read; a file that
// is no configuration is refused with the window's message and gives
// nothing; other messages of the Open count as a failure too.
std::optional<Window> openWindow(const std::optional<std::string>& file, CliEffects& fx, int& status);
// The same as a document: the window with the drivers of FILE's side file,
// for the subcommands that save as Save does.
std::optional<Document> openDocument(const std::optional<std::string>& file, CliEffects& fx, int& status);

// Writes an -o OUT: a file as Save writes it, or standard output for "-".
// A failure shows the window's "Error accessing OUT" with the system's reason
// after it, and returns false.
bool writeOutput(const std::string& out, const std::string& bytes, CliEffects& fx);
// Saves a configuration to -o OUT as the window's Save does
// (document/configuration_files.h): the configuration, and beside it the
// side file as `side` says (none for standard output or a device written in
// place). A failure of either is said and gives false.
bool saveConfiguration(const Window& w, const SideFile& side, const std::string& out, CliEffects& fx);
bool saveDocument(const Document& document, const std::string& out, CliEffects& fx);
// The same with the configuration's bytes (a download's 85 lines).
bool saveConfigurationBytes(const std::string& bytes, const SideFile& side, const std::string& out, CliEffects& fx);

// True when the arguments ask for help.
bool wantsHelp(int argc, char** argv);

}  // namespace velkaron::cli
