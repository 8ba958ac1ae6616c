#include "readback/compare.h"

#include <cstdint>
#include <string_view>

#include "device/commands.h"
#include "device/config_commands.h"
#include "device/encoding.h"
#include "device/way_commands.h"
#include "model/numbers.h"
#include "model/reactions.h"
#include "model/routing.h"
#include "model/translation.h"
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

// The same as the user reads it.
std::string shownFlag(bool checked) {
    return checked ? trText("Compare", "checked") : trText("Compare", "unchecked");
}

// A text the panels show (a caption, a combo entry) in the user's language.
std::string shown(const std::string& text) {
    return trText("Panels", text.c_str());
}

// A box's label as its panel shows it, without the unit: the unit goes with
// the value ("2 Poles Low Pass Freq.: window 1006 Hz").
std::string labelText(const std::string& englishCaption) {
    const std::string caption = shown(englishCaption);
    for (const std::string_view unit : {std::string_view(" (Hz)"), std::string_view(" (dB)")})
        if (caption.size() > unit.size() && caption.ends_with(unit))
            return caption.substr(0, caption.size() - unit.size());
    return caption;
}

std::string withUnit(const std::string& value, const char* unit) {
    return *unit ? value + " " + unit : value;
}

// The one value as the device holds it: a tap, or a gain in half decibels
// (two pairs of codes, a cut and a boost at once, may make the same gain).
struct Held {
    int first = 0, second = 0;
    bool operator==(const Held&) const = default;
};

