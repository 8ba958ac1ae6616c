#include "device/firmware.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "device/protocol.h"

namespace velkaron {

namespace {

bool offline(const Window& w) {
    return w.serial.comports.text == "Offline";
}

Message protocolError() {
    return {"COM protocol error!", "Warning", Icon::Warning};
}

Message fileError(const std::string& text) {
    return {text, "Error", Icon::Warning};
}

// Reads the file whole, at most kMaxHexFileBytes; the reason when it cannot.
std::optional<std::string> readHexFile(const std::string& path, std::string& bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty()) return "no file is named";
    if (!fs::exists(path, ec)) return "there is no such file";
    // status() follows links and opens nothing: opening a pipe or a
    // terminal could itself wait.
    const fs::file_type type = fs::status(path, ec).type();
    if (type == fs::file_type::directory) return "it is a folder";
    if (type != fs::file_type::regular) return "it is not a regular file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "it cannot be opened";
    bytes.clear();
    char buffer[65536];
    while (in && bytes.size() <= kMaxHexFileBytes) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return "it cannot be read";
    if (bytes.size() > kMaxHexFileBytes)
        return "it is larger than " + std::to_string(kMaxHexFileBytes >> 20) + " MiB, far more than any firmware image";
    return std::nullopt;
}

void setStatus(Window& w, const std::string& text, const std::function<void()>& changed) {
    w.update.UpdateLabel.caption = text;
    if (changed) changed();
}

std::string address(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

std::string recordCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " record" : " records");
}

// The dialog while an update runs: nothing starts another, and Cancel only
// hides it, which the note says.
void enterRunning(UpdateDialog& d) {
    d.running = true;
    d.UpdateCommand_Update.enabled = false;
    d.UpdateCommand_Browse.enabled = false;
    d.UpdateTextBox_Filename.enabled = false;
    d.UpdateCommand_Cancel.caption = "Hide";
    d.UpdateNote.caption =
        "An update cannot be stopped once the memory is erased: the crossover would be left without working "
        "firmware. Hide keeps it running.";
}

void leaveRunning(UpdateDialog& d) {
    d.running = false;
    d.UpdateCommand_Update.enabled = !d.UpdateTextBox_Filename.text.empty();
    d.UpdateCommand_Browse.enabled = true;
    d.UpdateTextBox_Filename.enabled = true;
    d.UpdateCommand_Cancel.caption = "Close";
    d.UpdateNote.caption.clear();
}

// How far an update got when it stopped after the erase, and what follows.
Message halfDone(const std::string& text, const char* title = "Warning") {
    return {text + ' ' + kUpdateAgain, title, Icon::Warning};
}

