// The configuration dump: its header, its way blocks, the check boxes of the
// path word, the channel comparison, and dumps that break the layout.
#include <gtest/gtest.h>

#include "readback/dump.h"
#include "readback_support.h"

using namespace velkaron;
using namespace velkaron::test;

namespace {

// Returns the parsed record; EXPECT_TRUE rather than ASSERT reports a failed parse with the
// fault's line and text, and the test then goes on with whatever out holds.
ConfigurationDump parsed(const std::string& text) {
    ConfigurationDump out;
    DumpFault fault;
    EXPECT_TRUE(parseDump(text, out, fault)) << "line " << fault.line << ": " << fault.what;
    return out;
}

}  // namespace

TEST(DumpParser, HeaderGivesTheConfigurationPositions) {
    // Each case gives the five header texts and the positions expected for main input, Way B, Way
    // C, path and remote sense, in that order.
    struct Case {
        const char *mainInput, *wayB, *wayC, *path, *remote;
        int positions[5];  // main input, Way B, Way C, path, remote sense
    };
    // Remote sense maps only the exact codes 00, 6A, 96 and A5 to positions 0 to 3. Any other text
    // reads as 0, including FF, lower-case 6a, 96 with a trailing blank and 096 with a leading
    // zero.
    const Case cases[] = {
        {"FROM SINGLE-ENDED", "FROM INPUT", "FROM INPUT", "STEREO", "00", {0, 0, 0, 0, 0}},
        {"FROM BALANCED", "FROM WAY A", "FROM WAY B", "MONO", "6A", {1, 1, 1, 1, 1}},
        {"FROM SINGLE-ENDED", "FROM INPUT", "FROM INPUT", "MONO", "96", {0, 0, 0, 1, 2}},
        {"FROM SINGLE-ENDED", "FROM INPUT", "FROM INPUT", "STEREO", "A5", {0, 0, 0, 0, 3}},
        // The one named text is compared exactly; every other text is the
        // other choice, whatever its words, its case or its blanks.
        {"FROM SINGLE-ENDED", "from input", "FROM INPUT", "STEREO", "00", {0, 1, 0, 0, 0}},
        {"from single-ended", "FROM INPUT ", "From Input", "stereo", "FF", {1, 1, 1, 1, 0}},
        {"", "", "", "", "", {1, 1, 1, 1, 0}},
        {"BALANCED (XLR)", "WAY A", "FROM WAY B OUTPUT", "MONO LEFT", "5A", {1, 1, 1, 1, 0}},
        {"FROM SINGLE-ENDED", "FROM INPUT", "FROM INPUT", "STEREO ", "6a", {0, 0, 0, 1, 0}},
        {"FROM SINGLE-ENDED", "FROM INPUT", "FROM INPUT", "STEREO", "96 ", {0, 0, 0, 0, 0}},
        {"FROM SINGLE-ENDED", "FROM INPUT", "FROM INPUT", "STEREO", "096", {0, 0, 0, 0, 0}},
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
        // Collects the parsed fields in the order of positions, so one loop checks all five and
        // the index names the field that failed.
        const int got[5] = {dump.mainInput, dump.wayBInput, dump.wayCInput, dump.path, dump.remoteSense};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], c.positions[i]) << "field " << i;
    }
}

