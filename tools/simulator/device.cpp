#include "device.h"

#include <algorithm>
#include <stdexcept>

#include "dump.h"

namespace velkaron::sim {

namespace {

// Taps of the factory settings: 300 Hz and 3000 Hz against the 180 nF filter
// capacitor, Q 0.707, and 3000 Hz against the 100 nF all-pass capacitor.
constexpr std::string_view kTap300Hz = "369";
constexpr std::string_view kTap3000Hz = "3F1";
constexpr std::string_view kTapQ0707 = "237";
constexpr std::string_view kAllPassTap3000Hz = "3E5";

WayState factoryWay(std::string_view path, std::string_view lp, std::string_view hp) {
    WayState w;
    w.path = path;
    w.lp = lp;
    w.lpExtra = "1FF";
    w.hp = hp;
    w.hpExtra = "1FF";
    w.svf1f = kTap300Hz;
    w.svf1q = kTapQ0707;
    w.svf2f = kTap3000Hz;
    w.svf2q = kTapQ0707;
    w.ap = kAllPassTap3000Hz;
    w.apExtra = "1FF";
    w.att = "10";  // 0 dB
    w.boost = "00";
    return w;
}

bool isHex(std::string_view text, std::size_t width) {
    return text.size() == width && std::all_of(text.begin(), text.end(),
                                               [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> choices) {
    return std::find(choices.begin(), choices.end(), text) != choices.end();
}

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

// The two fields of "#SF,w,s,b,..." for block letter b.
std::pair<std::string*, std::string*> blockFields(WayState& w, char block) {
    switch (block) {
        case 'H':
            return {&w.hp, &w.hpExtra};
        case 'L':
            return {&w.lp, &w.lpExtra};
        case '1':
            return {&w.svf1f, &w.svf1q};
        case '2':
            return {&w.svf2f, &w.svf2q};
        default:
            return {&w.ap, &w.apExtra};
    }
}

}  // namespace

// A device fresh from the factory is set up as a new configurator window is:
// way A a one-pole low-pass at 300 Hz (path word 44A0), way B a 6-6 dB/Oct
// band-pass from 300 to 3000 Hz (4480), way C a one-pole high-pass at 3000 Hz
// (4580), on both channels; the unused sections at the window's defaults
// (SVF 1 300 Hz, SVF 2 3000 Hz, both Q 0.707, all-pass 3000 Hz, all-pass off),
// gain 0 dB, not inverting; single-ended input, Ways B and C fed from the main
// input, stereo, remote sense disabled. Reading a new device into a new window
// thus changes nothing but 3000 Hz into the 3018 Hz its tap really gives.
DeviceState DeviceState::factory() {
    DeviceState s;
    const WayState a = factoryWay("44A0", kTap300Hz, kTap3000Hz);
    const WayState b = factoryWay("4480", kTap3000Hz, kTap300Hz);
    const WayState c = factoryWay("4580", kTap300Hz, kTap3000Hz);
    s.ways = {a, b, c, a, b, c};
    return s;
}

WayState& DeviceState::way(std::string_view code) {
    return const_cast<WayState&>(static_cast<const DeviceState&>(*this).way(code));
}

const WayState& DeviceState::way(std::string_view code) const {
    for (std::size_t i = 0; i < kWayCodes.size(); ++i) {
        if (kWayCodes[i] == code) return ways[i];
    }
    throw std::out_of_range("no way " + std::string(code));
}

std::string stateJson(const DeviceState& state) {
    auto pair = [](std::string_view key, const std::string& value) {
        return "\"" + std::string(key) + "\": \"" + value + "\"";
    };
    const GeneralState& g = state.general;
    std::string json = "{\n  " + pair("input", g.input) + ",\n  " + pair("wayb", g.wayB) + ",\n  " +
                       pair("wayc", g.wayC) + ",\n  " + pair("mode", g.mode) + ",\n  " + pair("remote", g.remote);
    for (std::size_t i = 0; i < kWayCodes.size(); ++i) {
        const WayState& w = state.ways[i];
        json += ",\n  \"" + std::string(kWayCodes[i]) + "\": {" + pair("path", w.path) + ", " + pair("hp", w.hp) +
                ", " + pair("hp2", w.hpExtra) + ", " + pair("lp", w.lp) + ", " + pair("lp2", w.lpExtra) + ", " +
                pair("svf1f", w.svf1f) + ", " + pair("svf1q", w.svf1q) + ", " + pair("svf2f", w.svf2f) + ", " +
                pair("svf2q", w.svf2q) + ", " + pair("ap", w.ap) + ", " + pair("ap2", w.apExtra) + ", " +
                pair("att", w.att) + ", " + pair("boost", w.boost) + "}";
    }
    return json + "\n}\n";
}

Device::Device(std::string version) : version_(std::move(version)) {}

std::vector<std::string> Device::handle(const std::string& line) {
    if (line == "#GC") return buildDump(state_);
    if (line == "#GV") return {version_};
    if (line == "#US") {
        bootLoader_.start();
        return {"READY"};
    }
    if (line == "#UE") return {"OK"};
    if (line.starts_with("#UD")) return {bootLoader_.write(std::string_view(line).substr(3)) ? "OK" : "ERROR"};
    return {setCommand(split(line)) ? "OK" : "ERROR"};
}

// Applies a set command; false, changing nothing, when it is not one.
bool Device::setCommand(const std::vector<std::string>& f) {
    const std::string& op = f[0];
    auto isWay = [](const std::string& s) { return isOneOf(s, {"A", "B", "C"}); };
    auto isSide = [](const std::string& s) { return isOneOf(s, {"L", "R", "B"}); };
    // The ways that way letter w on side s addresses: "B" is both channels.
    auto forWays = [this](const std::string& w, const std::string& s, auto change) {
        if (s != "R") change(state_.way("L" + w));
        if (s != "L") change(state_.way("R" + w));
    };

    if (op == "#SP" && f.size() == 4 && isWay(f[1]) && isSide(f[2]) && isHex(f[3], 4)) {
        forWays(f[1], f[2], [&](WayState& w) { w.path = f[3]; });
        return true;
    }
    if (op == "#SF" && f.size() == 6 && isWay(f[1]) && isSide(f[2]) && isOneOf(f[3], {"H", "L", "1", "2", "A"}) &&
        isHex(f[4], 3) && isHex(f[5], 3)) {
        forWays(f[1], f[2], [&](WayState& w) {
            const auto [first, second] = blockFields(w, f[3][0]);
            *first = f[4];
            *second = f[5];
        });
        return true;
    }
    if (op == "#SL" && f.size() == 5 && isHex(f[3], 2) && isHex(f[4], 2)) {
        auto setGain = [&](WayState& w) {
            w.att = f[3];
            w.boost = f[4];
        };
        if (f[1] == "G" && f[2] == "B") {
            for (WayState& w : state_.ways) setGain(w);
            return true;
        }
        if (isWay(f[1]) && isSide(f[2])) {
            forWays(f[1], f[2], setGain);
            return true;
        }
        return false;
    }
    if (op == "#SI" && f.size() == 3) {
        if (f[1] == "A" && isOneOf(f[2], {"U", "B"})) {
            state_.general.input = f[2];
            return true;
        }
        if (f[1] == "B" && isOneOf(f[2], {"M", "P"})) {
            state_.general.wayB = f[2];
            return true;
        }
        if (f[1] == "C" && isOneOf(f[2], {"M", "P"})) {
            state_.general.wayC = f[2];
            return true;
        }
        return false;
    }
    if (op == "#SM" && f.size() == 2 && isOneOf(f[1], {"S", "M"})) {
        state_.general.mode = f[1];
        return true;
    }
    if (op == "#SR" && f.size() == 2 && isOneOf(f[1], {"00", "6A", "96", "A5"})) {
        state_.general.remote = f[1];
        return true;
    }
    return false;
}

}  // namespace velkaron::sim
