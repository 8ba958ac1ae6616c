/*
 * Turns the text Get_conf returns into a ConfigurationDump, and derives the check boxes and Link
 * Channels state from it. parseDump splits the text into lines and finds the end line, then scans
 * everything before it for non-printable bytes and checks that enough lines are there. A Reader
 * then pulls the header values and the six way blocks by position. The Reader holds the first
 * fault it meets, and after that every read returns empty or zero, so the parse can run on without
 * checking each step. Each block that reads cleanly has its taps turned into panel texts and its
 * path word into check boxes; module_compare and linkChannelsOf then compare the finished records.
 */
#include "readback/dump.h"

#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "device/encoding.h"
#include "device/serial_link.h"
#include "model/translation.h"

namespace velkaron {

namespace {

constexpr int kHeaderLines = 5;
constexpr int kBlockLines = 9;
// The header and the six blocks; any further lines come before the end line.
constexpr int kLinesBeforeEnd = kHeaderLines + 6 * kBlockLines;
constexpr unsigned kHighestTap = 0x3FF;
// The gains the window holds.
constexpr double kLowestGain = -111.5, kHighestGain = 31.5;

// Only uppercase digits count, so a dump written with "3ff" is refused as not hexadecimal.
bool hexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Returns true for an empty text, so each caller checks the length on its own (tap checks for
// empty, fixedHex for an exact size).
bool allHex(std::string_view text) {
    for (char c : text)
        if (!hexDigit(c)) return false;
    return true;
}

// The value of hexadecimal digits; anything above `ceiling` reads as
// ceiling + 1, however many digits follow.
unsigned hexValue(std::string_view text, unsigned ceiling = 0xFFFF) {
    unsigned value = 0;
    for (char c : text) {
        // The digit mapping only works for characters that allHex has already accepted; both
        // callers check with allHex first.
        value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
        // Stopping at the ceiling keeps a long run of digits from overflowing: "1000" with ceiling
        // 3FF goes 1, 16, 256, 4096, which is past 1023, so it returns 1024 at once.
        if (value > ceiling) return ceiling + 1;
    }
    return value;
}

// This is the ASCII range from space to tilde; bytes of 0x80 and up fail it whether char is signed
// or not.
bool printable(char c) {
    return c >= 0x20 && c <= 0x7e;
}

// A byte that is not printable text, named for a message.
std::string byteName(char c) {
    switch (c) {
        case '\0':
            return trText("Dump", "a NUL");
        case '\t':
            return trText("Dump", "a tab");
        case '\r':
            return trText("Dump", "a carriage return");
        default: {
            static const char* const digits = "0123456789ABCDEF";
            // The cast to unsigned char keeps a high byte at two digits: a char of -1 becomes 0xFF
            // and is named "FF".
            const auto b = static_cast<unsigned char>(c);
            return fillText(trText("Dump", "the byte 0x%1"), {std::string{digits[b >> 4], digits[b & 15]}});
        }
    }
}

// A text as a message shows it: quoted, with what cannot be printed (a tab,
// a NUL) spelled out, and a long line cut.
std::string quoted(std::string_view text) {
    std::string shown;
    // substr is safe on short texts; for a 50-character line the first 40 characters are shown and
    // "..." is added.
    for (char c : text.substr(0, 40)) {
        if (c == '\t')
            shown += "<tab>";
        else if (c == '\0')
            shown += "<NUL>";
        else if (!printable(c))
            shown += '?';
        else
            shown += c;
    }
    if (text.size() > 40) shown += "...";
    return "\"" + shown + "\"";
}

// The dump's lines without their line ends (CR LF, or a bare LF).
std::vector<std::string> dumpLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Splitting stops at the end of the text, so a final line end adds no empty line. "A\r\nB\n"
    // gives "A" and "B", and an empty text gives no lines at all.
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        // Only one carriage return right before the LF is dropped; any other CR stays in the line,
        // and noise later reports it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        from = end + 1;
    }
    return lines;
}

// The header lines: the width of the label field and what the value is.
struct HeaderLine {
    std::size_t label;
    const char* field;
};
// The field texts stay untranslated here and go through trText with the "Dump" context only when a
// message is built.
const HeaderLine kHeader[kHeaderLines] = {{14, VK_TRANSLATE_NOOP("Dump", "main input")},
                                          {14, VK_TRANSLATE_NOOP("Dump", "Way B input")},
                                          {14, VK_TRANSLATE_NOOP("Dump", "Way C input")},
                                          {6, VK_TRANSLATE_NOOP("Dump", "path")},
                                          {8, VK_TRANSLATE_NOOP("Dump", "remote on/off sense code")}};

// The lines of a way block: the width of the label field (none for the two
// lines that are not read) and what the value is.
struct BlockLine {
    std::size_t label;
    const char* field;
};
// Width 0 would make value() return the whole line, but parseDump never reads the first two lines
// of a block.
const BlockLine kBlock[kBlockLines] = {{0, VK_TRANSLATE_NOOP("Dump", "first line")},
                                       {0, VK_TRANSLATE_NOOP("Dump", "second line")},
                                       {10, VK_TRANSLATE_NOOP("Dump", "all-pass tap")},
                                       {10, VK_TRANSLATE_NOOP("Dump", "one-pole low-pass tap")},
                                       {11, VK_TRANSLATE_NOOP("Dump", "one-pole high-pass tap")},
                                       {6, VK_TRANSLATE_NOOP("Dump", "SVF 1 taps")},
                                       {6, VK_TRANSLATE_NOOP("Dump", "SVF 2 taps")},
                                       {6, VK_TRANSLATE_NOOP("Dump", "path word")},
                                       {7, VK_TRANSLATE_NOOP("Dump", "gain codes")}};

// A way's value named for a message: "all-pass tap of Way A Left".
std::string fieldOfWay(const char* field, Way way) {
    return fillText(trText("Dump", "%1 of %2"), {trText("Dump", field), trText("Panels", wayTitle(way).c_str())});
}

// What line `index` (0-based) of a dump holds, for a message.
std::string expectedAt(int index) {
    if (index < kHeaderLines) return fillText(trText("Dump", "the %1"), {trText("Dump", kHeader[index].field)});
    const int block = (index - kHeaderLines) / kBlockLines;
    return fillText(trText("Dump", "the %1"), {fieldOfWay(kBlock[(index - kHeaderLines) % kBlockLines].field,
                                                          kAllWays[static_cast<std::size_t>(block)])});
}

// Reads the values one after the other; the first fault stops the reading.
class Reader {
public:
    // Only a reference to the lines is kept, and the views that value() returns point into them,
    // so the vector must outlive both the Reader and those views.
    explicit Reader(const std::vector<std::string>& lines) : lines_(lines) {}

