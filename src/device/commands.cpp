/*
 * Builds the crossover's command lines from the window and turns command lines back into phrases
 * the panels use. pathWord reads which value boxes are visible and what the section captions say,
 * and sums fixed terms into the path word. The command builders join wayLetter and sideLetter with
 * fields from the encoding functions and pass them to the protocol functions for formatting.
 * commandSetting splits a line at its commas and names what it sets, reading the way's section
 * captions from the window. commandPurpose adds the two requests to this and quotes any line it
 * cannot name.
 */
#include "device/commands.h"

#include <optional>
#include <string_view>
#include <vector>

#include "device/encoding.h"
#include "device/protocol.h"
#include "model/routing.h"
#include "model/translation.h"

namespace velkaron {

namespace {

bool contains(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}
// rfind starting at position 0 can only match at the very start, so this is true only for a
// prefix.
bool beginsWith(const std::string& text, std::string_view word) {
    return text.rfind(word, 0) == 0;
}

}  // namespace

char wayLetter(Way way) {
    // Adds the way's letter index to 'A', so index 0 gives 'A' and 2 gives 'C'.
    return static_cast<char>('A' + letterOf(way));
}

char sideLetter(const Window& w, Way way) {
    // A right way always names its own channel; only a left way switches to 'B' while the channels
    // are linked.
    if (sideOf(way) == 1) return 'R';
    return channelsLinked(w) ? 'B' : 'L';
}

std::uint16_t pathWord(const WayPanel& p) {
    const bool hp = p.HPFreqValue.visible;
    const bool lp = p.LPFreqValue.visible;
    const bool svf1 = p.SVF1FreqValue.visible;
    const bool svf2 = p.SVF2FreqValue.visible;
    const std::string& lpCaption = p.LPFLabel.caption;
    const std::string& svf1Caption = p.SVF1FreqLabel.caption;
    const std::string& svf2Caption = p.SVF2FreqLabel.caption;
    const bool shelvingLp = beginsWith(lpCaption, "Shelv");

    // The terms are summed, so the base and each term that applies add up; for example a visible
    // high pass with no low pass, no SVF, no all-pass, no SVF 2 label and no inversion gives
    // 0x0400 + 0x0100 + 0x0080 + 0x4000 = 0x4580.
    unsigned word = 0x0400;
    if (p.AllPassCheck.checked) word += 0x0200;
    if (hp && !lp) word += 0x0100;
    if (hp && lp && shelvingLp) word += 0x0100;
    // Here any "Shelv" in the low-pass caption excludes the term, while shelvingLp only counts one
    // at its start.
    if (svf1 && hp && !contains(lpCaption, "Shelv")) word += 0x1000;
    if (svf1 && lp && !hp) word += 0x2000;
    if (svf1 && lp && shelvingLp) word += 0x3000;
    // Keyed on the SVF 2 label's visibility, not on its value box, and on SVF 1's caption.
    if (p.SVF2FreqLabel.visible && contains(svf1Caption, "High")) word += 0x0001;
    if (p.SVF2FreqLabel.visible && contains(svf1Caption, "Notch")) word += 0x0003;
    if (!svf2 && !svf1 && !hp) word += 0x00A0;
    if (!svf2 && !svf1 && hp) word += 0x0080;
    if (!svf2 && svf1 && contains(svf1Caption, "High")) word += 0x00C0;
    if (!svf2 && svf1 && contains(svf1Caption, "Low")) word += 0x0060;
    // A single notch on SVF 1. The check box keeps its state while a type
    // hides it, so only a notch the panel offers counts: a hidden checked box
    // would add this on top of a low or high pass and carry into other bits.
    if (!svf2 && svf1 && p.Notch1Check.visible && p.Notch1Check.checked) word += 0x00E0;
    if (svf2 && svf1 && contains(svf2Caption, "Low")) word += 0x0040;
    if (svf2 && svf1 && contains(svf2Caption, "Notch")) word += 0x0020;
    // With no SVF shown and a shelving low pass, polarity adds 0xC000 when inverted and nothing
    // otherwise; every other path adds 0x8000 inverted or 0x4000 not.
    const bool shelvingCase = !svf2 && !svf1 && lp && shelvingLp;
    if (!shelvingCase)
        word += p.InvertCheck.checked ? 0x8000 : 0x4000;
    else if (p.InvertCheck.checked)
        word += 0xC000;
    // Keeps only the low 16 bits of the sum.
    return static_cast<std::uint16_t>(word & 0xFFFF);
}

std::string pathWordText(std::uint16_t word) {
    return protocol::pathWordField(word);
}

std::string pathCommand(const Window& w, Way way, std::uint16_t word) {
    return protocol::setPath(wayLetter(way), sideLetter(w, way), word);
}

// The block's enum value is its letter; the tap goes as three hexadecimal digits.
std::string filterCommand(const Window& w, Way way, Block block, std::int16_t tap, const std::string& second) {
    return protocol::setFilter(wayLetter(way), sideLetter(w, way), static_cast<char>(block), tapField(tap), second);
}

// The Q tap takes the place of the second field, in the same three-digit form as the frequency
// tap.
std::string svfCommand(const Window& w, Way way, Block block, std::int16_t frequencyTap, std::int16_t qTap) {
    return filterCommand(w, way, block, frequencyTap, tapField(qTap));
}

// Attenuation and boost each go as two hexadecimal digits.
std::string gainCommand(const Window& w, Way way, int attenuation, int boost) {
    return protocol::setLevel(wayLetter(way), sideLetter(w, way), codeField(attenuation), codeField(boost));
}

std::string allWaysGainCommand(int attenuation, int boost) {
    return protocol::setAllLevels(codeField(attenuation), codeField(boost));
}

namespace {

// A section's name as its label reads, without "Freq. (Hz)" or
// "Frequency (Hz)": "2 Poles Low Pass", "Notch 1", "SVF 2". The caption may
// be a translated one; the German captions end the same way or in
// "Frequenz (Hz)".
std::string sectionName(const std::string& caption) {
    // The size test must be strict, so a caption that is only the tail is kept whole and the name
    // is never empty.
    for (const std::string_view tail :
         {std::string_view(" Freq. (Hz)"), std::string_view(" Frequency (Hz)"), std::string_view(" Frequenz (Hz)")})
        if (caption.size() > tail.size() && caption.ends_with(tail))
            return caption.substr(0, caption.size() - tail.size());
    return caption;
}

// Splits at every comma: "a,,b" gives three fields with an empty middle, and a line without commas
// gives one, so the result is never empty.
std::vector<std::string> commaFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1)
        fields.push_back(text.substr(from, comma - from));
    fields.push_back(text.substr(from));
    return fields;
}

}  // namespace