// The run from the erase to "#UE" on the held port. Nothing when the update
// completed; else what to say once the port is let go (an empty text: say
// nothing, the program is closing).
std::optional<Message> sendRecords(Window& w, PortHold& port, const std::vector<HexRecord>& records,
                                   const UpdateHooks& hooks) {
    UpdateDialog& d = w.update;
    const std::string& portName = w.serial.comports.text;
    const int total = static_cast<int>(records.size());
    const auto lost = [&](const std::string& when) {
        const std::string why = port.lostReason().empty() ? "" : " (" + port.lostReason() + ")";
        return halfDone("The connection to " + portName + " was lost " + when + why + '.', "Error");
    };
    const auto stopped = [&](int written) {
        return halfDone(written == 0 ? "Update stopped before the first of " +
                                           recordCount(static_cast<std::size_t>(total)) + " was written."
                                     : "Update stopped after record " + std::to_string(written) + " of " +
                                           std::to_string(total) + " was written.");
    };
    const auto stopAsked = [&] { return hooks.stopRequested && hooks.stopRequested(); };

    setStatus(w, kStatusDeleting, hooks.changed);
    std::string answer;
    switch (port.send(protocol::updateStart(), answer)) {
        case PortHold::Reply::Answered:
            // Nothing has been erased unless the boot loader is ready.
            if (answer != protocol::kReady) {
                setStatus(w, "", hooks.changed);
                return protocolError();
            }
            break;
        case PortHold::Reply::Silent:
            break;  // no answer at all counts as "READY": the device may be busy erasing
        case PortHold::Reply::Lost:
            return lost("while the memory was being erased");
        case PortHold::Reply::Stopped:
            return Message{};
    }
    if (stopAsked()) return stopped(0);

    d.UpdateProgressBar.min = 0;
    d.UpdateProgressBar.max = total;
    d.UpdateProgressBar.value = 0;
    d.UpdateProgressBar.visible = true;

    for (int n = 1; n <= total; ++n) {
        const std::string command = updateCommand(records[static_cast<std::size_t>(n - 1)]);
        const std::string which = "record " + std::to_string(n) + " of " + std::to_string(total);
        d.UpdateProgressBar.value = n;
        setStatus(w, updatingStatus(n, total), hooks.changed);
        for (int retries = 0;; ++retries) {
            const PortHold::Reply reply = port.send(command, answer);
            if (reply == PortHold::Reply::Stopped) return Message{};
            if (reply == PortHold::Reply::Lost) return lost("at " + which);
            if (reply == PortHold::Reply::Silent)
                return halfDone("Exiting update! The crossover did not answer " + which + '.');
            if (answer == protocol::kRetry && retries == kMaxRecordRetries)
                return halfDone("Exiting update! The crossover asked for " + which + " again " +
                                std::to_string(kMaxRecordRetries) + " times.");
            if (answer == protocol::kRetry) continue;
            if (answer == protocol::kOk || answer == protocol::kWrite) break;
            return halfDone("COM protocol error! The crossover answered " + which + " with \"" + answer + "\".");
        }
        if (n < total && stopAsked()) return stopped(n);
    }

    // Only an "OK" to "#UE" completes the update: silence or a lost link
    // there leaves it unknown whether the device took the new firmware.
    switch (port.send(protocol::updateEnd(), answer)) {
        case PortHold::Reply::Answered:
            if (answer == protocol::kOk) return std::nullopt;
            return halfDone("COM protocol error! The crossover answered the end of the update (\"#UE\") with \"" +
                            answer + "\".");
        case PortHold::Reply::Silent:
            return halfDone("Exiting update! The crossover did not answer the end of the update (\"#UE\").");
        case PortHold::Reply::Lost:
            return lost("at the end of the update (\"#UE\")");
        case PortHold::Reply::Stopped:
            break;
    }
    return Message{};
}

}  // namespace

bool queryFirmwareVersion(Window& w, Effects& fx, std::string& version) {
    version.clear();
    if (offline(w)) {
        fx.notify({"COM port is offline", "Reminder", Icon::Information});
        return false;
    }
    // A failed exchange has said why already: one message per failure.
    return fx.comSend(w, protocol::getVersion(), version);
}

void queryFirmware(Window& w, Effects& fx) {
    std::string version;
    if (queryFirmwareVersion(w, fx, version)) fx.notify({"Present version is: " + version, "Info", Icon::Information});
}

void openUpdateDialog(Window& w) {
    UpdateDialog& d = w.update;
    d.shown = true;
    if (d.running) return;  // shown again, it follows the update as it goes
    d.UpdateProgressBar.visible = false;
    d.UpdateLabel.caption.clear();
    d.UpdateSummary.caption.clear();
    d.UpdateCommand_Cancel.caption = "Cancel";
}

void updateFileChosen(Window& w, const std::string& path) {
    w.update.UpdateTextBox_Filename.text = path;
    w.update.UpdateCommand_Update.enabled = true;
    w.update.caption = "Update - " + path;
}

void updateFileTyped(Window& w, const std::string& path) {
    UpdateDialog& d = w.update;
    if (d.running) return;  // the file being sent stays named as it is
    d.UpdateTextBox_Filename.text = path;
    d.UpdateCommand_Update.enabled = !path.empty();
    d.caption = "Update - " + (path.empty() ? std::string("noname.hex") : path);
}

void updateCancel(Window& w) {
    UpdateDialog& d = w.update;
    d.shown = false;
    if (d.running) return;
    d.UpdateProgressBar.visible = false;
    d.UpdateLabel.caption.clear();
    d.UpdateSummary.caption.clear();
    d.UpdateCommand_Cancel.caption = "Cancel";
}

std::string updatingStatus(int done, int total) {
    return std::string(kStatusUpdating) + ": " + std::to_string(done) + " of " +
           recordCount(static_cast<std::size_t>(total));
}

