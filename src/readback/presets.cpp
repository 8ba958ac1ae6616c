/*
 * Lists the preset configuration files of a folder in a natural, case-insensitive order and
 * switches the window to one of them. listPresets filters the folder's entries and sorts them with
 * presetNameBefore, and that order also fixes the Ctrl+1 to Ctrl+9 shortcuts. switchToPreset opens
 * the preset into a copy of the window and reads its drivers side file. It asks the optional send
 * check, then uploads only the differences while counting and checking each answer. The copy
 * replaces the window only when the port is Offline or every command was accepted.
 */
#include "readback/presets.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "files/vkd.h"
#include "model/translation.h"
#include "model/utf8_path.h"

namespace velkaron {

namespace {

// Folds ASCII letters only; bytes of other characters, such as UTF-8 sequences, are compared
// unchanged.
char folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// -1, 0 or 1: a before, like or after b, letter case aside, digit runs as
// numbers.
int naturalCompare(const std::string& a, const std::string& b) {
    // Walks both names together: digit runs are compared as numbers, and every other character is
    // compared alone after folding.
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei])) ++ei;
            while (ej < b.size() && isDigit(b[ej])) ++ej;
            // Without leading zeros, the longer run is the larger number.
            std::size_t si = i, sj = j;
            while (si + 1 < ei && a[si] == '0') ++si;
            while (sj + 1 < ej && b[sj] == '0') ++sj;
            // For "2 near" against "10 far", the runs "2" and "10" have lengths 1 and 2, so the
            // result is -1 and "2 near" comes first.
            if (ei - si != ej - sj) return ei - si < ej - sj ? -1 : 1;
            // Runs of equal length without leading zeros compare digit by digit, which gives
            // numeric order.
            const int digits = a.compare(si, ei - si, b, sj, ej - sj);
            if (digits != 0) return digits < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        const char x = folded(a[i]), y = folded(b[j]);
        // Compared as unsigned, so bytes above 127 sort after ASCII.
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
        ++i;
        ++j;
    }
    // When one name is a prefix of the other, the shorter one comes first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool endsWithVkd(const std::string& name) {
    // A name of four characters or fewer, ".vkd" itself included, is not a preset.
    if (name.size() <= 4) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = folded(c);
    return end == ".vkd";
}

std::string quietLine(const std::string& name, const std::string& what) {
    return fillText(trText("Presets", "Preset %1: %2"), {name, what});
}

}  // namespace

bool presetNameBefore(const std::string& a, const std::string& b) {
    // Falling back to plain comparison keeps the order strict, so std::sort orders "Live" and
    // "live" the same way every time.
    const int natural = naturalCompare(a, b);
    if (natural != 0) return natural < 0;
    return a < b;  // names alike but for letter case or leading zeros: still one order
}

