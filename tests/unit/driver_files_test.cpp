// The drivers' files as the plots and a fit hold them (DriverCache): read from
// the disk once per assignment, smoothed from memory, and a new choice that
// names a file that cannot be read keeps the way's old driver.
#include "plots/driver_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

using namespace velkaron;
namespace fs = std::filesystem;

namespace {

class DriverCacheTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("velkaron-driver-cache-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A driver file from 10 Hz to 20 kHz at `levelDb`; with `swingDb` the
    // level alternates by that much from point to point (a ragged
    // measurement that smoothing evens out). Returns its path.
    std::string writeFrd(const std::string& name, double levelDb, double swingDb = 0) const {
        std::ofstream frd(dir / name);
        for (int i = 0; i <= 400; ++i) {
            const double f = 10 * std::pow(2000.0, i / 400.0);
            frd << f << ' ' << levelDb + (i % 2 ? -swingDb : swingDb) / 2 << " 0\n";
        }
        return (dir / name).string();
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
};

// The level of a way's driver at 1 kHz (grid point 160 lies near it); NaN
// for a way without one.
double levelAt1k(const WayDrivers& drivers, Way way) {
    const WayDriver& d = drivers[static_cast<std::size_t>(way)];
    return d.driver ? magnitudeDb(d.driver->response[160]) : std::nan("");
}

// How far the level swings between 300 Hz and 3 kHz on the grid.
double swingDb(const WayDriver& d) {
    double low = 1e9, high = -1e9;
    for (std::size_t k = 120; k <= 200; ++k) {
        const double db = magnitudeDb(d.driver->response[k]);
        low = std::min(low, db), high = std::max(high, db);
    }
    return high - low;
}

TEST_F(DriverCacheTest, TheSameAssignmentIsNotReadAgain) {
    DriverAssignments a{};
    a[LA].path = writeFrd("woofer.frd", 86);
    a[LA].offsetMm = 12;
    DriverCache cache;
    const DriverCache::Reading first = cache.read(a);
    EXPECT_TRUE(first.changed);
    EXPECT_TRUE(first.problems.empty());
    EXPECT_EQ(cache.assignments(), a);
    EXPECT_NEAR(levelAt1k(cache.asRead(), LA), 86, 0.01);
    EXPECT_EQ(cache.asRead()[LA].offsetMm, 12);

    // The file changes on the disk, then is gone: asking again for the same
    // assignment keeps what was read and says nothing.
    writeFrd("woofer.frd", 70);
    fs::remove(a[LA].path);
    const DriverCache::Reading again = cache.read(a);
    EXPECT_FALSE(again.changed);
    EXPECT_TRUE(again.problems.empty());
    EXPECT_NEAR(levelAt1k(cache.asRead(), LA), 86, 0.01);
    EXPECT_NEAR(levelAt1k(cache.onGrid(3), LA), 86, 0.1);
}

// Any difference in the assignment, not only another file, reads the files
// again: the file's new content shows, and the grid carries the new offset
// and wiring.
TEST_F(DriverCacheTest, AChangedAssignmentReadsAgain) {
    const std::vector<std::pair<const char*, std::function<void(DriverAssignment&)>>> changes = {
        {"offset", [](DriverAssignment& d) { d.offsetMm = 30; }},
        {"wiring", [](DriverAssignment& d) { d.inverted = true; }},
        {"floor", [](DriverAssignment& d) { d.floorHz = 1500; }},
        {"another file", [this](DriverAssignment& d) { d.path = writeFrd("other.frd", 90); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        DriverAssignments a{};
        a[LB].path = writeFrd("mid.frd", 86);
        DriverCache cache;
        cache.read(a);
        const double smoothedBefore = levelAt1k(cache.onGrid(6), LB);
        EXPECT_NEAR(smoothedBefore, 86, 0.1);
        writeFrd("mid.frd", 90);
        change(a[LB]);
        const DriverCache::Reading reading = cache.read(a);
        EXPECT_TRUE(reading.changed);
        EXPECT_TRUE(reading.problems.empty());
        EXPECT_EQ(cache.assignments(), a);
        EXPECT_NEAR(levelAt1k(cache.asRead(), LB), 90, 0.01);
        // Smoothed from the new files, not the ones before.
        EXPECT_NEAR(levelAt1k(cache.onGrid(6), LB), 90, 0.1);
        for (const WayDrivers* grid : {&cache.asRead(), &cache.onGrid(6)}) {
            EXPECT_EQ((*grid)[LB].offsetMm, a[LB].offsetMm);
            EXPECT_EQ((*grid)[LB].inverted, a[LB].inverted);
        }
    }
}

// Another smoothing is worked out from the files as read, with no file on
// the disk; the drivers as read stay unsmoothed whatever the view asks for.
TEST_F(DriverCacheTest, SmoothingComesFromMemoryAndLeavesAsReadAlone) {
    DriverAssignments a{};
    a[LA].path = writeFrd("ragged.frd", 86, 2);
    DriverCache cache;
    cache.read(a);
    fs::remove(a[LA].path);

    EXPECT_GT(swingDb(cache.onGrid(0)[LA]), 1.0);
    const WayDrivers& third = cache.onGrid(3);
    ASSERT_TRUE(third[LA].driver);
    EXPECT_LT(swingDb(third[LA]), 0.2);
    // The same smoothing asked again is not worked out again.
    const DriverOnGrid* smoothed = third[LA].driver.get();
    EXPECT_EQ(cache.onGrid(3)[LA].driver.get(), smoothed);
    // A finer one evens out less, and is still taken from memory.
    const double fine = swingDb(cache.onGrid(48)[LA]);
    EXPECT_GT(fine, swingDb(cache.onGrid(3)[LA]));
    EXPECT_GT(swingDb(cache.asRead()[LA]), 1.0);
    EXPECT_FALSE(cache.read(a).changed);
}

// A file that cannot be read leaves its way without a driver and names the
// way and the file; the other ways are read.
TEST_F(DriverCacheTest, AFileThatCannotBeReadIsNamed) {
    DriverAssignments a{};
    a[LA].path = writeFrd("woofer.frd", 86);
    a[RB].path = path("missing.frd");
    DriverCache cache;
    const DriverCache::Reading reading = cache.read(a);
    EXPECT_TRUE(reading.changed);
    ASSERT_EQ(reading.problems.size(), 1u);
    EXPECT_EQ(reading.problems[0].rfind("Way B Right: " + a[RB].path + ": ", 0), 0u) << reading.problems[0];
    EXPECT_TRUE(cache.asRead()[LA].driver);
    EXPECT_FALSE(cache.asRead()[RB].driver);
    EXPECT_FALSE(cache.onGrid(3)[RB].driver);
    // Held as asked: the same assignment is not read (nor told) again.
    EXPECT_EQ(cache.assignments(), a);
    const DriverCache::Reading again = cache.read(a);
    EXPECT_FALSE(again.changed);
    EXPECT_TRUE(again.problems.empty());
}

// A new choice: a way whose new file cannot be read keeps its old
// assignment and the file held for it (its file is gone from the disk by
// then); a new file that can be read is taken; a driver taken away is gone.
TEST_F(DriverCacheTest, AChoiceKeepsTheOldDriverOfAFileThatCannotBeRead) {
    DriverAssignments had{};
    had[LA].path = writeFrd("woofer.frd", 86);
    had[LA].offsetMm = 5;
    had[LC].path = writeFrd("tweeter.frd", 92);
    DriverCache cache;
    cache.read(had);
    fs::remove(had[LA].path);

    DriverAssignments chosen = had;
    chosen[LA].path = path("missing.frd");
    chosen[LA].offsetMm = 40;
    chosen[LB].path = writeFrd("mid.frd", 88);
    chosen[LC] = DriverAssignment{};
    const DriverCache::Choice choice = cache.choose(had, chosen);

    ASSERT_EQ(choice.problems.size(), 1u);
    EXPECT_EQ(choice.problems[0].rfind("Way A Left: " + chosen[LA].path + ": ", 0), 0u) << choice.problems[0];
    DriverAssignments expected = chosen;
    expected[LA] = had[LA];
    EXPECT_EQ(choice.kept, expected);
    EXPECT_EQ(cache.assignments(), expected);

    EXPECT_NEAR(levelAt1k(cache.asRead(), LA), 86, 0.01);
    EXPECT_EQ(cache.asRead()[LA].offsetMm, 5);
    EXPECT_NEAR(levelAt1k(cache.onGrid(3), LA), 86, 0.1);
    EXPECT_NEAR(levelAt1k(cache.asRead(), LB), 88, 0.01);
    EXPECT_FALSE(cache.asRead()[LC].driver);
    // The document then holds the kept ways: nothing to read again.
    EXPECT_FALSE(cache.read(choice.kept).changed);
}

}  // namespace