    bool failed() const { return failed_; }
    const DumpFault& fault() const { return fault_; }

    // The value of line `index` (0-based): the rest of the line after its
    // label field of `label` characters.
    std::string_view value(int index, std::size_t label) {
        if (failed_) return {};
        const std::string& line = lines_[static_cast<std::size_t>(index)];
        if (line.size() < label) {
            fail(index,
                 fillText(trText("Dump",
                                 "the line should hold %1 after a label of %2 characters, but it has "
                                 "only %3: %4"),
                          {expectedAt(index), std::to_string(label), std::to_string(line.size()), quoted(line)}));
            return {};
        }
        return std::string_view(line).substr(label);
    }

    // A potentiometer tap: hexadecimal digits, at most 3FF.
    int tap(int index, std::string_view text, const std::string& what) {
        if (failed_) return 0;
        // The empty check is needed because allHex accepts "".
        if (text.empty() || !allHex(text)) {
            fail(index,
                 fillText(trText("Dump", "the %1 %2 is not a tap in hexadecimal (000 to 3FF)"), {what, quoted(text)}));
            return 0;
        }
        // Leading zeros are accepted: "00003FF" goes 0, 0, 0, 0, 3, 63, 1023 and reads as 1023,
        // while "400" reads as 1024 and is refused.
        const unsigned value = hexValue(text, kHighestTap);
        if (value > kHighestTap) {
            fail(index, fillText(trText("Dump", "the %1 %2 is out of range (000 to 3FF)"), {what, quoted(text)}));
            return 0;
        }
        return static_cast<int>(value);
    }