struct ConfigEntry {
    const char* name;
    const char* label;
    Control ConfigDialog::*box;
    int ConfigurationDump::*device;
    bool twoEntries;
};
const ConfigEntry kConfigEntries[] = {
    {"ConfPathCombo", VK_TRANSLATE_NOOP("Panels", "Path"), &ConfigDialog::ConfPathCombo, &ConfigurationDump::path,
     true},
    {"ConfMainInputCombo", VK_TRANSLATE_NOOP("Panels", "Main Input"), &ConfigDialog::ConfMainInputCombo,
     &ConfigurationDump::mainInput, true},
    {"ConfWayBInCombo", VK_TRANSLATE_NOOP("Panels", "Input to Way B"), &ConfigDialog::ConfWayBInCombo,
     &ConfigurationDump::wayBInput, true},
    {"ConfWayCInCombo", VK_TRANSLATE_NOOP("Panels", "Input to Way C"), &ConfigDialog::ConfWayCInCombo,
     &ConfigurationDump::wayCInput, true},
    {"ConfRemoteSenseCombo", VK_TRANSLATE_NOOP("Panels", "Remote On/Off Sense"), &ConfigDialog::ConfRemoteSenseCombo,
     &ConfigurationDump::remoteSense, false},
};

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
    // One difference; `window` and `crossover` are the stable texts, the
    // shown ones what the user reads.
    void add(std::optional<Way> way, const char* field, const std::string& label, const std::string& window,
             const std::string& crossover, const std::string& windowShown, const std::string& crossoverShown) {
        auto orEmpty = [](const std::string& text) { return text.empty() ? std::string("(empty)") : text; };
        auto shownOrEmpty = [](const std::string& text) { return text.empty() ? trText("Compare", "(empty)") : text; };
        out_.differences.push_back(
            {way ? std::string(wayCode(*way)) : std::string("Config"), field, orEmpty(window), orEmpty(crossover),
             way ? shown(wayTitle(*way)) : shown(VK_TRANSLATE_NOOP("Panels", "General Configuration")), label,
             shownOrEmpty(windowShown), shownOrEmpty(crossoverShown)});
        if (way)
            out_.wayDiffers[static_cast<std::size_t>(*way)] = true;
        else
            out_.configDiffers = true;
    }

    void compareConfig() {
        const ConfigDialog& lists = listsOfConfig();
        for (const ConfigEntry& e : kConfigEntries) {
            const Control& list = lists.*e.box;
            const std::string window = sentConfigText(list, (w_.config.*e.box).text, e.twoEntries);
            const std::string crossover = list.items.at(static_cast<std::size_t>(dump_.*e.device));
            if (window != crossover)
                add(std::nullopt, e.name, shown(e.label), window, crossover, shown(window), shown(crossover));
        }
    }

    // What the window would send for a value box, as the device holds it;
    // nothing when Apply would refuse the text.
    std::optional<Held> held(const std::string& text, ValueKind kind) const {
        if (!realizedValueText(w_, kind, text)) return std::nullopt;
        const double value = leadingNumber(text);
        switch (kind) {
            case ValueKind::Frequency:
                return Held{D_from_F(static_cast<std::int16_t>(value), w_.capacitor)};
            case ValueKind::AllPass:
                return Held{D_from_A(static_cast<std::int16_t>(value), w_.apcapacitor)};
            case ValueKind::Q:
                return Held{D_from_Q(text)};
            case ValueKind::Gain: {
                return Held{static_cast<int>(2 * encodeGain(value).gain)};
            }
        }
        return std::nullopt;
    }

    // A value box against the crossover's: equal only when the window would
    // send what the crossover holds. Where both show the same text, the
    // taps tell them apart.
    void compareValue(Way way, const char* field, const std::string& label, const std::string& text, ValueKind kind,
                      Held device, const std::string& deviceText, const char* unit) {
        const std::optional<Held> window = held(text, kind);
        if (window == device) return;
        std::string windowText = window ? *realizedValueText(w_, kind, text) : text;
        std::string crossoverText = deviceText;
        std::string windowShown = withUnit(windowText, unit), crossoverShown = withUnit(crossoverText, unit);
        if (!window) {
            windowShown = fillText(trText("Compare", "%1 (not accepted by Apply)"), {windowShown});
        } else if (windowText == crossoverText && kind != ValueKind::Gain) {
            const std::string windowTap = tapField(static_cast<std::int16_t>(window->first));
            const std::string deviceTap = tapField(static_cast<std::int16_t>(device.first));
            windowText += " (tap " + windowTap + ")";
            crossoverText += " (tap " + deviceTap + ")";
            windowShown = fillText(trText("Compare", "%1 (tap %2)"), {windowShown, windowTap});
            crossoverShown = fillText(trText("Compare", "%1 (tap %2)"), {crossoverShown, deviceTap});
        }
        add(way, field, label, windowText, crossoverText, windowShown, crossoverShown);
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
        const std::string typeLabel = shown(p.FilterTypeLabel.caption);
        if (p.FilterTypeCombo.text != crossoverType) {
            auto shownType = [](const std::string& type, bool known) {
                if (!known) return trText("Compare", "a type the window does not know");
                return type.empty() ? trText("Compare", "none: the way is part of a chain") : shown(type);
            };
            add(way, "FilterTypeCombo", typeLabel, p.FilterTypeCombo.text, crossoverType,
                shownType(p.FilterTypeCombo.text, true), shownType(crossoverType, deviceLinked || deviceType));
        }

        // The boxes the way uses, as Apply sends them. Two SVF sections with
        // one caption are told apart by their number.
        const bool sameSvfCaption =
            p.SVF1FreqValue.visible && p.SVF2FreqValue.visible && p.SVF1FreqLabel.caption == p.SVF2FreqLabel.caption;
        auto svfLabel = [&](const Control& label, int svf) {
            return labelText(label.caption) + (sameSvfCaption ? " (SVF " + std::to_string(svf) + ")" : std::string());
        };
        struct Value {
            const char* field;
            Box box;
            Box shownBy;
            std::string label;
            ValueKind kind;
            int ModuleRecord::*tap;
            const std::string ModuleRecord::*text;
        };
        using P = WayPanel;
        using M = ModuleRecord;
        const Value values[] = {
            {"HPFreqValue", &P::HPFreqValue, &P::HPFreqValue, labelText(p.HPFLabel.caption), ValueKind::Frequency,
             &M::highPassTap, &M::HPFreqValue},
            {"LPFreqValue", &P::LPFreqValue, &P::LPFreqValue, labelText(p.LPFLabel.caption), ValueKind::Frequency,
             &M::lowPassTap, &M::LPFreqValue},
            {"SVF1FreqValue", &P::SVF1FreqValue, &P::SVF1FreqValue, svfLabel(p.SVF1FreqLabel, 1), ValueKind::Frequency,
             &M::svf1FreqTap, &M::SVF1FreqValue},
            {"SVF1QValue", &P::SVF1QValue, &P::SVF1FreqValue, svfLabel(p.SVF1QLabel, 1), ValueKind::Q, &M::svf1QTap,
             &M::SVF1QValue},
            {"SVF2FreqValue", &P::SVF2FreqValue, &P::SVF2FreqValue, svfLabel(p.SVF2FreqLabel, 2), ValueKind::Frequency,
             &M::svf2FreqTap, &M::SVF2FreqValue},
            {"SVF2QValue", &P::SVF2QValue, &P::SVF2FreqValue, svfLabel(p.SVF2QLabel, 2), ValueKind::Q, &M::svf2QTap,
             &M::SVF2QValue},
            {"AllPassFrequencyText", &P::AllPassFrequencyText, &P::AllPassCheck, labelText(p.AllPassLabel.caption),
             ValueKind::AllPass, &M::allPassTap, &M::AllPassFrequencyText},
        };
        for (const Value& v : values)
            if ((p.*v.shownBy).visible)
                compareValue(way, v.field, v.label, (p.*v.box).text, v.kind, Held{m.*v.tap}, m.*v.text,
                             v.kind == ValueKind::Q ? "" : "Hz");

        // The check boxes the path word carries: the notches the panel offers,
        // the all-pass and the polarity always.
        auto check = [&](const char* field, const Control& box, bool device) {
            if (box.checked != device)
                add(way, field, shown(box.caption), flagText(box.checked), flagText(device), shownFlag(box.checked),
                    shownFlag(device));
        };
        if (p.Notch1Check.visible) check("Notch1Check", p.Notch1Check, m.Notch1Check);
        if (p.Notch2Check.visible) check("Notch2Check", p.Notch2Check, m.Notch2Check);
        check("AllPassCheck", p.AllPassCheck, m.AllPassCheck);
        check("InvertCheck", p.InvertCheck, m.InvertCheck);
        compareValue(way, "GainValue", labelText(p.GainLabel.caption), p.GainValue.text, ValueKind::Gain,
                     Held{static_cast<int>(2 * decodeGain(m.attenuation, m.boost))}, m.GainValue, "dB");

        // The same names and checks on both sides, but wired otherwise (a
        // notch placed on another section): the words tell.
        const std::string windowWord = pathWordText(pathWord(p));
        if (out_.differences.size() == before && windowWord != m.pathWord)
            add(way, "FilterTypeCombo", typeLabel, p.FilterTypeCombo.text + " (path word " + windowWord + ")",
                crossoverType + " (path word " + m.pathWord + ")", shown(p.FilterTypeCombo.text),
                fillText(trText("Compare", "%1, its sections wired otherwise"),
                         {crossoverType.empty() ? trText("Compare", "none") : shown(crossoverType)}));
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
    return fillText(trText("Compare", "%1, %2: window %3, crossover %4"),
                    {d.wayName, d.label, d.windowShown, d.crossoverShown});
}

std::string differenceCode(const Difference& d) {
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
        if (fx.comSend(w, command, answer) && answer != "OK")
            fx.notify({trText("Device", "COM protocol error!"), VK_TRANSLATE_NOOP("Panels", "Warning"), Icon::None});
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
        fx.notify(
            {trText("Device", "COM port is offline"), VK_TRANSLATE_NOOP("Panels", "Reminder"), Icon::Information});
        return std::nullopt;
    }
    // The comparison and what it sends are one action on the port.
    ActionHold hold(fx);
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
