// The crossover's firmware: the Help menu's version query and the Update
// dialog, which sends an Intel HEX file to the device's boot loader record by
// record with a progress bar and a status line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/intel_hex.h"
#include "device/serial_link.h"
#include "model/controls.h"
#include "model/effects.h"

namespace velkaron {

// --- Version query (mnuQuery) -------------------------------------------------

// Sends "#GV" and gives the answer line as it came. False, after the
// reminder or the protocol error box, when there is none.
bool queryFirmwareVersion(Window& w, Effects& fx, std::string& version);
// "Query firmware version": shows "Present version is: " and the answer.
void queryFirmware(Window& w, Effects& fx);

// --- The Update dialog ----------------------------------------------------------

// "Update Firmware" (MnuUpdate): hides the progress bar, empties the status
// line and shows the dialog.
void openUpdateDialog(Window& w);
// Browse, once the file chooser has given a file (full path): it goes into
// the file name box, Update is enabled and the caption names the file.
void updateFileChosen(Window& w, const std::string& path);
// Cancel, and the dialog's close box: hides the progress bar, empties the
// status line and hides the dialog. An update in progress goes on to its end
// (stopping it half-way would leave the device without firmware).
void updateCancel(Window& w);

// The texts of the status line.
inline constexpr const char* kStatusDeleting = "Deleting memory";
inline constexpr const char* kStatusUpdating = "Updating memory";
inline constexpr const char* kStatusCompleted = "Update Completed";

// How often one record is sent again for "RETRY": a device that still asks
// for it after that is given up on ("Exiting update!") instead of being
// waited for without end.
constexpr int kMaxRecordRetries = 100;

// The largest file the update reads: several times a full 64 KiB image even
// in one-byte records, and a bound for a device or pipe chosen by mistake.
constexpr std::size_t kMaxHexFileBytes = 8u << 20;

// Reads and checks the whole file and picks the records the update sends.
// Nothing when it can be sent; else the message that says why not, naming
// the file and, for a bad record, its line.
std::optional<Message> loadUpdateRecords(const std::string& path, std::vector<HexRecord>& sent);

// Update: sends the file named in the file name box to the boot loader over
// the port chosen in the COM Ports dialog, held open throughout. The file is
// read and checked whole before anything is sent, so a bad file never erases
// the device. `changed` is called whenever the status line or the progress
// bar has changed.
void updateFirmware(Window& w, PortEffects& fx, const std::function<void()>& changed = {});

}  // namespace velkaron
