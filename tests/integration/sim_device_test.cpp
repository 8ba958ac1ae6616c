// The simulated device without a terminal: what each command line changes and
// answers, the configuration dump and the boot loader.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "device.h"
#include "dump.h"

namespace velkaron::sim {
namespace {

using Field = std::string WayState::*;

struct SetCase {
    std::string line;
    std::vector<std::string> ways;                    // the ways the command addresses
    std::vector<std::pair<Field, std::string>> sets;  // what it sets in each of them
};

class SetCommandTest : public testing::TestWithParam<SetCase> {};

// Builds the expected state from the state before the command, writing only the listed fields of
// the listed ways, then compares the whole state, so a change to any other way or to the general
// settings also fails the case.
TEST_P(SetCommandTest, AnswersOkAndChangesOnlyTheAddressedWays) {
    const SetCase& c = GetParam();
    Device device;
    const DeviceState before = device.state();
    EXPECT_EQ(device.handle(c.line), std::vector<std::string>{"OK"});

    DeviceState expected = before;
    for (const std::string& code : c.ways) {
        for (const auto& [field, value] : c.sets) {
            // Guards against a case that passes without the command doing anything: if the factory
            // state already held the value, the final equality would prove nothing.
            ASSERT_NE(before.way(code).*field, value) << "the case must change something";
            expected.way(code).*field = value;
        }
    }
    EXPECT_EQ(device.state(), expected);
}

// The codes of all six ways; the cases addressing way letter G expect every one of them to change.
const std::vector<std::string> kAllWays = {"LA", "LB", "LC", "RA", "RB", "RC"};

// Any value a case leaves out of its list, such as 1FF in the SF lines or 00 in the SL lines, must
// already be the factory value there, because the whole state is compared afterwards. The name
// generator gives each case an index-based name.
INSTANTIATE_TEST_SUITE_P(
    Commands, SetCommandTest,
    testing::Values(SetCase{"#SP,A,L,4580", {"LA"}, {{&WayState::path, "4580"}}},
                    SetCase{"#SP,C,R,8401", {"RC"}, {{&WayState::path, "8401"}}},
                    SetCase{"#SP,B,B,46A0", {"LB", "RB"}, {{&WayState::path, "46A0"}}},
                    SetCase{"#SF,A,L,H,3D3,1FF", {"LA"}, {{&WayState::hp, "3D3"}}},
                    SetCase{"#SF,B,R,H,012,000", {"RB"}, {{&WayState::hp, "012"}, {&WayState::hpExtra, "000"}}},
                    SetCase{"#SF,C,R,L,012,1FF", {"RC"}, {{&WayState::lp, "012"}}},
                    SetCase{"#SF,A,B,1,3D3,39A", {"LA", "RA"}, {{&WayState::svf1f, "3D3"}, {&WayState::svf1q, "39A"}}},
                    SetCase{"#SF,B,L,2,3FE,3FD", {"LB"}, {{&WayState::svf2f, "3FE"}, {&WayState::svf2q, "3FD"}}},
                    SetCase{"#SF,A,L,A,3AF,000", {"LA"}, {{&WayState::ap, "3AF"}, {&WayState::apExtra, "000"}}},
                    SetCase{"#SF,C,B,A,005,1FF", {"LC", "RC"}, {{&WayState::ap, "005"}}},
                    SetCase{"#SL,A,L,17,00", {"LA"}, {{&WayState::att, "17"}}},
                    SetCase{"#SL,B,R,10,0C", {"RB"}, {{&WayState::boost, "0C"}}},
                    SetCase{"#SL,C,B,EF,00", {"LC", "RC"}, {{&WayState::att, "EF"}}},
                    SetCase{"#SL,G,B,10,3F", kAllWays, {{&WayState::boost, "3F"}}},
                    SetCase{"#SL,G,B,17,00", kAllWays, {{&WayState::att, "17"}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// One general setting: the command line, a member pointer to the field it writes and the value
// expected there.
struct GeneralCase {
    std::string line;
    std::string GeneralState::*field;
    std::string value;
};

TEST(GeneralCommandTest, EachChoiceIsAnsweredOkAndStored) {
    const std::vector<GeneralCase> cases = {
        {"#SI,A,U", &GeneralState::input, "U"},  {"#SI,A,B", &GeneralState::input, "B"},
        {"#SI,B,M", &GeneralState::wayB, "M"},   {"#SI,B,P", &GeneralState::wayB, "P"},
        {"#SI,C,M", &GeneralState::wayC, "M"},   {"#SI,C,P", &GeneralState::wayC, "P"},
        {"#SM,S", &GeneralState::mode, "S"},     {"#SM,M", &GeneralState::mode, "M"},
        {"#SR,00", &GeneralState::remote, "00"}, {"#SR,6A", &GeneralState::remote, "6A"},
        {"#SR,96", &GeneralState::remote, "96"}, {"#SR,A5", &GeneralState::remote, "A5"},
    };
    // A fresh device per line, so no case sees the writes of an earlier one.
    for (const GeneralCase& c : cases) {
        Device device;
        device.state().general.*c.field = "?";  // so that even the factory choice must be written
        const auto ways = device.state().ways;
        EXPECT_EQ(device.handle(c.line), std::vector<std::string>{"OK"}) << c.line;
        EXPECT_EQ(device.state().general.*c.field, c.value) << c.line;
        // The way settings are compared as a whole, showing that a general command never touches
        // them.
        EXPECT_EQ(device.state().ways, ways) << c.line;
    }
}

TEST(MalformedCommandTest, IsAnsweredErrorAndChangesNothing) {
    const std::vector<std::string> lines = {
        // wrong widths and lowercase hexadecimal
        "#SP,A,L,44a0", "#SP,A,L,44A", "#SP,A,L,44A00", "#SF,A,L,1,369,23", "#SF,A,L,1,3690,237", "#SF,A,L,H,3d3,1FF",
        "#SL,A,L,1,00", "#SL,A,L,100,00", "#SL,A,L,10,0c", "#SL,A,L,1G,00",
        // unknown letters
        "#SP,D,L,44A0", "#SP,A,X,44A0", "#SP,a,L,44A0", "#SF,A,L,X,369,237", "#SF,A,L,3,369,237", "#SL,G,L,10,00",
        "#SL,G,R,10,00", "#SL,D,B,10,00", "#SI,A,M", "#SI,B,U", "#SI,C,B", "#SI,D,M", "#SM,X", "#SM,s", "#SR,01",
        "#SR,6a", "#SR,0",
        // wrong field counts
        "#SP,A,L", "#SP,A,L,44A0,", "#SP,A,L,44A0,44A0", "#SF,A,L,1,369", "#SF,A,L,H,3D3,1FF,1FF", "#SL,A,L,10",
        "#SL,G,B,10", "#SI,A", "#SM", "#SM,S,", "#SMS", "#SR,00,00",
        // blanks and unknown operations
        "#SM, S", " #SM,S", "#SM,S ", "SM,S", "#sm,S", "#XX", "#", "#GC,", "#GC ", "#gc", "#GV,", "#GVV", "#US,",
        "#UE,", "#UE1"};
    // Each line goes to a new device, and the state must still equal the factory state afterwards,
    // so a command that is refused only after writing part of its fields fails here.
    for (const std::string& line : lines) {
        Device device;
        EXPECT_EQ(device.handle(line), std::vector<std::string>{"ERROR"}) << line;
        EXPECT_EQ(device.state(), DeviceState::factory()) << line;
    }
}

// The default constructor answers GV with the text checked first; a text passed to the constructor
// is answered exactly as given, spaces included.
TEST(DeviceTest, VersionIsTheConfiguredText) {
    EXPECT_EQ(Device().handle("#GV"), std::vector<std::string>{"Velkaron V1.00"});
    EXPECT_EQ(Device("Velkaron V2.10 beta").handle("#GV"), std::vector<std::string>{"Velkaron V2.10 beta"});
}

// Reads a dump the way the configurator does: by position only, skipping the
// label widths of each line and never looking at a label.
struct ReadBack {
    std::vector<std::string> header;               // H1 to H5
    std::vector<std::vector<std::string>> blocks;  // per way: W3 to W9 values
    std::vector<std::string> rest;                 // lines after the sixth block
};

// Walks the lines by index: five header lines cut after 14, 14, 14, 6 and 8 characters, then six
// blocks, each with two skipped lines and seven values cut after fixed widths. at and substr throw
// on a short dump or a short line, so the test fails instead of reading past the end.
ReadBack readBack(const std::vector<std::string>& lines) {
    ReadBack r;
    std::size_t i = 0;
    for (std::size_t width : {14, 14, 14, 6, 8}) r.header.push_back(lines.at(i++).substr(width));
    for (int block = 0; block < 6; ++block) {
        i += 2;  // W1 and W2
        std::vector<std::string> values;
        for (std::size_t width : {10, 10, 11, 6, 6, 6, 7}) values.push_back(lines.at(i++).substr(width));
        r.blocks.push_back(values);
    }
    // Whatever follows the sixth block is kept so a test can check the closing line.
    r.rest.assign(lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end());
    return r;
}

// Formats at least three uppercase hexadecimal digits, padded with zeros: 0x12 gives "012", and a
// value above 0xFFF gives more digits.
std::string hex3(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%03X", value);
    return text;
}

TEST(DumpTest, EveryFieldOfEveryWayStandsWhereTheConfiguratorReadsIt) {
    // Every field of every way distinct, so that a swapped field or block shows.
    DeviceState state = DeviceState::factory();
    // Way w gets 0x100*(w+1) plus 1 to 8, so way 0 holds 101 to 108 and way 5 holds 601 to 608;
    // att and boost take the last two digits of 0x10+w and 0x20+w, giving "10" and "20" for way 0.
    for (int w = 0; w < 6; ++w) {
        WayState& way = state.ways[w];
        const int base = 0x100 * (w + 1);
        way.ap = hex3(base + 1);
        way.lp = hex3(base + 2);
        way.hp = hex3(base + 3);
        way.svf1f = hex3(base + 4);
        way.svf1q = hex3(base + 5);
        way.svf2f = hex3(base + 6);
        way.svf2q = hex3(base + 7);
        // The leading 4 gives the path the four digits used by the path commands, for example
        // "4108" for way 0.
        way.path = "4" + hex3(base + 8);
        way.att = hex3(0x10 + w).substr(1);
        way.boost = hex3(0x20 + w).substr(1);
    }
    const ReadBack r = readBack(buildDump(state));
    ASSERT_EQ(r.blocks.size(), 6u);
    for (int w = 0; w < 6; ++w) {
        const WayState& way = state.ways[w];
        // The expected values follow the order readBack returns them in: the two filters as
        // frequency,Q pairs, and att followed directly by boost with no separator.
        const std::vector<std::string> expected = {way.ap,
                                                   way.lp,
                                                   way.hp,
                                                   way.svf1f + "," + way.svf1q,
                                                   way.svf2f + "," + way.svf2q,
                                                   way.path,
                                                   way.att + way.boost};
        EXPECT_EQ(r.blocks[w], expected) << kWayCodes[w];
    }
    // The closing text must be the last line and must appear nowhere before it.
    ASSERT_FALSE(r.rest.empty());
    EXPECT_EQ(r.rest.back(), "END OF CONFIGURATION DUMP");
    for (std::size_t i = 0; i + 1 < r.rest.size(); ++i) EXPECT_NE(r.rest[i], "END OF CONFIGURATION DUMP");
}

TEST(DumpTest, HeaderNamesTheGeneralSettings) {
    struct Case {
        std::vector<std::string> commands;
        std::vector<std::string> header;
    };
    // With no commands the header is the factory one; each later case names the texts its commands
    // switch to, and every setting it leaves alone stays at the factory text.
    const std::vector<Case> cases = {
        {{}, {"FROM SINGLE-ENDED", "FROM INPUT", "FROM INPUT", "STEREO", "00"}},
        {{"#SI,A,B", "#SI,B,P", "#SI,C,P", "#SM,M", "#SR,6A"},
         {"FROM BALANCED", "FROM WAY A", "FROM WAY B", "MONO", "6A"}},
        {{"#SI,B,P", "#SR,96"}, {"FROM SINGLE-ENDED", "FROM WAY A", "FROM INPUT", "STEREO", "96"}},
        {{"#SI,C,P", "#SR,A5"}, {"FROM SINGLE-ENDED", "FROM INPUT", "FROM WAY B", "STEREO", "A5"}},
    };
    for (const Case& c : cases) {
        Device device;
        // ASSERT ends the test if a setup command is refused, instead of comparing a header that
        // was never set.
        for (const std::string& command : c.commands) ASSERT_EQ(device.handle(command), std::vector<std::string>{"OK"});
        EXPECT_EQ(readBack(device.handle("#GC")).header, c.header) << testing::PrintToString(c.commands);
    }
}

TEST(DumpTest, LinesArePrintableWithoutLineEnds) {
    for (const std::string& line : buildDump(DeviceState::factory())) {
        // Only characters 0x20 to 0x7E pass, so a carriage return or newline left inside a line
        // fails.
        for (char ch : line) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "in \"" << line << "\"";
    }
}

// The tap that a frequency gives against a capacitor, as the configurator
// computes it (two pi being 6.283 there).
int tapFor(double frequency, double capacitor) {
    // For 300 Hz against 1.8e-7, r is about 2947, and 1024*(1-2947/20000) is about 873.1, which
    // rounds to 873, or 369 in hexadecimal. 3000 Hz gives 1009, or 3F1. Adding 0.5 before floor
    // rounds to the nearest integer.
    const double r = 1 / (6.283 * frequency * capacitor);
    return static_cast<int>(std::floor(1024 * (1 - r / 20000) + 0.5));
}

TEST(DumpTest, FactoryDumpShowsTheSettingsOfANewWindow) {
    const std::string f300 = hex3(tapFor(300, 1.8e-7)), f3000 = hex3(tapFor(3000, 1.8e-7));
    const std::string q0707 = hex3(567);  // the tap of Q 0.707
    // 3000 Hz against 1e-7 gives r of about 530.5 and a tap of 997, printed as 3E5.
    const std::string ap3000 = hex3(tapFor(3000, 1e-7));
    // Way A a one-pole low-pass at 300 Hz, way B a band-pass 300 to 3000 Hz,
    // way C a one-pole high-pass at 3000 Hz; 0 dB; not inverting, no all-pass.
    const std::vector<std::string> a = {ap3000, f300, f3000, f300 + "," + q0707, f3000 + "," + q0707, "44A0", "1000"};
    // Way B swaps the low-pass and high-pass values of ways A and C, and each way has its own path
    // value.
    const std::vector<std::string> b = {ap3000, f3000, f300, f300 + "," + q0707, f3000 + "," + q0707, "4480", "1000"};
    const std::vector<std::string> c = {ap3000, f300, f3000, f300 + "," + q0707, f3000 + "," + q0707, "4580", "1000"};

    const ReadBack r = readBack(Device().handle("#GC"));
    // Left and right ways start alike, so the six blocks repeat a, b, c.
    EXPECT_EQ(r.blocks, (std::vector<std::vector<std::string>>{a, b, c, a, b, c}));
    EXPECT_EQ(r.header, (std::vector<std::string>{"FROM SINGLE-ENDED", "FROM INPUT", "FROM INPUT", "STEREO", "00"}));
}

TEST(DumpTest, FollowsTheCommandsReceived) {
    Device device;
    // All four commands address way B on the right side only.
    for (const char* command : {"#SP,B,R,8401", "#SF,B,R,2,3FE,3FD", "#SF,B,R,A,3AF,000", "#SL,B,R,17,00"}) {
        ASSERT_EQ(device.handle(command), std::vector<std::string>{"OK"});
    }
    const ReadBack r = readBack(device.handle("#GC"));
    // Block 4 is the one these commands change. Its low-pass, high-pass and first filter keep the
    // factory values 3F1, 369 and 369,237 traced in tapFor.
    EXPECT_EQ(r.blocks[4], (std::vector<std::string>{"3AF", "3F1", "369", "369,237", "3FE,3FD", "8401", "1700"}));
    // The left way B must still hold the factory block.
    EXPECT_EQ(r.blocks[1], readBack(Device().handle("#GC")).blocks[1]) << "LB is not RB";
}

// "#UD" + record for `data` at `address`, padded to 16 bytes as the
// configurator sends it, with the checksum of the unpadded record.
std::string udLine(unsigned address, const std::vector<unsigned>& data, unsigned type = 0) {
    // The checksum adds the length, both address bytes, the type and each data byte, then takes
    // the two's complement of the low byte. For the first literal record below, 4+8+0+0+1+2+3+4 is
    // 22 (0x16), and 0x100-0x16 gives EA; the outer modulo turns 0x100 into 00.
    unsigned sum = static_cast<unsigned>(data.size()) + (address >> 8) + (address & 0xFF) + type;
    std::string text = hex3(static_cast<int>(data.size())).substr(1) + hex3(static_cast<int>(address >> 8)).substr(1) +
                       hex3(static_cast<int>(address & 0xFF)).substr(1) + hex3(static_cast<int>(type)).substr(1);
    for (unsigned byte : data) {
        text += hex3(static_cast<int>(byte)).substr(1);
        sum += byte;
    }
    // Padding comes after the checksum has been taken and only fills up to sixteen bytes, so a
    // record carrying more data gets none.
    for (std::size_t i = data.size(); i < 16; ++i) text += "00";
    return "#UD" + text + hex3(static_cast<int>((0x100 - sum % 0x100) % 0x100)).substr(1);
}

std::vector<unsigned> bytesFrom(unsigned first, std::size_t count) {
    std::vector<unsigned> bytes;
    // Consecutive byte values that wrap from 255 to 0.
    for (std::size_t i = 0; i < count; ++i) bytes.push_back((first + i) % 256);
    return bytes;
}

TEST(BootLoaderTest, RecordsAreWrittenAtTheirAddress) {
    struct Case {
        std::vector<std::string> records;
        std::vector<std::uint8_t> image;  // from 0x0800
    };
    // twoSixteen is 0x40 to 0x5F, written by two back-to-back records. gap is sixteen 0xFF bytes
    // before AA BB at 0x0810. thirtyTwo is thirty-two 0xFF bytes before 0 to 31 at 0x0820. Each
    // image ends at the last byte written.
    std::vector<std::uint8_t> twoSixteen(32);
    for (std::size_t i = 0; i < 32; ++i) twoSixteen[i] = static_cast<std::uint8_t>(0x40 + i);
    std::vector<std::uint8_t> gap(0x10, 0xFF);
    gap.push_back(0xAA);
    gap.push_back(0xBB);
    std::vector<std::uint8_t> thirtyTwo(0x20, 0xFF);
    for (std::size_t i = 0; i < 32; ++i) thirtyTwo.push_back(static_cast<std::uint8_t>(i));
    const std::vector<Case> cases = {
        // four bytes padded to sixteen: the padding is not data
        {{"#UD0408000001020304000000000000000000000000EA"}, {1, 2, 3, 4}},
        {{udLine(0x0800, bytesFrom(0x40, 16)), udLine(0x0810, bytesFrom(0x50, 16))}, twoSixteen},
        {{udLine(0x0810, {0xAA, 0xBB})}, gap},  // bytes never written read as erased flash
        {{udLine(0x0820, bytesFrom(0, 32))}, thirtyTwo},
        {{udLine(0x0800, {1, 2, 3}), udLine(0x0801, {9})}, {1, 9, 3}},  // a later record overwrites
    };
    for (const Case& c : cases) {
        Device device;
        // Each case begins with the start command, which answers READY.
        ASSERT_EQ(device.handle("#US"), std::vector<std::string>{"READY"});
        for (const std::string& record : c.records) {
            EXPECT_EQ(device.handle(record), std::vector<std::string>{"OK"}) << record;
        }
        EXPECT_EQ(device.handle("#UE"), std::vector<std::string>{"OK"});
        EXPECT_EQ(device.bootLoader().image(), c.image) << testing::PrintToString(c.records);
    }
}

TEST(BootLoaderTest, MalformedRecordsAreRefusedAndWriteNothing) {
    const std::vector<std::string> records = {
        "#UD0408000001020304000000000000000000000000EB",    // wrong checksum
        "#UD0408000001020304000000000000000000000000ea",    // lowercase
        "#UD0408000001020304EA",                            // not padded
        "#UD040800000102030400000000000000000000000000EA",  // padded too far
        "#UD0408000001020304000000000000000000000000E",     // odd length
        "#UD04080000010203040000000000000000000000G0EA",    // not hexadecimal
        "#UD",
        "#UD ",
        udLine(0x07F0, bytesFrom(0, 16)),  // below the flash: the boot loader itself
        udLine(0x0800, {1, 2, 3, 4}, 0x01),
        udLine(0x0800, {0x00, 0x10}, 0x04),  // not data records
    };
    for (const std::string& record : records) {
        Device device;
        // One good record is written first, so the image is not empty and a refused record that
        // writes or clears anything shows up.
        device.handle(udLine(0x0800, {7}));
        EXPECT_EQ(device.handle(record), std::vector<std::string>{"ERROR"}) << record;
        EXPECT_EQ(device.bootLoader().image(), std::vector<std::uint8_t>{7}) << record;
    }
}

TEST(BootLoaderTest, StartForgetsThePreviousImage) {
    // A record is accepted before any start command; start must then drop what that record wrote.
    Device device;
    ASSERT_EQ(device.handle(udLine(0x0900, {1, 2})), std::vector<std::string>{"OK"});
    ASSERT_EQ(device.handle("#US"), std::vector<std::string>{"READY"});
    EXPECT_TRUE(device.bootLoader().image().empty());
    ASSERT_EQ(device.handle(udLine(0x0800, {5})), std::vector<std::string>{"OK"});
    EXPECT_EQ(device.bootLoader().image(), std::vector<std::uint8_t>{5});
}

}  // namespace
}  // namespace velkaron::sim
