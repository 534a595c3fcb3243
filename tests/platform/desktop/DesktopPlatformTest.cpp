// The real platform of a run: which services the window and a scripted run get, and where their files
// and times come from.

#include "platform/desktop/DesktopPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "online/LeaderboardSettings.h"
#include "platform/Clock.h"
#include "platform/fake/ManualClock.h"
#include "state/DataManager.h"

namespace quorvane {
namespace {

// Each test starts with outer installed as the current platform, so a test can tell whether a
// DesktopPlatform puts back what it found. The destructor clears the pointer before the members
// go, so Platform::instance never points at a destroyed outer.
class DesktopPlatformTest : public ::testing::Test {
  protected:
    DesktopPlatformTest() { Platform::instance = &outer; }
    ~DesktopPlatformTest() override { Platform::instance = nullptr; }

    // Options for a run with fixed seed and time. Both clock fields point at the fixture's one
    // ManualClock, so a single Advance moves both.
    DesktopPlatform::Options Scripted() {
        DesktopPlatform::Options o;
        o.dataDir = dir.Path();
        o.seed = 7;
        o.logToStderr = false;
        o.scriptedClock = &clock;
        o.scriptedDeviceClock = &clock;
        return o;
    }

    TempDir dir;
    ManualClock clock{*DateTime::FromCivil(2025, 1, 6, 12, 0, 0)};
    Platform outer;
};

TEST_F(DesktopPlatformTest, AScriptedRunKeepsItsFilesInTheDataDirOnTheScriptedClock) {
    {
        // The inner scope destroys the platform before the checks below, which look at the
        // restored instance and read the files back.
        DesktopPlatform platform(Scripted());
        Platform& p = Platform::Get();
        ASSERT_EQ(&p, &platform.platform);
        EXPECT_EQ(p.clock, &clock);
        EXPECT_EQ(p.deviceClock, &clock);
        ASSERT_NE(p.preferences, nullptr);
        ASSERT_NE(p.random, nullptr);
        ASSERT_NE(p.log, nullptr);
        ASSERT_NE(p.analytics, nullptr);
        ASSERT_NE(p.numberRegion, nullptr);
        EXPECT_EQ(p.ads, &platform.ads);

        // 90 seconds take 12:00:00 to 12:01:30, the time expected in both the log line and the
        // analytics event.
        clock.Advance(90);
        p.log->Info("hello");
        p.analytics->CustomEvent("level_complete", "level_index", 2);
        p.preferences->SetString(DataManager::SAVE_KEY, "stored");
        EXPECT_TRUE(p.preferences->Flush());

        // A second generator with the seed from Scripted() must give the same five draws. This
        // holds only while nothing above has drawn from p.random.
        SeededRandom same(7);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(p.random->Range(0, 1000000), same.Range(0, 1000000)) << "draw " << i;
        }
    }
    EXPECT_EQ(Platform::instance, &outer) << "the platform before comes back";

    EXPECT_EQ(TempDir::Read(dir / "quorvane.log"), "2025-01-06 12:01:30 INFO hello\n");
    EXPECT_EQ(JsonLinesAnalytics::ReadLines(dir / "analytics.jsonl"),
              std::vector<std::string>{
                  R"({"event":"level_complete","params":{"level_index":2},"time":"2025-01-06T12:01:30"})"});
    FilePreferenceStore reopened(dir.Path(), nullptr);
    EXPECT_EQ(reopened.GetString(DataManager::SAVE_KEY), "stored");
}

// The platform knows nothing of the leaderboard's files: it serves what the app hands it, or none.
TEST_F(DesktopPlatformTest, TheLeaderboardIsTheOneTheAppHandsIn) {
    {
        DesktopPlatform platform(Scripted());
        EXPECT_EQ(Platform::Get().leaderboard, nullptr);
    }
    // Declared before the platform, so it outlives the platform that holds its address.
    LeaderboardSettings settings{std::string(63, 'a'), "abcd", "http://127.0.0.1:9"};
    DesktopPlatform::Options o = Scripted();
    o.leaderboard = &settings;
    DesktopPlatform platform(o);
    EXPECT_EQ(Platform::Get().leaderboard, &settings);
}

TEST_F(DesktopPlatformTest, TheWindowsRunReadsTheSystemClocks) {
    DesktopPlatform::Options o;
    o.dataDir = dir.Path();
    o.logToStderr = false;
    DesktopPlatform platform(o);
    Platform& p = Platform::Get();
    ASSERT_NE(p.clock, nullptr);
    ASSERT_NE(p.deviceClock, nullptr);
    // The cast takes the address of that base part of the fixture's clock, which a scripted run
    // would have served.
    EXPECT_NE(p.clock, static_cast<TamperResistantClock*>(&clock));
    // The system's local time now, give or take the test's own run.
    const double apart = p.clock->Now().SecondsSince(p.deviceClock->Now());
    // Either clock may be slightly ahead, hence the absolute value. One clock on UTC and the other
    // on a zone an hour away would differ by 3600 and fail.
    EXPECT_LT(std::abs(apart), 5.0);
    // Two clocks stuck at the same early time would agree with each other, so this also asks for a
    // plausible date.
    EXPECT_GT(p.clock->Now().SecondsSince(*DateTime::FromCivil(2024, 1, 1)), 0.0);
}

}  // namespace
}  // namespace quorvane
