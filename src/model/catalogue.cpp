/*
 * Holds the filter type names for one-, two- and three-way use as three lists, each built once on
 * first call, and reads any such name back into slopes and a shelving count. parseTypeName works
 * from the text alone: it does not look up a name in the lists, so a name's meaning comes from its
 * grammar. Every name in the three lists fits that grammar. Each slope in them is a positive
 * multiple of 6, which lowPoles and highPoles turn into a pole count.
 */
#include "model/catalogue.h"

#include <charconv>

#include "model/translation.h"

namespace velkaron {

// Built once on the first call as a function-local static and returned by reference for the rest
// of the run. Single low- and high-pass slopes run from 6 to 30 dB/Oct, and band-pass slope pairs
// add up to at most 36. Names carry at most one shelf, and Flat closes the list.
const std::vector<std::string>& singleWayTypes() {
    static const std::vector<std::string> list{
        VK_TRANSLATE_NOOP("Panels", "LowPass 6dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 12dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 18dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 24dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 30dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 6dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 12dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 18dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 24dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 30dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-6dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-12dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-18dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-24dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-30dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-6dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-12dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-18dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-6dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-12dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-18dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-6dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 30-6dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "Shelving"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 12dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 24dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 12dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 24dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-12dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "Flat"),
    };
    return list;
}

// Low- and high-pass slopes here run from 36 to 54 dB/Oct, and band-pass pairs add up to 36
// through 60. Only this list has "2 Shelving" variants; like the single-way list it ends with
// Flat. Entries such as "LowPass 6dB/Oct + Shelving" reuse low slopes because a second shelf or
// section is added.
const std::vector<std::string>& twoWayTypes() {
    static const std::vector<std::string> list{
        VK_TRANSLATE_NOOP("Panels", "LowPass 36dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 42dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 48dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 54dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 36dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 42dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 48dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 54dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-36dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-42dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-48dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-54dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-24dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-30dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-36dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-42dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-24dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-30dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-36dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-42dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-12dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-18dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-24dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-30dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 30-12dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 30-18dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 30-24dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 30-30dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 36-6dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 36-12dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 36-18dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 42-6dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 42-12dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 42-18dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 48-6dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 54-6dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 6dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 12dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 18dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 24dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 30dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 36dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 36dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 42dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 48dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 48dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 54dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 6dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 12dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 18dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 24dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 30dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 36dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 36dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 42dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 48dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 48dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 54dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-6dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-12dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-18dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-24dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-30dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-36dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-42dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-48dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-54dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-6dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-12dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-18dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-24dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-24dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-30dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-36dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-36dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-42dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-6dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-12dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-18dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-24dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-30dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-36dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-42dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-6dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-12dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-12dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-18dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-24dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-24dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-30dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 30-6dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 30-12dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 30-18dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 30-24dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 30-30dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 36-6dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 36-12dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 36-12dB/Oct + 2 Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 36-18dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 42-6dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 42-12dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 42-18dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 48-6dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 54-6dB/Oct + Shelving"),
        VK_TRANSLATE_NOOP("Panels", "Flat"),
    };
    return list;
}

// Two names share each source line. There is no shelving entry and no Flat. Single slopes run from
// 60 to 78 dB/Oct and band-pass pairs add up to 60 through 84. For example, BandPass 78-6 totals
// 84, with 13 high and 1 low pole.
const std::vector<std::string>& threeWayTypes() {
    static const std::vector<std::string> list{
        VK_TRANSLATE_NOOP("Panels", "LowPass 60dB/Oct"),     VK_TRANSLATE_NOOP("Panels", "LowPass 66dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "LowPass 72dB/Oct"),     VK_TRANSLATE_NOOP("Panels", "LowPass 78dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 60dB/Oct"),    VK_TRANSLATE_NOOP("Panels", "HighPass 66dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "HighPass 72dB/Oct"),    VK_TRANSLATE_NOOP("Panels", "HighPass 78dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-60dB/Oct"),  VK_TRANSLATE_NOOP("Panels", "BandPass 6-66dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 6-72dB/Oct"),  VK_TRANSLATE_NOOP("Panels", "BandPass 6-78dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-48dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 12-54dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 12-60dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 12-66dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-48dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 18-54dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 18-60dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 18-66dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-36dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 24-42dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 24-48dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 24-54dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 30-36dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 30-42dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 30-48dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 30-54dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 36-24dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 36-30dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 36-36dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 36-42dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 42-24dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 42-30dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 42-36dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 42-42dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 48-12dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 48-18dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 48-24dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 48-30dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 54-12dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 54-18dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 54-24dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 54-30dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 60-6dB/Oct"),  VK_TRANSLATE_NOOP("Panels", "BandPass 60-12dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 60-18dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 66-6dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 66-12dB/Oct"), VK_TRANSLATE_NOOP("Panels", "BandPass 66-18dB/Oct"),
        VK_TRANSLATE_NOOP("Panels", "BandPass 72-6dB/Oct"),  VK_TRANSLATE_NOOP("Panels", "BandPass 78-6dB/Oct"),
    };
    return list;
}

namespace {

// Compares against the start of s. substr stops at the end of s, so a prefix longer than s simply
// fails. On failure s is left as it was.
bool consume(std::string_view& s, std::string_view prefix) {
    if (s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
}

// Reads a decimal int at the start of s with std::from_chars. It takes a leading '-' but no '+' or
// spaces. Text with no digits, or a value too large for int, fails before anything is removed from
// s.
bool consumeNumber(std::string_view& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || end == s.data()) return false;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    // The digits are consumed even when the value is then refused. Zero, negatives and
    // non-multiples of 6 such as 9 give false, and parseTypeName then drops the whole name. "06"
    // reads as 6 and passes.
    return out > 0 && out % 6 == 0;
}

}  // namespace

// Example: "BandPass 12-24dB/Oct + 2 Shelving" gives highSlope 12, lowSlope 24 and shelving 2, so
// highPoles() is 2 and lowPoles() is 4. Only the grammar is checked, not the lists: "LowPass
// 600dB/Oct" is valid although no list holds it.
TypeShape parseTypeName(std::string_view name) {
    TypeShape shape;
    std::string_view s = name;
    // Flat is valid with both slopes and shelving left at 0.
    if (s == "Flat") {
        shape.valid = true;
        return shape;
    }
    // Bare shelving names have no slope. Any other word before Shelving, such as "3 Shelving",
    // falls through to the prefix tests and fails.
    if (s == "Shelving" || s == "2 Shelving") {
        shape.valid = true;
        shape.shelving = s == "Shelving" ? 1 : 2;
        return shape;
    }
    // Each failure returns a default TypeShape. Any slope read before the failure is discarded,
    // and valid stays false.
    if (consume(s, "LowPass ")) {
        if (!consumeNumber(s, shape.lowSlope)) return {};
    } else if (consume(s, "HighPass ")) {
        if (!consumeNumber(s, shape.highSlope)) return {};
    } else if (consume(s, "BandPass ")) {
        // The number before the hyphen fills highSlope. No spaces are allowed around the hyphen,
        // so "BandPass 6 - 30dB/Oct" fails at the second number.
        if (!consumeNumber(s, shape.highSlope) || !consume(s, "-") || !consumeNumber(s, shape.lowSlope)) return {};
    } else {
        return {};
    }
    // The unit must follow the last number directly, with no space and in this exact case.
    if (!consume(s, "dB/Oct")) return {};
    // The suffix must match whole. A trailing space or a lower-case "shelving" makes the name
    // invalid rather than ignored.
    if (s == " + Shelving")
        shape.shelving = 1;
    else if (s == " + 2 Shelving")
        shape.shelving = 2;
    else if (!s.empty())
        return {};
    shape.valid = true;
    return shape;
}

}  // namespace velkaron
