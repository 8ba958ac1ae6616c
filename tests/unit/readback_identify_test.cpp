// Filter types from path words: the single-way decoding table, the chain
// tables and their composition, and agreement with the words Apply sends.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "device/commands.h"
#include "model/catalogue.h"
#include "readback/identify.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

// An empty optional, expected wherever a word or chain should read as no type; it also gives the
// conditional below a common type with its "Shelving" branch.
std::optional<std::string> none() {
    return std::nullopt;
}

// A module table holding only path words (LA ... RC).
ModuleTable words(const std::array<const char*, 6>& texts) {
    ModuleTable table;
    // Only the path word of each module is filled, in the order of the six texts; every other
    // field keeps its default.
    for (std::size_t i = 0; i < 6; ++i) table[i].pathWord = texts[i];
    return table;
}

}  // namespace

// Each row's bit patterns are tried with either polarity bit and with or without the all-pass bit:
// for bits 0x0580 the words 0x4580, 0x4780, 0x8580 and 0x8780 must all decode to that row's type.
TEST(SingleWayTable, EveryWordNamesItsTypeInBothPolaritiesWithOrWithoutAllPass) {
    std::vector<std::string> names;
    // `seen` spans all rows, so a pattern listed twice, in one row or in two, fails its insert.
    std::set<std::uint16_t> seen;
    for (const SingleWayWords& row : singleWayDecodingTable()) {
        names.push_back(row.type);
        for (std::uint16_t bits : row.words) {
            EXPECT_TRUE(seen.insert(bits).second) << std::hex << bits << " is listed twice";
            for (std::uint16_t polarity : {0x4000, 0x8000})
                for (std::uint16_t allPass : {0x0000, 0x0200}) {
                    const auto word = static_cast<std::uint16_t>(polarity | allPass | bits);
                    EXPECT_EQ(decodeSingleWay(word), row.type) << std::hex << word;
                }
            // Polarity bits 00 and 11 belong to a plain shelving way only,
            // which sends the word of a one-pole high-pass with them.
            const std::optional<std::string> plain = bits == 0x0580 ? std::optional<std::string>("Shelving") : none();
            // With polarity bits 00 or 11, every pattern except 0x0580 must decode to nothing.
            for (std::uint16_t polarity : {0x0000, 0xC000})
                EXPECT_EQ(decodeSingleWay(static_cast<std::uint16_t>(polarity | bits)), plain) << std::hex << bits;
        }
    }
    // Names are gathered in table order and must equal singleWayTypes() element for element, so
    // the table has one row per listed type, in the list's order.
    EXPECT_EQ(names, singleWayTypes());
}

// These pin single words: 0x0500 and 0x0700 read as Shelving while 0x4500 reads as nothing, and
// 0x0580 is Shelving only with polarity 00 or 11.
TEST(SingleWayTable, PlainShelvingWordsAndTheWorkedExamples) {
    struct Case {
        std::uint16_t word;
        std::optional<std::string> type;
    };
    const Case cases[] = {
        {0x44A0, "LowPass 6dB/Oct"},
        {0x84A0, "LowPass 6dB/Oct"},
        {0x46A0, "LowPass 6dB/Oct"},
        {0x4420, "LowPass 12dB/Oct"},
        {0x8401, "HighPass 24dB/Oct"},
        {0x7500, "BandPass 12-12dB/Oct + Shelving"},
        {0x0500, "Shelving"},
        {0xC500, "Shelving"},
        {0x0700, "Shelving"},
        {0x4500, none()},
        // What Apply sends for "Shelving": recognised, inverted or not, with all-pass.
        {0x0580, "Shelving"},
        {0xC580, "Shelving"},
        {0xC780, "Shelving"},
        {0x4580, "HighPass 6dB/Oct"},
        // Words no type sends.
        {0x6560, none()},
        {0x0000, none()},
        {0xFFFF, none()},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeSingleWay(c.word), c.type) << std::hex << c.word;
}