std::vector<Preset> listPresets(const std::string& folder) {
    std::vector<Preset> presets;
    std::error_code ec;
    // The error-code forms never throw. A folder that cannot be opened gives an empty list, and an
    // error while iterating stops the loop with the entries found so far.
    std::filesystem::directory_iterator it(pathFromUtf8(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = utf8FromPath(it->path().filename());
        if (name.empty() || name.front() == '.' || !endsWithVkd(name)) continue;
        std::error_code statusError;
        // Directories and other entries named *.vkd that are not regular files are skipped, and so
        // is any entry whose status check fails.
        if (!std::filesystem::is_regular_file(it->path(), statusError)) continue;
        // The menu name is the file name without its four-character extension.
        presets.push_back({name.substr(0, name.size() - 4), utf8FromPath(it->path())});
    }
    std::sort(presets.begin(), presets.end(),
              [](const Preset& a, const Preset& b) { return presetNameBefore(a.name, b.name); });
    return presets;
}

std::string presetShortcut(std::size_t index) {
    // Index 0 gives "Ctrl+1" and index 8 gives "Ctrl+9"; index 9 and later give nothing.
    return index < 9 ? "Ctrl+" + std::to_string(index + 1) : std::string();
}

PresetSwitch switchToPreset(Window& w, DriverAssignments& drivers, const Preset& preset, PortEffects& fx,
                            const PresetSendCheck& maySend) {
    PresetSwitch out;

    // Opened into a copy, quietly: the window's effects would redraw its
    // plots from a preset that may yet not be taken.
    Window next = w;
    // Open's messages are recorded instead of shown. Any message counts as a failure here, even
    // when the file opened.
    RecordingEffects opening;
    const SourceBytes source = readConfigurationSource(preset.path, Sources::RegularFiles);
    const OpenResult opened = fileOpen(next, preset.path, source, opening);
    if (opened != OpenResult::Opened || !opening.messages.empty()) {
        Message said = opening.messages.empty() ? Message{fillText(trText("Files", "Error reading %1"), {preset.path}),
                                                          VK_TRANSLATE_NOOP("Panels", "Error"), Icon::Warning}
                                                : opening.messages.front();
        fx.notify(said);
        out.result = PresetSwitchResult::CannotOpen;
        out.status = quietLine(preset.name, trText("Presets", "cannot be read; the window is as it was"));
        return out;
    }
    DriverAssignments nextDrivers{};
    FrdError driversError;
    // A refused side file still lets the switch go on, with no drivers and the problem text passed
    // to maySend and returned.
    if (readDriversFile(preset.path, nextDrivers, driversError) == DriversFileResult::Refused) {
        nextDrivers = {};
        out.driversProblem = frdErrorText(driversFilePath(preset.path), driversError);
    }

    // The port choice comes from the opened preset, so a preset saved with the port Offline is
    // taken without sending anything.
    if (next.serial.comports.text == "Offline") {
        w = std::move(next);
        drivers = nextDrivers;
        out.result = PresetSwitchResult::OpenedOffline;
        out.status = quietLine(preset.name, trText("Presets", "opened (the port is Offline: nothing sent)"));
        return out;
    }

    if (maySend && !maySend(next, nextDrivers, out.driversProblem)) {
        out.result = PresetSwitchResult::Held;
        out.status =
            quietLine(preset.name,
                      out.driversProblem.empty()
                          ? trText("Presets", "not sent: it would hurt a protected way; the window is as it was")
                          : trText("Presets", "not sent: its protected ways are not known; the window is as it was"));
        return out;
    }

    // Every line after the comparison's must be answered "OK".
    bool refused = false;
    int sent = 0;
    const auto previous = fx.onExchange;
    // The hook captures locals by reference, so the previous hook is put back right after the
    // upload, before those locals go out of scope. The comparison's configuration read is passed
    // on but not counted as sent.
    fx.onExchange = [&](const std::string& line, const std::string* answer) {
        if (previous) previous(line, answer);
        if (line == protocol::getConfiguration()) return;
        ++sent;
        if (!answer || *answer != "OK") {
            // No answer: a time-out or a lost port, which the exchange says.
            refused = true;
            if (!answer) return;
            // Only lines that got an answer count toward commandsRefused; the first of them and
            // its answer are kept for the status text.
            if (out.commandsRefused++ == 0) {
                out.refusedLine = line;
                out.refusedAnswer = *answer;
            }
        }
    };
    fx.beginAction();
    out.found = uploadDifferences(next, fx);
    fx.onExchange = previous;
    out.commandsSent = sent;

    // The window changes only when the comparison was read, no line failed and the action
    // completed. Otherwise the status says whether anything may already have reached the
    // crossover.
    if (!out.found || refused || !fx.lastOutcome().completed()) {
        out.result = PresetSwitchResult::NotReached;
        // What is true first: what the crossover did, then the window.
        out.status = quietLine(
            preset.name,
            out.commandsRefused > 0 ? fillText(trText("Presets",
                                                      "refused by the crossover (\"%1\"); it may hold part of "
                                                      "it; the window is as it was"),
                                               {out.refusedAnswer})
            : sent > 0 ? trText("Presets", "not reached; the crossover may hold part of it; the window is as it was")
                       : trText("Presets", "not reached; the window is as it was"));
        return out;
    }
    w = std::move(next);
    drivers = nextDrivers;
    out.result = PresetSwitchResult::Switched;
    // Zero lines sent means the crossover already held the preset.
    out.status = quietLine(
        preset.name, sent == 0   ? trText("Presets", "the crossover already holds it")
                     : sent == 1 ? trText("Presets", "switched, 1 command sent")
                                 : fillText(trText("Presets", "switched, %1 commands sent"), {std::to_string(sent)}));
    return out;
}

}  // namespace velkaron
