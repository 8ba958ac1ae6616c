#include "readback/compare.h"

#include "device/commands.h"
#include "device/config_commands.h"
#include "device/way_commands.h"
#include "model/reactions.h"
#include "model/routing.h"
#include "readback/download.h"
#include "readback/identify.h"

namespace velkaron {

namespace {

using Box = Control WayPanel::*;

const ConfigDialog& listsOfConfig() {
    static const Window defaults = makeDefaultWindow();
    return defaults.config;
}

// A configuration text as the device takes it: the two-entry lists send their
// second command for every text but the first entry; the remote sense sends
// nothing for a text outside its list, so that text stays as it is.
std::string sentConfigText(const Control& list, const std::string& text, bool twoEntries) {
    if (!twoEntries || list.items.size() < 2) return text;
    return text == list.items[0] ? list.items[0] : list.items[1];
}

std::string flagText(bool checked) {
    return checked ? "checked" : "unchecked";
}

class Comparer {
public:
    Comparer(const Window& w, const ConfigurationDump& dump) : w_(w), dump_(dump) {}

    Comparison run() {
        compareConfig();
        const auto types = identifyTypes(dump_.modules, dump_.wayBInput, dump_.wayCInput);
        for (Way way : kAllWays) compareWay(way, types[static_cast<std::size_t>(way)]);
        return std::move(out_);
    }

private:
    void add(std::optional<Way> way, const char* field, const std::string& window, const std::string& crossover) {
        if (window == crossover) return;
        out_.differences.push_back({way ? std::string(wayCode(*way)) : std::string("Config"), field,
                                    window.empty() ? "(empty)" : window, crossover.empty() ? "(empty)" : crossover});
        if (way)
            out_.wayDiffers[static_cast<std::size_t>(*way)] = true;
        else
            out_.configDiffers = true;
    }

    void compareConfig() {
        const ConfigDialog& lists = listsOfConfig();
        struct Entry {
            const char* name;
            Control ConfigDialog::*box;
            int device;
            bool twoEntries;
        };
        const Entry entries[] = {
            {"ConfPathCombo", &ConfigDialog::ConfPathCombo, dump_.path, true},
            {"ConfMainInputCombo", &ConfigDialog::ConfMainInputCombo, dump_.mainInput, true},
            {"ConfWayBInCombo", &ConfigDialog::ConfWayBInCombo, dump_.wayBInput, true},
            {"ConfWayCInCombo", &ConfigDialog::ConfWayCInCombo, dump_.wayCInput, true},
            {"ConfRemoteSenseCombo", &ConfigDialog::ConfRemoteSenseCombo, dump_.remoteSense, false},
        };
        for (const Entry& e : entries) {
            const Control& list = lists.*e.box;
            add(std::nullopt, e.name, sentConfigText(list, (w_.config.*e.box).text, e.twoEntries),
                list.items.at(static_cast<std::size_t>(e.device)));
        }
    }

    // A value box as Apply leaves it: realized when Apply would take it.
    std::string realized(const std::string& text, ValueKind kind) const {
        return realizedValueText(w_, kind, text).value_or(text);
    }

    void compareWay(Way way, const std::optional<std::string>& deviceType) {
        const WayPanel& p = w_.way(sentFrom(w_, way));
        const ModuleRecord& m = dump_.modules[static_cast<std::size_t>(way)];
        const std::size_t before = out_.differences.size();

        // The type: a linked way has none on either side while the routing
        // agrees; a word that names no type is shown as the word.
        const int letter = letterOf(way);
        const bool deviceLinked = (letter == 1 && dump_.wayBInput != 0) || (letter == 2 && dump_.wayCInput != 0);
        const std::string crossoverType =
            deviceLinked ? std::string() : deviceType.value_or("unknown (path word " + m.pathWord + ")");
        add(way, "FilterTypeCombo", p.FilterTypeCombo.text, crossoverType);

        // The boxes the way uses, as Apply sends them.
        struct Value {
            const char* field;
            Box box;
            Box shownBy;
            ValueKind kind;
            const std::string ModuleRecord::*device;
        };
        using P = WayPanel;
        using M = ModuleRecord;
        const Value values[] = {
            {"HPFreqValue", &P::HPFreqValue, &P::HPFreqValue, ValueKind::Frequency, &M::HPFreqValue},
            {"LPFreqValue", &P::LPFreqValue, &P::LPFreqValue, ValueKind::Frequency, &M::LPFreqValue},
            {"SVF1FreqValue", &P::SVF1FreqValue, &P::SVF1FreqValue, ValueKind::Frequency, &M::SVF1FreqValue},
            {"SVF1QValue", &P::SVF1QValue, &P::SVF1FreqValue, ValueKind::Q, &M::SVF1QValue},
            {"SVF2FreqValue", &P::SVF2FreqValue, &P::SVF2FreqValue, ValueKind::Frequency, &M::SVF2FreqValue},
            {"SVF2QValue", &P::SVF2QValue, &P::SVF2FreqValue, ValueKind::Q, &M::SVF2QValue},
            {"AllPassFrequencyText", &P::AllPassFrequencyText, &P::AllPassCheck, ValueKind::AllPass,
             &M::AllPassFrequencyText},
        };
        for (const Value& v : values)
            if ((p.*v.shownBy).visible) add(way, v.field, realized((p.*v.box).text, v.kind), m.*v.device);

        // The check boxes the path word carries: the notches the panel offers,
        // the all-pass and the polarity always.
        if (p.Notch1Check.visible) add(way, "Notch1Check", flagText(p.Notch1Check.checked), flagText(m.Notch1Check));
        if (p.Notch2Check.visible) add(way, "Notch2Check", flagText(p.Notch2Check.checked), flagText(m.Notch2Check));
        add(way, "AllPassCheck", flagText(p.AllPassCheck.checked), flagText(m.AllPassCheck));
        add(way, "InvertCheck", flagText(p.InvertCheck.checked), flagText(m.InvertCheck));
        add(way, "GainValue", realized(p.GainValue.text, ValueKind::Gain), m.GainValue);

        // The same names and checks on both sides, but wired otherwise (a
        // notch placed on another section): the words tell.
        const std::string windowWord = pathWordText(pathWord(p));
        if (out_.differences.size() == before && windowWord != m.pathWord)
            add(way, "FilterTypeCombo", p.FilterTypeCombo.text + " (path word " + windowWord + ")",
                crossoverType + " (path word " + m.pathWord + ")");
    }

