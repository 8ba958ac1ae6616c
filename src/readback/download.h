// Reading the crossover's configuration back: into the window ("Download
// Configuration", and OK in COM Ports with the download at connection) or
// into a configuration file ("Download configuration to file").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/serial_link.h"
#include "model/controls.h"
#include "readback/dump.h"

namespace velkaron {

// Get_conf, then the dump read. Nothing when the device could not be read
// (Get_conf has said why) or the dump does not keep to its layout (said here).
std::optional<ConfigurationDump> fetchConfiguration(const Window& w, PortEffects& fx);

// The loading sequence: the general configuration through the Configuration
// dialog's own reactions (an entry that does not change sends nothing), Link
// Ways Gain off, Link Channels by comparing the channels, the type lists for
// the routing, the values and check boxes of every way, the identified
// types, the width rule and the layout. Sends nothing but the commands of the
// configuration entries that change.
void loadConfiguration(Window& w, const ConfigurationDump& dump, Effects& fx);

// "Download Configuration": true when the window now shows the device; the
// dump that was loaded goes to `read` when given.
bool downloadIntoWindow(Window& w, PortEffects& fx, ConfigurationDump* read = nullptr);

// The 85 lines of the configuration file for a dump, as Save writes them:
// the routing of the dump's own header decides the type lines (empty for a
// linked way, "Error!" for a way whose words match no type); Link Ways Gain
// and Link Channels are written unchecked.
std::vector<std::string> dumpToLines(const ConfigurationDump& dump);

// Writes the file as Save does, so that a failure leaves a file being
// replaced as it was; "Error accessing " + the path when it cannot.
bool writeDownloadedFile(const ConfigurationDump& dump, const std::string& path, Effects& fx);

// "Download configuration to file": the dump is read first, then
// `chooseFile` asks where to keep it (empty: the user cancelled). The window
// itself is not touched. True when the file was written. `write`, when
// given, writes the file's bytes instead of writeDownloadedFile (the window
// writes it with its side file, document/configuration_files.h).
using ConfigurationWriter = std::function<bool(const std::string& path, const std::string& bytes)>;
bool downloadToFile(const Window& w, PortEffects& fx, const std::function<std::string()>& chooseFile,
                    const ConfigurationWriter& write = {});

}  // namespace velkaron
