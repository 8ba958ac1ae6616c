// The arithmetic between the values typed and the taps and codes sent.
#include <gtest/gtest.h>

#include "device/encoding.h"

using namespace velkaron;

// In every case the resistance fits 20000·(1024 − tap)/1024; for tap 18 that is 20000·1006/1024 =
// 19648.4375.
TEST(DeviceEncoding, FilterFrequenciesGiveTheirTapsAndRealizedValues) {
    struct Case {
        int hz;
        int tap;
        const char* field;
        double ohm;
        long written;
    };
    // Frequencies at the top of the range saturate: 20000 and 25000 both give tap 1022. The value
    // written back can differ from the typed one, for example 1000 is written back as 1006.
    const Case cases[] = {{45, 18, "012", 19648.4375, 45},      {100, 571, "23B", 8847.65625, 100},
                          {300, 873, "369", 2949.21875, 300},   {1000, 979, "3D3", 878.90625, 1006},
                          {3000, 1009, "3F1", 292.96875, 3018}, {20000, 1022, "3FE", 39.0625, 22636},
                          {25000, 1022, "3FE", 39.0625, 22636}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        const std::int16_t tap = D_from_F(static_cast<std::int16_t>(c.hz));
        EXPECT_EQ(tap, c.tap);
        EXPECT_EQ(tapField(tap), c.field);
        EXPECT_DOUBLE_EQ(AD5293(tap), c.ohm);
        EXPECT_EQ(realizedFrequency(tap), c.written);
        // The written-back value converts to the same tap again.
        EXPECT_EQ(D_from_F(static_cast<std::int16_t>(c.written)), tap);
    }
}

// The same 1000 Hz gives tap 943 here but 979 as a filter frequency, because a different capacitor
// is used.
TEST(DeviceEncoding, AllPassFrequenciesUseTheirOwnCapacitor) {
    struct Case {
        int hz, tap;
        const char* field;
        double ohm;
        long written;
    };
    const Case cases[] = {
        {80, 5, "005", 19902.34375, 80}, {1000, 943, "3AF", 1582.03125, 1006}, {8000, 1014, "3F6", 195.3125, 8149}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        const std::int16_t tap = D_from_A(static_cast<std::int16_t>(c.hz));
        EXPECT_EQ(tap, c.tap);
        EXPECT_EQ(tapField(tap), c.field);
        EXPECT_DOUBLE_EQ(AD5293(tap), c.ohm);
        EXPECT_EQ(realizedFrequency(tap, kAllPassCapacitor), c.written);
    }
}

TEST(DeviceEncoding, QTextsGiveTheirTapsAndRealizedQ) {
    struct Case {
        const char* q;
        int tap;
        const char* field;
        double ohm;
        const char* written;
    };
    // The lowest Q of 0.5 maps to tap 0. Realized Q is shown to three decimals, so a typed 2 comes
    // back as 2.007.
    const Case cases[] = {{"0.5", 0, "000", 20000, "0.5"},
                          {"0.707", 567, "237", 8925.78125, "0.707"},
                          {"2", 922, "39A", 1992.1875, "2.007"},
                          {"56", 1021, "3FD", 58.59375, "57.222"},
                          // the leading number counts: 0.707 and what follows it is ignored
                          {"0.707xyz", 567, "237", 8925.78125, "0.707"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.q);
        const std::int16_t tap = D_from_Q(c.q);
        EXPECT_EQ(tap, c.tap);
        EXPECT_EQ(tapField(tap), c.field);
        EXPECT_DOUBLE_EQ(AD5293(tap), c.ohm);
        EXPECT_EQ(realizedQText(tap), c.written);
    }
}

// Ties round upward: −0.25 becomes 0 while 0.25 becomes 0.5. In the cases, attenuation is 16 plus
// twice the cut, so −3.5 gives 0x17 = 23, and boost is twice the gain, so 6 gives 0x0C.
TEST(DeviceEncoding, GainsRoundToTheHalfDecibelAndEncode) {
    struct Case {
        double typed;
        const char* written;
        const char* attenuation;
        const char* boost;
    };
    const Case cases[] = {{0, "0", "10", "00"},       {6, "6", "10", "0C"},     {31.5, "31.5", "10", "3F"},
                          {-3.3, "-3.5", "17", "00"}, {2.75, "3", "10", "06"},  {-111.5, "-111.5", "EF", "00"},
                          {-6, "-6", "1C", "00"},     {-0.25, "0", "10", "00"}, {-0.2, "0", "10", "00"},
                          {0.25, "0.5", "10", "01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const GainCodes codes = encodeGain(c.typed);
        EXPECT_EQ(gainText(codes.gain), c.written);
        EXPECT_EQ(codeField(codes.attenuation), c.attenuation);
        EXPECT_EQ(codeField(codes.boost), c.boost);
        EXPECT_DOUBLE_EQ(decodeGain(codes.attenuation, codes.boost), codes.gain);
    }
}

// Covers −111.5 to 31.5 dB in half-decibel steps, checking that each step round-trips and that its
// codes stay in their ranges.
TEST(DeviceEncoding, DecodingInvertsEveryHalfDecibelOfTheRange) {
    for (int halves = -223; halves <= 63; ++halves) {
        const double g = halves / 2.0;
        const GainCodes codes = encodeGain(g);
        ASSERT_DOUBLE_EQ(decodeGain(codes.attenuation, codes.boost), g) << g;
        ASSERT_GE(codes.attenuation, 16);
        ASSERT_LE(codes.attenuation, 239);
        ASSERT_LE(codes.boost, 63);
    }
}

// Taps 0 through 1023 are valid; any tap outside that range returns 20001, one above the tap-0
// value.
TEST(DeviceEncoding, ResistanceOutsideTheTapsIsTheSentinel) {
    EXPECT_EQ(AD5293(1024), 20001);
    EXPECT_EQ(AD5293(-1), 20001);
    EXPECT_EQ(AD5293(0), 20000);
    EXPECT_EQ(AD5293(1023), 19.53125);
}

// Lower-case digits are accepted and an empty field reads as 0. Anything above the int16 range
// yields no value.
TEST(DeviceEncoding, HexFieldsReadAsTheDeviceWritesThem) {
    struct Case {
        const char* hex;
        std::optional<std::int16_t> value;
    };
    const Case cases[] = {{"3FF", 1023},
                          {"EF", 239},
                          {"1a", 16},
                          {"", 0},
                          {"7FFF", 32767},
                          {"8000", std::nullopt},
                          {"FFFFFFFFFF", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(Hex_to_dec(c.hex), c.value) << c.hex;
}

// Negative zero is written as "0", with no minus sign.
TEST(DeviceEncoding, NumbersAreWrittenWithAPointWhateverTheirSize) {
    EXPECT_EQ(decimalText(300), "300");
    EXPECT_EQ(decimalText(0.707), "0.707");
    EXPECT_EQ(decimalText(-3.5), "-3.5");
    EXPECT_EQ(decimalText(-0.0), "0");
}
