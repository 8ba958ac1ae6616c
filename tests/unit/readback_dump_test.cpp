// The configuration dump: its header, its way blocks, the check boxes of the
// path word, the channel comparison, and dumps that break the layout.
#include <gtest/gtest.h>

#include "readback/dump.h"
#include "readback_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

ConfigurationDump parsed(const std::string& text) {
    ConfigurationDump out;
    DumpFault fault;
    EXPECT_TRUE(parseDump(text, out, fault)) << "line " << fault.line << ": " << fault.what;
    return out;
}

}  // namespace

TEST(DumpParser, HeaderGivesTheConfigurationPositions) {
    struct Case {
        const char *mainInput, *wayB, *wayC, *path, *remote;
        int positions[5];  // main input, Way B, Way C, path, remote sense
    };
    const Case cases[] = {
        {"FROM SINGLE-ENDED", "FROM INPUT", "FROM INPUT", "STEREO", "00", {0, 0, 0, 0, 0}},
        {"FROM BALANCED", "FROM WAY A", "FROM WAY B", "MONO", "6A", {1, 1, 1, 1, 1}},
        {"FROM SINGLE-ENDED", "FROM INPUT", "FROM INPUT", "MONO", "96", {0, 0, 0, 1, 2}},
        {"FROM SINGLE-ENDED", "FROM INPUT", "FROM INPUT", "STEREO", "A5", {0, 0, 0, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mainInput) + "|" + c.wayB + "|" + c.wayC + "|" + c.path + "|" + c.remote);
        DumpLayout d;
        d.mainInput = c.mainInput;
        d.wayB = c.wayB;
        d.wayC = c.wayC;
        d.path = c.path;
        d.remote = c.remote;
        const ConfigurationDump dump = parsed(dumpText(d));
        const int got[5] = {dump.mainInput, dump.wayBInput, dump.wayCInput, dump.path, dump.remoteSense};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], c.positions[i]) << "field " << i;
    }
}

TEST(DumpParser, WayFieldsGiveTheTextsTheBoxesShow) {
    struct Case {
        std::string DumpWay::*field;
        const char* value;
        std::string ModuleRecord::*box;
        const char* text;
    };
    using D = DumpWay;
    using M = ModuleRecord;
    const Case cases[] = {
        {&D::allPass, "3AF", &M::AllPassFrequencyText, "1006"},
        {&D::lowPass, "3D3", &M::LPFreqValue, "1006"},
        {&D::lowPass, "369", &M::LPFreqValue, "300"},
        {&D::lowPass, "012", &M::LPFreqValue, "45"},
        {&D::highPass, "3D3", &M::HPFreqValue, "1006"},
        {&D::svf1, "369,237", &M::SVF1FreqValue, "300"},
        {&D::svf1, "369,237", &M::SVF1QValue, "0.707"},
        {&D::svf1, "369,000", &M::SVF1QValue, "0.5"},
        {&D::svf1, "369,39A", &M::SVF1QValue, "2.007"},
        {&D::svf1, "369,3FD", &M::SVF1QValue, "57.222"},
        {&D::svf2, "3D3,39A", &M::SVF2FreqValue, "1006"},
        {&D::svf2, "3D3,39A", &M::SVF2QValue, "2.007"},
        {&D::level, "1000", &M::GainValue, "0"},
        {&D::level, "1700", &M::GainValue, "-3.5"},
        {&D::level, "100C", &M::GainValue, "6"},
        {&D::level, "EF00", &M::GainValue, "-111.5"},
        {&D::level, "103F", &M::GainValue, "31.5"},
        {&D::level, "1001", &M::GainValue, "0.5"},
        {&D::path, "84A0", &M::pathWord, "84A0"},
    };
    // Each case in every block: a value lands in its own way and nowhere else.
    const ConfigurationDump plain = parsed(dumpText(DumpLayout{}));
    for (const Case& c : cases) {
        for (int way = 0; way < 6; ++way) {
            SCOPED_TRACE(std::string(c.value) + " in block " + std::to_string(way + 1));
            DumpLayout d;
            d.ways[static_cast<std::size_t>(way)].*c.field = c.value;
            const ConfigurationDump dump = parsed(dumpText(d));
            EXPECT_EQ(dump.modules[static_cast<std::size_t>(way)].*c.box, c.text);
            for (int other = 0; other < 6; ++other) {
                if (other != way) {
                    EXPECT_EQ(dump.modules[static_cast<std::size_t>(other)], plain.modules[0]);
                }
            }
        }
    }
}

