// Presets: the configurations of a folder in a stable order for Ctrl+1 to
// Ctrl+9, and a switch that leaves the window as it was unless the preset
// could be opened. (Switching against the crossover: tests/integration.)
#include "readback/presets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/vkd.h"
#include "model/reactions.h"
#include "model/utf8_path.h"

using namespace velkaron;
namespace fs = std::filesystem;

namespace {

class Quiet : public Effects {
public:
    void notify(const Message&) override {}
    bool comSend(Window&, const std::string&, std::string&) override { return false; }
    void refreshPlots(const Window&) override {}
};

// A PortEffects that no port ever answers (none is attached): it records
// what it would have said.
class NoPort : public PortEffects {
public:
    std::vector<Message> messages;
    int plotRefreshes = 0;
    void notify(const Message& m) override { messages.push_back(m); }
    void refreshPlots(const Window&) override { ++plotRefreshes; }
};

class Presets : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              (std::string("velkaron-presets-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string touch(const std::string& name, const std::string& bytes = "") const {
        std::ofstream(pathFromUtf8(utf8FromPath(dir) + "/" + name), std::ios::binary) << bytes;
        return utf8FromPath(dir) + "/" + name;
    }
};

}  // namespace

TEST_F(Presets, ListedByNameWithNumbersInOrder) {
    for (const char* name : {"10 far.vkd", "2 near.vkd", "b.VKD", "A.vkd", "a2.vkd", "a10.vkd", "notes.txt",
                             ".hidden.vkd", "vkd", "Bass boost.vkd", "02 near.vkd", "\xC3\xA9t\xC3\xA9.vkd"})
        touch(name);
    fs::create_directories(dir / "folder.vkd");
    std::vector<std::string> names;
    for (const Preset& p : listPresets(utf8FromPath(dir))) {
        names.push_back(p.name);
        EXPECT_EQ(p.path, utf8FromPath(dir / pathFromUtf8(p.name + (p.name == "b" ? ".VKD" : ".vkd"))));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"02 near", "2 near", "10 far", "A", "a2", "a10", "b", "Bass boost",
                                               "\xC3\xA9t\xC3\xA9"}));
    EXPECT_TRUE(listPresets(utf8FromPath(dir / "missing")).empty());
}

TEST(PresetShortcuts, CtrlOneToNine) {
    EXPECT_EQ(presetShortcut(0), "Ctrl+1");
    EXPECT_EQ(presetShortcut(8), "Ctrl+9");
    EXPECT_EQ(presetShortcut(9), "");
}

// Offline a preset is opened and nothing is sent; a preset that cannot be
// read leaves the window and its drivers as they were, and says so.
TEST_F(Presets, OfflineOpensAndAFileThatCannotBeReadChangesNothing) {
    Quiet quiet;
    Window preset = freshWindow(quiet);
    preset.way(LA).GainValue.text = "-4.5";
    const std::string good = utf8FromPath(dir) + "/good.vkd";
    ASSERT_TRUE(fileSaveAs(preset, good, quiet));
    std::ofstream(pathFromUtf8(driversFilePath(good)), std::ios::binary)
        << "Velkaron drivers 1\r\nLA\t12\tnormal\twoofer.frd\r\n";
    const std::string truncated = touch("short.vkd", "Single Ended\r\nMain Input\r\n");

    Window w = freshWindow(quiet);
    w.way(LB).GainValue.text = "-1";
    DriverAssignments drivers{};
    drivers[RC].path = "/elsewhere/tweeter.frd";

    NoPort fx;
    const Window before = w;
    const DriverAssignments driversBefore = drivers;
    PresetSwitch result = switchToPreset(w, drivers, {"short", truncated}, fx);
    EXPECT_EQ(result.result, PresetSwitchResult::CannotOpen);
    EXPECT_EQ(windowToLines(w), windowToLines(before));
    EXPECT_EQ(w.filename, before.filename);
    EXPECT_EQ(w.caption, before.caption);
    EXPECT_EQ(drivers, driversBefore);
    ASSERT_EQ(fx.messages.size(), 1u);
    EXPECT_EQ(fx.messages[0].text,
              "Error reading " + truncated + ": line 3: the file ends after line 2; a configuration has 85 lines");
    EXPECT_EQ(fx.plotRefreshes, 0);
    EXPECT_EQ(result.status, "Preset short: cannot be read; the window is as it was");

    result = switchToPreset(w, drivers, {"good", good}, fx);
    EXPECT_EQ(result.result, PresetSwitchResult::OpenedOffline);
    EXPECT_EQ(w.filename, good);
    EXPECT_EQ(w.way(LA).GainValue.text, "-4.5");
    EXPECT_EQ(drivers[LA].path, utf8FromPath((dir / "woofer.frd").lexically_normal()));
    EXPECT_EQ(drivers[LA].offsetMm, 12);
    EXPECT_TRUE(drivers[RC].path.empty());
    EXPECT_EQ(fx.messages.size(), 1u);  // nothing more said, not even the offline reminder
    EXPECT_EQ(result.status, "Preset good: opened (the port is Offline: nothing sent)");
}
