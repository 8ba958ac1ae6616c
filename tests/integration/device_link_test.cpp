// The serial exchange, Apply and the upload on the real serial port adapter
// against velkaron-sim over a pseudo-terminal: opening and closing the port
// for every command, partial reads, time-outs and a device that goes away.
#include <gtest/gtest.h>

#include <QSerialPort>
#include <nlohmann/json.hpp>

#include "device/config_commands.h"
#include "device/serial_link.h"
#include "device/way_commands.h"
#include "model/reactions.h"
#include "recorded_effects.h"
#include "serial/qt_serial_port.h"
#include "sim_process.h"

using namespace velkaron;
using velkaron::test::RecordedEffects;
using velkaron::test::SimProcess;
using velkaron::test::titles;

namespace {

using Lines = std::vector<std::string>;

// A window connected to a simulator started with `switches`.
struct Bench {
    // Members are built in declaration order, so the simulator is started before the port and the
    // window exist.
    SimProcess sim;
    serial::QtSerialPort port;
    RecordedEffects fx;
    Window w;

    // The window is made only after fx has its port and time-out, so freshWindow(fx) sees the
    // configured effects.
    explicit Bench(const std::vector<std::string>& switches = {}) : sim(switches) {
        fx.port = &port;
        // The device answers within milliseconds; a short time-out keeps the
        // silent cases quick. The 5 s of the window are tested through the CLI.
        fx.timeout = std::chrono::milliseconds(700);
        w = freshWindow(fx);
        // Naming the simulator's pseudo-terminal in the port combo sends every exchange of this
        // window there.
        w.serial.comports.putText(sim.path());
    }
    // Returns the device's answer, or an empty string when none came; answered, when given,
    // receives comSend's result.
    std::string send(const std::string& line, bool* answered = nullptr) {
        std::string answer;
        const bool ok = fx.comSend(w, line, answer);
        if (answered) *answered = ok;
        return answer;
    }
    // The simulator's state as JSON, keyed by way code such as "LA", with fields such as "path"
    // and "lp".
    nlohmann::json state() const { return nlohmann::json::parse(sim.state()); }
};

}  // namespace

