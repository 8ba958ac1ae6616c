#include "device/firmware.h"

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
    if (fs::is_directory(path, ec)) return "it is a folder";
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

void setStatus(Window& w, const char* text, const std::function<void()>& changed) {
    w.update.UpdateLabel.caption = text;
    if (changed) changed();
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
    w.update.UpdateProgressBar.visible = false;
    w.update.UpdateLabel.caption.clear();
    w.update.shown = true;
}

void updateFileChosen(Window& w, const std::string& path) {
    w.update.UpdateTextBox_Filename.text = path;
    w.update.UpdateCommand_Update.enabled = true;
    w.update.caption = "Update - " + path;
}

void updateCancel(Window& w) {
    w.update.UpdateProgressBar.visible = false;
    w.update.UpdateLabel.caption.clear();
    w.update.shown = false;
}

std::optional<Message> loadUpdateRecords(const std::string& path, std::vector<HexRecord>& sent) {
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
    return std::nullopt;
}

void updateFirmware(Window& w, PortEffects& fx, const std::function<void()>& changed) {
    UpdateDialog& d = w.update;
    if (offline(w)) {
        fx.notify({"COM port is offline!", "Error", Icon::Warning});
        return;
    }
    // The whole file is read and checked before the port is touched: "#US"
    // erases the device, and a bad record found after it would leave the
    // device without firmware.
    const std::string path = d.UpdateTextBox_Filename.text;
    std::vector<HexRecord> records;
    if (const std::optional<Message> refused = loadUpdateRecords(path, records)) {
        fx.notify(*refused);
        setStatus(w, "", changed);
        return;
    }

    PortHold port(fx, w.serial.comports.text);
    if (!port.opened()) {
        if (!fx.abandoned()) setStatus(w, "", changed);
        return;
    }

    setStatus(w, kStatusDeleting, changed);
    std::string answer;
    // No answer at all counts as "READY": the device may be busy erasing.
    if (port.send(protocol::updateStart(), answer) && answer != protocol::kReady) {
        fx.notify(protocolError());
        port.release();
        setStatus(w, "", changed);
        return;
    }
    if (fx.abandoned()) return;

    d.UpdateProgressBar.min = 0;
    d.UpdateProgressBar.max = static_cast<int>(records.size());
    d.UpdateProgressBar.value = 0;
    d.UpdateProgressBar.visible = true;
    setStatus(w, kStatusUpdating, changed);

    for (const HexRecord& record : records) {
        const std::string command = updateCommand(record);
        ++d.UpdateProgressBar.value;
        if (changed) changed();
        for (int retries = 0;; ++retries) {
            const bool answered = port.send(command, answer);
            if (fx.abandoned()) return;
            if (!answered || (answer == protocol::kRetry && retries == kMaxRecordRetries)) {
                fx.notify({"Exiting update!", "Warning", Icon::Warning});
                return;
            }
            if (answer == protocol::kRetry) continue;
            if (answer == protocol::kOk || answer == protocol::kWrite) break;
            fx.notify(protocolError());
            return;
        }
    }

    fx.notify({"Update_completed", "Info", Icon::Information});
    if (port.send(protocol::updateEnd(), answer) && answer != protocol::kOk) {
        fx.notify(protocolError());
        return;
    }
    if (fx.abandoned()) return;
    port.release();
    d.UpdateProgressBar.visible = false;
    setStatus(w, kStatusCompleted, changed);
}

}  // namespace velkaron