TEST(DumpParser, WayFieldsGiveTheTextsTheBoxesShow) {
    // Each case reaches one DumpWay field and one ModuleRecord field through pointers to members,
    // so a single loop covers every tap, the path word and the level.
    struct Case {
        std::string DumpWay::*field;
        const char* value;
        std::string ModuleRecord::*box;
        const char* text;
    };
    using D = DumpWay;
    using M = ModuleRecord;
    // Level codes follow the formula tested further down. For 1700 the attenuation is 0x17 and the
    // boost 0, so the gain is 0 - (23 - 16) / 2 = -3.5 dB. 100C gives 12 / 2 - 0 = 6, and EF00
    // gives -(239 - 16) / 2 = -111.5. Leading zeros on a tap are accepted, as 0003AF reading like
    // 3AF shows.
    const Case cases[] = {
        {&D::allPass, "3AF", &M::AllPassFrequencyText, "1006"},
        {&D::allPass, "0003AF", &M::AllPassFrequencyText, "1006"},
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
            // Only the chosen way of a default layout changes. The five other records must each
            // equal a module of the unchanged dump, and taking plain.modules[0] as that model
            // relies on all six default blocks parsing alike.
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
    // Only the four check boxes and the verbatim pathWord are asserted; the trailing notes name
    // the filter setup each word describes.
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
        // Index 2 is the third block, which the refusal messages call Way C Left.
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
    // Each change touches one way only, so that way no longer matches its twin and the channels
    // are not linked. The first two cases show that a header change alone, such as mono, leaves
    // them linked.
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
             // The linked result shows that both gives a way and its twin the same values. The
             // left ways then differ among themselves, but each still equals its right
             // counterpart.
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
    // Ways 2 and 5, counted from 1, are ways[1] and ways[4], and both get the same changed level,
    // so they compare equal. Way 1 against way 6 compares two untouched defaults.
    d.ways[1].level = "1001";
    d.ways[4].level = "1001";
    const ModuleTable modules = parsed(dumpText(d)).modules;
    EXPECT_TRUE(module_compare(modules, 2, 5));
    EXPECT_FALSE(module_compare(modules, 1, 2));
    EXPECT_TRUE(module_compare(modules, 1, 6));
}

TEST(DumpParser, EveryWordingOfTheUnreadPlacesReadsAsTheSameConfiguration) {
    // Layouts that use every choice of the header and values in every block.
    DumpLayout plain;
    DumpLayout other;
    // Every header field takes its non-default choice, and block 0 with its twin plus block 5
    // carry values. A wording that misplaced any of them would therefore break the comparison
    // below.
    other.mainInput = "FROM BALANCED";
    other.wayB = "FROM WAY A";
    other.wayC = "FROM WAY B";
    other.path = "MONO";
    other.both(0, {.allPass = "3AF", .lowPass = "3D3", .highPass = "012", .path = "84A0", .level = "1700"});
    other.ways[5] = {.svf1 = "369,39A", .svf2 = "3D3,3FD", .path = "4623", .level = "103F"};
    DumpLayout remote;
    remote.remote = "A5";
    for (const DumpLayout* layout : {&plain, &other, &remote}) {
        const ConfigurationDump ours = parsed(dumpText(*layout));
        // Each wording of the same layout must give the same five header positions and the same
        // module table as the text from dumpText.
        for (const DumpWording& wording : dumpWordings()) {
            SCOPED_TRACE(wording.name);
            const ConfigurationDump theirs = parsed(joinDump(dumpLines(*layout, wording)));
            const int a[] = {ours.mainInput, ours.wayBInput, ours.wayCInput, ours.path, ours.remoteSense};
            const int b[] = {theirs.mainInput, theirs.wayBInput, theirs.wayCInput, theirs.path, theirs.remoteSense};
            for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i], b[i]) << "header field " << i;
            EXPECT_EQ(ours.modules, theirs.modules);
        }
    }
    // The other choices really are read as such.
    const ConfigurationDump mono = parsed(joinDump(dumpLines(other, dumpWordings()[1])));
    EXPECT_EQ(mono.mainInput, 1);
    EXPECT_EQ(mono.path, 1);
    EXPECT_EQ(mono.modules[3].GainValue, "-3.5");
}

