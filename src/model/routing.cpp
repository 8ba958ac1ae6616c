#include "model/routing.h"

#include "model/catalogue.h"

namespace velkaron {

Routing routingOf(const ConfigDialog& config) {
    const bool bChained = config.ConfWayBInCombo.text != "Main Input";
    const bool cChained = config.ConfWayCInCombo.text != "Main Input";
    if (bChained) return cChained ? Routing::ABC : Routing::AB;
    return cChained ? Routing::BC : Routing::None;
}

bool channelsLinked(const ConfigDialog& config) {
    return config.ConfPathCombo.text == "Stereo" && config.ConfLinkChannelsCheck.checked;
}

ChainPlace chainPlace(Routing routing, Way way) {
    const int side = sideOf(way);
    const int letter = letterOf(way);
    auto at = [&](int headLetter, int slots, const std::vector<std::string>& list) {
        return ChainPlace{wayAt(side, headLetter), letter - headLetter, slots, &list};
    };
    switch (routing) {
        case Routing::AB:
            if (letter <= 1) return at(0, 2, twoWayTypes());
            break;
        case Routing::BC:
            if (letter >= 1) return at(1, 2, twoWayTypes());
            break;
        case Routing::ABC:
            return at(0, 3, threeWayTypes());
        case Routing::None:
            break;
    }
    return at(letter, 1, singleWayTypes());
}

std::string chainName(Routing routing, int letter) {
    static const char* const letters[] = {"A", "B", "C"};
    const ChainPlace place = chainPlace(routing, wayAt(0, letter));
    std::string name = "Way ";
    for (int i = 0; i < place.slots; ++i) {
        if (i > 0) name += "+";
        name += letters[letterOf(place.head) + i];
    }
    return name;
}

std::string frameCaption(Routing routing, Way way, bool linked) {
    static const char* const letters[] = {"A", "B", "C"};
    const std::string sideWord = sideOf(way) == 0 ? "Left" : "Right";
    const ChainPlace place = chainPlace(routing, way);
    if (place.slot == 0) {
        std::string caption = chainName(routing, letterOf(way));
        return linked ? caption : caption + " " + sideWord;
    }
    // A linked way names the way that feeds it.
    std::string caption = std::string("(Linked to ") + letters[letterOf(way) - 1];
    return linked ? caption + ")" : caption + " " + sideWord + ")";
}

std::vector<int> headLetters(Routing routing) {
    switch (routing) {
        case Routing::None: return {0, 1, 2};
        case Routing::AB: return {0, 2};
        case Routing::BC: return {0, 1};
        case Routing::ABC: return {0};
    }
    return {};
}

}  // namespace velkaron
