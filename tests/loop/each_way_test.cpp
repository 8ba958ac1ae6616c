// Measuring each way through the crossover, against a crossover in software
// (velkaron-sim's device behind a scripted port) and a sound card in software
// whose loudspeaker follows what the crossover holds when a sweep starts:
// each way is heard alone, the drivers and their offsets are found, and
// whatever happens the crossover is given back what it held.
#include "loop/each_way.h"

#include <gtest/gtest.h>

#include <cmath>

#include "audio/fake_audio.h"
#include "design/crossover.h"
#include "device.h"
#include "device/scripted_port.h"
#include "dump.h"
#include "loop_rig.h"
#include "model/reactions.h"

using namespace velkaron;
using namespace velkaron::loop;
using velkaron::test::FirRoom;
using velkaron::test::FollowingAudio;

namespace {

constexpr double kRate = 48000;

class TestEffects : public PortEffects {
public:
    std::vector<Message> messages;
    void notify(const Message& m) override { messages.push_back(m); }
    void refreshPlots(const Window&) override {}
};

std::string dumpText(const sim::DeviceState& state) {
    std::string out;
    for (const std::string& line : sim::buildDump(state)) out += line + "\r\n";
    return out;
}

// The crossover (velkaron-sim's device) on a scripted port, the loudspeaker
// on a fake sound card.
struct Rig {
    sim::Device device;
    ScriptedPort port;
    TestEffects fx;
    Window w;
    CrossoverSession session;
    FirRoom room;
    audio::FakeAudio card{room.room(), 2};
    test::DriverModels drivers = test::threeDrivers();
    FollowingAudio audio{card, [this] {
                             room.set(test::loudspeakerImpulse(test::windowFromDump(dumpText(device.state())), 0,
                                                               drivers, kRate, 0.002, 2048));
                         }};
    std::atomic<bool> stop{false};
    // What the crossover held when each sweep started.
    std::vector<sim::DeviceState> heard;
    // Answers for a line instead of the device (nothing: the device's).
    std::function<std::optional<std::vector<std::string>>(const std::string& line)> override;

    Rig() : w(freshWindow(fx)) {
        port.device = [this](const std::string& line) -> std::vector<std::string> {
            if (override)
                if (auto answer = override(line)) return *answer;
            std::string reply = line + "\r\n";
            for (const std::string& l : device.handle(line)) reply += l + "\r\n";
            return {reply};
        };
        fx.port = &port;
        w.serial.comports.putText("/dev/ttyCROSSOVER");
        audio.onStart = [this](int) {
            heard.push_back(device.state());
            return std::string();
        };
    }

    EachWayRequest request() const {
        EachWayRequest r;
        r.settings.sweep.seconds = 1.0;
        r.settings.tailSeconds = 0.5;
        r.stream.rate = static_cast<int>(kRate);
        return r;
    }
    EachWayReport run(const ProtectionFloors& floors = {}) {
        return measureEachWay(w, floors, request(), audio, session, fx, stop);
    }
};

int countMutedWays(const sim::DeviceState& s) {
    int n = 0;
    for (const sim::WayState& w : s.ways) n += w.att == "EF";
    return n;
}

}  // namespace

// The crossover as the factory sets it (first-order ways at 300 Hz and 3 kHz)
// and as a Linkwitz-Riley design at 400 Hz and 3 kHz leaves it.
struct Design {
    const char* name;
    const char* alignment;  // nullptr: the factory's
    int slope;
};
void PrintTo(const Design& d, std::ostream* out) {
    *out << d.name;
}
class EachWayDesigns : public testing::TestWithParam<Design> {};