TEST(DumpParser, WhatFollowsTheBlocksAndTheEndLineIsNotRead) {
    // dumpLines gives the default dump with the end line last, so inserting before end() - 1 puts
    // the checksum line between the sixth block and the end line.
    std::vector<std::string> lines = dumpLines(DumpLayout{});
    // Lines between the sixth block and the end line, and whatever follows
    // the end line, are not read; a bare LF ends a line as CR LF does.
    lines.insert(lines.end() - 1, "CHECKSUM: 1234");
    // The bytes after the end line include a control character, which the damage test below shows
    // is refused anywhere before the end line.
    std::string text = joinDump(lines) + "#GV\r\n\t\x01";
    // Only the line break ahead of the second header line is cut to a bare LF; the rest keep CR
    // LF.
    text.replace(text.find("\r\nWAY B INPUT"), 2, "\n");
    const ConfigurationDump dump = parsed(text);
    EXPECT_EQ(dump.wayBInput, 0);
    // Reading a field of the sixth block shows the parse reached the last block in spite of the
    // inserted line and the mixed line ends.
    EXPECT_EQ(dump.modules[5].LPFreqValue, "300");
    // The end line comes right after the sixth block.
    lines = dumpLines(DumpLayout{}, dumpWordings()[2]);
    // Five header lines, six blocks of nine lines each and the end line make 60 lines, with
    // nothing placed between the last block and the end line.
    EXPECT_EQ(lines.size(), 5u + 54u + 1u);
    parsed(joinDump(lines));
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
         51, "the dump ends where the first line of Way C Right should be: it was cut short"},
        {"cut short in the header", [](std::vector<std::string>& l) { l.erase(l.begin() + 3, l.end() - 1); }, 4,
         "the path should be"},
        {"a line missing in the last block",
         [](std::vector<std::string>& l) {
             l.erase(l.begin() + 52);
             l.erase(l.end() - 2);  // the closing separator
         },
         59, "the gain codes of Way C Right should be: it was cut short"},
        {"no end line", [](std::vector<std::string>& l) { l.pop_back(); }, 60, "no line \"END OF CONFIGURATION DUMP\""},
        {"a line missing in the first block: a label where a tap should be",
         [](std::vector<std::string>& l) { l.erase(l.begin() + 6); }, 9,
         "one-pole low-pass tap of Way A Left \" 3F1\" is not a tap"},
        {"not hexadecimal", [](std::vector<std::string>& l) { l[8] = "LOW PASS: 36G"; }, 9,
         "one-pole low-pass tap of Way A Left \"36G\" is not a tap"},
        {"lower-case digits", [](std::vector<std::string>& l) { l[18] = "HIGH PASS: 3d3"; }, 19,
         "one-pole high-pass tap of Way B Left \"3d3\""},
        {"a blank after the value", [](std::vector<std::string>& l) { l[8] = "LOW PASS: 369 "; }, 9, "\"369 \""},
        {"a blank before the value", [](std::vector<std::string>& l) { l[8] = "LOW PASS:  369"; }, 9, "\" 369\""},
        {"an empty value", [](std::vector<std::string>& l) { l[8] = "LOW PASS: "; }, 9, "\"\" is not a tap"},
        {"all-pass tap of 400", [](std::vector<std::string>& l) { l[7] = "ALL PASS: 400"; }, 8,
         "all-pass tap of Way A Left \"400\" is out of range"},
        {"a tap of many digits", [](std::vector<std::string>& l) { l[7] = "ALL PASS: 1000000003E5"; }, 8,
         "out of range"},
        {"Q tap out of range", [](std::vector<std::string>& l) { l[46] = "SVF1: 369,400"; }, 47,
         "SVF 1 Q tap of Way B Right \"400\" is out of range"},
        {"SVF frequency tap out of range", [](std::vector<std::string>& l) { l[56] = "SVF2: 400,237"; }, 57,
         "SVF 2 frequency tap of Way C Right \"400\" is out of range"},
        {"SVF taps without a comma", [](std::vector<std::string>& l) { l[10] = "SVF1: 369237"; }, 11,
         "not a frequency tap of 3 hexadecimal digits, a comma and a Q tap"},
        {"SVF frequency of two digits", [](std::vector<std::string>& l) { l[11] = "SVF2: 69,237"; }, 12,
         "SVF 2 taps of Way A Left \"69,237\""},
        {"SVF without a Q tap", [](std::vector<std::string>& l) { l[11] = "SVF2: 369,"; }, 12,
         "SVF 2 Q tap of Way A Left \"\" is not a tap"},
        {"path word of three digits", [](std::vector<std::string>& l) { l[30] = "PATH: 4A0"; }, 31,
         "path word of Way C Left \"4A0\" should be 4 hexadecimal digits"},
        {"gain codes of five digits", [](std::vector<std::string>& l) { l[58] = "LEVEL: 10000"; }, 59,
         "gain codes of Way C Right \"10000\" should be 4 hexadecimal digits"},
        {"header line shorter than its label", [](std::vector<std::string>& l) { l[3] = "PATH:"; }, 4,
         "should hold the path after a label of 6 characters, but it has only 5"},
        {"data line shorter than its label", [](std::vector<std::string>& l) { l[39] = "PATH:"; }, 40,
         "should hold the path word of Way A Right after a label of 6 characters"},
        // Gains the window cannot hold.
        {"a boost above 31.5 dB", [](std::vector<std::string>& l) { l[13] = "LEVEL: 1040"; }, 14,
         "gain codes of Way A Left \"1040\" give 32 dB, which the window cannot hold"},
        {"a cut below -111.5 dB", [](std::vector<std::string>& l) { l[13] = "LEVEL: F000"; }, 14,
         "\"F000\" give -112 dB"},
        {"a boost on no cut", [](std::vector<std::string>& l) { l[13] = "LEVEL: 00FF"; }, 14, "\"00FF\" give 135.5 dB"},
    };
    // The cases show that a single tap accepts any hexadecimal string up to 3FF, so a very long
    // string is out of range rather than wrapped. An SVF frequency tap needs exactly three digits,
    // and the path word and gain codes exactly four.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = dumpLines(DumpLayout{});
        c.change(lines);
        ConfigurationDump out;
        // Sentinel values in out are checked after the refusal: a dump that fails to parse leaves
        // the output record as it was, with nothing half-written.
        out.remoteSense = 42;
        out.modules[0].GainValue = "untouched";
        DumpFault fault;
        EXPECT_FALSE(parseDump(joinDump(lines), out, fault));
        EXPECT_EQ(fault.line, c.line) << fault.what;
        // The fault text only has to contain the expected phrase, so its wording may grow without
        // breaking the test.
        EXPECT_NE(fault.what.find(c.says), std::string::npos) << fault.what;
        EXPECT_EQ(out.remoteSense, 42);
        EXPECT_EQ(out.modules[0].GainValue, "untouched");
    }
}

