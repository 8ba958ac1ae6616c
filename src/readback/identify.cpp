/*
 * Names the filter type of each crossover way from the 16-bit path words of a module dump.
 * decodeSingleWay masks off the all-pass bit, splits off the two polarity bits and looks the
 * remaining 14 bits up in the single-way decoding table. identifyTypes decodes all six ways alone
 * first. Then, following the routing of Way B and Way C, it either keeps a way's own type or sends
 * the chain's head through identifyTwoWay or identifyThreeWay. Those two check the combination
 * against the chain tables and build the name with composeChainName.
 */
#include "readback/identify.h"

#include <algorithm>

#include "model/catalogue.h"

namespace velkaron {

namespace {

// Cleared before any lookup, so a way decodes the same with or without its all-pass section:
// 0x4620 and 0x4420 both leave 0x4420.
constexpr std::uint16_t kAllPassBit = 0x0200;

// Words of a plain shelving way, whose polarity bits are 00 (normal) or 11
// (inverting): its path has no SVF, so the polarity goes the shelving way.
// 0580 is what Apply sends; 0500 is kept for devices that report the word
// without the one-pole high-pass term.
const std::vector<std::uint16_t> kPlainShelvingWords{0x0500, 0x0580};

}  // namespace

// The words are those that Apply sends for the type: without notches, with
// Notch 1 (on SVF 2, or alone on a free SVF 1), and with both notches.
const std::vector<SingleWayWords>& singleWayDecodingTable() {
    // decodeSingleWay searches this table in row order and returns the first row that lists the
    // 14-bit value. The table is built once on first use and returned by reference.
    static const std::vector<SingleWayWords> table{
        {"LowPass 6dB/Oct", {0x04A0, 0x2423, 0x24E0}},
        {"LowPass 12dB/Oct", {0x0420, 0x0460}},
        {"LowPass 18dB/Oct", {0x2420, 0x2460}},
        {"LowPass 24dB/Oct", {0x0440}},
        {"LowPass 30dB/Oct", {0x2440}},
        {"HighPass 6dB/Oct", {0x0580, 0x1523, 0x15E0}},
        {"HighPass 12dB/Oct", {0x0421, 0x04C0}},
        {"HighPass 18dB/Oct", {0x1521, 0x15C0}},
        {"HighPass 24dB/Oct", {0x0401}},
        {"HighPass 30dB/Oct", {0x1501}},
        {"BandPass 6-6dB/Oct", {0x0480, 0x1423, 0x14E0}},
        {"BandPass 6-12dB/Oct", {0x1520, 0x1560}},
        {"BandPass 6-18dB/Oct", {0x1420, 0x1460}},
        {"BandPass 6-24dB/Oct", {0x1540}},
        {"BandPass 6-30dB/Oct", {0x1440}},
        {"BandPass 12-6dB/Oct", {0x2421, 0x24C0}},
        {"BandPass 12-12dB/Oct", {0x0400}},
        {"BandPass 12-18dB/Oct", {0x2400}},
        {"BandPass 18-6dB/Oct", {0x14C0, 0x1421}},
        {"BandPass 18-12dB/Oct", {0x1500}},
        {"BandPass 18-18dB/Oct", {0x1400}},
        {"BandPass 24-6dB/Oct", {0x2401}},
        {"BandPass 30-6dB/Oct", {0x1401}},
        {"Shelving", {0x3523, 0x35E0}},
        {"LowPass 12dB/Oct + Shelving", {0x3520, 0x3560}},
        {"LowPass 24dB/Oct + Shelving", {0x3540}},
        {"HighPass 12dB/Oct + Shelving", {0x3521, 0x35C0}},
        {"HighPass 24dB/Oct + Shelving", {0x3501}},
        {"BandPass 12-12dB/Oct + Shelving", {0x3500}},
        {"Flat", {0x0423, 0x04E0}},
    };
    return table;
}

std::optional<std::string> decodeSingleWay(std::uint16_t word) {
    const std::uint16_t w = word & static_cast<std::uint16_t>(~kAllPassBit);
    const unsigned polarity = w >> 14;
    const std::uint16_t bits = w & 0x3FFF;
    // Two examples of the split. For 0x8420, polarity is 2 and bits are 0x0420, which the "LowPass
    // 12dB/Oct" row lists. For 0xC580, polarity is 3, so only the plain shelving words are tried
    // and 0x0580 gives "Shelving"; the same bits under polarity 1 or 2 give "HighPass 6dB/Oct".
    if (polarity == 0 || polarity == 3) {
        if (std::find(kPlainShelvingWords.begin(), kPlainShelvingWords.end(), bits) != kPlainShelvingWords.end())
            return "Shelving";
        return std::nullopt;
    }
    // Only polarity 01 or 10 reaches here, and any value the table does not list gives none,
    // 0x0500 included.
    for (const SingleWayWords& row : singleWayDecodingTable())
        if (std::find(row.words.begin(), row.words.end(), bits) != row.words.end()) return row.type;
    return std::nullopt;
}

// Each type name is parsed into high-pass slope, low-pass slope and shelving count, and the three
// are summed over the chain. With sums h = 12, l = 24, s = 1 the name is "BandPass 12-24dB/Oct +
// Shelving". With no slope at all, the name is "Flat" for s = 0, otherwise the shelving text
// alone.
std::string composeChainName(const std::vector<std::string>& types) {
    int h = 0, l = 0, s = 0;
    for (const std::string& type : types) {
        const TypeShape shape = parseTypeName(type);
        h += shape.highSlope;
        l += shape.lowSlope;
        s += shape.shelving;
    }
    const char* const shelvings[] = {"", "Shelving", "2 Shelving"};
    // Only one or two shelving sections have a name; any other count adds no suffix.
    const std::string shelving = s >= 1 && s <= 2 ? shelvings[s] : "";
    std::string name;
    if (h > 0 && l > 0)
        name = "BandPass " + std::to_string(h) + "-" + std::to_string(l) + "dB/Oct";
    else if (h > 0)
        name = "HighPass " + std::to_string(h) + "dB/Oct";
    else if (l > 0)
        name = "LowPass " + std::to_string(l) + "dB/Oct";
    else
        return s == 0 ? "Flat" : shelving;
    return shelving.empty() ? name : name + " + " + shelving;
}

// A row pairs the accepted second-way types with the head types that may come before them. A pair
// is accepted only when one single row lists both.
const std::vector<TwoWayRow>& twoWayTable() {
    static const std::vector<TwoWayRow> table{
        {{"Shelving"},
         {"LowPass 6dB/Oct",
          "LowPass 18dB/Oct",
          "LowPass 30dB/Oct",
          "LowPass 12dB/Oct + Shelving",
          "LowPass 24dB/Oct + Shelving",
          "HighPass 6dB/Oct",
          "HighPass 18dB/Oct",
          "HighPass 30dB/Oct",
          "HighPass 12dB/Oct + Shelving",
          "HighPass 24dB/Oct + Shelving",
          "BandPass 6-6dB/Oct",
          "BandPass 6-12dB/Oct",
          "BandPass 6-18dB/Oct",
          "BandPass 6-24dB/Oct",
          "BandPass 6-30dB/Oct",
          "BandPass 12-6dB/Oct",
          "BandPass 12-18dB/Oct",
          "BandPass 18-6dB/Oct",
          "BandPass 18-12dB/Oct",
          "BandPass 18-18dB/Oct",
          "BandPass 24-6dB/Oct",
          "BandPass 30-6dB/Oct",
          "BandPass 12-12dB/Oct + Shelving",
          "Shelving"}},
        {{"LowPass 12dB/Oct", "LowPass 24dB/Oct", "BandPass 12-12dB/Oct"},
         {"LowPass 24dB/Oct", "LowPass 24dB/Oct + Shelving", "LowPass 30dB/Oct", "BandPass 6-24dB/Oct",
          "BandPass 6-30dB/Oct"}},
        {{"LowPass 12dB/Oct + Shelving", "LowPass 24dB/Oct + Shelving", "BandPass 12-12dB/Oct + Shelving"},
         {"LowPass 24dB/Oct + Shelving", "LowPass 30dB/Oct", "BandPass 6-24dB/Oct", "BandPass 6-30dB/Oct"}},
        {{"HighPass 12dB/Oct", "HighPass 24dB/Oct"},
         {"LowPass 24dB/Oct", "LowPass 24dB/Oct + Shelving", "LowPass 30dB/Oct", "HighPass 24dB/Oct",
          "HighPass 24dB/Oct + Shelving", "HighPass 30dB/Oct", "BandPass 6-24dB/Oct", "BandPass 6-30dB/Oct",
          "BandPass 12-12dB/Oct", "BandPass 12-12dB/Oct + Shelving", "BandPass 12-18dB/Oct", "BandPass 18-12dB/Oct",
          "BandPass 18-18dB/Oct", "BandPass 24-6dB/Oct", "BandPass 30-6dB/Oct"}},
        {{"HighPass 12dB/Oct + Shelving", "HighPass 24dB/Oct + Shelving"},
         {"LowPass 24dB/Oct + Shelving", "LowPass 30dB/Oct", "HighPass 24dB/Oct + Shelving", "HighPass 30dB/Oct",
          "BandPass 6-24dB/Oct", "BandPass 6-30dB/Oct", "BandPass 12-12dB/Oct + Shelving", "BandPass 12-18dB/Oct",
          "BandPass 18-12dB/Oct", "BandPass 18-18dB/Oct", "BandPass 24-6dB/Oct", "BandPass 30-6dB/Oct"}},
        {{"Flat"}, {"Flat"}},
    };
    return table;
}

// The rows list exact (second, third) pairs, so their order matters. ("LowPass 24dB/Oct",
// "HighPass 12dB/Oct") is accepted; the reverse pair is listed in neither row.
const std::vector<ThreeWayRow>& threeWayTable() {
    static const std::vector<ThreeWayRow> table{
        {{{"LowPass 24dB/Oct", "LowPass 12dB/Oct"},
          {"LowPass 24dB/Oct", "LowPass 24dB/Oct"},
          {"LowPass 24dB/Oct", "HighPass 12dB/Oct"},
          {"LowPass 24dB/Oct", "HighPass 24dB/Oct"},
          {"LowPass 24dB/Oct", "BandPass 12-12dB/Oct"},
          {"BandPass 12-12dB/Oct", "HighPass 12dB/Oct"},
          {"BandPass 12-12dB/Oct", "HighPass 24dB/Oct"}},
         {"LowPass 24dB/Oct", "LowPass 30dB/Oct", "BandPass 6-24dB/Oct", "BandPass 6-30dB/Oct"}},
        {{{"HighPass 24dB/Oct", "HighPass 12dB/Oct"}, {"HighPass 24dB/Oct", "HighPass 24dB/Oct"}},
         {"LowPass 24dB/Oct", "LowPass 30dB/Oct", "HighPass 24dB/Oct", "HighPass 30dB/Oct", "BandPass 6-24dB/Oct",
          "BandPass 6-30dB/Oct", "BandPass 12-12dB/Oct", "BandPass 12-18dB/Oct", "BandPass 18-12dB/Oct",
          "BandPass 18-18dB/Oct", "BandPass 24-6dB/Oct", "BandPass 30-6dB/Oct"}},
    };
    return table;
}

namespace {

// Compares characters, not pointers, so a decoded std::string matches a table literal with the
// same text.
bool listed(const std::vector<const char*>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

}  // namespace

// On a match the name is built from the slopes of the decoded types, not taken from the table row.
std::optional<std::string> identifyTwoWay(const std::string& head, const std::string& second) {
    for (const TwoWayRow& row : twoWayTable())
        if (listed(row.seconds, second) && listed(row.heads, head)) return composeChainName({head, second});
    return std::nullopt;
}

std::optional<std::string> identifyThreeWay(const std::string& head, const std::string& second,
                                            const std::string& third) {
    for (const ThreeWayRow& row : threeWayTable()) {
        const bool pair = std::any_of(row.secondsAndThirds.begin(), row.secondsAndThirds.end(),
                                      [&](const auto& p) { return second == p.first && third == p.second; });
        if (pair && listed(row.heads, head)) return composeChainName({head, second, third});
    }
    return std::nullopt;
}

std::array<std::optional<std::string>, 6> identifyTypes(const ModuleTable& modules, int wayBInput, int wayCInput) {
    std::array<std::optional<std::string>, 6> types;
    std::array<std::optional<std::string>, 6> alone;
    for (Way way : kAllWays) {
        const std::string& text = modules[static_cast<std::size_t>(way)].pathWord;
        // The parser has checked the word: four hexadecimal digits.
        const auto word = static_cast<std::uint16_t>(std::stoul(text, nullptr, 16));
        alone[static_cast<std::size_t>(way)] = decodeSingleWay(word);
    }
    // Only whether an input is the main one (0) matters here. Any other position is treated as
    // chaining that way behind the way before it on the same side.
    const bool bChained = wayBInput != 0;
    const bool cChained = wayCInput != 0;
    // Both sides use the same routing; wayAt(side, n) gives the n-th way of that side.
    for (int side = 0; side < 2; ++side) {
        const std::optional<std::string>& a = alone[static_cast<std::size_t>(wayAt(side, 0))];
        const std::optional<std::string>& b = alone[static_cast<std::size_t>(wayAt(side, 1))];
        const std::optional<std::string>& c = alone[static_cast<std::size_t>(wayAt(side, 2))];
        auto& typeA = types[static_cast<std::size_t>(wayAt(side, 0))];
        auto& typeB = types[static_cast<std::size_t>(wayAt(side, 1))];
        auto& typeC = types[static_cast<std::size_t>(wayAt(side, 2))];
        // The head of a chain carries the chain's type. A way in the chain with no single-way
        // type, or a combination the tables do not list, leaves the head with none.
        if (!bChained)
            typeA = a;
        else if (!cChained)
            typeA = a && b ? identifyTwoWay(*a, *b) : std::nullopt;
        else
            typeA = a && b && c ? identifyThreeWay(*a, *b, *c) : std::nullopt;
        // A chained way gets no type of its own. B gets one only when it is not behind A, and then
        // it heads a two-way chain if C is behind it.
        if (!bChained) typeB = !cChained ? b : (b && c ? identifyTwoWay(*b, *c) : std::nullopt);
        // C keeps its own type only when it is not chained behind B.
        if (!cChained) typeC = c;
    }
    return types;
}

}  // namespace velkaron
