#include "readback/dump.h"

#include <string_view>
#include <vector>

#include "device/encoding.h"
#include "device/serial_link.h"

namespace velkaron {

namespace {

constexpr int kHeaderLines = 5;
constexpr int kBlockLines = 9;
constexpr int kLinesBeforeEnd = kHeaderLines + 6 * kBlockLines;
constexpr int kHighestTap = 0x3FF;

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

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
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

// What each line of a way block holds, for the messages.
const char* const kBlockFields[kBlockLines] = {
    "separator line", "title line", "all-pass tap", "one-pole low-pass tap", "one-pole high-pass tap", "SVF 1 taps",
    "SVF 2 taps",     "path word",  "gain codes"};
const char* const kHeaderFields[kHeaderLines] = {"main input", "Way B input", "Way C input", "path",
                                                 "remote on/off sense code"};

// Reads the lines one after the other, each after its label field; the first
// fault stops the reading.
class Reader {
public:
    explicit Reader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    bool failed() const { return failed_; }
    const DumpFault& fault() const { return fault_; }

    // The value of line `index` (0-based) after a label field of `width`
    // characters; `what` names the field for a message.
    std::string_view value(int index, std::size_t width, const std::string& what) {
        const std::string& line = lines_[static_cast<std::size_t>(index)];
        if (line.size() < width) {
            fail(index, "the line is too short to hold the " + what + " after its " + std::to_string(width) +
                            "-character label");
            return {};
        }
        return std::string_view(line).substr(width);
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
    std::vector<std::string> lines_;
    bool failed_ = false;
    DumpFault fault_;
};

std::string frequencyText(int tap, double capacitor) {
    return std::to_string(realizedFrequency(static_cast<std::int16_t>(tap), capacitor));
}

// The SVF line: the frequency tap in three digits, a comma, the Q tap.
void readSvf(Reader& r, int index, std::string_view value, const std::string& svf, const std::string& of,
             std::string& frequency, std::string& q) {
    if (value.find(',') != 3) {
        r.fail(index, "the " + svf + " taps" + of + " " + quoted(value) +
                          " are not a frequency tap of 3 hexadecimal digits, a comma and a Q tap");
        return;
    }
    const int f = r.tap(index, value.substr(0, 3), svf + " frequency tap" + of);
    const int qTap = r.tap(index, value.substr(4), svf + " Q tap" + of);
    frequency = frequencyText(f, kFilterCapacitor);
    q = realizedQText(static_cast<std::int16_t>(qTap));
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
    if (end < kLinesBeforeEnd) {
        std::string expected;
        if (end < kHeaderLines) {
            expected = std::string("the ") + kHeaderFields[end];
        } else {
            const int block = (end - kHeaderLines) / kBlockLines;
            expected = std::string("the ") + kBlockFields[(end - kHeaderLines) % kBlockLines] + " of way " +
                       std::string(wayCode(kAllWays[static_cast<std::size_t>(block)]));
        }
        fault = {end + 1, "the dump ends where " + expected + " should be: it was cut short"};
        return false;
    }

    Reader r(std::move(lines));
    ConfigurationDump dump;
    const std::size_t headerLabels[kHeaderLines] = {14, 14, 14, 6, 8};
    std::string header[kHeaderLines];
    for (int i = 0; i < kHeaderLines; ++i) {
        header[i] = std::string(r.value(i, headerLabels[i], kHeaderFields[i]));
        if (r.failed()) break;
    }
    dump.mainInput = header[0] == "FROM SINGLE-ENDED" ? 0 : 1;
    dump.wayBInput = header[1] == "FROM INPUT" ? 0 : 1;
    dump.wayCInput = header[2] == "FROM INPUT" ? 0 : 1;
    dump.path = header[3] == "STEREO" ? 0 : 1;
    const std::string& code = header[4];
    dump.remoteSense = code == "6A" ? 1 : code == "96" ? 2 : code == "A5" ? 3 : 0;

    for (int block = 0; block < 6 && !r.failed(); ++block) {
        ModuleRecord& m = dump.modules[static_cast<std::size_t>(block)];
        const int first = kHeaderLines + block * kBlockLines;  // W1
        const std::string of =
            std::string(" of way ") + std::string(wayCode(kAllWays[static_cast<std::size_t>(block)]));
        auto field = [&](int line) { return std::string(kBlockFields[line]) + of; };

        const int w3 = first + 2;
        m.AllPassFrequencyText = frequencyText(r.tap(w3, r.value(w3, 10, field(2)), field(2)), kAllPassCapacitor);
        const int w4 = first + 3;
        m.LPFreqValue = frequencyText(r.tap(w4, r.value(w4, 10, field(3)), field(3)), kFilterCapacitor);
        const int w5 = first + 4;
        m.HPFreqValue = frequencyText(r.tap(w5, r.value(w5, 11, field(4)), field(4)), kFilterCapacitor);
        for (int svf = 0; svf < 2 && !r.failed(); ++svf) {
            const int line = first + 5 + svf;
            const std::string_view value = r.value(line, 6, field(5 + svf));
            if (r.failed()) break;
            readSvf(r, line, value, svf == 0 ? "SVF 1" : "SVF 2", of, svf == 0 ? m.SVF1FreqValue : m.SVF2FreqValue,
                    svf == 0 ? m.SVF1QValue : m.SVF2QValue);
        }
        const int w8 = first + 7;
        const std::string_view word = r.value(w8, 6, field(7));
        const unsigned pathWord = r.fixedHex(w8, word, 4, field(7));
        m.pathWord = std::string(word);
        const PathFlags flags = pathFlags(static_cast<std::uint16_t>(pathWord));
        m.InvertCheck = flags.invert;
        m.AllPassCheck = flags.allPass;
        m.Notch1Check = flags.notch1;
        m.Notch2Check = flags.notch2;
        const int w9 = first + 8;
        const std::string_view codes = r.value(w9, 7, field(8));
        const unsigned gain = r.fixedHex(w9, codes, 4, field(8));
        m.GainValue = gainText(decodeGain(static_cast<int>(gain >> 8), static_cast<int>(gain & 0xFF)));
    }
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