    // A field of exactly `digits` hexadecimal digits.
    unsigned fixedHex(int index, std::string_view text, std::size_t digits, const std::string& what) {
        if (failed_) return 0;
        // An exact length is required, so four digits read at most FFFF, which never goes past
        // hexValue's default ceiling.
        if (text.size() != digits || !allHex(text)) {
            fail(index, fillText(trText("Dump", "the %1 %2 should be %3 hexadecimal digits"),
                                 {what, quoted(text), std::to_string(digits)}));
            return 0;
        }
        return hexValue(text);
    }

    void fail(int index, std::string what) {
        if (failed_) return;
        failed_ = true;
        // Lines are stored 1-based for messages, and only the first fault is kept; later calls to
        // fail change nothing.
        fault_ = {index + 1, std::move(what)};
    }

private:
    const std::vector<std::string>& lines_;
    bool failed_ = false;
    DumpFault fault_;
};

std::string frequencyText(int tap, double capacitor) {
    return std::to_string(realizedFrequency(static_cast<std::int16_t>(tap), capacitor));
}

// The SVF line: the frequency tap in three digits, a comma, the Q tap.
void readSvf(Reader& r, int index, std::string_view value, const std::string& svf, const std::string& way, int& fTap,
             int& qTap) {
    if (r.failed()) return;
    // value[3] is only looked at once the size is at least 4. "1A2,3FF" gives the frequency tap
    // "1A2" and the Q tap "3FF"; "1A2," leaves an empty Q tap, which tap reports.
    if (value.size() < 4 || value[3] != ',') {
        r.fail(index, fillText(trText("Dump",
                                      "the %1 taps of %2 %3 are not a frequency tap of 3 hexadecimal digits, "
                                      "a comma and a Q tap"),
                               {svf, way, quoted(value)}));
        return;
    }
    fTap = r.tap(index, value.substr(0, 3), fillText(trText("Dump", "%1 frequency tap of %2"), {svf, way}));
    // If the frequency tap already failed, this returns 0 and its own fault is dropped, so the
    // message names the frequency tap.
    qTap = r.tap(index, value.substr(4), fillText(trText("Dump", "%1 Q tap of %2"), {svf, way}));
}

// The first line before `end` that holds a byte that is not printable text.
std::optional<DumpFault> noise(const std::vector<std::string>& lines, int end) {
    // Only lines before the end line are scanned; anything after the end line is never looked at.
    for (int i = 0; i < end; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        for (char c : line)
            if (!printable(c))
                return DumpFault{i + 1, fillText(trText("Dump",
                                                        "the line holds %1, which no dump line holds: %2 was "
                                                        "damaged on its way"),
                                                 {byteName(c), quoted(line)})};
    }
    return std::nullopt;
}

}  // namespace