// f[0] always exists because commaFields returns at least one field. Operations known by their
// first field alone are answered first; way commands then need a way letter A to C and a side L, R
// or B.
std::optional<std::string> commandSetting(const Window& w, const std::string& line) {
    const std::vector<std::string> f = commaFields(line);
    const std::string& op = f[0];
    if (op == "#SM") return trText("Device", "the Path");
    if (op == "#SR") return trText("Device", "the Remote On/Off Sense");
    if (op == "#SI" && f.size() > 1) {
        if (f[1] == "A") return trText("Device", "the Main Input");
        if (f[1] == "B") return trText("Device", "the Input to Way B");
        if (f[1] == "C") return trText("Device", "the Input to Way C");
    }
    if (op == "#SL" && f.size() > 1 && f[1] == "G") return trText("Device", "the gain of every way");
    const bool wayCommand = op == "#SP" || op == "#SF" || op == "#SL";
    if (wayCommand && f.size() > 2 && f[1].size() == 1 && f[1][0] >= 'A' && f[1][0] <= 'C' &&
        (f[2] == "L" || f[2] == "R" || f[2] == "B")) {
        // "B" counts as the left side, and the text then names the letter for both channels rather
        // than one way's title.
        const Way way = wayAt(f[2] == "R" ? 1 : 0, f[1][0] - 'A');
        const std::string ofWay = f[2] == "B" ? fillText(trText("Device", "Way %1 Left and Right"), {f[1]})
                                              : trText("Panels", wayTitle(way).c_str());
        if (op == "#SP") return fillText(trText("Device", "the filter type of %1"), {ofWay});
        if (op == "#SL") return fillText(trText("Device", "the gain of %1"), {ofWay});
        // Only "#SF" reaches this point; a block field other than H, L, 1, 2 or A leaves the
        // section empty and the line falls through to nothing.
        if (f.size() > 3 && f[3].size() == 1) {
            const WayPanel& p = w.way(way);
            std::string section;
            switch (f[3][0]) {
                case 'H':
                    // The caption is translated before its tail is cut, which is why sectionName
                    // also knows the German ending.
                    section = sectionName(trText("Panels", p.HPFLabel.caption.c_str()));
                    break;
                case 'L':
                    section = sectionName(trText("Panels", p.LPFLabel.caption.c_str()));
                    break;
                case '1':
                    section = sectionName(trText("Panels", p.SVF1FreqLabel.caption.c_str()));
                    break;
                case '2':
                    section = sectionName(trText("Panels", p.SVF2FreqLabel.caption.c_str()));
                    break;
                case 'A':
                    section = trText("Panels", "All-pass");
                    break;
                default:
                    break;
            }
            if (!section.empty()) return fillText(trText("Device", "the %1 of %2"), {section, ofWay});
        }
    }
    return std::nullopt;
}

std::string commandPurpose(const Window& w, const std::string& line) {
    // Without a comma find gives npos and the whole line is the operation.
    const std::string op = line.substr(0, line.find(','));
    if (op == "#GC") return trText("Device", "the request for its configuration");
    if (op == "#GV") return trText("Device", "the request for its firmware version");
    if (auto setting = commandSetting(w, line)) return fillText(trText("Device", "the command setting %1"), {*setting});
    // A line neither a request nor a known setting is shown verbatim in quotes.
    return "\"" + line + "\"";
}

}  // namespace velkaron