// An answer of NO still counts as answered with no message here; silence, no answer and an answer
// without a line end each end in the time-out warning.
TEST(DeviceLink, EachBehaviourOfTheDeviceGivesItsResult) {
    struct Case {
        std::vector<std::string> switches;
        bool answered;
        const char* answer;
        Lines messages;
    };
    const Case cases[] = {
        {{}, true, "OK", {}},
        {{"--baud", "19200"}, true, "OK", {}},
        {{"--wrong-answer", "1=NO"}, true, "NO", {}},
        {{"--silent"}, false, "", {"Warning: COM port timed out!"}},
        {{"--no-answer"}, false, "", {"Warning: COM port timed out!"}},
        {{"--no-line-end"}, false, "", {"Warning: COM port timed out!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches.empty() ? "plain" : c.switches[0]);
        Bench b(c.switches);
        ASSERT_TRUE(b.sim.ok()) << b.sim.error();
        bool answered = false;
        EXPECT_EQ(b.send("#SM,M", &answered), c.answer);
        EXPECT_EQ(answered, c.answered);
        EXPECT_EQ(titles(b.fx.messages), c.messages);
        EXPECT_FALSE(b.port.isOpen());
        // The port was closed: another program can have it now.
        QSerialPort other;
        other.setPortName(QString::fromStdString(b.sim.path()));
        EXPECT_TRUE(other.open(QIODevice::ReadWrite)) << other.errorString().toStdString();
    }
}

TEST(DeviceLink, APortThatCannotBeOpenedIsNamedAndNothingHangs) {
    Bench b;
    ASSERT_TRUE(b.sim.ok()) << b.sim.error();
    // Held by another program.
    QSerialPort holder;
    holder.setPortName(QString::fromStdString(b.sim.path()));
    // The holder opens the pseudo-terminal first, so the bench's open fails; the one message must
    // name the path.
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
    bool answered = true;
    b.send("#SM,M", &answered);
    EXPECT_FALSE(answered);
    ASSERT_EQ(b.fx.messages.size(), 1u);
    EXPECT_NE(b.fx.messages[0].text.find(b.sim.path()), std::string::npos) << b.fx.messages[0].text;
    holder.close();

    // Missing.
    b.fx.messages.clear();
    b.fx.beginAction();
    b.w.serial.comports.putText("/dev/velkaron-no-such-port");
    b.send("#SM,M", &answered);
    EXPECT_FALSE(answered);
    ASSERT_EQ(b.fx.messages.size(), 1u);
    EXPECT_NE(b.fx.messages[0].text.find("/dev/velkaron-no-such-port"), std::string::npos);
    // Neither the held port nor the missing one let any command reach the simulator.
    EXPECT_TRUE(b.sim.loggedLines().empty());
}

TEST(DeviceLink, ADeviceThatHangsUpIsReportedAndTheRestFailsQuietlyEnough) {
    // The simulator answers command 1 and then goes away at command 2; it must still exit with
    // status 0.
    Bench b({"--hang-up-at", "2"});
    ASSERT_TRUE(b.sim.ok()) << b.sim.error();
    bool answered = false;
    EXPECT_EQ(b.send("#SM,S", &answered), "OK");
    b.send("#SM,M", &answered);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(b.fx.messages.empty());
    EXPECT_EQ(b.sim.waitForExit(std::chrono::seconds(5)), 0);
}

TEST(DeviceLink, ASilentDeviceIsGivenUpOnAfterFiveSeconds) {
    Bench b({"--silent"});
    ASSERT_TRUE(b.sim.ok()) << b.sim.error();
    // With the window's own time-out, the wait must last close to five seconds and must not run on
    // much longer.
    b.fx.timeout = kExchangeTimeout;  // the window's own
    const auto start = std::chrono::steady_clock::now();
    bool answered = true;
    b.send("#SM,S", &answered);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(answered);
    EXPECT_EQ(titles(b.fx.messages), Lines{"Warning: COM port timed out!"});
    EXPECT_GE(took, std::chrono::milliseconds(4900));
    // Generous: a loaded machine may be late, but not by seconds more.
    EXPECT_LT(took, std::chrono::milliseconds(12000));
}

TEST(DeviceLink, ApplySendsTheWorkedSequenceAndTheDeviceTakesIt) {
    Bench b;
    ASSERT_TRUE(b.sim.ok()) << b.sim.error();
    b.w.way(LA).LPFreqValue.text = "1000";
    applyWay(b.w, LA, b.fx);
    EXPECT_TRUE(b.fx.messages.empty()) << titles(b.fx.messages).front();
    // Typing 1000 sends four commands, path, two filter words and level, and the window then shows
    // the realized 1006.
    EXPECT_EQ(b.sim.loggedLines(), (Lines{"#SP,A,B,44A0", "#SF,A,B,L,3D3,1FF", "#SF,A,B,A,3E5,1FF", "#SL,A,B,10,00"}));
    EXPECT_EQ(b.w.way(LA).LPFreqValue.text, "1006");
    const nlohmann::json state = b.state();
    // Linked stereo: "B" sets both channels.
    for (const char* way : {"LA", "RA"}) {
        EXPECT_EQ(state[way]["path"], "44A0") << way;
        EXPECT_EQ(state[way]["lp"], "3D3") << way;
    }
}

TEST(DeviceLink, UploadOfChainedWaysSendsEachChainAgain) {
    Bench b;
    ASSERT_TRUE(b.sim.ok()) << b.sim.error();
    selectConfigEntry(b.w, ConfigCombo::WayBIn, 1, b.fx);
    selectConfigEntry(b.w, ConfigCombo::WayCIn, 1, b.fx);
    configOk(b.w);
    const std::size_t before = b.sim.loggedLines().size();
    uploadAll(b.w, b.fx);
    Lines ways;
    const Lines logged = b.sim.loggedLines();
    for (std::size_t i = before; i < logged.size(); ++i)
        if (logged[i].rfind("#SP,", 0) == 0) ways.push_back(logged[i].substr(4, 3));
    // Each way is followed by every way fed from it: A, then B and C; B, then C; then C alone. B
    // stands for both channels.
    EXPECT_EQ(ways, (Lines{"A,B", "B,B", "C,B", "B,B", "C,B", "C,B"}));
    EXPECT_TRUE(b.fx.messages.empty());
}

TEST(DeviceLink, AWrongAnswerLetsTheUploadGoOnATimeOutEndsIt) {
    struct Case {
        std::vector<std::string> switches;
        Lines messages;
        Lines ways;  // the ways whose path words reached the device
    };
    // The counting runs: command 1 is #SM,M, commands 2 to 5 are way A Left's four, command 6 is
    // way B Left's path word. A NO at 2 warns but goes on through all six ways; silence at 2
    // leaves only A,L's path word logged; silence at 6 stops after B,L's.
    const Lines all{"A,L", "B,L", "C,L", "A,R", "B,R", "C,R"};
    const Case cases[] = {
        {{"--wrong-answer", "2=NO"}, {"Warning: COM protocol error!"}, all},
        {{"--silent-at", "2"}, {"Warning: COM port timed out!"}, {"A,L"}},
        {{"--wrong-answer", "2=NO", "--silent-at", "6"},
         {"Warning: COM protocol error!", "Warning: COM port timed out!"},
         {"A,L", "B,L"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches[0] + " " + c.switches[1]);
        Bench b(c.switches);
        ASSERT_TRUE(b.sim.ok()) << b.sim.error();
        selectConfigEntry(b.w, ConfigCombo::Path, 1, b.fx);  // mono, sends #SM,M as command 1
        configOk(b.w);
        uploadAll(b.w, b.fx);
        Lines said;
        // Each title is cut after its first '!', so only the warning's headline is compared.
        for (const std::string& t : titles(b.fx.messages)) said.push_back(t.substr(0, t.find('!') + 1));
        EXPECT_EQ(said, c.messages);
        // An upload that stops early must also say that the remaining ways were not sent.
        if (c.ways != all) {
            EXPECT_NE(b.fx.messages.back().text.find("were not sent."), std::string::npos);
        }
        const Lines logged = b.sim.loggedLines();
        Lines ways;
        for (const std::string& line : logged)
            if (line.rfind("#SP,", 0) == 0) ways.push_back(line.substr(4, 3));
        EXPECT_EQ(ways, c.ways);
    }
}

TEST(DeviceLink, ConfigurationCombosSendTheirCommands) {
    Bench b;
    ASSERT_TRUE(b.sim.ok()) << b.sim.error();
    selectConfigEntry(b.w, ConfigCombo::Path, 1, b.fx);
    selectConfigEntry(b.w, ConfigCombo::MainInput, 1, b.fx);
    selectConfigEntry(b.w, ConfigCombo::RemoteSense, b.w.config.ConfRemoteSenseCombo.indexOf("Player"), b.fx);
    selectConfigEntry(b.w, ConfigCombo::WayBIn, 1, b.fx);
    // Each selection sends its own command at once, in the order chosen.
    EXPECT_EQ(b.sim.loggedLines(), (Lines{"#SM,M", "#SI,A,B", "#SR,A5", "#SI,B,P"}));
    EXPECT_TRUE(b.fx.messages.empty());
    // The lists follow the new chaining whatever the device said.
    EXPECT_TRUE(b.w.way(LB).FilterTypeCombo.items.empty());
}
