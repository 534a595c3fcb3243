/*
 * Checks a clock that takes one anchor, a boot clock reading paired with a wall clock reading, and
 * from then on adds only the time the boot clock has run. The tests before the last drive it from
 * a fake system whose clocks, boot id and time zone are changed by hand, then compare the stamp it
 * shows. The anchor outlives a run through a preference store: Restore takes up a stored one that
 * fits the current boot and makes sense, and otherwise writes a new one. The last test reads the
 * machine's real clocks.
 */
#include "platform/desktop/SystemClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/FakeSystem.h"
#include "platform/desktop/SystemDeviceClock.h"
#include "platform/fake/MemoryPreferenceStore.h"

namespace quorvane {
namespace {

// The clock reads the system through its sources, so a change made after construction shows in the
// next Now(). The system is declared first because the clock is built from it and must not outlive
// it. These tests never call Restore: the constructor alone takes the anchor, at 10:00:00.
struct ClockFixture : testing::Test {
    FakeSystem system;
    SystemClock clock{system.Sources()};

    void Pass(double seconds) { system.Pass(seconds); }
};

TEST_F(ClockFixture, RunsOnTheBootClockFromTheAnchor) {
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 10:00:00");
    Pass(90.25);
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 10:01:30");
    EXPECT_EQ(clock.Now().Microsecond(), 250000);
}

TEST_F(ClockFixture, MovingTheSystemClockDuringPlayChangesNothing) {
    Pass(60);
    system.SetWallBy(86400);  // the player sets the clock a day on
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 10:01:00");
    system.SetWallBy(-86400 * 365 * 20);  // or far back
    Pass(30);
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 10:01:30");
    // Stopping play neither freezes nor resets the reading, and does not let the moved wall clock
    // in.
    clock.OnPlayStop();
    EXPECT_FALSE(clock.Playing());
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 10:01:30");
}

TEST_F(ClockFixture, AClockMovedWhileTheGameIsAwayChangesNothingEither) {
    clock.OnPlayStop();
    Pass(3600);
    system.SetWallBy(86400);  // changed while the game was away
    // The hour away counts because the boot clock ran on: 10:00:00 + 3600 s = 11:00:00. Reading
    // the wall clock afresh on return would land on the next day.
    clock.OnPlayStart();
    EXPECT_TRUE(clock.Playing());
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 11:00:00");
    Pass(1);
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 11:00:01");
}

TEST_F(ClockFixture, TheLocalTimeFollowsTheTimeZone) {
    Pass(60);
    // The zone is applied when the time is read, not fixed in the anchor: 10:00:00 + 60 s + 3600 s
    // = 11:01:00.
    system.zoneSeconds = 3600;  // summer time begins
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 11:01:00");
}

// Each row: what happens to the system between two runs, and what the second run's clock reads.
struct BetweenRuns {
    const char* name;
    void (*between)(FakeSystem&);
    const char* secondRunStarts;
};
// GoogleTest finds this by argument lookup and prints the row's name in failures instead of its
// raw bytes.
void PrintTo(const BetweenRuns& c, std::ostream* os) {
    *os << c.name;
}

class SystemClockAcrossRuns : public testing::TestWithParam<BetweenRuns> {};

TEST_P(SystemClockAcrossRuns, CarriesOnInOneBootAndReadsTheWallClockAfterAReboot) {
    FakeSystem system;
    MemoryPreferenceStore store;
    {
        // The inner scope ends the first run before anything changes, so only the system and the
        // store carry over to the second.
        SystemClock first(system.Sources());
        first.Restore(store);
        system.Pass(60);
        EXPECT_EQ(first.Now().ToStamp(), "05/03/2024 10:01:00");
    }
    GetParam().between(system);
    SystemClock second(system.Sources());
    second.Restore(store);
    EXPECT_EQ(second.Now().ToStamp(), GetParam().secondRunStarts);
    // The stored anchor must name the boot that is current now, so after a reboot the second
    // Restore has to have replaced the first run's.
    EXPECT_TRUE(store.GetString(SystemClock::ANCHOR_KEY)->starts_with("1 " + system.bootId + " "));
}

// Each row starts from 10:01:00, where the first run ended. The last row keeps the boot id but
// puts the boot clock behind the anchor, so the id alone is not enough and the wall clock is read.
// Row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemClockAcrossRuns,
    testing::Values(BetweenRuns{"Nothing", [](FakeSystem&) {}, "05/03/2024 10:01:00"},
                    BetweenRuns{"TimePasses", [](FakeSystem& s) { s.Pass(100); }, "05/03/2024 10:02:40"},
                    BetweenRuns{"ClockSetBack",
                                [](FakeSystem& s) {
                                    s.Pass(10);
                                    s.SetWallBy(-86400);
                                },
                                "05/03/2024 10:01:10"},
                    BetweenRuns{"ClockSetOn",
                                [](FakeSystem& s) {
                                    s.Pass(10);
                                    s.SetWallBy(3 * 3600);
                                },
                                "05/03/2024 10:01:10"},
                    BetweenRuns{"Reboot",
                                [](FakeSystem& s) {
                                    // The wall clock runs through these 600 s, giving 10:11:00;
                                    // the 20 passed to Reboot does not show in the result.
                                    s.Pass(600);
                                    s.Reboot(20);
                                },
                                "05/03/2024 10:11:00"},
                    BetweenRuns{"RebootWithTheClockSetBack",
                                [](FakeSystem& s) {
                                    // With no anchor from this boot to hold against it, the
                                    // changed wall clock is believed: 10:01:00 less an hour is
                                    // 09:01:00.
                                    s.Reboot(20);
                                    s.SetWallBy(-3600);
                                },
                                "05/03/2024 09:01:00"},
                    BetweenRuns{"BootClockBehindTheAnchor", [](FakeSystem& s) { s.boot = 0; },
                                "05/03/2024 10:01:00"}),
    [](const testing::TestParamInfo<BetweenRuns>& info) { return std::string(info.param.name); });

TEST(SystemClockTest, AnAnchorThatIsNotOursIsReplaced) {
    FakeSystem system;
    const std::string wall = std::to_string(system.wall);
    for (const std::string& stored : std::vector<std::string>{
             "", "garbage", "1 boot-1 5000000", "1 boot-1 x 12", "2 boot-1 1 1",
             "1 boot-1 4000000 9223372036854775807", "1 boot-1 4000000 -5",
             // A boot clock below its start would run the carried instant past what a number holds, or
             // to the year 148,000.
             "1 boot-1 -9223372036854775808 " + wall, "1 boot-1 -4611686018427387904 " + wall,
             "1 boot-1 -1 " + wall,
             // No date: past the year 9999, alone or once carried on.
             "1 boot-1 4000000 1152921504606846975", "1 boot-1 4000000 253402300799999999"}) {
        SCOPED_TRACE(stored);
        MemoryPreferenceStore store;
        store.SetString(SystemClock::ANCHOR_KEY, stored);
        SystemClock clock(system.Sources());
        clock.Restore(store);
        EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 10:00:00");
        // Comparing the whole text shows that the bad anchor was overwritten with the present
        // readings, not merely ignored for this run.
        EXPECT_EQ(store.GetString(SystemClock::ANCHOR_KEY),
                  SystemClock::AnchorText("boot-1", system.boot, system.wall));
    }
}

// This one depends on the host: it fails where the date is before 2024 or no boot id of 36
// characters can be read. The clocks are read one after another, so they are compared within a
// tolerance, not for equality.
TEST(SystemClockTest, TheRealClocksAgreeWithTheSystemTime) {
    SystemClock clock;
    SystemDeviceClock device;
    const DateTime local = SystemClock::LocalNow();
    EXPECT_LT(std::abs(clock.Now() - local), 2.0);
    EXPECT_LT(std::abs(device.Now() - local), 2.0);
    EXPECT_GE(local.Year(), 2024);
    const DateTime before = clock.Now();
    EXPECT_GE(clock.Now(), before);
    EXPECT_EQ(SystemClock::BootId().size(), 36u) << "a boot id is a UUID";
}

}  // namespace
}  // namespace quorvane
