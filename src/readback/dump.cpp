#include "readback/dump.h"

#include <string_view>
#include <vector>

#include "device/encoding.h"
#include "device/serial_link.h"

namespace velkaron {

namespace {

constexpr int kHeaderLines = 5;
constexpr int kBlockLines = 9;
// The header, the six blocks and the closing separator.
constexpr int kLinesBeforeEnd = kHeaderLines + 6 * kBlockLines + 1;
constexpr int kHighestTap = 0x3FF;
constexpr const char* kSeparator = "--------------------";

bool hexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool allHex(std::string_view text) {
    for (char c : text)
        if (!hexDigit(c)) return false;
    return true;
}

unsigned hexValue(std::string_view text) {
    unsigned value = 0;
    for (char c : text) value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'A' + 10);
    return value;
}

// A text as a message shows it: quoted, with what cannot be printed (a tab,
// a NUL) spelled out, and a long line cut.
std::string quoted(std::string_view text) {
    std::string shown;
    for (char c : text.substr(0, 40)) {
        if (c == '\t')
            shown += "<tab>";
        else if (c == '\0')
            shown += "<NUL>";
        else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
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
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        from = end + 1;
    }
    return lines;
}

// Each line of a way block: its label and what its value is, for the messages.
struct BlockLine {
    const char* label;
    const char* field;
};
const BlockLine kBlock[kBlockLines] = {{"", "separator line"},
                                       {"WAY ", "title line"},
                                       {"ALL PASS: ", "all-pass tap"},
                                       {"LOW PASS: ", "one-pole low-pass tap"},
                                       {"HIGH PASS: ", "one-pole high-pass tap"},
                                       {"SVF1: ", "SVF 1 taps"},
                                       {"SVF2: ", "SVF 2 taps"},
                                       {"PATH: ", "path word"},
                                       {"LEVEL: ", "gain codes"}};

// Each header line: its label, what it holds, and the values it may hold.
struct HeaderLine {
    const char* label;
    const char* field;
    std::vector<std::string> values;
};
const HeaderLine kHeader[kHeaderLines] = {
    {"MAIN INPUT:   ", "main input", {"FROM SINGLE-ENDED", "FROM BALANCED"}},
    {"WAY B INPUT:  ", "Way B input", {"FROM INPUT", "FROM WAY A"}},
    {"WAY C INPUT:  ", "Way C input", {"FROM INPUT", "FROM WAY B"}},
    {"PATH: ", "path", {"STEREO", "MONO"}},
    {"REMOTE: ", "remote on/off sense code", {"00", "6A", "96", "A5"}},
};

std::string oneOf(const std::vector<std::string>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += i + 1 == values.size() ? " or " : ", ";
        text += quoted(values[i]);
    }
    return text;
}

// Reads the lines one after the other, each after its label; the first
// fault stops the reading.
std::string expectedAt(int index);

class Reader {
public:
    // `end`: the index of the end line; a line at or past it was cut off.
    Reader(std::vector<std::string> lines, int end) : lines_(std::move(lines)), end_(end) {
        if (lines_.size() < static_cast<std::size_t>(kLinesBeforeEnd)) lines_.resize(kLinesBeforeEnd);
    }

    bool failed() const { return failed_; }
    const DumpFault& fault() const { return fault_; }

    // The value of line `index` (0-based) after its label `label`; `what`
    // names the value for a message.
    std::string_view value(int index, std::string_view label, const std::string& what) {
        if (failed_ || cutShort(index)) return {};
        const std::string& line = lines_[static_cast<std::size_t>(index)];
        if (std::string_view(line).substr(0, label.size()) != label) {
            fail(index,
                 "the line should hold the " + what + " after " + quoted(label) + ", but it reads " + quoted(line));
            return {};
        }
        return std::string_view(line).substr(label.size());
    }

    // A line that must read exactly `expected`.
    void exact(int index, std::string_view expected, const std::string& what) {
        if (failed_ || cutShort(index)) return;
        const std::string& line = lines_[static_cast<std::size_t>(index)];
        if (line != expected)
            fail(index, "the " + what + " should read " + quoted(expected) + ", but it reads " + quoted(line));
    }