TEST(DumpParser, PathWordCarriesTheFourCheckBoxes) {
    struct Case {
        const char* word;
        bool invert, allPass, notch1, notch2;
    };
    const Case cases[] = {
        {"44A0", false, false, false, false},  // one-pole low-pass
        {"84A0", true, false, false, false},  {"46A0", false, true, false, false},
        {"4420", false, false, true, false},   // two-pole low-pass, notch on SVF 2
        {"64E0", false, false, true, false},   // notch alone on SVF 1
        {"6423", false, false, true, true},    // both notches
        {"4421", false, false, true, false},   // two-pole high-pass on SVF 1, notch on SVF 2
        {"4401", false, false, false, false},  // two two-pole high-passes
        {"0580", false, false, false, false},  // shelving alone: polarity 00
        {"C580", true, false, false, false},   // and inverted: 11
        {"CFFF", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        DumpLayout d;
        d.ways[2].path = c.word;
        const ModuleRecord m = parsed(dumpText(d)).modules[2];
        EXPECT_EQ(m.pathWord, c.word);
        EXPECT_EQ(m.InvertCheck, c.invert);
        EXPECT_EQ(m.AllPassCheck, c.allPass);
        EXPECT_EQ(m.Notch1Check, c.notch1);
        EXPECT_EQ(m.Notch2Check, c.notch2);
    }
}

TEST(DumpParser, ChannelsAreLinkedWhenEveryWayEqualsItsTwin) {
    struct Case {
        const char* what;
        void (*change)(DumpLayout&);
        bool linked;
    };
    const Case cases[] = {
        {"identical", [](DumpLayout&) {}, true},
        {"identical in mono", [](DumpLayout& d) { d.path = "MONO"; }, true},
        {"gain 1000 against 1001", [](DumpLayout& d) { d.ways[3].level = "1001"; }, false},
        {"all-pass tap", [](DumpLayout& d) { d.ways[4].allPass = "3AF"; }, false},
        {"low-pass tap", [](DumpLayout& d) { d.ways[5].lowPass = "3D3"; }, false},
        {"high-pass tap", [](DumpLayout& d) { d.ways[0].highPass = "3D3"; }, false},
        {"SVF 1 frequency", [](DumpLayout& d) { d.ways[1].svf1 = "3D3,237"; }, false},
        {"SVF 1 Q", [](DumpLayout& d) { d.ways[1].svf1 = "369,39A"; }, false},
        {"SVF 2 frequency", [](DumpLayout& d) { d.ways[2].svf2 = "3D3,237"; }, false},
        {"SVF 2 Q", [](DumpLayout& d) { d.ways[5].svf2 = "3F1,39A"; }, false},
        {"path word", [](DumpLayout& d) { d.ways[3].path = "84A0"; }, false},
        // Equal values from different taps are still different records.
        {"low-pass taps of one frequency",
         [](DumpLayout& d) {
             d.ways[0].lowPass = "3FF";
             d.ways[3].lowPass = "3FE";
         },
         false},
        {"left ways differ among themselves",
         [](DumpLayout& d) {
             d.both(0, {.path = "4460"});
             d.both(2, {.path = "4580"});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DumpLayout d;
        c.change(d);
        const ModuleTable modules = parsed(dumpText(d)).modules;
        EXPECT_EQ(linkChannelsOf(modules), c.linked);
    }
    // module_compare counts ways from 1 in the order of the dump.
    DumpLayout d;
    d.ways[1].level = "1001";
    d.ways[4].level = "1001";
    const ModuleTable modules = parsed(dumpText(d)).modules;
    EXPECT_TRUE(module_compare(modules, 2, 5));
    EXPECT_FALSE(module_compare(modules, 1, 2));
    EXPECT_TRUE(module_compare(modules, 1, 6));
}

TEST(DumpParser, LayoutAroundTheBlocksIsFree) {
    std::vector<std::string> lines = dumpLines(DumpLayout{});
    // Lines between the sixth block and the end line, and whatever follows
    // the end line, are not read; a bare LF ends a line as CR LF does.
    lines.insert(lines.end() - 1, "CHECKSUM: 1234");
    std::string text = joinDump(lines) + "#GV\r\n";
    text.replace(text.find("\r\nWAY B INPUT"), 2, "\n");
    const ConfigurationDump dump = parsed(text);
    EXPECT_EQ(dump.wayBInput, 0);
    EXPECT_EQ(dump.modules[5].LPFreqValue, "300");
}

TEST(DumpParser, ADumpOutsideTheLayoutIsRefusedWithItsLine) {
    struct Case {
        const char* what;
        void (*change)(std::vector<std::string>&);
        int line;
        const char* says;
    };
    // Lines count from 1: the header is lines 1 to 5, way LA lines 6 to 14
    // (its all-pass tap on line 8), way LB 15 to 23, and so on.
    const Case cases[] = {
        {"cut short before the sixth block", [](std::vector<std::string>& l) { l.erase(l.begin() + 50, l.end() - 1); },
         51, "separator line of Way C Right should be: it was cut short"},
        {"cut short in the header", [](std::vector<std::string>& l) { l.erase(l.begin() + 3, l.end() - 1); }, 4,
         "the path should be"},
        {"no end line", [](std::vector<std::string>& l) { l.pop_back(); }, 60, "no line \"END OF CONFIGURATION DUMP\""},
        {"cut short after the sixth block", [](std::vector<std::string>& l) { l.erase(l.end() - 2); }, 60,
         "where the closing separator line should be"},
        {"Way B Left's title line missing", [](std::vector<std::string>& l) { l.erase(l.begin() + 15); }, 16,
         "title line of Way B Left should read \"WAY LB\", but it reads \"ALL PASS: 3E5\""},
        {"not hexadecimal", [](std::vector<std::string>& l) { l[8] = "LOW PASS: 36G"; }, 9,
         "low-pass tap of Way A Left \"36G\" is not a tap"},
        {"lower-case digits", [](std::vector<std::string>& l) { l[18] = "HIGH PASS: 3d3"; }, 19,
         "high-pass tap of Way B Left \"3d3\""},
        {"a blank after the value", [](std::vector<std::string>& l) { l[8] = "LOW PASS: 369 "; }, 9, "\"369 \""},
        {"an empty value", [](std::vector<std::string>& l) { l[8] = "LOW PASS: "; }, 9, "\"\" is not a tap"},
        {"all-pass tap out of range", [](std::vector<std::string>& l) { l[7] = "ALL PASS: 4A7"; }, 8,
         "all-pass tap of Way A Left \"4A7\" is out of range"},
        {"all-pass tap of four digits", [](std::vector<std::string>& l) { l[7] = "ALL PASS: 03E5"; }, 8,
         "\"03E5\" is not a tap"},
        {"Q tap out of range", [](std::vector<std::string>& l) { l[46] = "SVF1: 369,400"; }, 47,
         "SVF 1 Q tap of Way B Right \"400\" is out of range"},
        {"SVF frequency tap out of range", [](std::vector<std::string>& l) { l[56] = "SVF2: 400,237"; }, 57,
         "SVF 2 frequency tap of Way C Right \"400\" is out of range"},
        {"SVF taps without a comma", [](std::vector<std::string>& l) { l[10] = "SVF1: 369237"; }, 11,
         "not a frequency tap of 3 hexadecimal digits, a comma and a Q tap"},
        {"SVF frequency of two digits", [](std::vector<std::string>& l) { l[11] = "SVF2: 69,237"; }, 12,
         "SVF 2 taps of Way A Left \"69,237\""},
        {"path word of three digits", [](std::vector<std::string>& l) { l[30] = "PATH: 4A0"; }, 31,
         "path word of Way C Left \"4A0\" is not 4 hexadecimal digits"},
        {"gain codes of five digits", [](std::vector<std::string>& l) { l[58] = "LEVEL: 10000"; }, 59,
         "gain codes of Way C Right \"10000\" is not 4 hexadecimal digits"},
        {"header line shorter than its label", [](std::vector<std::string>& l) { l[3] = "PATH:"; }, 4,
         "should hold the path after \"PATH: \", but it reads \"PATH:\""},
        {"data line shorter than its label", [](std::vector<std::string>& l) { l[39] = "PATH:"; }, 40,
         "should hold the path word of Way A Right after \"PATH: \""},
        // Before, each of these was read as the other choice of its box.
        {"Way B input in lower case", [](std::vector<std::string>& l) { l[1] = "WAY B INPUT:  from input"; }, 2,
         "the Way B input \"from input\" is none of \"FROM INPUT\" or \"FROM WAY A\""},
        {"a blank after the path", [](std::vector<std::string>& l) { l[3] = "PATH: STEREO "; }, 4,
         "the path \"STEREO \" is none of"},
        {"an empty main input", [](std::vector<std::string>& l) { l[0] = "MAIN INPUT:   "; }, 1,
         "the main input \"\" is none of"},
        {"a remote code in lower case", [](std::vector<std::string>& l) { l[4] = "REMOTE: a5"; }, 5,
         "\"a5\" is none of \"00\", \"6A\", \"96\" or \"A5\""},
        {"a remote code the dialog never sends", [](std::vector<std::string>& l) { l[4] = "REMOTE: 5A"; }, 5,
         "\"5A\" is none of"},
        {"no closing separator", [](std::vector<std::string>& l) { l[59] = "CHECKSUM: 1234"; }, 60,
         "closing separator line should read"},
        {"the blocks out of order",
         [](std::vector<std::string>& l) { std::swap_ranges(l.begin() + 5, l.begin() + 14, l.begin() + 14); }, 7,
         "title line of Way A Left should read \"WAY LA\", but it reads \"WAY LB\""},
        // Gain code pairs that no gain is sent as.
        {"attenuation below 10", [](std::vector<std::string>& l) { l[13] = "LEVEL: 0F00"; }, 14,
         "gain codes of Way A Left \"0F00\" are no gain the crossover is sent"},
        {"attenuation above EF", [](std::vector<std::string>& l) { l[13] = "LEVEL: F000"; }, 14,
         "\"F000\" are no gain"},
        {"boost above 3F", [](std::vector<std::string>& l) { l[13] = "LEVEL: 1040"; }, 14, "\"1040\" are no gain"},
        {"a cut and a boost at once", [](std::vector<std::string>& l) { l[13] = "LEVEL: 1101"; }, 14,
         "\"1101\" are no gain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = dumpLines(DumpLayout{});
        c.change(lines);
        ConfigurationDump out;
        out.remoteSense = 42;
        out.modules[0].GainValue = "untouched";
        DumpFault fault;
        EXPECT_FALSE(parseDump(joinDump(lines), out, fault));
        EXPECT_EQ(fault.line, c.line);
        EXPECT_NE(fault.what.find(c.says), std::string::npos) << fault.what;
        EXPECT_EQ(out.remoteSense, 42);
        EXPECT_EQ(out.modules[0].GainValue, "untouched");
    }
}

TEST(DumpParser, RefusalNamesTheLineToTheUser) {
    const Message m = malformedDumpMessage({8, "the all-pass tap of Way A Left \"4A7\" is out of range (000 to 3FF)"});
    EXPECT_EQ(m, (Message{"The configuration read from the device is not valid (line 8: the all-pass tap of Way A Left "
                          "\"4A7\" is out of range (000 to 3FF)). Nothing was changed.",
                          "Error", Icon::Warning}));
}

namespace {

// The damage the table below does to one line of a good dump.
std::string padded(const std::string& line) {
    return line + " ";
}
std::string nulEnded(const std::string& line) {
    return line + std::string(1, '\0');
}
// The first blank becomes a tab; a line without one gets a tab in front.
std::string tabDamaged(std::string line) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return "\t" + line;
    line[blank] = '\t';
    return line;
}

}  // namespace

TEST(DumpParser, EveryLineDamagedOrSwappedWithItsNeighbourIsRefusedThere) {
    const std::vector<std::string> good = dumpLines(DumpLayout{});
    ConfigurationDump readable;
    DumpFault none;
    ASSERT_TRUE(parseDump(joinDump(good), readable, none));
    struct Damage {
        const char* what;
        std::string (*change)(const std::string&);
    };
    const Damage damages[] = {{"padded", padded}, {"NUL-ended", nulEnded}, {"tab-damaged", [](const std::string& l) {
                                                                                return tabDamaged(l);
                                                                            }}};
    auto refusedAt = [](const std::vector<std::string>& lines, int line, const std::string& what) {
        SCOPED_TRACE(what);
        ConfigurationDump out;
        out.modules[0].GainValue = "untouched";
        DumpFault fault;
        EXPECT_FALSE(parseDump(joinDump(lines), out, fault));
        EXPECT_EQ(fault.line, line) << fault.what;
        EXPECT_EQ(out.modules[0].GainValue, "untouched");
    };
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (const Damage& d : damages) {
            std::vector<std::string> lines = good;
            lines[i] = d.change(lines[i]);
            refusedAt(lines, static_cast<int>(i) + 1, "line " + std::to_string(i + 1) + " " + d.what);
        }
        if (i + 1 < good.size()) {
            std::vector<std::string> lines = good;
            std::swap(lines[i], lines[i + 1]);
            refusedAt(lines, static_cast<int>(i) + 1,
                      "lines " + std::to_string(i + 1) + " and " + std::to_string(i + 2) + " swapped");
        }
    }
}

TEST(DumpParser, TheRecordKeepsTheTapsAndCodesBehindItsTexts) {
    // Taps 007, 012 and 01D all show 45 Hz: only the taps tell them apart.
    DumpLayout d;
    d.ways[1] = {.allPass = "3AF",
                 .lowPass = "7",
                 .highPass = "012",
                 .svf1 = "01D,3FE",
                 .svf2 = "3F1,000",
                 .path = "4460",
                 .level = "1700"};
    const ModuleRecord m = parsed(dumpText(d)).modules[1];
    EXPECT_EQ(m.LPFreqValue, "45");
    EXPECT_EQ(m.HPFreqValue, "45");
    EXPECT_EQ(m.SVF1FreqValue, "45");
    const int taps[] = {m.allPassTap,  m.lowPassTap, m.highPassTap, m.svf1FreqTap, m.svf1QTap,
                        m.svf2FreqTap, m.svf2QTap,   m.attenuation, m.boost};
    const int expected[] = {0x3AF, 0x007, 0x012, 0x01D, 0x3FE, 0x3F1, 0x000, 0x17, 0x00};
    for (std::size_t i = 0; i < std::size(taps); ++i) EXPECT_EQ(taps[i], expected[i]) << "field " << i;
}