// The words Apply sends are the truth: for every type of every list, in every
// arrangement of notches that the panel offers, inverted or not and with or
// without all-pass, the words read back as the type that was chosen and carry
// the check boxes that were set.
TEST(Identification, WordsThatApplySendsReadBackAsTheChosenType) {
    RecordingEffects fx;
    // One chain: the routing to apply, how many ways it links, and the list of types offered for
    // its head.
    struct Chain {
        Routing routing;
        int slots;
        const std::vector<std::string>* list;
    };
    const Chain chains[] = {
        {Routing::None, 1, &singleWayTypes()}, {Routing::AB, 2, &twoWayTypes()}, {Routing::ABC, 3, &threeWayTypes()}};
    std::set<std::string> refused;
    // Counts the combinations actually verified, so a run that skipped every case fails at the
    // end.
    int checked = 0;
    for (const Chain& chain : chains) {
        // The routed window is built once per chain and copied for each case, so every case starts
        // from the same routing with no earlier choices left over.
        Window base = freshWindow(fx);
        route(base, chain.routing, fx);
        for (int type = 0; type < static_cast<int>(chain.list->size()); ++type) {
            // Each way: 0 no notch, 1 Notch 1, 2 both notches.
            int arrangements = 1;
            // Three choices per way give 3^slots arrangements, 27 for a three-way chain.
            for (int i = 0; i < chain.slots; ++i) arrangements *= 3;
            for (int arrangement = 0; arrangement < arrangements; ++arrangement) {
                // Bit 0 of the variant sets every chained way's all-pass; bit 1 inverts the head
                // way.
                for (int variant = 0; variant < 4; ++variant) {
                    Window w = base;
                    selectFilterType(w, LA, type, fx);
                    bool offered = true, uploadable = true;
                    // The arrangement is read as base-3 digits, lowest first: 14 gives 2 (both
                    // notches) for slot 0, then 14/3 = 4 gives 1 for slot 1, then 4/3 = 1 gives 1
                    // for slot 2.
                    for (int slot = 0, a = arrangement; slot < chain.slots; ++slot, a /= 3) {
                        const Way way = wayAt(0, slot);
                        const WayPanel& p = w.way(way);
                        const int notches = a % 3;
                        // A digit asking for a notch whose box the chosen type hides is no
                        // arrangement the panel offers; such a case is dropped uncounted.
                        if ((notches >= 1 && !p.Notch1Check.visible) || (notches == 2 && !p.Notch2Check.visible))
                            offered = false;
                        if (!offered) break;
                        setNotch1(w, way, notches >= 1, fx);
                        setNotch2(w, way, notches == 2, fx);
                        // The section labels are read only after the notch boxes are set, since
                        // "Flat" with a notch is accepted while "Flat" without one is refused.
                        setAllPass(w, way, (variant & 1) != 0);
                        // Apply refuses a way with nothing to do.
                        if (!p.LPFLabel.visible && !p.HPFLabel.visible && !p.SVF1FreqLabel.visible &&
                            !p.SVF2FreqLabel.visible)
                            uploadable = false;
                    }
                    if (!offered) continue;
                    const std::string& name = (*chain.list)[static_cast<std::size_t>(type)];
                    if (!uploadable) {
                        refused.insert(name);
                        continue;
                    }
                    // Inversion is set on the head alone, straight on the box, after the other
                    // boxes.
                    w.way(LA).InvertCheck.checked = (variant & 2) != 0;

                    // Every way gets a word, including ways outside the chain, because
                    // identifyTypes reads the whole table.
                    ModuleTable modules;
                    for (Way way : kAllWays)
                        modules[static_cast<std::size_t>(way)].pathWord = pathWordText(pathWord(w.way(way)));
                    // The flags follow the slot count: 1 slot gives 0 and 0, 2 give 1 and 0, 3
                    // give 1 and 1.
                    const int b = chain.slots >= 2, c = chain.slots >= 3;
                    const auto types = identifyTypes(modules, b, c);
                    SCOPED_TRACE(name + ", notches " + std::to_string(arrangement) + ", variant " +
                                 std::to_string(variant));
                    EXPECT_EQ(types[LA], name)
                        << modules[LA].pathWord << " " << modules[LB].pathWord << " " << modules[LC].pathWord;
                    // Each chained way's word must also decode back to that way's own notch,
                    // inversion and all-pass boxes.
                    for (int slot = 0; slot < chain.slots; ++slot) {
                        const WayPanel& p = w.way(wayAt(0, slot));
                        const PathFlags flags = pathFlags(pathWord(p));
                        EXPECT_EQ(flags.notch1, p.Notch1Check.checked) << "slot " << slot;
                        EXPECT_EQ(flags.notch2, p.Notch2Check.checked) << "slot " << slot;
                        EXPECT_EQ(flags.invert, p.InvertCheck.checked) << "slot " << slot;
                        EXPECT_EQ(flags.allPass, p.AllPassCheck.checked) << "slot " << slot;
                    }
                    ++checked;
                }
            }
        }
    }
    // Only "Flat" without a notch has nothing to send, and Apply refuses it
    // (its word would be that of "LowPass 6dB/Oct").
    EXPECT_EQ(refused, (std::set<std::string>{"Flat"}));
    EXPECT_GT(checked, 0);
}

