#include "readback/download.h"

#include "device/config_commands.h"
#include "files/vkd.h"
#include "model/layout.h"
#include "model/reactions.h"
#include "model/translation.h"
#include "readback/identify.h"

namespace velkaron {

namespace {

// Selects a position in a configuration list as the user would; an entry
// that stays as it is runs no reaction, so a download that agrees with the
// window sends nothing back to the device.
void chooseConfigEntry(Window& w, ConfigCombo which, int position, Effects& fx) {
    if (configCombo(w, which).listIndex == position) return;
    selectConfigEntry(w, which, position, fx);
}

// The texts of the Configuration dialog's lists.
const ConfigDialog& defaultConfig() {
    static const Window defaults = makeDefaultWindow();
    return defaults.config;
}

}  // namespace

std::optional<ConfigurationDump> fetchConfiguration(const Window& w, PortEffects& fx) {
    std::string text;
    if (!Get_conf(fx, w, text)) return std::nullopt;
    ConfigurationDump dump;
    DumpFault fault;
    if (!parseDump(text, dump, fault)) {
        fx.notify(malformedDumpMessage(fault));
        return std::nullopt;
    }
    return dump;
}

void loadConfiguration(Window& w, const ConfigurationDump& dump, Effects& fx) {
    // 1. The general configuration, each entry through its own reaction.
    chooseConfigEntry(w, ConfigCombo::MainInput, dump.mainInput, fx);
    chooseConfigEntry(w, ConfigCombo::WayBIn, dump.wayBInput, fx);
    chooseConfigEntry(w, ConfigCombo::WayCIn, dump.wayCInput, fx);
    chooseConfigEntry(w, ConfigCombo::Path, dump.path, fx);
    chooseConfigEntry(w, ConfigCombo::RemoteSense, dump.remoteSense, fx);
    // 2. The module table is already read. 3. and 4. The links.
    setGainLink(w, false);
    w.config.ConfLinkChannelsCheck.checked = linkChannelsOf(dump.modules);
    // 5. The type lists for the routing, at their default types.
    Filter_Select_Update(w, fx);

    // 6. Values.
    for (Way way : kAllWays) {
        const ModuleRecord& m = dump.modules[static_cast<std::size_t>(way)];
        WayPanel& p = w.way(way);
        p.AllPassFrequencyText.text = m.AllPassFrequencyText;
        p.LPFreqValue.text = m.LPFreqValue;
        p.HPFreqValue.text = m.HPFreqValue;
        p.SVF1FreqValue.text = m.SVF1FreqValue;
        p.SVF1QValue.text = m.SVF1QValue;
        p.SVF2FreqValue.text = m.SVF2FreqValue;
        p.SVF2QValue.text = m.SVF2QValue;
    }
    // 7. Check boxes, each kind for all ways before the next kind.
    auto record = [&](Way way) -> const ModuleRecord& { return dump.modules[static_cast<std::size_t>(way)]; };
    for (Way way : kAllWays) setAllPass(w, way, record(way).AllPassCheck);
    for (Way way : kAllWays) w.way(way).InvertCheck.checked = record(way).InvertCheck;
    for (Way way : kAllWays) setNotch1(w, way, record(way).Notch1Check, fx);
    for (Way way : kAllWays) setNotch2(w, way, record(way).Notch2Check, fx);

    // 8. Types. A way without a name, or whose list has no such entry (a
    // linked way's list is empty), keeps its default type.
    const auto types = identifyTypes(dump.modules, dump.wayBInput, dump.wayCInput);
    for (Way way : {LA, RA, LB, RB, LC, RC}) {
        const std::optional<std::string>& name = types[static_cast<std::size_t>(way)];
        if (!name) continue;
        const int position = w.way(way).FilterTypeCombo.indexOf(*name);
        if (position >= 0) selectFilterTypeAsRead(w, way, position, fx);
    }

    // The design boxes named a design the crossover's values are not.
    for (Way way : kAllWays) forgetDesign(w, way);
    // 9. and 10. Width and layout.
    applyWidthRule(w);
    layOutPanels(w);
    // 11. Gains.
    for (Way way : kAllWays) w.way(way).GainValue.text = record(way).GainValue;
    // 12. Plots.
    if (w.plotsChecked) fx.refreshPlots(w);
}

bool downloadIntoWindow(Window& w, PortEffects& fx, ConfigurationDump* read) {
    {
        // The dump and the configuration commands it may send back are one
        // action: a time-out ends it.
        SendingScope action(fx, "", 0);
        const std::optional<ConfigurationDump> dump = fetchConfiguration(w, fx);
        if (!dump) return false;
        loadConfiguration(w, *dump, fx);
        if (read) *read = *dump;
    }
    // (What the device holds is not what the file holds: the document
    // marks it, see document/document.h.)
    fx.showStatus(fillText(trText("Download", "Downloaded the configuration of %1"), {w.serial.comports.text}));
    return true;
}

std::vector<std::string> dumpToLines(const ConfigurationDump& dump) {
    const ConfigDialog& lists = defaultConfig();
    auto entry = [](const Control& list, int position) { return list.items[static_cast<std::size_t>(position)]; };
    std::vector<std::string> out;
    out.reserve(kVkdLineCount);
    out.push_back(entry(lists.ConfMainInputCombo, dump.mainInput));
    out.push_back(entry(lists.ConfWayBInCombo, dump.wayBInput));
    out.push_back(entry(lists.ConfWayCInCombo, dump.wayCInput));
    out.push_back(entry(lists.ConfPathCombo, dump.path));
    out.push_back(entry(lists.ConfRemoteSenseCombo, dump.remoteSense));
    out.push_back(flagLine(false));  // Link Ways Gain
    out.push_back(flagLine(false));  // Link Channels: not inferred here

    const auto types = identifyTypes(dump.modules, dump.wayBInput, dump.wayCInput);
    for (Way way : kAllWays) {
        const ModuleRecord& m = dump.modules[static_cast<std::size_t>(way)];
        const int letter = letterOf(way);
        const bool linked = (letter == 1 && dump.wayBInput != 0) || (letter == 2 && dump.wayCInput != 0);
        const std::optional<std::string>& type = types[static_cast<std::size_t>(way)];
        for (const std::string* value : {&m.AllPassFrequencyText, &m.LPFreqValue, &m.HPFreqValue, &m.SVF1FreqValue,
                                         &m.SVF1QValue, &m.SVF2FreqValue, &m.SVF2QValue})
            out.push_back(*value);
        out.push_back(linked ? std::string() : type.value_or("Error!"));
        out.push_back(flagLine(m.Notch1Check));
        out.push_back(flagLine(m.Notch2Check));
        out.push_back(m.GainValue);
        out.push_back(flagLine(m.InvertCheck));
        out.push_back(flagLine(m.AllPassCheck));
    }
    return out;
}

bool writeDownloadedFile(const ConfigurationDump& dump, const std::string& path, Effects& fx) {
    std::string error;
    if (writeFileReplacing(path, joinVkdLines(dumpToLines(dump)), error)) return true;
    fx.notify({accessErrorText(path, error), VK_TRANSLATE_NOOP("Panels", "Error"), Icon::Warning});
    return false;
}

bool downloadToFile(const Window& w, PortEffects& fx, const std::function<std::string()>& chooseFile,
                    const ConfigurationWriter& write) {
    // The dump is read and checked before the file is asked for: a device
    // that cannot be read, or a dump that is not valid, asks for no file.
    const std::optional<ConfigurationDump> dump = fetchConfiguration(w, fx);
    if (!dump) return false;
    const std::string path = chooseFile();
    if (path.empty()) return false;
    if (write) return write(path, joinVkdLines(dumpToLines(*dump)));
    return writeDownloadedFile(*dump, path, fx);
}

}  // namespace velkaron
