// The potentiometer arithmetic the design frequency is rounded with.
#include <gtest/gtest.h>

#include "device/encoding.h"

using namespace velkaron;

TEST(DesignEncoding, FilterFrequencyToTapAndBack) {
    struct Case {
        int frequency;
        int tap;
        double ohm;
        long realized;
    };
    const Case cases[] = {
        {45, 18, 19648.4375, 45},      {100, 571, 8847.65625, 100},   {300, 873, 2949.21875, 300},
        {1000, 979, 878.90625, 1006},  {3000, 1009, 292.96875, 3018}, {10000, 1019, 97.65625, 9054},
        {20000, 1022, 39.0625, 22636}, {25000, 1022, 39.0625, 22636},
    };
    for (const Case& c : cases) {
        const std::int16_t tap = D_from_F(static_cast<std::int16_t>(c.frequency));
        EXPECT_EQ(tap, c.tap) << c.frequency;
        EXPECT_DOUBLE_EQ(AD5293(tap), c.ohm) << c.frequency;
        EXPECT_EQ(realizedFrequency(tap), c.realized) << c.frequency;
        // A realized frequency converts back to its own tap.
        EXPECT_EQ(D_from_F(static_cast<std::int16_t>(c.realized)), tap) << c.frequency;
    }
}

TEST(DesignEncoding, ResistanceOfATap) {
    EXPECT_EQ(AD5293(0), 20000);
    EXPECT_EQ(AD5293(1023), 19.53125);
    // Taps outside the potentiometer give the sentinel.
    EXPECT_EQ(AD5293(1024), 20001);
    EXPECT_EQ(AD5293(-1), 20001);
}

TEST(DesignEncoding, OutOfRangeFrequenciesStillGiveANumber) {
    EXPECT_EQ(D_from_F(44), -5);
    EXPECT_EQ(AD5293(D_from_F(44)), 20001);
    // Zero and tiny frequencies would need taps far below the 16-bit range.
    EXPECT_EQ(D_from_F(0), INT16_MIN);
    EXPECT_EQ(D_from_F(1), INT16_MIN);
}
