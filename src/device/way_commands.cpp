/*
 * Checks a crossover way's boxes and sends their values to the device as commands, writing back
 * into each box the value its tap actually realizes. Apply (applyWay, uploadAll) checks every box
 * of a way in a fixed order, refuses the way at the first failure, then sends the path, filter,
 * SVF, all-pass and gain commands and re-applies any way fed from this one's output. Before any
 * real sending, a dry run on a copy of the window with RecordingEffects counts the commands, so
 * the SendingScope knows the total. Live entry (liveEntry) handles one edited box at a time: check
 * its characters, convert it, refresh the plots, send it, and warn afterwards if the written-back
 * value left its range. realizedValueText and valueTextProblem apply the same character and range
 * rules without touching the window or sending.
 */
#include "device/way_commands.h"

#include <cstdio>
#include <string_view>

#include "device/commands.h"
#include "device/encoding.h"
#include "device/protocol.h"
#include "model/numbers.h"
#include "model/translation.h"

namespace velkaron {

namespace {

using Box = Control WayPanel::*;

// An empty text passes, since find_first_not_of finds nothing, so an empty box is left to the
// range check that follows.
bool onlyOf(const std::string& text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string::npos;
}
bool frequencyCharacters(const std::string& text) {
    return onlyOf(text, "0123456789");
}
// A Q is digits with at most one decimal point: "0.7.1" is no number anyone
// means, and reading only its leading "0.7" would send a value never typed.
bool qCharacters(const std::string& text) {
    // find and rfind agree only when there is no '.' (both npos) or exactly one: for "0.7.1", find
    // gives 1 and rfind gives 3, so it is refused.
    return onlyOf(text, "0123456789.") && text.find('.') == text.rfind('.');
}
bool gainCharacters(const std::string& text) {
    // Unlike qCharacters, the count and place of '.' and '-' are not checked; the range test that
    // follows works on leadingNumber of the text.
    return onlyOf(text, "0123456789.-");
}

// Whole numbers the potentiometers can be sent: filters 45 to 25000 Hz, the
// all-pass 80 to 8000 Hz.
constexpr double kLowestFrequency = 45, kHighestFrequency = 25000;
constexpr double kLowestAllPass = 80, kHighestAllPass = 8000;
// The gain range in dB, the same limits that accepted() and valueTextProblem state in their texts.
constexpr double kLowestGain = -111.5, kHighestGain = 31.5;

bool inRange(double value, double lo, double hi) {
    // Both bounds are inclusive: 45 and 25000 Hz are accepted, 44 and 25001 are not.
    return value >= lo && value <= hi;
}

// The label of a value box as its panel shows it, without its unit.
std::string boxLabel(const WayPanel& p, Box box) {
    using P = WayPanel;
    // Member-pointer comparisons pick the label of the box; any box not named here falls through
    // to the all-pass label.
    const Control* label = box == &P::HPFreqValue     ? &p.HPFLabel
                           : box == &P::LPFreqValue   ? &p.LPFLabel
                           : box == &P::SVF1FreqValue ? &p.SVF1FreqLabel
                           : box == &P::SVF1QValue    ? &p.SVF1QLabel
                           : box == &P::SVF2FreqValue ? &p.SVF2FreqLabel
                           : box == &P::SVF2QValue    ? &p.SVF2QLabel
                           : box == &P::GainValue     ? &p.GainLabel
                                                      : &p.AllPassLabel;
    std::string text = trText("Panels", label->caption.c_str());
    // A unit is cut only when the caption is longer than it, so "Low pass (Hz)" becomes "Low pass"
    // while a caption that is only " (Hz)" stays as it is.
    for (const std::string_view unit : {std::string_view(" (Hz)"), std::string_view(" (dB)")})
        if (text.size() > unit.size() && text.ends_with(unit)) text.resize(text.size() - unit.size());
    // Two SVF sections with one caption are told apart by their number.
    const bool first = box == &P::SVF1FreqValue || box == &P::SVF1QValue;
    const bool second = box == &P::SVF2FreqValue || box == &P::SVF2QValue;
    // The suffix is added only when both SVF frequency boxes are visible and their captions are
    // equal; otherwise the caption alone names the box.
    if ((first || second) && p.SVF1FreqValue.visible && p.SVF2FreqValue.visible &&
        p.SVF1FreqLabel.caption == p.SVF2FreqLabel.caption)
        text += first ? " (SVF 1)" : " (SVF 2)";
    return text;
}

// What a value box takes, for the message that refuses a text.
std::string accepted(Box box) {
    using P = WayPanel;
    // Q boxes, the gain box and the all-pass box have their own texts; any other box is described
    // as a 45 to 25000 Hz frequency.
    if (box == &P::SVF1QValue || box == &P::SVF2QValue)
        return trText("Device", "a Q from 0.5 to 56 (digits and one \".\")");
    if (box == &P::GainValue) return trText("Device", "decibels from -111.5 to 31.5 (digits, \".\" and \"-\")");
    if (box == &P::AllPassFrequencyText) return trText("Device", "whole hertz from 80 to 8000 (digits only)");
    return trText("Device", "whole hertz from 45 to 25000 (digits only)");
}

// "Wrong argument", and which box of which way takes what.
Message wrongArgument(const Window& w, Way way, Box box, Icon icon = Icon::Information) {
    // %1 is the box's label, %2 the translated way title and %3 what the box takes; the title is
    // only marked for translation, and the icon defaults to Information unless live entry passes
    // badCharacterIcon.
    return {fillText(trText("Device", "Wrong argument: %1 of %2 takes %3."),
                     {boxLabel(w.way(way), box), trText("Panels", wayTitle(way).c_str()), accepted(box)}),
            VK_TRANSLATE_NOOP("Panels", "Error"), icon};
}
// The title passed in is a marked, untranslated string: Apply passes "Error" for a Q out of range
// and "Warning" for everything else.
Message outOfRange(const char* title) {
    return {trText("Device", "Argument out of range"), title, Icon::Information};
}

void reportAnswer(bool answered, const std::string& answer, Effects& fx, Icon icon = Icon::Warning) {
    // Only an answer that came and differs from protocol::kOk raises the protocol error; an
    // exchange that failed (answered false) is left to whatever comSend itself reports.
    if (answered && answer != protocol::kOk)
        fx.notify({trText("Device", "COM protocol error!"), VK_TRANSLATE_NOOP("Panels", "Warning"), icon});
}

void send(Window& w, const std::string& command, Effects& fx) {
    std::string answer;
    // Each command is its own exchange, and its outcome never stops the commands that follow it.
    const bool answered = fx.comSend(w, command, answer);
    reportAnswer(answered, answer, fx);
}

// Converts a frequency box the checks have passed, writes back what its tap
// realizes, and returns the tap.
std::int16_t takeFrequency(Control& box, double capacitor) {
    // The value has passed the 45 to 25000 check, so it fits int16_t (at most 32767); the box then
    // shows the frequency the tap realizes, which can differ from the typed one.
    const auto tap = D_from_F(static_cast<std::int16_t>(leadingNumber(box.text)), capacitor);
    box.text = std::to_string(realizedFrequency(tap, capacitor));
    return tap;
}
std::int16_t takeQ(Control& box) {
    // D_from_Q reads the box text itself rather than leadingNumber of it.
    const auto tap = D_from_Q(box.text);
    box.text = realizedQText(tap);
    return tap;
}
GainCodes takeGain(Control& box) {
    // The box is rewritten with the gain the codes realize, so the next Apply reads and sends the
    // same value again.
    const GainCodes codes = encodeGain(leadingNumber(box.text));
    box.text = gainText(codes.gain);
    return codes;
}

bool offline(const Window& w) {
    // The port chooser's literal "Offline" entry stands for no device; any other text counts as a
    // port.
    return w.serial.comports.text == "Offline";
}
void remindOffline(Effects& fx) {
    fx.notify({trText("Device", "COM port is offline"), VK_TRANSLATE_NOOP("Panels", "Reminder"), Icon::Information});
}

// --- Apply ---------------------------------------------------------------------

enum class Check { Frequency, AllPass, Q, Gain };
struct Checked {
    Box box;
    Check check;
};

// The order in which Apply checks the boxes; ways LA and LB check the gain
// before the all-pass frequency, the others after it.
std::vector<Checked> checkOrder(Way way) {
    using P = WayPanel;
    // validate returns the first failure, so this order decides which box's message the user sees
    // when several are wrong.
    std::vector<Checked> order{{&P::HPFreqValue, Check::Frequency},   {&P::LPFreqValue, Check::Frequency},
                               {&P::SVF1FreqValue, Check::Frequency}, {&P::SVF1QValue, Check::Q},
                               {&P::SVF2FreqValue, Check::Frequency}, {&P::SVF2QValue, Check::Q}};
    const Checked gain{&P::GainValue, Check::Gain}, allPass{&P::AllPassFrequencyText, Check::AllPass};
    // For LA and LB the gain box is checked before the all-pass box; for the other ways it is
    // checked after.
    if (way == LA || way == LB) {
        order.push_back(gain);
        order.push_back(allPass);
    } else {
        order.push_back(allPass);
        order.push_back(gain);
    }
    return order;
}

// The first failing check's message, if any.
std::optional<Message> validate(const Window& w, Way way) {
    const WayPanel& p = w.way(way);
    // Visibility is not looked at here, so a hidden box holding bad text still refuses the whole
    // way.
    for (const Checked& c : checkOrder(way)) {
        const std::string& text = (p.*c.box).text;
        const double value = leadingNumber(text);
        const auto wrong = [&] { return wrongArgument(w, way, c.box); };
        // Characters are checked before range: bad characters give "Wrong argument" for the box,
        // and a number out of range gives "Argument out of range". The Q range is taken from the
        // window (Qmin, Qmax) rather than from constants.
        switch (c.check) {
            case Check::Frequency:
                if (!frequencyCharacters(text)) return wrong();
                if (!inRange(value, kLowestFrequency, kHighestFrequency))
                    return outOfRange(VK_TRANSLATE_NOOP("Panels", "Warning"));
                break;
            case Check::AllPass:
                if (!frequencyCharacters(text)) return wrong();
                if (!inRange(value, kLowestAllPass, kHighestAllPass))
                    return outOfRange(VK_TRANSLATE_NOOP("Panels", "Warning"));
                break;
            case Check::Q:
                if (!qCharacters(text)) return wrong();
                if (!inRange(value, w.Qmin, w.Qmax)) return outOfRange(VK_TRANSLATE_NOOP("Panels", "Error"));
                break;
            case Check::Gain:
                if (!gainCharacters(text)) return wrong();
                if (!inRange(value, kLowestGain, kHighestGain))
                    return outOfRange(VK_TRANSLATE_NOOP("Panels", "Warning"));
                break;
        }
    }
    return std::nullopt;
}

// The frequency boxes Apply sends only when their value can be sent (the
// checks guarantee it; a box is skipped rather than sent wrong).
bool sendable(const Control& box, double lo, double hi) {
    // Besides the range, the box must be visible, so a section the way does not show is never
    // sent.
    return box.visible && inRange(leadingNumber(box.text), lo, hi);
}

}  // namespace

std::string pathErrorTitle(Way way) {
    static const char* const kTitles[] = {
        VK_TRANSLATE_NOOP("Panels", "Way A Left Path Error"),  VK_TRANSLATE_NOOP("Panels", "Way B Left Path Error"),
        VK_TRANSLATE_NOOP("Panels", "Way C Left Path Error"),  VK_TRANSLATE_NOOP("Panels", "Way A right Path Error"),
        VK_TRANSLATE_NOOP("Panels", "Way B right Path Error"), VK_TRANSLATE_NOOP("Panels", "Way C right Path Error")};
    // The array is indexed by the Way's integer value, and the titles run left A to C, then right
    // A to C, so the Way enumerators must come in that order starting from zero.
    return kTitles[static_cast<int>(way)];
}

namespace {

void applyWayAndChained(Window& w, Way way, Effects& fx) {
    // Each way in a chain checks this again, but the first call already returns before any command
    // is sent.
    if (offline(w)) {
        // Apply reminds whatever "Notify when offline" says.
        remindOffline(fx);
        return;
    }
    WayPanel& p = w.way(way);
    const bool noSectionShown =
        !p.LPFLabel.visible && !p.HPFLabel.visible && !p.SVF1FreqLabel.visible && !p.SVF2FreqLabel.visible;
    // With no filter section label shown and both notch checks visible, the way is refused before
    // validation and nothing is sent.
    if (noSectionShown && p.Notch1Check.visible && p.Notch2Check.visible) {
        fx.notify({trText("Device", "At least one notch must be selected"), pathErrorTitle(way), Icon::Information});
        return;
    }
    // Validation runs before the first send, so a refused way sends nothing at all, not even its
    // path command.
    if (const std::optional<Message> refused = validate(w, way)) {
        fx.notify(*refused);
        return;
    }

    // The path command goes first, then HP, LP, SVF 1, SVF 2, all-pass and gain; each take writes
    // the realized value back into the window as it is sent.
    send(w, pathCommand(w, way, pathWord(p)), fx);
    if (sendable(p.HPFreqValue, kLowestFrequency, kHighestFrequency))
        send(w, filterCommand(w, way, Block::HighPass, takeFrequency(p.HPFreqValue, w.capacitor), kOnePoleSecond), fx);
    if (sendable(p.LPFreqValue, kLowestFrequency, kHighestFrequency))
        send(w, filterCommand(w, way, Block::LowPass, takeFrequency(p.LPFreqValue, w.capacitor), kOnePoleSecond), fx);
    if (sendable(p.SVF1FreqValue, kLowestFrequency, kHighestFrequency)) {
        // The frequency is converted before the Q, and the Q needs no check of its own here
        // because validate has already passed it.
        const auto f = takeFrequency(p.SVF1FreqValue, w.capacitor);
        send(w, svfCommand(w, way, Block::Svf1, f, takeQ(p.SVF1QValue)), fx);
    }
    if (sendable(p.SVF2FreqValue, kLowestFrequency, kHighestFrequency)) {
        const auto f = takeFrequency(p.SVF2FreqValue, w.capacitor);
        send(w, svfCommand(w, way, Block::Svf2, f, takeQ(p.SVF2QValue)), fx);
    }
    // The all-pass tap goes whenever the way offers an all-pass; whether it
    // is switched on travels in the path word.
    if (p.AllPassCheck.visible && inRange(leadingNumber(p.AllPassFrequencyText.text), kLowestAllPass, kHighestAllPass))
        send(
            w,
            filterCommand(w, way, Block::AllPass, takeFrequency(p.AllPassFrequencyText, w.apcapacitor), kOnePoleSecond),
            fx);
    // The gain is sent without any visibility test; validate has already kept it within -111.5 to
    // 31.5.
    const GainCodes gain = takeGain(p.GainValue);
    send(w, gainCommand(w, way, gain.attenuation, gain.boost), fx);

    // A way fed from this way's output is sent again after it.
    const int letter = letterOf(way);
    // Example: Apply on LA, with way B fed from "Way A Output" and way C fed from "Way B Output",
    // sends LA, then LB, then LC. The recursion stops at the third way because only letters 0 and
    // 1 chain on.
    if (letter == 0 && w.config.ConfWayBInCombo.text == "Way A Output")
        applyWayAndChained(w, wayAt(sideOf(way), 1), fx);
    else if (letter == 1 && w.config.ConfWayCInCombo.text == "Way B Output")
        applyWayAndChained(w, wayAt(sideOf(way), 2), fx);
}

void uploadWays(Window& w, Effects& fx) {
    if (offline(w)) {
        remindOffline(fx);
        return;
    }
    // Every left way is applied in turn, chains included, so a way B fed from way A is sent twice:
    // once chained from LA and once in its own turn.
    for (Way way : {LA, LB, LC}) applyWayAndChained(w, way, fx);
    const std::string& path = w.config.ConfPathCombo.text;
    // The right ways are sent separately only for "Mono", or for "Stereo" with the channels not
    // linked; any other path setting skips them.
    const bool rightOnItsOwn = path == "Mono" || (path == "Stereo" && !w.config.ConfLinkChannelsCheck.checked);
    if (!rightOnItsOwn) return;
    for (Way way : {RA, RB, RC}) applyWayAndChained(w, way, fx);
}

// How many commands an action sends: the action run on a copy of the window
// that sends nothing (what is sent never depends on the answers).
template <typename Action>
int commandCount(const Window& w, Action action) {
    // The copy takes the write-backs and RecordingEffects records the commands, so the real window
    // and the device are left untouched. The count holds only because nothing sent depends on an
    // answer.
    Window copy = w;
    RecordingEffects counting;
    action(copy, counting);
    return static_cast<int>(counting.commands.size());
}

}  // namespace

void applyWay(Window& w, Way way, Effects& fx) {
    // The total comes from the dry run before the scope opens, so the scope already knows it when
    // the first real command is sent.
    const int total = commandCount(w, [way](Window& c, Effects& e) { applyWayAndChained(c, way, e); });
    SendingScope action(fx, "Applied", total);
    applyWayAndChained(w, way, fx);
}

void uploadAll(Window& w, Effects& fx) {
    SendingScope action(fx, "Uploaded", commandCount(w, uploadWays));
    uploadWays(w, fx);
}

// Uses the same checks as Apply and live entry, then gives the text the box would be rewritten to;
// any failure gives nullopt.
std::optional<std::string> realizedValueText(const Window& w, ValueKind kind, const std::string& text) {
    const double value = leadingNumber(text);
    switch (kind) {
        case ValueKind::Frequency:
        case ValueKind::AllPass: {
            const bool allPass = kind == ValueKind::AllPass;
            if (!frequencyCharacters(text) || !inRange(value, allPass ? kLowestAllPass : kLowestFrequency,
                                                       allPass ? kHighestAllPass : kHighestFrequency))
                return std::nullopt;
            // A scratch Control lets takeFrequency do its conversion and write-back without
            // touching the window.
            Control box;
            box.text = text;
            takeFrequency(box, allPass ? w.apcapacitor : w.capacitor);
            return box.text;
        }
        case ValueKind::Q:
            if (!qCharacters(text) || !inRange(value, w.Qmin, w.Qmax)) return std::nullopt;
            return realizedQText(D_from_Q(text));
        case ValueKind::Gain:
            if (!gainCharacters(text) || !inRange(value, kLowestGain, kHighestGain)) return std::nullopt;
            return gainText(encodeGain(value).gain);
    }
    // Reached only by a ValueKind value that none of the cases handle.
    return std::nullopt;
}

// --- Live entry ------------------------------------------------------------------

std::optional<LiveBox> liveBoxOf(Box box) {
    using P = WayPanel;
    // Q boxes and every other box have no live kind; an SVF Q is sent together with its frequency
    // when the SVF frequency box is entered.
    if (box == &P::LPFreqValue) return LiveBox::LowPass;
    if (box == &P::HPFreqValue) return LiveBox::HighPass;
    if (box == &P::SVF1FreqValue) return LiveBox::Svf1;
    if (box == &P::SVF2FreqValue) return LiveBox::Svf2;
    if (box == &P::AllPassFrequencyText) return LiveBox::AllPass;
    if (box == &P::GainValue) return LiveBox::Gain;
    return std::nullopt;
}

namespace {

void refreshPlots(Window& w, Effects& fx) {
    // The plots are redrawn only while the plots option is checked.
    if (w.plotsChecked) fx.refreshPlots(w);
}

// The "Wrong argument" box of a bad character: the SVF 2 Q box of LA and the
// HP box of RC show it with a warning icon, every other box with information.
Icon badCharacterIcon(Way way, Box box) {
    // Only these two box and way pairs use the warning icon for a bad character.
    if ((way == LA && box == &WayPanel::SVF2QValue) || (way == RC && box == &WayPanel::HPFreqValue))
        return Icon::Warning;
    return Icon::Information;
}

// One-pole sections and the all-pass: check, convert, write back, send,
// then complain when the value (as written back) is out of range.
void onePoleEntry(Window& w, Way way, Box box, Effects& fx) {
    // Only a bad character stops this early. A value out of range (30 Hz, say) sends nothing and
    // leaves the box unchanged, and the check at the end then reports it.
    Control& value = w.way(way).*box;
    if (!frequencyCharacters(value.text)) {
        fx.notify(wrongArgument(w, way, box, badCharacterIcon(way, box)));
        return;
    }
    const bool allPass = box == &WayPanel::AllPassFrequencyText;
    const double lo = allPass ? kLowestAllPass : kLowestFrequency;
    const double hi = allPass ? kHighestAllPass : kHighestFrequency;
    if (inRange(leadingNumber(value.text), lo, hi)) {
        const auto tap = takeFrequency(value, allPass ? w.apcapacitor : w.capacitor);
        // The plots are refreshed for the low-pass and high-pass boxes but not for the all-pass,
        // and the refresh happens before the command is sent.
        if (!allPass) refreshPlots(w, fx);
        // Any box other than the all-pass and the low-pass box is sent as the high-pass block.
        const Block block = allPass ? Block::AllPass : box == &WayPanel::LPFreqValue ? Block::LowPass : Block::HighPass;
        // Live all-pass entry sends kAllPassEntrySecond, whereas Apply sends the all-pass with
        // kOnePoleSecond.
        send(w, filterCommand(w, way, block, tap, allPass ? kAllPassEntrySecond : kOnePoleSecond), fx);
    }
    // The written-back value is checked again: a tap at the end of the range
    // can realize a value beyond it, which the next Apply would refuse.
    if (!inRange(leadingNumber(value.text), lo, hi)) fx.notify(outOfRange(VK_TRANSLATE_NOOP("Panels", "Warning")));
}

void svfEntry(Window& w, Way way, bool second, Effects& fx) {
    WayPanel& p = w.way(way);
    const Box freqBox = second ? &WayPanel::SVF2FreqValue : &WayPanel::SVF1FreqValue;
    const Box qBox = second ? &WayPanel::SVF2QValue : &WayPanel::SVF1QValue;
    Control& freq = p.*freqBox;
    Control& q = p.*qBox;
    // The frequency characters are checked first, then the Q characters, then the Q range; a Q out
    // of range gets "Wrong argument" with the default icon instead of "Argument out of range".
    if (!frequencyCharacters(freq.text)) {
        fx.notify(wrongArgument(w, way, freqBox, badCharacterIcon(way, freqBox)));
        return;
    }
    if (!qCharacters(q.text)) {
        fx.notify(wrongArgument(w, way, qBox, badCharacterIcon(way, qBox)));
        return;
    }
    if (!inRange(leadingNumber(q.text), w.Qmin, w.Qmax)) {
        fx.notify(wrongArgument(w, way, qBox));
        return;
    }
    // Frequency and Q are converted together and sent in a single command, so a frequency out of
    // range sends neither.
    if (inRange(leadingNumber(freq.text), kLowestFrequency, kHighestFrequency)) {
        const auto fTap = takeFrequency(freq, w.capacitor);
        const auto qTap = takeQ(q);
        refreshPlots(w, fx);
        send(w, svfCommand(w, way, second ? Block::Svf2 : Block::Svf1, fTap, qTap), fx);
    }
    if (!inRange(leadingNumber(freq.text), kLowestFrequency, kHighestFrequency))
        fx.notify(outOfRange(VK_TRANSLATE_NOOP("Panels", "Warning")));
}

void gainEntry(Window& w, Way way, Effects& fx) {
    Control& gain = w.way(way).GainValue;
    if (!gainCharacters(gain.text)) {
        fx.notify(wrongArgument(w, way, &WayPanel::GainValue, badCharacterIcon(way, &WayPanel::GainValue)));
        return;
    }
    if (inRange(leadingNumber(gain.text), kLowestGain, kHighestGain)) {
        const GainCodes codes = takeGain(gain);
        // Linked gain applies only to an edit in LA: the written-back text is copied into the
        // other five ways, and one all-ways command is sent instead of the command for LA.
        const bool allWays = way == LA && w.config.GainLinkCheck.checked;
        if (allWays)
            for (Way other : {LB, LC, RA, RB, RC}) w.way(other).GainValue.text = gain.text;
        refreshPlots(w, fx);
        send(w,
             allWays ? allWaysGainCommand(codes.attenuation, codes.boost)
                     : gainCommand(w, way, codes.attenuation, codes.boost),
             fx);
    }
    if (!inRange(leadingNumber(gain.text), kLowestGain, kHighestGain))
        fx.notify(outOfRange(VK_TRANSLATE_NOOP("Panels", "Warning")));
}

}  // namespace

void liveEntry(Window& w, Way way, LiveBox box, Effects& fx) {
    switch (box) {
        case LiveBox::LowPass:
            return onePoleEntry(w, way, &WayPanel::LPFreqValue, fx);
        case LiveBox::HighPass:
            return onePoleEntry(w, way, &WayPanel::HPFreqValue, fx);
        case LiveBox::AllPass:
            return onePoleEntry(w, way, &WayPanel::AllPassFrequencyText, fx);
        case LiveBox::Svf1:
            return svfEntry(w, way, false, fx);
        case LiveBox::Svf2:
            return svfEntry(w, way, true, fx);
        case LiveBox::Gain:
            return gainEntry(w, way, fx);
    }
}

namespace {

std::string shortNumber(double v) {
    char buffer[32];
    // %g gives at most six significant digits, so 0.5 prints as "0.5" and 56 as "56"; 32 bytes is
    // more than any such number needs.
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

}  // namespace

// Returns nullopt when the text is acceptable or when the box is none of those listed; otherwise
// it returns a description of what the box takes. The filter design box follows the 45 to 25000 Hz
// rule.
std::optional<std::string> valueTextProblem(const Window& w, Box box, const std::string& text) {
    using P = WayPanel;
    const double value = leadingNumber(text);
    if (box == &P::LPFreqValue || box == &P::HPFreqValue || box == &P::SVF1FreqValue || box == &P::SVF2FreqValue ||
        box == &P::FilterDesignFreqText) {
        if (frequencyCharacters(text) && inRange(value, kLowestFrequency, kHighestFrequency)) return std::nullopt;
        return trText("Device", "a whole number of hertz from 45 to 25000");
    }
    if (box == &P::AllPassFrequencyText) {
        if (frequencyCharacters(text) && inRange(value, kLowestAllPass, kHighestAllPass)) return std::nullopt;
        return trText("Device", "a whole number of hertz from 80 to 8000");
    }
    if (box == &P::SVF1QValue || box == &P::SVF2QValue) {
        // Unlike accepted(), this text states the window's own Qmin and Qmax, so the message
        // matches the check it reports.
        if (qCharacters(text) && inRange(value, w.Qmin, w.Qmax)) return std::nullopt;
        return fillText(trText("Device", "a Q from %1 to %2 (digits and one \".\")"),
                        {shortNumber(w.Qmin), shortNumber(w.Qmax)});
    }
    if (box == &P::GainValue) {
        if (gainCharacters(text) && inRange(value, kLowestGain, kHighestGain)) return std::nullopt;
        return trText("Device", "a gain in dB from -111.5 to 31.5");
    }
    return std::nullopt;
}

}  // namespace velkaron