TEST(DumpParser, GainCodesAreReadByTheirFormula) {
    // Any pair of codes gives boost / 2 - (attenuation - 16) / 2 dB, also a
    // pair that no gain of the window is sent as.
    const std::pair<const char*, const char*> cases[] = {
        {"0F00", "0.5"}, {"1101", "0"}, {"1110", "7.5"}, {"0000", "8"}, {"EF3F", "-80"}, {"2F3F", "16"}, {"FFFF", "8"},
    };
    // FFFF traces as 255 / 2 - (255 - 16) / 2 = 127.5 - 119.5 = 8. 0000 also gives 8, since -(0 -
    // 16) / 2 = 8, showing two different pairs can yield one gain.
    for (const auto& [codes, gain] : cases) {
        SCOPED_TRACE(codes);
        DumpLayout d;
        d.ways[4].level = codes;
        EXPECT_EQ(parsed(dumpText(d)).modules[4].GainValue, gain);
    }
}

TEST(DumpParser, RefusalNamesTheLineToTheUser) {
    // The fault's line and text are placed inside the user message, which ends by saying nothing
    // was changed and carries a warning icon.
    const Message m = malformedDumpMessage({8, "the all-pass tap of Way A Left \"4A7\" is out of range (000 to 3FF)"});
    EXPECT_EQ(m, (Message{"The configuration read from the device is not valid (line 8: the all-pass tap of Way A Left "
                          "\"4A7\" is out of range (000 to 3FF)). Nothing was changed.",
                          "Error", Icon::Warning}));
}

