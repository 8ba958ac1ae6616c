// The crossover's firmware: the Help menu's version query and the Update
// dialog, which sends an Intel HEX file to the device's boot loader record by
// record with a progress bar and a status line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "device/intel_hex.h"
#include "device/serial_link.h"
#include "model/controls.h"
#include "model/effects.h"
#include "model/translation.h"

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
// A path typed into the file name box: named as Browse names it, and Update
// is enabled while the box holds a name.
void updateFileTyped(Window& w, const std::string& path);
// Cancel, and the dialog's close box: hides the dialog. Before and after an
// update it also hides the progress bar and empties the status line; while
// an update runs (Cancel then reads "Hide") the update goes on to its end:
// stopping it half-way would leave the device without firmware.
void updateCancel(Window& w);

// The texts of the status line.
inline constexpr const char* kStatusDeleting = VK_TRANSLATE_NOOP("Panels", "Deleting memory");
inline constexpr const char* kStatusUpdating = "Updating memory";
inline constexpr const char* kStatusCompleted = VK_TRANSLATE_NOOP("Panels", "Update Completed");
// What every update that stops after the erase leaves behind.
inline constexpr const char* kUpdateAgain =
    VK_TRANSLATE_NOOP("Firmware", "The crossover must be updated again before it will work.");

// "Updating memory: 312 of 3968 records".
std::string updatingStatus(int done, int total);

// How often one record is sent again for "RETRY": a device that still asks
// for it after that is given up on ("Exiting update!") instead of being
// waited for without end.
constexpr int kMaxRecordRetries = 100;

// The largest file the update reads: several times a full 64 KiB image even
// in one-byte records, and a bound for a device or pipe chosen by mistake.
constexpr std::size_t kMaxHexFileBytes = 8u << 20;

// What a HEX file holds for the update, said before anything is sent.
struct UpdateSummary {
    std::size_t records = 0;            // "#UD" lines the update sends
    std::uint32_t first = 0, last = 0;  // the lowest and the highest address they write
    std::size_t splitRecords = 0;       // records of more than 16 bytes, sent in 16-byte pieces
    std::size_t emptyRecords = 0;       // data records without data, not sent
    int firstEmptyLine = 0;             // the line of the first of them
    std::size_t bootLoaderRecords = 0;  // data records below 0x0800, not sent
};
// "3968 records to send, 0x0800 to 0xF7FF; 2 records of more than 16 bytes
// are sent as 16-byte records; 1 empty record (line 7) is skipped; 12 records
// below 0x0800 belong to the boot loader and are not sent."
std::string summaryText(const UpdateSummary& summary);

// Reads and checks the whole file and picks the records the update sends.
// Nothing when it can be sent; else the message that says why not, naming
// the file and, for a bad record, its line. Only a regular file is read: a
// pipe or a terminal could keep the reading waiting for ever.
std::optional<Message> loadUpdateRecords(const std::string& path, std::vector<HexRecord>& sent,
                                         UpdateSummary* summary = nullptr);

// What the caller of an update sees and decides.
struct UpdateHooks {
    // The status line, the progress bar or the dialog's buttons changed.
    std::function<void()> changed;
    // Asked once the file has been read and summarized, before the port is
    // opened: false ends the update with nothing sent. None: go on.
    std::function<bool(const Message& question)> confirm;
    // Polled after each exchange: true stops the update after the record in
    // flight, with a message that says how far it got.
    std::function<bool()> stopRequested;
};

// The question before the erase, naming the port and what will be written.
Message updateQuestion(const std::string& portName, const UpdateSummary& summary);

// Update: sends the file named in the file name box to the boot loader over
// the port chosen in the COM Ports dialog, held open throughout. The file is
// read and checked whole before anything is sent, so a bad file never erases
// the device. Only an "OK" to "#UE" completes the update. No message is shown
// while the port is held: the outcome is said once it has been let go.
void updateFirmware(Window& w, PortEffects& fx, const UpdateHooks& hooks = {});

}  // namespace velkaron