bool parseDump(const std::string& text, ConfigurationDump& out, DumpFault& fault) {
    const std::vector<std::string> lines = dumpLines(text);
    int end = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // This takes the first exact match; CRs were removed while splitting, so an end line
        // ending in CR LF still matches.
        if (lines[i] == kDumpEndLine) {
            end = static_cast<int>(i);
            break;
        }
    }
    if (end < 0) {
        fault = {static_cast<int>(lines.size()),
                 fillText(trText("Dump", "the dump has no line \"%1\""), {kDumpEndLine})};
        return false;
    }
    // A damaged byte anywhere before the end line refuses the dump, at the
    // first such line when nothing before it was wrong.
    const std::optional<DumpFault> damaged = noise(lines, end);
    auto refuse = [&](const DumpFault& found) {
        fault = damaged && damaged->line <= found.line ? *damaged : found;
        return false;
    };
    if (end < kLinesBeforeEnd)
        return refuse({end + 1, fillText(trText("Dump", "the dump ends where %1 should be: it was cut short"),
                                         {expectedAt(end)})});

    Reader r(lines);
    ConfigurationDump dump;
    // A short header line makes the Reader fail here; the comparisons below still pick a choice,
    // but the dump is refused at the check after the loop.
    const std::string_view header[kHeaderLines] = {r.value(0, kHeader[0].label), r.value(1, kHeader[1].label),
                                                   r.value(2, kHeader[2].label), r.value(3, kHeader[3].label),
                                                   r.value(4, kHeader[4].label)};
    // The one named text is the first choice; every other text, the other.
    dump.mainInput = header[0] == "FROM SINGLE-ENDED" ? 0 : 1;
    dump.wayBInput = header[1] == "FROM INPUT" ? 0 : 1;
    dump.wayCInput = header[2] == "FROM INPUT" ? 0 : 1;
    dump.path = header[3] == "STEREO" ? 0 : 1;
    dump.remoteSense = header[4] == "6A" ? 1 : header[4] == "96" ? 2 : header[4] == "A5" ? 3 : 0;

    // The loop stops at the first fault; the blocks after it are never read, and out is not
    // touched.
    for (int block = 0; block < 6 && !r.failed(); ++block) {
        ModuleRecord& m = dump.modules[static_cast<std::size_t>(block)];
        const Way way = kAllWays[static_cast<std::size_t>(block)];
        // Block 1, for example, starts at 5 + 9 = 14.
        const int first = kHeaderLines + block * kBlockLines;  // W1
        const std::string wayName = trText("Panels", wayTitle(way).c_str());
        auto field = [&](int line) { return fieldOfWay(kBlock[line].field, way); };
        auto value = [&](int line) { return r.value(first + line, kBlock[line].label); };

        m.allPassTap = r.tap(first + 2, value(2), field(2));
        m.lowPassTap = r.tap(first + 3, value(3), field(3));
        m.highPassTap = r.tap(first + 4, value(4), field(4));
        readSvf(r, first + 5, value(5), "SVF 1", wayName, m.svf1FreqTap, m.svf1QTap);
        readSvf(r, first + 6, value(6), "SVF 2", wayName, m.svf2FreqTap, m.svf2QTap);
        const std::string_view word = value(7);
        const unsigned pathWord = r.fixedHex(first + 7, word, 4, field(7));
        // The word is kept exactly as received, so module_compare compares it by its text.
        m.pathWord = std::string(word);
        const std::string_view codes = value(8);
        const unsigned gainCodes = r.fixedHex(first + 8, codes, 4, field(8));
        // Codes 0x1004, for example, give attenuation 0x10 = 16 and boost 4.
        m.attenuation = static_cast<int>(gainCodes >> 8);
        m.boost = static_cast<int>(gainCodes & 0xFF);
        const double gain = decodeGain(m.attenuation, m.boost);
        // The gain is only judged when every field of the block has read without a fault.
        if (!r.failed() && (gain < kLowestGain || gain > kHighestGain))
            r.fail(first + 8, fillText(trText("Dump",
                                              "the gain codes of %1 %2 give %3 dB, which the window cannot hold "
                                              "(-111.5 to 31.5 dB)"),
                                       {wayName, quoted(codes), gainText(gain)}));
        // The texts below are only made for a block whose fields all read without a fault.
        if (r.failed()) break;

        m.AllPassFrequencyText = frequencyText(m.allPassTap, kAllPassCapacitor);
        m.LPFreqValue = frequencyText(m.lowPassTap, kFilterCapacitor);
        m.HPFreqValue = frequencyText(m.highPassTap, kFilterCapacitor);
        m.SVF1FreqValue = frequencyText(m.svf1FreqTap, kFilterCapacitor);
        m.SVF1QValue = realizedQText(static_cast<std::int16_t>(m.svf1QTap));
        m.SVF2FreqValue = frequencyText(m.svf2FreqTap, kFilterCapacitor);
        m.SVF2QValue = realizedQText(static_cast<std::int16_t>(m.svf2QTap));
        // Four digits are at most 0xFFFF, so the cast loses nothing.
        const PathFlags flags = pathFlags(static_cast<std::uint16_t>(pathWord));
        m.InvertCheck = flags.invert;
        m.AllPassCheck = flags.allPass;
        m.Notch1Check = flags.notch1;
        m.Notch2Check = flags.notch2;
        m.GainValue = gainText(gain);
    }
    if (r.failed()) return refuse(r.fault());
    // A damaged byte refuses the dump even when every value read well.
    if (damaged) return refuse(*damaged);
    // out is only written here, so a refused dump leaves the caller's record as it was.
    out = std::move(dump);
    return true;
}