std::string summaryText(const UpdateSummary& summary) {
    std::string text =
        recordCount(summary.records) + " to send, " + address(summary.first) + " to " + address(summary.last);
    if (summary.splitRecords > 0)
        text += "; " + recordCount(summary.splitRecords) + " of more than 16 bytes " +
                (summary.splitRecords == 1 ? "is" : "are") + " sent as 16-byte records";
    if (summary.emptyRecords > 0)
        text += "; " + std::to_string(summary.emptyRecords) +
                (summary.emptyRecords == 1 ? " empty record (line " : " empty records (the first on line ") +
                std::to_string(summary.firstEmptyLine) + ") " + (summary.emptyRecords == 1 ? "is" : "are") + " skipped";
    if (summary.bootLoaderRecords > 0)
        text += "; " + recordCount(summary.bootLoaderRecords) + " below " + address(kFlashStart) +
                (summary.bootLoaderRecords == 1 ? " belongs" : " belong") + " to the boot loader and " +
                (summary.bootLoaderRecords == 1 ? "is" : "are") + " not sent";
    return text + '.';
}

Message updateQuestion(const std::string& portName, const UpdateSummary& summary) {
    return {"Update the firmware of the crossover on " + portName + "? " + summaryText(summary) +
                " Its memory is erased first: the crossover will not work until all " + recordCount(summary.records) +
                " have been written.",
            "Update Firmware", Icon::Warning};
}

std::optional<Message> loadUpdateRecords(const std::string& path, std::vector<HexRecord>& sent,
                                         UpdateSummary* summary) {
    sent.clear();
    std::string bytes;
    if (const auto why = readHexFile(path, bytes)) return fileError("Error reading " + path + ": " + *why + '.');
    if (bytes.empty()) return fileError("Error reading " + path);

    std::vector<HexRecord> records;
    std::optional<HexProblem> problem = readIntelHex(bytes, records);
    if (!problem) problem = selectUpdateRecords(records, sent);
    if (problem) {
        sent.clear();
        const std::string where = problem->line > 0 ? ", line " + std::to_string(problem->line) : "";
        return fileError("Error reading " + path + where + ": " + problem->what + ". Nothing was sent.");
    }
    if (sent.empty())
        return fileError("Error reading " + path +
                         ": it holds no data for addresses 0x0800 and above. Nothing was sent.");
    if (summary) {
        *summary = {};
        summary->records = sent.size();
        // Records need not come in address order: the true lowest and highest.
        summary->first = sent.front().address;
        for (const HexRecord& r : sent) {
            summary->first = std::min<std::uint32_t>(summary->first, r.address);
            summary->last = std::max<std::uint32_t>(summary->last, r.address + std::uint32_t{r.count} - 1);
        }
        for (const HexRecord& r : records) {
            if (r.type != HexType::Data) continue;
            if (r.address < kFlashStart) {
                ++summary->bootLoaderRecords;
            } else if (r.count == 0) {
                if (summary->emptyRecords++ == 0) summary->firstEmptyLine = r.line;
            } else if (r.count > kUpdateRecordBytes) {
                ++summary->splitRecords;
            }
        }
    }
    return std::nullopt;
}

void updateFirmware(Window& w, PortEffects& fx, const UpdateHooks& hooks) {
    UpdateDialog& d = w.update;
    if (d.running) return;
    if (offline(w)) {
        fx.notify({"COM port is offline!", "Error", Icon::Warning});
        return;
    }
    // The whole file is read and checked before the port is touched: "#US"
    // erases the device, and a bad record found after it would leave the
    // device without firmware.
    const std::string path = d.UpdateTextBox_Filename.text;
    std::vector<HexRecord> records;
    UpdateSummary summary;
    d.UpdateSummary.caption.clear();
    if (const std::optional<Message> refused = loadUpdateRecords(path, records, &summary)) {
        fx.notify(*refused);
        setStatus(w, "", hooks.changed);
        return;
    }
    d.UpdateSummary.caption = summaryText(summary);
    setStatus(w, "", hooks.changed);
    if (hooks.confirm && !hooks.confirm(updateQuestion(w.serial.comports.text, summary))) return;
    if (fx.abandoned()) return;

    std::optional<Message> outcome;
    {
        PortHold port(fx, w.serial.comports.text);
        if (!port.opened()) {
            if (!fx.abandoned()) setStatus(w, "", hooks.changed);
            return;
        }
        enterRunning(d);
        outcome = sendRecords(w, port, records, hooks);
        // The port is let go before anything is said.
        port.release();
        leaveRunning(d);
    }
    if (fx.abandoned() || (outcome && outcome->text.empty())) return;
    if (!outcome) {
        d.UpdateProgressBar.visible = false;
        d.UpdateLabel.caption = kStatusCompleted;
    }
    if (hooks.changed) hooks.changed();
    fx.notify(outcome ? *outcome : Message{"The firmware update is complete.", "Update Firmware", Icon::Information});
}

}  // namespace velkaron
