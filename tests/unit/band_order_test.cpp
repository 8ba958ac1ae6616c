// Choosing a band-pass type never leaves its low-pass below its high-pass:
// the sides trade places when the values the way kept from its last type put
// them the wrong way round. What a file or the device holds is shown as read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "device_support.h"
#include "files/vkd.h"
#include "readback/download.h"
#include "readback_support.h"
#include "test_support.h"

using namespace velkaron;
using namespace velkaron::test;
namespace fs = std::filesystem;

namespace {

using Boxes = std::map<std::string, std::string>;  // "LA.SVF1FreqValue" -> text

Control& box(Window& w, const std::string& name) {
    Way way;
    EXPECT_TRUE(parseWayCode(name.substr(0, 2), way)) << name;
    for (const PanelControlInfo& info : panelControls())
        if (name.substr(3) == info.suffix) return w.way(way).*info.member;
    ADD_FAILURE() << name;
    return w.way(LA).Frame;
}

}  // namespace

TEST(BandOrder, ChoosingABandPassPutsItsSidesInOrder) {
    struct Case {
        const char* what;
        Routing routing;
        Way head;
        const char* type;
        Boxes before;  // set before the type is chosen
        Boxes after;   // expected after
    };
    const Case cases[] = {
        // The report: a low-pass at 300 Hz and a high-pass at 3018 Hz.
        {"one-pole sides",
         Routing::None,
         LA,
         "BandPass 6-6dB/Oct",
         {{"LA.LPFreqValue", "300"}, {"LA.HPFreqValue", "3018"}},
         {{"LA.LPFreqValue", "3018"}, {"LA.HPFreqValue", "300"}}},
        {"SVF sides, Qs stay",
         Routing::None,
         LA,
         "BandPass 12-12dB/Oct",
         {{"LA.SVF1FreqValue", "300"}, {"LA.SVF1QValue", "0.5"}, {"LA.SVF2FreqValue", "3000"}, {"LA.SVF2QValue", "2"}},
         {{"LA.SVF1FreqValue", "3000"}, {"LA.SVF1QValue", "0.5"}, {"LA.SVF2FreqValue", "300"}, {"LA.SVF2QValue", "2"}}},
        {"three sections on each side of a way",
         Routing::None,
         RB,
         "BandPass 18-18dB/Oct",
         {{"RB.LPFreqValue", "300"},
          {"RB.SVF1FreqValue", "300"},
          {"RB.HPFreqValue", "3000"},
          {"RB.SVF2FreqValue", "3000"}},
         {{"RB.LPFreqValue", "3000"},
          {"RB.SVF1FreqValue", "3000"},
          {"RB.HPFreqValue", "300"},
          {"RB.SVF2FreqValue", "300"}}},
        // Low side at 300 and 500 Hz (mean 387.3), high side at 2000 Hz: each
        // side moves by 2000 / 387.3 and keeps its own spread.
        {"a side keeps its spread",
         Routing::None,
         LC,
         "BandPass 12-18dB/Oct",
         {{"LC.LPFreqValue", "300"}, {"LC.SVF1FreqValue", "500"}, {"LC.SVF2FreqValue", "2000"}},
         {{"LC.LPFreqValue", "1549"}, {"LC.SVF1FreqValue", "2582"}, {"LC.SVF2FreqValue", "387"}}},
        {"a chain's sides on two ways",
         Routing::AB,
         LA,
         "BandPass 24-24dB/Oct",
         {{"LA.SVF1FreqValue", "300"},
          {"LA.SVF2FreqValue", "400"},
          {"LB.SVF1FreqValue", "2000"},
          {"LB.SVF2FreqValue", "3000"}},
         {{"LA.SVF1FreqValue", "2121"},
          {"LA.SVF2FreqValue", "2828"},
          {"LB.SVF1FreqValue", "283"},
          {"LB.SVF2FreqValue", "424"}}},
        // Low side at 45 and 90 Hz (mean 63.64), high side at 24000 Hz: the
        // SVF would go to 33941 Hz, past the highest a box takes.
        {"never past the hardware's range",
         Routing::None,
         LA,
         "BandPass 12-18dB/Oct",
         {{"LA.LPFreqValue", "45"}, {"LA.SVF1FreqValue", "90"}, {"LA.SVF2FreqValue", "24000"}},
         {{"LA.LPFreqValue", "16971"}, {"LA.SVF1FreqValue", "25000"}, {"LA.SVF2FreqValue", "64"}}},
        {"a band in order stays",
         Routing::None,
         LA,
         "BandPass 12-12dB/Oct",
         {{"LA.SVF1FreqValue", "3000"}, {"LA.SVF2FreqValue", "300"}},
         {{"LA.SVF1FreqValue", "3000"}, {"LA.SVF2FreqValue", "300"}}},
        {"a text that is no number yet stays",
         Routing::None,
         LA,
         "BandPass 6-6dB/Oct",
         {{"LA.LPFreqValue", "3k"}, {"LA.HPFreqValue", "3000"}},
         {{"LA.LPFreqValue", "3k"}, {"LA.HPFreqValue", "3000"}}},
        {"a low-pass has no band",
         Routing::None,
         LA,
         "LowPass 24dB/Oct",
         {{"LA.SVF1FreqValue", "300"}, {"LA.SVF2FreqValue", "3000"}},
         {{"LA.SVF1FreqValue", "300"}, {"LA.SVF2FreqValue", "3000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingEffects fx;
        Window w = freshWindow(fx);
        unlink(w);
        route(w, c.routing, fx);
        for (const auto& [name, text] : c.before) box(w, name).text = text;
        const int position = w.way(c.head).FilterTypeCombo.indexOf(c.type);
        ASSERT_GE(position, 0);
        selectFilterType(w, c.head, position, fx);
        for (const auto& [name, text] : c.after) EXPECT_EQ(box(w, name).text, text) << name;
    }
}

TEST(BandOrder, AFileOpensAsItWasSaved) {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    selectFilterType(w, LA, w.way(LA).FilterTypeCombo.indexOf("BandPass 6-6dB/Oct"), fx);
    // Typed after the type was chosen: the file keeps what the user typed.
    w.way(LA).LPFreqValue.text = "300";
    w.way(LA).HPFreqValue.text = "3018";
    const fs::path file = fs::temp_directory_path() / ("velkaron-band-order-" + std::to_string(::getpid()) + ".vkd");
    std::string error;
    ASSERT_TRUE(writeFileReplacing(file.string(), joinVkdLines(windowToLines(w)), error)) << error;

    Window opened = freshWindow(fx);
    EXPECT_EQ(fileOpen(opened, file.string(), fx), OpenResult::Opened);
    fs::remove(file);
    EXPECT_EQ(opened.way(LA).FilterTypeCombo.text, "BandPass 6-6dB/Oct");
    EXPECT_EQ(opened.way(LA).LPFreqValue.text, "300");
    EXPECT_EQ(opened.way(LA).HPFreqValue.text, "3018");
}

TEST(BandOrder, ADownloadShowsWhatTheDeviceHolds) {
    DeviceFixture d;
    DumpLayout dump;
    // BandPass 6-6dB/Oct with its low-pass at 300 Hz and its high-pass at 3018 Hz.
    dump.ways[LB] = {.lowPass = "369", .highPass = "3F1", .path = "4480"};
    const std::string text = dumpText(dump);
    d.port.device = [text](const std::string& line) -> std::vector<std::string> {
        if (line == "#GC") return {line + "\r\n" + text};
        return {line + "\r\nOK\r\n"};
    };
    ASSERT_TRUE(downloadIntoWindow(d.w, d.fx));
    EXPECT_EQ(d.w.way(LB).FilterTypeCombo.text, "BandPass 6-6dB/Oct");
    EXPECT_EQ(d.w.way(LB).LPFreqValue.text, "300");
    EXPECT_EQ(d.w.way(LB).HPFreqValue.text, "3018");
}
