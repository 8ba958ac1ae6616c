/*
 * Implements the Help menu's firmware version query and the Update dialog. An update runs in one
 * pass through updateFirmware. First loadUpdateRecords reads the file whole, parses it and picks
 * the records to send, so a bad file is refused before the port is opened. Then the caller's
 * confirm hook is asked, a PortHold keeps the port open, and sendRecords erases the device, sends
 * each record and ends with "#UE". The outcome is shown only after the port is released. The
 * dialog's `running` flag, set by enterRunning and cleared by leaveRunning, makes the dialog
 * handlers and a second updateFirmware leave a running update alone.
 */
#include "device/firmware.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "device/protocol.h"

namespace velkaron {

namespace {

// The update and the version query refuse to run while the port box reads exactly "Offline".
bool offline(const Window& w) {
    return w.serial.comports.text == "Offline";
}

Message protocolError() {
    return {trText("Device", "COM protocol error!"), VK_TRANSLATE_NOOP("Panels", "Warning"), Icon::Warning};
}

// Every refusal to read or send a file shares this Error title and Warning icon.
Message fileError(const std::string& text) {
    return {text, VK_TRANSLATE_NOOP("Panels", "Error"), Icon::Warning};
}

// Reads the file whole, at most kMaxHexFileBytes; the reason when it cannot.
std::optional<std::string> readHexFile(const std::string& path, std::string& bytes) {
    namespace fs = std::filesystem;
    // With the error_code overloads, exists and status report failure instead of throwing. A
    // failed status gives a type that is neither directory nor regular, so it ends at "not a
    // regular file".
    std::error_code ec;
    if (path.empty()) return trText("Firmware", "no file is named");
    if (!fs::exists(path, ec)) return trText("Firmware", "there is no such file");
    // status() follows links and opens nothing: opening a pipe or a
    // terminal could itself wait.
    const fs::file_type type = fs::status(path, ec).type();
    if (type == fs::file_type::directory) return trText("Firmware", "it is a folder");
    if (type != fs::file_type::regular) return trText("Firmware", "it is not a regular file");
    // Binary mode hands over the bytes exactly as stored, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return trText("Firmware", "it cannot be opened");
    bytes.clear();
    char buffer[65536];
    // The loop stops at end of file or once the text has grown past the limit, so an oversized
    // file costs at most one extra chunk. A file of exactly 8 MiB reaches the limit, reads nothing
    // more and is accepted; one byte more pushes the size past the limit and it is refused.
    while (in && bytes.size() <= kMaxHexFileBytes) {
        in.read(buffer, sizeof buffer);
        // gcount counts the partial last chunk, which is appended even though that read set the
        // fail state at end of file.
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Only bad() counts as a read failure; eof and fail are the normal end of the loop.
    if (in.bad()) return trText("Firmware", "it cannot be read");
    if (bytes.size() > kMaxHexFileBytes)
        return fillText(trText("Firmware", "it is larger than %1 MiB, far more than any firmware image"),
                        {std::to_string(kMaxHexFileBytes >> 20)});
    // Success. The text may still be empty, and loadUpdateRecords checks for that separately.
    return std::nullopt;
}

// Every status change goes through here so that the caller's changed hook, when set, can redraw.
void setStatus(Window& w, const std::string& text, const std::function<void()>& changed) {
    w.update.UpdateLabel.caption = text;
    if (changed) changed();
}

// At least four uppercase hex digits, with more when needed: 0x800 gives "0x0800" and 0x10000
// gives "0x10000".
std::string address(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(value));
    return text;
}

// The singular form is used only for exactly 1, so 0 reads "0 records".
std::string recordCount(std::size_t n) {
    return fillText(n == 1 ? trText("Firmware", "%1 record") : trText("Firmware", "%1 records"), {std::to_string(n)});
}

// The dialog while an update runs: nothing starts another, and Cancel only
// hides it, which the note says.
void enterRunning(UpdateDialog& d) {
    // `running` is the flag that openUpdateDialog, updateFileTyped, updateCancel and
    // updateFirmware check before they touch the dialog.
    d.running = true;
    d.UpdateCommand_Update.enabled = false;
    d.UpdateCommand_Browse.enabled = false;
    d.UpdateTextBox_Filename.enabled = false;
    d.UpdateCommand_Cancel.caption = VK_TRANSLATE_NOOP("Panels", "Hide");
    d.UpdateNote.caption = VK_TRANSLATE_NOOP("Panels",
                                             "An update cannot be stopped once the memory is erased: the crossover "
                                             "would be left without working firmware. Hide keeps it running.");
}

void leaveRunning(UpdateDialog& d) {
    d.running = false;
    // Update comes back only if the file name box still holds a name, the same rule
    // updateFileTyped keeps.
    d.UpdateCommand_Update.enabled = !d.UpdateTextBox_Filename.text.empty();
    d.UpdateCommand_Browse.enabled = true;
    d.UpdateTextBox_Filename.enabled = true;
    d.UpdateCommand_Cancel.caption = VK_TRANSLATE_NOOP("Panels", "Close");
    d.UpdateNote.caption.clear();
}

// How far an update got when it stopped after the erase, and what follows.
Message halfDone(const std::string& text, const char* title = VK_TRANSLATE_NOOP("Panels", "Warning")) {
    // Every stop after the erase ends with the kUpdateAgain sentence. The title is Warning unless
    // the caller passes Error, as lost connections do.
    return {text + ' ' + trText("Firmware", kUpdateAgain), title, Icon::Warning};
}

// The run from the erase to "#UE" on the held port. Nothing when the update
// completed; else what to say once the port is let go (an empty text: say
// nothing, the program is closing).
std::optional<Message> sendRecords(Window& w, PortHold& port, const std::vector<HexRecord>& records,
                                   const UpdateHooks& hooks) {
    UpdateDialog& d = w.update;
    const std::string& portName = w.serial.comports.text;
    const int total = static_cast<int>(records.size());
    // The wording includes the port's own loss reason only when it gave one.
    const auto lost = [&](const std::string& when) {
        const std::string text =
            port.lostReason().empty()
                ? fillText(trText("Firmware", "The connection to %1 was lost %2."), {portName, when})
                : fillText(trText("Firmware", "The connection to %1 was lost %2 (%3)."),
                           {portName, when, port.lostReason()});
        return halfDone(text, VK_TRANSLATE_NOOP("Panels", "Error"));
    };
    // Zero records written uses the "before the first of N records" wording. Any other count names
    // the last record written, out of the total.
    const auto stopped = [&](int written) {
        return halfDone(written == 0
                            ? fillText(trText("Firmware", "Update stopped before the first of %1 was written."),
                                       {recordCount(static_cast<std::size_t>(total))})
                            : fillText(trText("Firmware", "Update stopped after record %1 of %2 was written."),
                                       {std::to_string(written), std::to_string(total)}));
    };
    // Without a stopRequested hook the update never stops on request.
    const auto stopAsked = [&] { return hooks.stopRequested && hooks.stopRequested(); };

    // The status reads "Deleting memory" before the start command is sent, because the device
    // erases on that command.
    setStatus(w, kStatusDeleting, hooks.changed);
    std::string answer;
    switch (port.send(protocol::updateStart(), answer)) {
        case PortHold::Reply::Answered:
            // Nothing has been erased unless the boot loader is ready.
            if (answer != protocol::kReady) {
                // A wrong answer here gets the plain protocol error, without the "update again"
                // sentence, and the status line is emptied.
                setStatus(w, "", hooks.changed);
                return protocolError();
            }
            break;
        case PortHold::Reply::Silent:
            break;  // no answer at all counts as "READY": the device may be busy erasing
        case PortHold::Reply::Lost:
            return lost(trText("Firmware", "while the memory was being erased"));
        case PortHold::Reply::Stopped:
            // An empty Message tells updateFirmware to say nothing.
            return Message{};
    }
    // A stop asked for during the erase gives stopped(0).
    if (stopAsked()) return stopped(0);

    // The bar runs from 0 to the record count and is shown only once the start has been accepted.
    d.UpdateProgressBar.min = 0;
    d.UpdateProgressBar.max = total;
    d.UpdateProgressBar.value = 0;
    d.UpdateProgressBar.visible = true;

    // n counts from 1 so the bar and status show the record in flight. With 3968 records, the
    // first send reads "Updating memory: 1 of 3968 records".
    for (int n = 1; n <= total; ++n) {
        const std::string command = updateCommand(records[static_cast<std::size_t>(n - 1)]);
        const std::string which =
            fillText(trText("Firmware", "record %1 of %2"), {std::to_string(n), std::to_string(total)});
        d.UpdateProgressBar.value = n;
        setStatus(w, updatingStatus(n, total), hooks.changed);
        // On "RETRY" the same command is sent again. The limit is checked before continuing, so
        // one record is sent at most kMaxRecordRetries + 1 times (101). The update gives up on the
        // 101st "RETRY".
        for (int retries = 0;; ++retries) {
            const PortHold::Reply reply = port.send(command, answer);
            if (reply == PortHold::Reply::Stopped) return Message{};
            if (reply == PortHold::Reply::Lost) return lost(fillText(trText("Firmware", "at %1"), {which}));
            // Unlike the start command, silence after a record ends the update at once.
            if (reply == PortHold::Reply::Silent)
                return halfDone(
                    fillText(trText("Firmware", "Exiting update! The crossover did not answer %1."), {which}));
            if (answer == protocol::kRetry && retries == kMaxRecordRetries)
                return halfDone(
                    fillText(trText("Firmware", "Exiting update! The crossover asked for %1 again %2 times."),
                             {which, std::to_string(kMaxRecordRetries)}));
            if (answer == protocol::kRetry) continue;
            // Either "OK" or the write answer accepts the record and moves to the next one.
            if (answer == protocol::kOk || answer == protocol::kWrite) break;
            // Any other answer stops the update and quotes both the record and the answer.
            return halfDone(fillText(trText("Firmware", "COM protocol error! The crossover answered %1 with \"%2\"."),
                                     {which, answer}));
        }
        // A stop is honoured only between records. A request that arrives during the last record
        // still goes on to "#UE".
        if (n < total && stopAsked()) return stopped(n);
    }

    // Only an "OK" to "#UE" completes the update: silence or a lost link
    // there leaves it unknown whether the device took the new firmware.
    switch (port.send(protocol::updateEnd(), answer)) {
        case PortHold::Reply::Answered:
            if (answer == protocol::kOk) return std::nullopt;
            return halfDone(fillText(
                trText("Firmware",
                       "COM protocol error! The crossover answered the end of the update (\"#UE\") with \"%1\"."),
                {answer}));
        case PortHold::Reply::Silent:
            return halfDone(
                trText("Firmware", "Exiting update! The crossover did not answer the end of the update (\"#UE\")."));
        case PortHold::Reply::Lost:
            return lost(trText("Firmware", "at the end of the update (\"#UE\")"));
        // Stopped falls through to the empty Message below, which is reached only in that case.
        case PortHold::Reply::Stopped:
            break;
    }
    return Message{};
}

}  // namespace

bool queryFirmwareVersion(Window& w, Effects& fx, std::string& version) {
    // Cleared first, so every false return leaves the version empty.
    version.clear();
    if (offline(w)) {
        fx.notify(
            {trText("Device", "COM port is offline"), VK_TRANSLATE_NOOP("Panels", "Reminder"), Icon::Information});
        return false;
    }
    // A failed exchange has said why already: one message per failure.
    return fx.comSend(w, protocol::getVersion(), version);
}

// Shows the version only on success, because each failure has already been reported by
// queryFirmwareVersion or comSend.
void queryFirmware(Window& w, Effects& fx) {
    std::string version;
    if (queryFirmwareVersion(w, fx, version))
        fx.notify({fillText(trText("Firmware", "Present version is: %1"), {version}),
                   VK_TRANSLATE_NOOP("Panels", "Info"), Icon::Information});
}

void openUpdateDialog(Window& w) {
    UpdateDialog& d = w.update;
    // `shown` is set in every case. Only an idle dialog has its progress bar, status, summary and
    // Cancel caption reset.
    d.shown = true;
    if (d.running) return;  // shown again, it follows the update as it goes
    d.UpdateProgressBar.visible = false;
    d.UpdateLabel.caption.clear();
    d.UpdateSummary.caption.clear();
    // Between updates the button reads "Cancel". leaveRunning sets "Close", which lasts until the
    // dialog is reset here or in updateCancel.
    d.UpdateCommand_Cancel.caption = VK_TRANSLATE_NOOP("Panels", "Cancel");
}

void updateFileChosen(Window& w, const std::string& path) {
    w.update.UpdateTextBox_Filename.text = path;
    // Update is enabled without looking at the path.
    w.update.UpdateCommand_Update.enabled = true;
    w.update.caption = fillText(trText("Firmware", "Update - %1"), {path});
}

void updateFileTyped(Window& w, const std::string& path) {
    UpdateDialog& d = w.update;
    if (d.running) return;  // the file being sent stays named as it is
    d.UpdateTextBox_Filename.text = path;
    d.UpdateCommand_Update.enabled = !path.empty();
    // An empty box names the caption "noname.hex" and keeps Update disabled.
    d.caption = fillText(trText("Firmware", "Update - %1"), {path.empty() ? std::string("noname.hex") : path});
}

void updateCancel(Window& w) {
    UpdateDialog& d = w.update;
    // The dialog is hidden first in every case. While an update runs, nothing else changes, so the
    // update's progress stays visible when it is reopened.
    d.shown = false;
    if (d.running) return;
    d.UpdateProgressBar.visible = false;
    d.UpdateLabel.caption.clear();
    d.UpdateSummary.caption.clear();
    d.UpdateCommand_Cancel.caption = VK_TRANSLATE_NOOP("Panels", "Cancel");
}

// updatingStatus(312, 3968) gives "Updating memory: 312 of 3968 records"; a total of 1 gives "...
// 1 of 1 record".
std::string updatingStatus(int done, int total) {
    return fillText(trText("Firmware", "Updating memory: %1 of %2"),
                    {std::to_string(done), recordCount(static_cast<std::size_t>(total))});
}

std::string summaryText(const UpdateSummary& summary) {
    std::string text = fillText(trText("Firmware", "%1 to send, %2 to %3"),
                                {recordCount(summary.records), address(summary.first), address(summary.last)});
    // Each clause is appended only when its count is nonzero, with singular or plural wording
    // chosen by that count. The text always ends with one period.
    if (summary.splitRecords > 0)
        text += fillText(summary.splitRecords == 1
                             ? trText("Firmware", "; %1 of more than 16 bytes is sent as 16-byte records")
                             : trText("Firmware", "; %1 of more than 16 bytes are sent as 16-byte records"),
                         {recordCount(summary.splitRecords)});
    if (summary.emptyRecords > 0)
        text += fillText(summary.emptyRecords == 1
                             ? trText("Firmware", "; %1 empty record (line %2) is skipped")
                             : trText("Firmware", "; %1 empty records (the first on line %2) are skipped"),
                         {std::to_string(summary.emptyRecords), std::to_string(summary.firstEmptyLine)});
    if (summary.bootLoaderRecords > 0)
        text += fillText(summary.bootLoaderRecords == 1
                             ? trText("Firmware", "; %1 below %2 belongs to the boot loader and is not sent")
                             : trText("Firmware", "; %1 below %2 belong to the boot loader and are not sent"),
                         {recordCount(summary.bootLoaderRecords), address(kFlashStart)});
    return text + '.';
}

// The question names the port, gives the full summary and repeats the record count in the erase
// warning.
Message updateQuestion(const std::string& portName, const UpdateSummary& summary) {
    return {fillText(trText("Firmware",
                            "Update the firmware of the crossover on %1? %2 Its memory is erased first: the "
                            "crossover will not work until all %3 have been written."),
                     {portName, summaryText(summary), recordCount(summary.records)}),
            VK_TRANSLATE_NOOP("Panels", "Update Firmware"), Icon::Warning};
}

std::optional<Message> loadUpdateRecords(const std::string& path, std::vector<HexRecord>& sent,
                                         UpdateSummary* summary) {
    // Cleared first, so every refusal leaves `sent` empty.
    sent.clear();
    std::string bytes;
    if (const auto why = readHexFile(path, bytes))
        return fileError(fillText(trText("Firmware", "Error reading %1: %2."), {path, *why}));
    // An empty file gets a shorter message with no reason attached.
    if (bytes.empty()) return fileError(fillText(trText("Firmware", "Error reading %1"), {path}));

    std::vector<HexRecord> records;
    std::optional<HexProblem> problem = readIntelHex(bytes, records);
    // Selection runs only on records that parsed cleanly, so problems are reported in that order.
    if (!problem) problem = selectUpdateRecords(records, sent);
    if (problem) {
        sent.clear();
        if (problem->line > 0)
            return fileError(fillText(trText("Firmware", "Error reading %1, line %2: %3. Nothing was sent."),
                                      {path, std::to_string(problem->line), problem->what}));
        return fileError(
            fillText(trText("Firmware", "Error reading %1: %2. Nothing was sent."), {path, problem->what}));
    }
    // This happens when every data record lies below kFlashStart or carries no bytes.
    if (sent.empty())
        return fileError(fillText(
            trText("Firmware", "Error reading %1: it holds no data for addresses 0x0800 and above. Nothing was sent."),
            {path}));
    if (summary) {
        *summary = {};
        summary->records = sent.size();
        // Records need not come in address order: the true lowest and highest.
        summary->first = sent.front().address;
        for (const HexRecord& r : sent) {
            summary->first = std::min<std::uint32_t>(summary->first, r.address);
            // Sent records always carry at least one byte, so address + count - 1 is their last
            // byte. A 16-byte record at 0xF7F0 ends at 0xF7FF.
            summary->last = std::max<std::uint32_t>(summary->last, r.address + std::uint32_t{r.count} - 1);
        }
        // The counts come from the parsed records, not from `sent`, so a split record counts once.
        // An empty record below kFlashStart counts as a boot loader record, not as an empty one.
        for (const HexRecord& r : records) {
            if (r.type != HexType::Data) continue;
            if (r.address < kFlashStart) {
                ++summary->bootLoaderRecords;
            } else if (r.count == 0) {
                // The post-increment records the line only for the first empty record.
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
    // A second Update while one runs does nothing.
    if (d.running) return;
    if (offline(w)) {
        fx.notify({trText("Firmware", "COM port is offline!"), VK_TRANSLATE_NOOP("Panels", "Error"), Icon::Warning});
        return;
    }
    // The whole file is read and checked before the port is touched: "#US"
    // erases the device, and a bad record found after it would leave the
    // device without firmware.
    const std::string path = d.UpdateTextBox_Filename.text;
    std::vector<HexRecord> records;
    UpdateSummary summary;
    // Cleared before reading, so a refused file does not leave an earlier summary on show.
    d.UpdateSummary.caption.clear();
    if (const std::optional<Message> refused = loadUpdateRecords(path, records, &summary)) {
        fx.notify(*refused);
        setStatus(w, "", hooks.changed);
        return;
    }
    d.UpdateSummary.caption = summaryText(summary);
    setStatus(w, "", hooks.changed);
    // Without a confirm hook the update goes ahead. A "no" ends it silently, with nothing opened.
    if (hooks.confirm && !hooks.confirm(updateQuestion(w.serial.comports.text, summary))) return;
    if (fx.abandoned()) return;

    std::optional<Message> outcome;
    {
        PortHold port(fx, w.serial.comports.text);
        if (!port.opened()) {
            // A port that cannot be opened leaves the dialog out of its running state; the status
            // is emptied unless fx reports being abandoned.
            if (!fx.abandoned()) setStatus(w, "", hooks.changed);
            return;
        }
        enterRunning(d);
        outcome = sendRecords(w, port, records, hooks);
        // The port is let go before anything is said.
        port.release();
        leaveRunning(d);
    }
    // If fx reports being abandoned, or the outcome is an empty text, nothing is shown, not even a
    // final changed call.
    if (fx.abandoned() || (outcome && outcome->text.empty())) return;
    // Only success hides the bar and shows "Update Completed". After a failure the bar stays at
    // the record where the update stopped.
    if (!outcome) {
        d.UpdateProgressBar.visible = false;
        d.UpdateLabel.caption = kStatusCompleted;
    }
    // One changed call covers leaveRunning and the final status together.
    if (hooks.changed) hooks.changed();
    fx.notify(outcome ? *outcome
                      : Message{trText("Firmware", "The firmware update is complete."),
                                VK_TRANSLATE_NOOP("Panels", "Update Firmware"), Icon::Information});
}

}  // namespace velkaron