Message malformedDumpMessage(const DumpFault& fault) {
    return {fillText(trText("Dump",
                            "The configuration read from the device is not valid (line %1: %2). Nothing was "
                            "changed."),
                     {std::to_string(fault.line), fault.what}),
            VK_TRANSLATE_NOOP("Panels", "Error"), Icon::Warning};
}

PathFlags pathFlags(std::uint16_t word) {
    PathFlags flags;
    // Bits 15 and 14 give 0 to 3, so only bit 15 decides: 0x8000 gives 2 and sets invert, while
    // 0x4000 gives 1 and does not.
    flags.invert = (word >> 14) > 1;
    flags.allPass = (word & 0x0200) != 0;
    const unsigned notchBits = word & 0x00E0;
    // Word 0x0020 sets notch1 and so does 0x00E0, but 0x0060 does not.
    flags.notch1 = notchBits == 0x0020 || notchBits == 0x00E0;
    // Both low bits are needed: 0x0001 gives false.
    flags.notch2 = (word & 0x0003) == 0x0003;
    return flags;
}

bool module_compare(const ModuleTable& table, int m1, int m2) {
    // m1 and m2 are 1-based, so they must be between 1 and 6.
    const ModuleRecord& a = table[static_cast<std::size_t>(m1 - 1)];
    const ModuleRecord& b = table[static_cast<std::size_t>(m2 - 1)];
    auto texts = [](const ModuleRecord& m) {
        return std::tie(m.AllPassFrequencyText, m.LPFreqValue, m.HPFreqValue, m.SVF1FreqValue, m.SVF1QValue,
                        m.SVF2FreqValue, m.SVF2QValue, m.pathWord, m.GainValue);
    };
    auto checks = [](const ModuleRecord& m) {
        return std::tie(m.Notch1Check, m.Notch2Check, m.InvertCheck, m.AllPassCheck);
    };
    auto taps = [](const ModuleRecord& m) {
        return std::tie(m.allPassTap, m.lowPassTap, m.highPassTap, m.svf1FreqTap, m.svf1QTap, m.svf2FreqTap,
                        m.svf2QTap);
    };
    return texts(a) == texts(b) && checks(a) == checks(b) && taps(a) == taps(b);
}

bool linkChannelsOf(const ModuleTable& table) {
    // In table order the pairs 1–4, 2–5 and 3–6 each put a left way with its right twin; one
    // record that differs leaves Link Channels unchecked.
    return module_compare(table, 1, 4) && module_compare(table, 2, 5) && module_compare(table, 3, 6);
}

}  // namespace velkaron