TEST(DumpParser, ALineDamagedOnItsWayIsRefusedThere) {
    // A byte that is not printable text is noise on the line, wherever it
    // stands: in a label, in a value, in a line that is not read, before the
    // end line. A value with a blank after it is no value either.
    const std::vector<std::string> good = dumpLines(DumpLayout{}, dumpWordings()[1]);
    ConfigurationDump readable;
    DumpFault none;
    ASSERT_TRUE(parseDump(joinDump(good), readable, none));
    struct Damage {
        const char* what;
        std::string (*change)(const std::string&);
        bool valueLinesOnly;
    };
    const Damage damages[] = {
        {"NUL-ended", [](const std::string& l) { return l + std::string(1, '\0'); }, false},
        {"a tab in front", [](const std::string& l) { return "\t" + l; }, false},
        {"a tab for its last character",
         [](const std::string& l) { return l.empty() ? std::string("\t") : l.substr(0, l.size() - 1) + "\t"; }, false},
        {"a byte above 126", [](const std::string& l) { return l + "\xE9"; }, false},
        {"a DEL", [](const std::string& l) { return "\x7F" + l; }, false},
        {"a carriage return inside",
         [](const std::string& l) { return l.empty() ? std::string("\r") : l.substr(0, 1) + "\r" + l.substr(1); },
         false},
        {"padded", [](const std::string& l) { return l + " "; }, true},
    };
    // Loops over every line except the end line, which is never damaged here.
    for (std::size_t i = 0; i < good.size() - 1; ++i) {
        const std::size_t inBlock = i < 5 ? 99 : (i - 5) % 9;
        const bool valueLine = i >= 5 && i < 59 && inBlock >= 2;
        for (const Damage& d : damages) {
            if (d.valueLinesOnly && !valueLine) continue;
            SCOPED_TRACE("line " + std::to_string(i + 1) + " " + d.what);
            std::vector<std::string> lines = good;
            // Only one line is damaged per run, so the fault must name exactly that line, counted
            // from 1, and leave the output untouched.
            lines[i] = d.change(lines[i]);
            ConfigurationDump out;
            out.modules[0].GainValue = "untouched";
            DumpFault fault;
            EXPECT_FALSE(parseDump(joinDump(lines), out, fault));
            EXPECT_EQ(fault.line, static_cast<int>(i) + 1) << fault.what;
            EXPECT_EQ(out.modules[0].GainValue, "untouched");
        }
    }
    // The byte is named.
    std::vector<std::string> lines = good;
    lines[40] += '\0';
    DumpFault fault;
    ConfigurationDump out;
    ASSERT_FALSE(parseDump(joinDump(lines), out, fault));
    EXPECT_NE(fault.what.find("the line holds a NUL"), std::string::npos) << fault.what;
}

TEST(DumpParser, TheRecordKeepsTheTapsAndCodesBehindItsTexts) {
    // Taps 007, 012 and 01D all show 45 Hz: only the taps tell them apart.
    DumpLayout d;
    // The single digit 7 for the low-pass tap is accepted and read as tap 0x007. The low-pass,
    // high-pass and SVF 1 frequency taps differ but all show 45.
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
    // Level 1700 reads as attenuation 0x17 and boost 0x00: the first two digits are the
    // attenuation and the last two the boost.
    const int expected[] = {0x3AF, 0x007, 0x012, 0x01D, 0x3FE, 0x3F1, 0x000, 0x17, 0x00};
    for (std::size_t i = 0; i < std::size(taps); ++i) EXPECT_EQ(taps[i], expected[i]) << "field " << i;
}