    // The position of a header value in its list of values.
    int choice(int index, const HeaderLine& h) {
        const std::string_view text = value(index, h.label, h.field);
        if (failed_) return 0;
        for (std::size_t i = 0; i < h.values.size(); ++i)
            if (text == h.values[i]) return static_cast<int>(i);
        fail(index, std::string("the ") + h.field + " " + quoted(text) + " is none of " + oneOf(h.values));
        return 0;
    }

    // A potentiometer tap: one to three hexadecimal digits, at most 3FF.
    int tap(int index, std::string_view text, const std::string& what) {
        if (failed_) return 0;
        if (text.empty() || text.size() > 3 || !allHex(text)) {
            fail(index, "the " + what + " " + quoted(text) + " is not a tap in hexadecimal (000 to 3FF)");
            return 0;
        }
        const unsigned value = hexValue(text);
        if (value > kHighestTap) {
            fail(index, "the " + what + " " + quoted(text) + " is out of range (000 to 3FF)");
            return 0;
        }
        return static_cast<int>(value);
    }

    // A field of exactly `digits` hexadecimal digits.
    unsigned fixedHex(int index, std::string_view text, std::size_t digits, const std::string& what) {
        if (failed_) return 0;
        if (text.size() != digits || !allHex(text)) {
            fail(index,
                 "the " + what + " " + quoted(text) + " is not " + std::to_string(digits) + " hexadecimal digits");
            return 0;
        }
        return hexValue(text);
    }

    void fail(int index, std::string what) {
        if (failed_) return;
        failed_ = true;
        fault_ = {index + 1, std::move(what)};
    }

private:
    // A line the dump does not reach: the dump was cut short there.
    bool cutShort(int index) {
        if (index < end_) return false;
        fail(end_, "the dump ends where " + expectedAt(end_) + " should be: it was cut short");
        return true;
    }

    std::vector<std::string> lines_;
    int end_;
    bool failed_ = false;
    DumpFault fault_;
};

std::string frequencyText(int tap, double capacitor) {
    return std::to_string(realizedFrequency(static_cast<std::int16_t>(tap), capacitor));
}

// The SVF line: the frequency tap in three digits, a comma, the Q tap.
void readSvf(Reader& r, int index, std::string_view value, const std::string& svf, const std::string& of, int& fTap,
             int& qTap) {
    if (r.failed()) return;
    if (value.find(',') != 3) {
        r.fail(index, "the " + svf + " taps" + of + " " + quoted(value) +
                          " are not a frequency tap of 3 hexadecimal digits, a comma and a Q tap");
        return;
    }
    fTap = r.tap(index, value.substr(0, 3), svf + " frequency tap" + of);
    qTap = r.tap(index, value.substr(4), svf + " Q tap" + of);
}

// What a line of the dump should hold, for a dump cut short there.
std::string expectedAt(int index) {
    if (index < kHeaderLines) return std::string("the ") + kHeader[index].field;
    if (index >= kHeaderLines + 6 * kBlockLines) return "the closing separator line";
    const int block = (index - kHeaderLines) / kBlockLines;
    return std::string("the ") + kBlock[(index - kHeaderLines) % kBlockLines].field + " of " +
           wayTitle(kAllWays[static_cast<std::size_t>(block)]);
}

}  // namespace

