/*
 * Checks the three lists of filter-type names: each name against written-out tables in order, the
 * list sizes, first and last entries and absence of repeats, a few fixed positions, and that every
 * name parses with side slopes no steeper than its list allows. A last test feeds the name parser
 * good and bad names and compares the slopes and shelving count it reads.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>

#include "model/catalogue.h"
#include "type_tables.h"

using namespace velkaron;

// Files store a type by its name, so every name of every list is checked, in
// its place, against the written-out lists.
TEST(Catalogue, EveryNameInItsPlace) {
    struct Case {
        const char* list;
        // Held by reference, so each list is read in place rather than copied into the case.
        const std::vector<std::string>& names;
        std::span<const test::TypeRow> rows;
    };
    const Case cases[] = {
        {"single-way", singleWayTypes(), test::kSingleWayRows},
        {"two-way", twoWayTypes(), test::kTwoWayRows},
        {"three-way", threeWayTypes(), test::kThreeWayRows},
    };
    std::size_t total = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(c.names.size(), c.rows.size()) << c.list;
        for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(c.names[i], c.rows[i].name) << c.list << " " << i;
        total += c.rows.size();
    }
    // 30 single-way, 106 two-way and 52 three-way names make 188.
    EXPECT_EQ(total, 188u);
}

TEST(Catalogue, ListsHaveTheirSizesAndNoRepeats) {
    struct Case {
        const std::vector<std::string>& list;
        std::size_t size;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {singleWayTypes(), 30, "LowPass 6dB/Oct", "Flat"},
        {twoWayTypes(), 106, "LowPass 36dB/Oct", "Flat"},
        {threeWayTypes(), 52, "LowPass 60dB/Oct", "BandPass 78-6dB/Oct"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.list.size(), c.size);
        EXPECT_EQ(c.list.front(), c.first);
        EXPECT_EQ(c.list.back(), c.last);
        // A set drops repeats, so a duplicated name leaves it smaller than the list.
        EXPECT_EQ(std::set<std::string>(c.list.begin(), c.list.end()).size(), c.size);
    }
}

TEST(Catalogue, PositionsOtherRulesKeyOff) {
    // These indices are pinned so that inserting or reordering names in a list fails here.
    EXPECT_EQ(singleWayTypes()[5], "HighPass 6dB/Oct");
    EXPECT_EQ(singleWayTypes()[10], "BandPass 6-6dB/Oct");
    EXPECT_EQ(singleWayTypes()[23], "Shelving");
    EXPECT_EQ(twoWayTypes()[4], "HighPass 36dB/Oct");
    EXPECT_EQ(twoWayTypes()[36], "2 Shelving");
    EXPECT_EQ(twoWayTypes()[100], "BandPass 42-6dB/Oct + Shelving");
    EXPECT_EQ(threeWayTypes()[47], "BandPass 66-6dB/Oct");
}

TEST(Catalogue, EveryNameParsesAndSlopesFitTheChain) {
    struct Case {
        const std::vector<std::string>& list;
        int maxSideSlope;
    };
    // The limits grow with the list: 30 for single-way, 54 for two-way, 78 for three-way.
    for (const Case& c : {Case{singleWayTypes(), 30}, Case{twoWayTypes(), 54}, Case{threeWayTypes(), 78}}) {
        for (const std::string& name : c.list) {
            const TypeShape s = parseTypeName(name);
            EXPECT_TRUE(s.valid) << name;
            EXPECT_LE(s.lowSlope, c.maxSideSlope) << name;
            EXPECT_LE(s.highSlope, c.maxSideSlope) << name;
        }
    }
}

TEST(Catalogue, NameGrammar) {
    struct Case {
        const char* name;
        bool valid;
        int low, high, shelving;
    };
    // In a band-pass name the first number is the high-pass slope: "BandPass 6-30dB/Oct" reads as
    // high 6, low 30.
    const Case cases[] = {
        {"LowPass 24dB/Oct", true, 24, 0, 0},
        {"HighPass 6dB/Oct", true, 0, 6, 0},
        {"BandPass 6-30dB/Oct", true, 30, 6, 0},  // the high-pass slope comes first
        {"BandPass 30-6dB/Oct", true, 6, 30, 0},
        {"LowPass 12dB/Oct + Shelving", true, 12, 0, 1},
        {"BandPass 24-24dB/Oct + 2 Shelving", true, 24, 24, 2},
        {"Shelving", true, 0, 0, 1},
        {"2 Shelving", true, 0, 0, 2},
        {"Flat", true, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"Error!", false, 0, 0, 0},
        {"LowPass 7dB/Oct", false, 0, 0, 0},
        {"LowPass 24dB/Oct + Shelvin", false, 0, 0, 0},
        {"BandPass 6dB/Oct", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TypeShape s = parseTypeName(c.name);
        EXPECT_EQ(s.valid, c.valid) << c.name;
        // A rejected name is checked only for being invalid; its slopes and shelving count are not
        // compared.
        if (!c.valid) continue;
        EXPECT_EQ(s.lowSlope, c.low) << c.name;
        EXPECT_EQ(s.highSlope, c.high) << c.name;
        EXPECT_EQ(s.shelving, c.shelving) << c.name;
    }
}
