/*
 * Tracks whether the window is still known to match the crossover after a comparison.
 * rememberComparison snapshots the port, the way panels, the configuration and the comparison's
 * result. From then on, noteSent marks the ways and the configuration that later set commands
 * touch. stepState combines the snapshot, those marks and the window as it is now into one state.
 * The text functions turn that state, or a fresh comparison, into full or status-bar wording.
 */
#include "readback/in_step.h"

#include "model/translation.h"

namespace velkaron {

namespace {

// What the crossover would be sent for a way: its type, the values, the
// sections in use and the check boxes. A design box, the ripple or the
// slope choice alone change nothing there.
bool sameForTheCrossover(const WayPanel& a, const WayPanel& b) {
    using P = WayPanel;
    // Pointers to members let one loop cover every value box. Text and visibility are both
    // compared, so a box shown on one side and hidden on the other counts as a change even when
    // the text is equal.
    for (Control P::*box : {&P::FilterTypeCombo, &P::LPFreqValue, &P::HPFreqValue, &P::SVF1FreqValue, &P::SVF1QValue,
                            &P::SVF2FreqValue, &P::SVF2QValue, &P::AllPassFrequencyText, &P::GainValue}) {
        const Control &x = a.*box, &y = b.*box;
        if (x.text != y.text || x.visible != y.visible) return false;
    }
    // Check boxes compare by checked state and visibility; their text is not compared.
    for (Control P::*check : {&P::Notch1Check, &P::Notch2Check, &P::InvertCheck, &P::AllPassCheck}) {
        const Control &x = a.*check, &y = b.*check;
        if (x.checked != y.checked || x.visible != y.visible) return false;
    }
    // The three label captions must match as well; no other member of the panel is compared.
    return a.SVF1FreqLabel.caption == b.SVF1FreqLabel.caption && a.SVF2FreqLabel.caption == b.SVF2FreqLabel.caption &&
           a.LPFLabel.caption == b.LPFLabel.caption;
}

bool sameConfig(const ConfigDialog& a, const ConfigDialog& b) {
    // Every control that configControls lists is compared on both its text and its checked state.
    for (const ConfigControlInfo& info : configControls()) {
        const Control &x = a.*info.member, &y = b.*info.member;
        if (x.text != y.text || x.checked != y.checked) return false;
    }
    return true;
}

std::string names(const std::vector<Way>& ways, bool config) {
    std::string out;
    // Names are translated and joined with ", ", and the general configuration comes last.
    for (Way way : ways) out += (out.empty() ? "" : ", ") + trText("Panels", wayTitle(way).c_str());
    if (config) out += std::string(out.empty() ? "" : ", ") + trText("Panels", "General Configuration");
    return out;
}

}  // namespace

void rememberComparison(CrossoverStep& step, const Window& w, const Comparison& found) {
    // sentSince and configSentSince are cleared here, so only sends after this comparison mark a
    // way as changed.
    step.known = true;
    step.port = w.serial.comports.text;
    step.ways = w.ways;
    step.config = w.config;
    step.found = found;
    step.sentSince = {};
    step.configSentSince = false;
}

void noteSent(CrossoverStep& step, const std::string& line) {
    // "#SP,A,L,..." sets one way; side "B" both channels; "#SL,G,B" every
    // way's gain; "#SM", "#SI", "#SR" the general configuration. "#GC",
    // "#GV" read only.
    if (line.size() < 3 || line[0] != '#' || line[1] != 'S') return;
    // op holds the 'S' and the letter after it, for example "SP" or "SM".
    const std::string op = line.substr(1, 2);
    if (op == "SM" || op == "SI" || op == "SR") {
        step.configSentSince = true;
        return;
    }
    // The letter and side sit at fixed offsets: in "#SP,A,L,..." index 4 holds 'A' and index 6
    // holds 'L'. A line shorter than 8 characters marks nothing.
    if (line.size() < 8) return;
    const char letter = line[4], side = line[6];
    for (Way way : kAllWays) {
        // 'G' at index 4 matches every way letter and 'B' at index 6 matches both sides. A letter
        // or side that matches nothing marks no way.
        const bool letterMatches = letter == 'G' || letter == "ABC"[letterOf(way)];
        const bool sideMatches = side == 'B' || side == "LR"[sideOf(way)];
        if (letterMatches && sideMatches) step.sentSince[static_cast<std::size_t>(way)] = true;
    }
}

StepState stepState(const CrossoverStep& step, const Window& w) {
    StepState s;
    // An Offline port leaves the default NoPort state, whatever is remembered.
    if (w.serial.comports.text == "Offline") return s;
    // A comparison made on another port says nothing about the port chosen now.
    if (!step.known || step.port != w.serial.comports.text) {
        s.knowledge = StepKnowledge::NotKnown;
        return s;
    }
    s.knowledge = step.found.agrees() ? StepKnowledge::Matches : StepKnowledge::Differs;
    s.differing = step.found.differingWays();
    s.configDiffers = step.found.configDiffers;
    for (Way way : kAllWays) {
        const std::size_t i = static_cast<std::size_t>(way);
        // A way counts as changed if a command reached it since the comparison, or if its panel
        // now differs from the snapshot in what would be sent. Editing a panel back to the
        // snapshot clears the second cause but not the first.
        if (step.sentSince[i] || !sameForTheCrossover(step.ways[i], w.way(way))) s.changedSince.push_back(way);
    }
    s.configChangedSince = step.configSentSince || !sameConfig(step.config, w.config);
    return s;
}

std::string stepText(const StepState& s) {
    std::string text;
    switch (s.knowledge) {
        case StepKnowledge::NoPort:
            return {};
        case StepKnowledge::NotKnown:
            return trText("Compare",
                          "Crossover: not known to match (not compared since the window or the port changed)");
        case StepKnowledge::Matches:
            text = trText("Compare", "Crossover: matches the window");
            break;
        case StepKnowledge::Differs:
            text = fillText(trText("Compare", "Crossover: differs in %1"), {names(s.differing, s.configDiffers)});
            break;
    }
    // The changed-since part is appended to both the Matches text and the Differs text.
    if (!s.changedSince.empty() || s.configChangedSince)
        text += fillText(trText("Compare", "; changed since: %1"), {names(s.changedSince, s.configChangedSince)});
    return text;
}

namespace {

// "Way A Left", "2 ways", "3 places" (the general configuration counted).
std::string shortNames(const std::vector<Way>& ways, bool config) {
    // The configuration counts as one place. One part is named in full; more are only counted, so
    // two ways give "2 ways" and one way plus the configuration gives "2 places".
    const std::size_t parts = ways.size() + (config ? 1 : 0);
    if (parts == 1) return names(ways, config);
    return fillText(config ? trText("Compare", "%1 places") : trText("Compare", "%1 ways"), {std::to_string(parts)});
}

}  // namespace

std::string verificationSummary(const Comparison& found) {
    if (found.agrees()) return trText("Compare", "The crossover holds what the window shows");
    return fillText(trText("Compare", "The crossover differs in %1"),
                    {shortNames(found.differingWays(), found.configDiffers)});
}

std::string stepSummary(const StepState& s) {
    std::string text;
    switch (s.knowledge) {
        case StepKnowledge::NoPort:
            return {};
        case StepKnowledge::NotKnown:
            return trText("Compare", "Crossover: not compared");
        case StepKnowledge::Matches:
            text = trText("Compare", "Crossover: matches");
            break;
        case StepKnowledge::Differs:
            text = fillText(trText("Compare", "Crossover: differs in %1"), {shortNames(s.differing, s.configDiffers)});
            break;
    }
    // Only a marker is added, without the changed ways, so the text stays short.
    if (!s.changedSince.empty() || s.configChangedSince) text += trText("Compare", "; changed since");
    return text;
}

std::string verificationText(const Comparison& found) {
    if (found.agrees()) return trText("Compare", "The crossover holds what the window shows");
    return fillText(trText("Compare", "The crossover differs from the window in %1"),
                    {names(found.differingWays(), found.configDiffers)});
}

}  // namespace velkaron
