#include "model/catalogue.h"

#include <charconv>

namespace velkaron {

const std::vector<std::string>& singleWayTypes() {
    static const std::vector<std::string> list{
        "LowPass 6dB/Oct",
        "LowPass 12dB/Oct",
        "LowPass 18dB/Oct",
        "LowPass 24dB/Oct",
        "LowPass 30dB/Oct",
        "HighPass 6dB/Oct",
        "HighPass 12dB/Oct",
        "HighPass 18dB/Oct",
        "HighPass 24dB/Oct",
        "HighPass 30dB/Oct",
        "BandPass 6-6dB/Oct",
        "BandPass 6-12dB/Oct",
        "BandPass 6-18dB/Oct",
        "BandPass 6-24dB/Oct",
        "BandPass 6-30dB/Oct",
        "BandPass 12-6dB/Oct",
        "BandPass 12-12dB/Oct",
        "BandPass 12-18dB/Oct",
        "BandPass 18-6dB/Oct",
        "BandPass 18-12dB/Oct",
        "BandPass 18-18dB/Oct",
        "BandPass 24-6dB/Oct",
        "BandPass 30-6dB/Oct",
        "Shelving",
        "LowPass 12dB/Oct + Shelving",
        "LowPass 24dB/Oct + Shelving",
        "HighPass 12dB/Oct + Shelving",
        "HighPass 24dB/Oct + Shelving",
        "BandPass 12-12dB/Oct + Shelving",
        "Flat",
    };
    return list;
}

const std::vector<std::string>& twoWayTypes() {
    static const std::vector<std::string> list{
        "LowPass 36dB/Oct",
        "LowPass 42dB/Oct",
        "LowPass 48dB/Oct",
        "LowPass 54dB/Oct",
        "HighPass 36dB/Oct",
        "HighPass 42dB/Oct",
        "HighPass 48dB/Oct",
        "HighPass 54dB/Oct",
        "BandPass 6-36dB/Oct",
        "BandPass 6-42dB/Oct",
        "BandPass 6-48dB/Oct",
        "BandPass 6-54dB/Oct",
        "BandPass 12-24dB/Oct",
        "BandPass 12-30dB/Oct",
        "BandPass 12-36dB/Oct",
        "BandPass 12-42dB/Oct",
        "BandPass 18-24dB/Oct",
        "BandPass 18-30dB/Oct",
        "BandPass 18-36dB/Oct",
        "BandPass 18-42dB/Oct",
        "BandPass 24-12dB/Oct",
        "BandPass 24-18dB/Oct",
        "BandPass 24-24dB/Oct",
        "BandPass 24-30dB/Oct",
        "BandPass 30-12dB/Oct",
        "BandPass 30-18dB/Oct",
        "BandPass 30-24dB/Oct",
        "BandPass 30-30dB/Oct",
        "BandPass 36-6dB/Oct",
        "BandPass 36-12dB/Oct",
        "BandPass 36-18dB/Oct",
        "BandPass 42-6dB/Oct",
        "BandPass 42-12dB/Oct",
        "BandPass 42-18dB/Oct",
        "BandPass 48-6dB/Oct",
        "BandPass 54-6dB/Oct",
        "2 Shelving",
        "LowPass 6dB/Oct + Shelving",
        "LowPass 12dB/Oct + 2 Shelving",
        "LowPass 18dB/Oct + Shelving",
        "LowPass 24dB/Oct + 2 Shelving",
        "LowPass 30dB/Oct + Shelving",
        "LowPass 36dB/Oct + Shelving",
        "LowPass 36dB/Oct + 2 Shelving",
        "LowPass 42dB/Oct + Shelving",
        "LowPass 48dB/Oct + Shelving",
        "LowPass 48dB/Oct + 2 Shelving",
        "LowPass 54dB/Oct + Shelving",
        "HighPass 6dB/Oct + Shelving",
        "HighPass 12dB/Oct + 2 Shelving",
        "HighPass 18dB/Oct + Shelving",
        "HighPass 24dB/Oct + 2 Shelving",
        "HighPass 30dB/Oct + Shelving",
        "HighPass 36dB/Oct + Shelving",
        "HighPass 36dB/Oct + 2 Shelving",
        "HighPass 42dB/Oct + Shelving",
        "HighPass 48dB/Oct + Shelving",
        "HighPass 48dB/Oct + 2 Shelving",
        "HighPass 54dB/Oct + Shelving",
        "BandPass 6-6dB/Oct + Shelving",
        "BandPass 6-12dB/Oct + Shelving",
        "BandPass 6-18dB/Oct + Shelving",
        "BandPass 6-24dB/Oct + Shelving",
        "BandPass 6-30dB/Oct + Shelving",
        "BandPass 6-36dB/Oct + Shelving",
        "BandPass 6-42dB/Oct + Shelving",
        "BandPass 6-48dB/Oct + Shelving",
        "BandPass 6-54dB/Oct + Shelving",
        "BandPass 12-6dB/Oct + Shelving",
        "BandPass 12-12dB/Oct + 2 Shelving",
        "BandPass 12-18dB/Oct + Shelving",
        "BandPass 12-24dB/Oct + Shelving",
        "BandPass 12-24dB/Oct + 2 Shelving",
        "BandPass 12-30dB/Oct + Shelving",
        "BandPass 12-36dB/Oct + Shelving",
        "BandPass 12-36dB/Oct + 2 Shelving",
        "BandPass 12-42dB/Oct + Shelving",
        "BandPass 18-6dB/Oct + Shelving",
        "BandPass 18-12dB/Oct + Shelving",
        "BandPass 18-18dB/Oct + Shelving",
        "BandPass 18-24dB/Oct + Shelving",
        "BandPass 18-30dB/Oct + Shelving",
        "BandPass 18-36dB/Oct + Shelving",
        "BandPass 18-42dB/Oct + Shelving",
        "BandPass 24-6dB/Oct + Shelving",
        "BandPass 24-12dB/Oct + Shelving",
        "BandPass 24-12dB/Oct + 2 Shelving",
        "BandPass 24-18dB/Oct + Shelving",
        "BandPass 24-24dB/Oct + Shelving",
        "BandPass 24-24dB/Oct + 2 Shelving",
        "BandPass 24-30dB/Oct + Shelving",
        "BandPass 30-6dB/Oct + Shelving",
        "BandPass 30-12dB/Oct + Shelving",
        "BandPass 30-18dB/Oct + Shelving",
        "BandPass 30-24dB/Oct + Shelving",
        "BandPass 30-30dB/Oct + Shelving",
        "BandPass 36-6dB/Oct + Shelving",
        "BandPass 36-12dB/Oct + Shelving",
        "BandPass 36-12dB/Oct + 2 Shelving",
        "BandPass 36-18dB/Oct + Shelving",
        "BandPass 42-6dB/Oct + Shelving",
        "BandPass 42-12dB/Oct + Shelving",
        "BandPass 42-18dB/Oct + Shelving",
        "BandPass 48-6dB/Oct + Shelving",
        "BandPass 54-6dB/Oct + Shelving",
        "Flat",
    };
    return list;
}

const std::vector<std::string>& threeWayTypes() {
    static const std::vector<std::string> list{
        "LowPass 60dB/Oct",     "LowPass 66dB/Oct",     "LowPass 72dB/Oct",     "LowPass 78dB/Oct",
        "HighPass 60dB/Oct",    "HighPass 66dB/Oct",    "HighPass 72dB/Oct",    "HighPass 78dB/Oct",
        "BandPass 6-60dB/Oct",  "BandPass 6-66dB/Oct",  "BandPass 6-72dB/Oct",  "BandPass 6-78dB/Oct",
        "BandPass 12-48dB/Oct", "BandPass 12-54dB/Oct", "BandPass 12-60dB/Oct", "BandPass 12-66dB/Oct",
        "BandPass 18-48dB/Oct", "BandPass 18-54dB/Oct", "BandPass 18-60dB/Oct", "BandPass 18-66dB/Oct",
        "BandPass 24-36dB/Oct", "BandPass 24-42dB/Oct", "BandPass 24-48dB/Oct", "BandPass 24-54dB/Oct",
        "BandPass 30-36dB/Oct", "BandPass 30-42dB/Oct", "BandPass 30-48dB/Oct", "BandPass 30-54dB/Oct",
        "BandPass 36-24dB/Oct", "BandPass 36-30dB/Oct", "BandPass 36-36dB/Oct", "BandPass 36-42dB/Oct",
        "BandPass 42-24dB/Oct", "BandPass 42-30dB/Oct", "BandPass 42-36dB/Oct", "BandPass 42-42dB/Oct",
        "BandPass 48-12dB/Oct", "BandPass 48-18dB/Oct", "BandPass 48-24dB/Oct", "BandPass 48-30dB/Oct",
        "BandPass 54-12dB/Oct", "BandPass 54-18dB/Oct", "BandPass 54-24dB/Oct", "BandPass 54-30dB/Oct",
        "BandPass 60-6dB/Oct",  "BandPass 60-12dB/Oct", "BandPass 60-18dB/Oct", "BandPass 66-6dB/Oct",
        "BandPass 66-12dB/Oct", "BandPass 66-18dB/Oct", "BandPass 72-6dB/Oct",  "BandPass 78-6dB/Oct",
    };
    return list;
}

namespace {

bool consume(std::string_view& s, std::string_view prefix) {
    if (s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    return true;
}

bool consumeNumber(std::string_view& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    if (ec != std::errc() || end == s.data()) return false;
    s.remove_prefix(static_cast<std::size_t>(end - s.data()));
    return out > 0 && out % 6 == 0;
}

}  // namespace

TypeShape parseTypeName(std::string_view name) {
    TypeShape shape;
    std::string_view s = name;
    if (s == "Flat") {
        shape.valid = true;
        return shape;
    }
    if (s == "Shelving" || s == "2 Shelving") {
        shape.valid = true;
        shape.shelving = s == "Shelving" ? 1 : 2;
        return shape;
    }
    if (consume(s, "LowPass ")) {
        if (!consumeNumber(s, shape.lowSlope)) return {};
    } else if (consume(s, "HighPass ")) {
        if (!consumeNumber(s, shape.highSlope)) return {};
    } else if (consume(s, "BandPass ")) {
        if (!consumeNumber(s, shape.highSlope) || !consume(s, "-") || !consumeNumber(s, shape.lowSlope)) return {};
    } else {
        return {};
    }
    if (!consume(s, "dB/Oct")) return {};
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