bool parseDump(const std::string& text, ConfigurationDump& out, DumpFault& fault) {
    std::vector<std::string> lines = dumpLines(text);
    int end = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == kDumpEndLine) {
            end = static_cast<int>(i);
            break;
        }
    }
    if (end < 0) {
        fault = {static_cast<int>(lines.size()), std::string("the dump has no line \"") + kDumpEndLine + "\""};
        return false;
    }
    // A dump cut short is read as far as it goes: a line missing in the
    // middle shows as the first line that is not what it should be.
    Reader r(std::move(lines), end);
    ConfigurationDump dump;
    int* const header[kHeaderLines] = {&dump.mainInput, &dump.wayBInput, &dump.wayCInput, &dump.path,
                                       &dump.remoteSense};
    for (int i = 0; i < kHeaderLines; ++i) *header[i] = r.choice(i, kHeader[i]);

    for (int block = 0; block < 6 && !r.failed(); ++block) {
        ModuleRecord& m = dump.modules[static_cast<std::size_t>(block)];
        const Way way = kAllWays[static_cast<std::size_t>(block)];
        const int first = kHeaderLines + block * kBlockLines;  // W1
        const std::string of = " of " + wayTitle(way);
        auto field = [&](int line) { return std::string(kBlock[line].field) + of; };
        auto value = [&](int line) { return r.value(first + line, kBlock[line].label, field(line)); };

        r.exact(first, kSeparator, field(0));
        r.exact(first + 1, "WAY " + std::string(wayCode(way)), field(1));
        m.allPassTap = r.tap(first + 2, value(2), field(2));
        m.lowPassTap = r.tap(first + 3, value(3), field(3));
        m.highPassTap = r.tap(first + 4, value(4), field(4));
        readSvf(r, first + 5, value(5), "SVF 1", of, m.svf1FreqTap, m.svf1QTap);
        readSvf(r, first + 6, value(6), "SVF 2", of, m.svf2FreqTap, m.svf2QTap);
        const std::string_view word = value(7);
        const unsigned pathWord = r.fixedHex(first + 7, word, 4, field(7));
        m.pathWord = std::string(word);
        const std::string_view codes = value(8);
        const unsigned gain = r.fixedHex(first + 8, codes, 4, field(8));
        m.attenuation = static_cast<int>(gain >> 8);
        m.boost = static_cast<int>(gain & 0xFF);
        // Only the pairs the crossover is sent: a cut, or a boost from 0 dB.
        const bool cut = m.attenuation >= 0x10 && m.attenuation <= 0xEF && m.boost == 0;
        const bool boost = m.attenuation == 0x10 && m.boost <= 0x3F;
        if (!r.failed() && !cut && !boost)
            r.fail(first + 8, "the gain codes" + of + " " + quoted(codes) +
                                  " are no gain the crossover is sent (attenuation 10 to EF with boost 00, or "
                                  "attenuation 10 with boost 00 to 3F)");
        if (r.failed()) break;

        m.AllPassFrequencyText = frequencyText(m.allPassTap, kAllPassCapacitor);
        m.LPFreqValue = frequencyText(m.lowPassTap, kFilterCapacitor);
        m.HPFreqValue = frequencyText(m.highPassTap, kFilterCapacitor);
        m.SVF1FreqValue = frequencyText(m.svf1FreqTap, kFilterCapacitor);
        m.SVF1QValue = realizedQText(static_cast<std::int16_t>(m.svf1QTap));
        m.SVF2FreqValue = frequencyText(m.svf2FreqTap, kFilterCapacitor);
        m.SVF2QValue = realizedQText(static_cast<std::int16_t>(m.svf2QTap));
        const PathFlags flags = pathFlags(static_cast<std::uint16_t>(pathWord));
        m.InvertCheck = flags.invert;
        m.AllPassCheck = flags.allPass;
        m.Notch1Check = flags.notch1;
        m.Notch2Check = flags.notch2;
        m.GainValue = gainText(decodeGain(m.attenuation, m.boost));
    }
    // The blocks end with a separator; what follows it up to the end line is
    // not read.
    r.exact(kHeaderLines + 6 * kBlockLines, kSeparator, "closing separator line");
    if (r.failed()) {
        fault = r.fault();
        return false;
    }
    out = std::move(dump);
    return true;
}

Message malformedDumpMessage(const DumpFault& fault) {
    return {"The configuration read from the device is not valid (line " + std::to_string(fault.line) + ": " +
                fault.what + "). Nothing was changed.",
            "Error", Icon::Warning};
}

PathFlags pathFlags(std::uint16_t word) {
    PathFlags flags;
    flags.invert = (word >> 14) > 1;
    flags.allPass = (word & 0x0200) != 0;
    const unsigned notchBits = word & 0x00E0;
    flags.notch1 = notchBits == 0x0020 || notchBits == 0x00E0;
    flags.notch2 = (word & 0x0003) == 0x0003;
    return flags;
}

bool module_compare(const ModuleTable& table, int m1, int m2) {
    return table[static_cast<std::size_t>(m1 - 1)] == table[static_cast<std::size_t>(m2 - 1)];
}

bool linkChannelsOf(const ModuleTable& table) {
    return module_compare(table, 1, 4) && module_compare(table, 2, 5) && module_compare(table, 3, 6);
}

}  // namespace velkaron