TEST_P(EachWayDesigns, EveryOtherWayMutedForEachSweepAndTheDriversFound) {
    Rig rig;
    if (GetParam().alignment) {
        CrossoverRequest request;
        request.ways = 3;
        request.alignment = GetParam().alignment;
        request.slopes = {GetParam().slope, GetParam().slope};
        request.frequencies = {400, 3000};
        const CrossoverPlan plan = planCrossover(rig.w, request);
        ASSERT_TRUE(plan.holds && !plan.acrossChannels) << plan.refusal;
        applyCrossover(rig.w, plan, rig.fx);
        const SessionReport up = rig.session.upload(rig.w, rig.fx);
        ASSERT_TRUE(up.verified && up.found && up.found->agrees());
    }
    const sim::DeviceState before = rig.device.state();
    const EachWayReport report = rig.run();
    ASSERT_EQ(report.end, EachWayEnd::Measured) << report.message;
    EXPECT_TRUE(report.restored);
    EXPECT_EQ(rig.device.state(), before);
    ASSERT_EQ(report.ways.size(), 3u);
    ASSERT_EQ(rig.heard.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(report.ways[k].name);
        // Both channels: the five other ways at the lowest gain code.
        EXPECT_EQ(countMutedWays(rig.heard[k]), 5);
        EXPECT_EQ(rig.heard[k].ways[k].att, "10");
        EXPECT_EQ(report.ways[k].way, wayAt(0, static_cast<int>(k)));
    }
    // Offsets behind the earliest driver (the tweeter, 20 mm in front of
    // the woofer): within one sample, 7 mm at 48 kHz.
    const double expected[] = {20, 55, 0};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(report.ways[k].name);
        EXPECT_NEAR(report.ways[k].offsetMm, expected[k], 343000.0 / kRate);
        EXPECT_FALSE(report.ways[k].inverted);
        // The driver's own level where it plays (within 20 dB of its loudest
        // and 100 Hz to 15 kHz), the crossover's filter divided out.
        const FrdData& d = report.ways[k].driver;
        ASSERT_FALSE(d.hz.empty());
        // The driver's own level where the way is heard (within 30 dB of its
        // loudest) from 100 Hz to 15 kHz: the crossover's filter divided out.
        const measure::FrequencyResponse& way = report.ways[k].measured.response;
        double wayTop = 0;
        for (const auto& h : way.h) wayTop = std::max(wayTop, std::abs(h));
        double worst = 0;
        int compared = 0;
        for (std::size_t i = 0; i < d.hz.size(); ++i) {
            const auto at = std::find(way.hz.begin(), way.hz.end(), d.hz[i]);
            if (d.hz[i] < 100 || d.hz[i] > 15000 || at == way.hz.end() ||
                std::abs(way.h[static_cast<std::size_t>(at - way.hz.begin())]) < wayTop * 0.0316)
                continue;
            ++compared;
            const double model = 20 * std::log10(std::abs(test::driverResponse(rig.drivers[k], d.hz[i])));
            worst = std::max(worst, std::abs(d.db[i] - model));
        }
        EXPECT_GT(compared, 100);
        EXPECT_LT(worst, 0.5);
        EXPECT_NE(report.ways[k].frdText.find("* Velkaron Configurator: measured the driver of"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Crossovers, EachWayDesigns,
                         testing::Values(Design{"Factory", nullptr, 0}, Design{"LinkwitzRiley12", "Linkwitz-Riley", 12},
                                         Design{"Butterworth18", "Butterworth", 18}),
                         [](const testing::TestParamInfo<Design>& p) { return std::string(p.param.name); });

// A failure or a stop in the middle gives the crossover back what it held,
// verified; nothing is measured after it.
TEST(EachWay, FailureOrStopMidWayRestores) {
    struct Case {
        const char* name;
        std::function<void(Rig&)> arrange;
        EachWayEnd end;
        const char* said;  // in the report's message
    };
    const Case cases[] = {
        {"the sound card refuses the second sweep",
         [](Rig& r) {
             r.audio.onStart = [](int n) { return n == 2 ? std::string("The device is busy.") : std::string(); };
         },
         EachWayEnd::Failed, "The device is busy."},
        {"Stop pressed as the second sweep starts",
         [](Rig& r) {
             r.audio.onStart = [&r](int n) {
                 if (n == 2) r.stop = true;
                 return std::string();
             };
         },
         EachWayEnd::Stopped, ""},
        {"an exception in the second way",
         [](Rig& r) {
             r.audio.onStart = [](int n) -> std::string {
                 if (n == 2) throw std::runtime_error("out of memory");
                 return {};
             };
         },
         EachWayEnd::Failed, "out of memory"},
        {"the crossover refuses a mute",
         [](Rig& r) {
             auto refused = std::make_shared<bool>(false);
             r.override = [refused](const std::string& line) -> std::optional<std::vector<std::string>> {
                 if (*refused || line.find(",EF,") == std::string::npos || !line.starts_with("#SL")) return {};
                 *refused = true;
                 return std::vector<std::string>{line + "\r\nERROR\r\n"};
             };
         },
         EachWayEnd::Failed, "did not take the muting"},
        {"the crossover is silent for one line of the second way",
         [](Rig& r) {
             auto lines = std::make_shared<int>(0);
             r.override = [lines, &r](const std::string& line) -> std::optional<std::vector<std::string>> {
                 if (r.heard.size() != 1 || line == "#GC" || ++*lines != 2) return {};
                 r.device.handle(line);  // taken, but the answer is lost
                 return std::vector<std::string>{};
             };
         },
         EachWayEnd::Failed, "could not be set to play Way B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        const sim::DeviceState before = rig.device.state();
        c.arrange(rig);
        const EachWayReport report = rig.run();
        EXPECT_EQ(report.end, c.end) << report.message;
        EXPECT_NE(report.message.find(c.said), std::string::npos) << report.message;
        EXPECT_LE(report.ways.size(), 1u);
        EXPECT_TRUE(report.sentAnything);
        EXPECT_TRUE(report.restored) << report.message;
        EXPECT_EQ(rig.device.state(), before);
        // The last thing the crossover was asked is the dump that verifies.
        ASSERT_FALSE(rig.port.lines.empty());
        EXPECT_EQ(rig.port.lines.back(), "#GC");
    }
}

// A protected way the crossover's configuration would hurt: refused after
// reading it, before anything is sent or played.
TEST(EachWay, ProtectionRefusesBeforeAnythingIsSent) {
    Rig rig;
    const sim::DeviceState before = rig.device.state();
    ProtectionFloors floors{};
    floors[LC] = 8000;  // the factory's Way C plays from 3 kHz up
    const EachWayReport report = rig.run(floors);
    EXPECT_EQ(report.end, EachWayEnd::Refused);
    EXPECT_NE(report.message.find("Way C Left"), std::string::npos) << report.message;
    EXPECT_NE(report.message.find("Nothing was sent"), std::string::npos);
    EXPECT_EQ(rig.port.lines, std::vector<std::string>{"#GC"});
    EXPECT_EQ(rig.audio.starts, 0);
    EXPECT_FALSE(report.sentAnything);
    EXPECT_EQ(rig.device.state(), before);
}

// Muting only lowers gains: it never turns a protected way's floor loose, and
// a way in a chain keeps the ways that feed it.
TEST(EachWay, MutingKeepsTheChainAndUnlinks) {
    RecordingEffects fx;
    Window w = freshWindow(fx);
    w.config.ConfWayBInCombo.text = "Way A Output";
    const Window muted = mutedForWay(w, LB);
    EXPECT_FALSE(muted.config.ConfLinkChannelsCheck.checked);
    for (Way way : kAllWays) {
        SCOPED_TRACE(std::string(wayCode(way)));
        const bool kept = way == LA || way == LB;
        EXPECT_EQ(muted.way(way).GainValue.text == "-111.5", !kept);
    }
}