    const Window& w_;
    const ConfigurationDump& dump_;
    Comparison out_;
};

}  // namespace

std::vector<Way> Comparison::differingWays() const {
    std::vector<Way> out;
    for (Way way : kAllWays)
        if (wayDiffers[static_cast<std::size_t>(way)]) out.push_back(way);
    return out;
}

Way sentFrom(const Window& w, Way way) {
    return channelsLinked(w) && sideOf(way) == 1 ? wayAt(0, letterOf(way)) : way;
}

Comparison compareWithDump(const Window& w, const ConfigurationDump& dump) {
    return Comparer(w, dump).run();
}

std::optional<Comparison> compareWithCrossover(const Window& w, PortEffects& fx) {
    const std::optional<ConfigurationDump> dump = fetchConfiguration(w, fx);
    if (!dump) return std::nullopt;
    return compareWithDump(w, *dump);
}

std::string differenceLine(const Difference& d) {
    return d.way + " " + d.field + ": window " + d.window + ", crossover " + d.crossover;
}

namespace {

// Sends what a comparison found different: the general configuration
// commands of the settings that differ, then the Apply of each way that
// differs (once, with the ways it feeds).
void sendDifferences(Window& w, const Comparison& found, Effects& fx) {
    // The general configuration first: the ways are sent for its routing.
    struct Setting {
        const char* field;
        ConfigCombo combo;
    };
    const Setting settings[] = {{"ConfPathCombo", ConfigCombo::Path},
                                {"ConfMainInputCombo", ConfigCombo::MainInput},
                                {"ConfWayBInCombo", ConfigCombo::WayBIn},
                                {"ConfWayCInCombo", ConfigCombo::WayCIn},
                                {"ConfRemoteSenseCombo", ConfigCombo::RemoteSense}};
    for (const Setting& s : settings) {
        bool differs = false;
        for (const Difference& d : found.differences) differs = differs || (d.way == "Config" && d.field == s.field);
        if (!differs) continue;
        const std::string command = configCommand(s.combo, configCombo(w, s.combo).text);
        if (command.empty()) continue;
        std::string answer;
        if (fx.comSend(w, command, answer) && answer != "OK") fx.notify({"COM protocol error!", "Warning", Icon::None});
    }

    // Each way that differs, by the panel sent for it; a way that an Apply
    // before has already sent through its chain is not sent again.
    std::array<bool, 6> wanted{};
    for (Way way : found.differingWays()) wanted[static_cast<std::size_t>(sentFrom(w, way))] = true;
    std::array<bool, 6> sent{};
    for (Way way : kAllWays) {
        if (!wanted[static_cast<std::size_t>(way)] || sent[static_cast<std::size_t>(way)]) continue;
        applyWay(w, way, fx);
        // What Apply's chaining sent with it.
        sent[static_cast<std::size_t>(way)] = true;
        const int side = sideOf(way);
        int letter = letterOf(way);
        while ((letter == 0 && w.config.ConfWayBInCombo.text == "Way A Output") ||
               (letter == 1 && w.config.ConfWayCInCombo.text == "Way B Output"))
            sent[static_cast<std::size_t>(wayAt(side, ++letter))] = true;
    }
}

}  // namespace

std::optional<Comparison> uploadDifferences(Window& w, PortEffects& fx) {
    if (w.serial.comports.text == "Offline") {
        fx.notify({"COM port is offline", "Reminder", Icon::Information});
        return std::nullopt;
    }
    std::optional<Comparison> found = compareWithCrossover(w, fx);
    if (!found) return std::nullopt;
    // One action: the first time-out or lost port ends it, with one message.
    Window counting = w;
    RecordingEffects counter;
    sendDifferences(counting, *found, counter);
    SendingScope action(fx, "Uploaded", static_cast<int>(counter.commands.size()));
    sendDifferences(w, *found, fx);
    return found;
}

}  // namespace velkaron