// Each (head, second) pair of every row must compose to the name identifyTwoWay returns; the
// multisets make a name produced twice, or a listed name never produced, a mismatch.
TEST(ChainTables, CombinationsComposeOneToOneToTheChainLists) {
    std::multiset<std::string> two;
    for (const TwoWayRow& row : twoWayTable())
        for (const char* second : row.seconds)
            for (const char* head : row.heads) {
                const std::string name = composeChainName({head, second});
                EXPECT_EQ(identifyTwoWay(head, second), name);
                two.insert(name);
            }
    EXPECT_EQ(two.size(), 106u);
    EXPECT_EQ(two, std::multiset<std::string>(twoWayTypes().begin(), twoWayTypes().end()));

    std::multiset<std::string> three;
    for (const ThreeWayRow& row : threeWayTable())
        for (const auto& [second, third] : row.secondsAndThirds)
            for (const char* head : row.heads) {
                const std::string name = composeChainName({head, second, third});
                EXPECT_EQ(identifyThreeWay(head, second, third), name);
                three.insert(name);
            }
    EXPECT_EQ(three.size(), 52u);
    EXPECT_EQ(three, std::multiset<std::string>(threeWayTypes().begin(), threeWayTypes().end()));
}

// Slopes on one side add (30 + 12 = 42); a low-pass with a high-pass gives a band-pass with the
// high-pass slope first (HighPass 12 with LowPass 24 gives 12-24); shelvings are counted and
// "Flat" adds nothing.
TEST(ChainTables, CompositionAddsSlopesAndShelvings) {
    struct Case {
        std::vector<std::string> types;
        const char* name;
    };
    const Case cases[] = {
        {{"LowPass 24dB/Oct + Shelving", "HighPass 12dB/Oct"}, "BandPass 12-24dB/Oct + Shelving"},
        {{"LowPass 30dB/Oct", "LowPass 12dB/Oct + Shelving"}, "LowPass 42dB/Oct + Shelving"},
        {{"BandPass 12-12dB/Oct + Shelving", "Shelving"}, "BandPass 12-12dB/Oct + 2 Shelving"},
        {{"HighPass 6dB/Oct", "Shelving"}, "HighPass 6dB/Oct + Shelving"},
        {{"Shelving", "Shelving"}, "2 Shelving"},
        {{"Flat", "Shelving"}, "Shelving"},
        {{"Flat", "Flat"}, "Flat"},
        {{"LowPass 24dB/Oct", "LowPass 24dB/Oct", "LowPass 12dB/Oct"}, "LowPass 60dB/Oct"},
        {{"BandPass 30-6dB/Oct", "HighPass 24dB/Oct", "HighPass 24dB/Oct"}, "BandPass 78-6dB/Oct"},
    };
    for (const Case& c : cases) EXPECT_EQ(composeChainName(c.types), c.name);
}

// Both channels are identified at once: wayB links B to A and wayC links C to B; a chain's name
// goes on its head, its other ways read as nothing, and unlinked ways are decoded alone.
TEST(Identification, WaysByRouting) {
    struct Case {
        const char* what;
        std::array<const char*, 6> words;  // LA LB LC RA RB RC
        int wayB, wayC;
        std::array<std::optional<std::string>, 6> types;
    };
    const std::string lp6 = "LowPass 6dB/Oct";
    // The right channel of the third case swaps the left words: 4440 then 4460 reads as LowPass
    // 36dB/Oct while the reverse is unknown, so order counts. One word of no type voids its pair,
    // and an unknown three-way chain leaves all three ways empty.
    const Case cases[] = {
        {"ways alone",
         {"44A0", "4480", "4580", "84A0", "0580", "4500"},
         0,
         0,
         {lp6, "BandPass 6-6dB/Oct", "HighPass 6dB/Oct", lp6, "Shelving", none()}},
        {"A+B: the head names the chain, B has none",
         {"6440", "7560", "4580", "6440", "7560", "4580"},
         1,
         0,
         {"LowPass 42dB/Oct + Shelving", none(), "HighPass 6dB/Oct", "LowPass 42dB/Oct + Shelving", none(),
          "HighPass 6dB/Oct"}},
        {"A+B not in the two-way table",
         {"4460", "4440", "4580", "4440", "4460", "4580"},
         1,
         0,
         {none(), none(), "HighPass 6dB/Oct", "LowPass 36dB/Oct", none(), "HighPass 6dB/Oct"}},
        {"A+B with a word of no type",
         {"4440", "4500", "4580", "4440", "4460", "4580"},
         1,
         0,
         {none(), none(), "HighPass 6dB/Oct", "LowPass 36dB/Oct", none(), "HighPass 6dB/Oct"}},
        {"B+C",
         {"44A0", "4401", "44C0", "4401", "4401", "4401"},
         0,
         1,
         {lp6, "HighPass 36dB/Oct", none(), "HighPass 24dB/Oct", "HighPass 48dB/Oct", none()}},
        {"A+B+C",
         {"4440", "4440", "4460", "5440", "4401", "4401"},
         1,
         1,
         {"LowPass 60dB/Oct", none(), none(), "BandPass 54-30dB/Oct", none(), none()}},
        {"A+B+C not in the three-way table",
         {"4440", "4460", "4440", "44A0", "4401", "4401"},
         1,
         1,
         {none(), none(), none(), none(), none(), none()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(identifyTypes(words(c.words), c.wayB, c.wayC), c.types);
    }
}
