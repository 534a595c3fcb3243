#include "platform/desktop/SystemClock.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/desktop/SystemDeviceClock.h"

namespace quorvane {
namespace {

// A system clock whose wall time and monotonic time the test moves.
struct ClockFixture : testing::Test {
    DateTime wall = *DateTime::ParseStamp("05/03/2024 10:00:00");
    int64_t steady = 5000000;
    SystemClock clock{[this] { return wall; }, [this] { return steady; }};

    void Pass(double seconds) {
        steady += static_cast<int64_t>(seconds * 1e6);
        wall = wall.AddSeconds(seconds);
    }
};

TEST_F(ClockFixture, RunsOnTheMonotonicClockFromTheAnchor) {
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 10:00:00");
    Pass(90.25);
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 10:01:30");
    EXPECT_EQ(clock.Now().Microsecond(), 250000);
}

TEST_F(ClockFixture, MovingTheSystemClockDuringPlayChangesNothing) {
    Pass(60);
    wall = *DateTime::ParseStamp("06/03/2024 10:01:00");  // the player sets the clock a day on
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 10:01:00");
    wall = *DateTime::ParseStamp("01/01/2000 00:00:00");  // or far back
    Pass(30);
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 10:01:30");
    clock.OnPlayStop();
    EXPECT_FALSE(clock.Playing());
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 10:01:30");
}

TEST_F(ClockFixture, PlayStartReadsTheSystemClockAgain) {
    clock.OnPlayStop();
    Pass(3600);
    wall = wall.AddSeconds(86400);  // changed while the game was away
    EXPECT_EQ(clock.Now().ToStamp(), "05/03/2024 11:00:00");
    clock.OnPlayStart();
    EXPECT_TRUE(clock.Playing());
    EXPECT_EQ(clock.Now().ToStamp(), "06/03/2024 11:00:00");
    Pass(1);
    EXPECT_EQ(clock.Now().ToStamp(), "06/03/2024 11:00:01");
}

TEST(SystemClockTest, TheRealClocksAgreeWithTheSystemTime) {
    SystemClock clock;
    SystemDeviceClock device;
    const DateTime local = SystemClock::LocalNow();
    EXPECT_LT(std::abs(clock.Now() - local), 2.0);
    EXPECT_LT(std::abs(device.Now() - local), 2.0);
    EXPECT_GE(local.Year(), 2024);
    const DateTime before = clock.Now();
    EXPECT_GE(clock.Now(), before);
}

}  // namespace
}  // namespace quorvane
