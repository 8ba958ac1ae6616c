/*
 * Works out how the ways are chained from the two input combo texts. From that Routing it derives
 * each way's place in its chain and the translatable titles of chains and frames. chainPlace is
 * the one mapping from Routing and Way to head, slot and type list, and chainName, chainTitle and
 * frameCaption all go through it before indexing the title tables through chainRow and sideColumn.
 */
#include "model/routing.h"

#include "model/catalogue.h"
#include "model/translation.h"

namespace velkaron {

Routing routingOf(const ConfigDialog& config) {
    const bool bChained = config.ConfWayBInCombo.text != "Main Input";
    const bool cChained = config.ConfWayCInCombo.text != "Main Input";
    // B chained alone gives AB and C chained alone gives BC; ABC needs both chained.
    if (bChained) return cChained ? Routing::ABC : Routing::AB;
    return cChained ? Routing::BC : Routing::None;
}

bool channelsLinked(const ConfigDialog& config) {
    return config.ConfPathCombo.text == "Stereo" && config.ConfLinkChannelsCheck.checked;
}

ChainPlace chainPlace(Routing routing, Way way) {
    const int side = sideOf(way);
    const int letter = letterOf(way);
    // The slot is the way's letter minus the head's letter: under BC, way C (letter 2) gets head B
    // and slot 1 of 2.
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
    // A way outside the routing's chain, such as C under AB or A under BC, heads a one-slot chain
    // of its own with the single-way list.
    return at(letter, 1, singleWayTypes());
}

namespace {

// Chains and frames are named by whole texts (never glued from words) so that
// a translation can put the side where its language wants it. Rows: the
// chains "Way A", "Way B", "Way C", "Way A+B", "Way B+C", "Way A+B+C";
// columns: no side (linked channels), Left, Right.
constexpr const char* kChainTitles[6][3] = {
    {VK_TRANSLATE_NOOP("Panels", "Way A"), VK_TRANSLATE_NOOP("Panels", "Way A Left"),
     VK_TRANSLATE_NOOP("Panels", "Way A Right")},
    {VK_TRANSLATE_NOOP("Panels", "Way B"), VK_TRANSLATE_NOOP("Panels", "Way B Left"),
     VK_TRANSLATE_NOOP("Panels", "Way B Right")},
    {VK_TRANSLATE_NOOP("Panels", "Way C"), VK_TRANSLATE_NOOP("Panels", "Way C Left"),
     VK_TRANSLATE_NOOP("Panels", "Way C Right")},
    {VK_TRANSLATE_NOOP("Panels", "Way A+B"), VK_TRANSLATE_NOOP("Panels", "Way A+B Left"),
     VK_TRANSLATE_NOOP("Panels", "Way A+B Right")},
    {VK_TRANSLATE_NOOP("Panels", "Way B+C"), VK_TRANSLATE_NOOP("Panels", "Way B+C Left"),
     VK_TRANSLATE_NOOP("Panels", "Way B+C Right")},
    {VK_TRANSLATE_NOOP("Panels", "Way A+B+C"), VK_TRANSLATE_NOOP("Panels", "Way A+B+C Left"),
     VK_TRANSLATE_NOOP("Panels", "Way A+B+C Right")},
};

// A linked way's frame names the way that feeds it (A or B).
constexpr const char* kLinkedTitles[2][3] = {
    {VK_TRANSLATE_NOOP("Panels", "(Linked to A)"), VK_TRANSLATE_NOOP("Panels", "(Linked to A Left)"),
     VK_TRANSLATE_NOOP("Panels", "(Linked to A Right)")},
    {VK_TRANSLATE_NOOP("Panels", "(Linked to B)"), VK_TRANSLATE_NOOP("Panels", "(Linked to B Left)"),
     VK_TRANSLATE_NOOP("Panels", "(Linked to B Right)")},
};

// Three slots give row 5 (A+B+C). Two slots give row 3 with head A and row 4 with head B. A single
// way's row is its own letter.
std::size_t chainRow(int headLetter, int slots) {
    if (slots >= 3) return 5;
    if (slots == 2) return headLetter == 0 ? 3 : 4;
    return static_cast<std::size_t>(headLetter);
}

std::size_t sideColumn(int side, bool withSide) {
    return withSide ? static_cast<std::size_t>(side + 1) : 0;
}

}  // namespace

std::string chainName(Routing routing, int letter) {
    // The left side's way is used, since both sides share a chain. A letter that is not a head,
    // such as B under AB, still gets its chain's name, "Way A+B".
    const ChainPlace place = chainPlace(routing, wayAt(0, letter));
    return kChainTitles[chainRow(letterOf(place.head), place.slots)][0];
}

std::string chainTitle(Routing routing, int letter, int side, bool withSide) {
    const ChainPlace place = chainPlace(routing, wayAt(0, letter));
    return kChainTitles[chainRow(letterOf(place.head), place.slots)][sideColumn(side, withSide)];
}

// A head way shows its chain's title. Any other way shows what feeds it, indexed by letter minus
// one: B gives "(Linked to A)" and C gives "(Linked to B)", even under ABC where A is the head.
// Linked channels use column 0, the title with no side.
std::string frameCaption(Routing routing, Way way, bool linked) {
    const ChainPlace place = chainPlace(routing, way);
    const std::size_t column = sideColumn(sideOf(way), !linked);
    if (place.slot == 0) return kChainTitles[chainRow(letterOf(place.head), place.slots)][column];
    return kLinkedTitles[static_cast<std::size_t>(letterOf(way) - 1)][column];
}

std::vector<int> headLetters(Routing routing) {
    switch (routing) {
        case Routing::None: return {0, 1, 2};
        // Under AB, A heads A+B and C stands alone, so B is skipped; an out-of-range value falls
        // through to an empty list.
        case Routing::AB: return {0, 2};
        case Routing::BC: return {0, 1};
        case Routing::ABC: return {0};
    }
    return {};
}

}  // namespace velkaron
