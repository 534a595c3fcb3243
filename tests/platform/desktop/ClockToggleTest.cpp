// Moving the device clock back and forth between starts pays no more than the time that really passed:
// within a boot the absence is the boot clock's, across a reboot the last stamp never moves back.

#include <gtest/gtest.h>

#include "common/FakeSystem.h"
#include "earnings/EarningsScene.h"

namespace quorvane {
namespace {

// One run of the game on what an earlier run stored: starts, pays the absence, quits (and saves).
struct GameRun {
    double paid = 0;
    std::string lastOnline;
};

GameRun PlayOnce(FakeSystem& system, MemoryPreferenceStore::Values& stored) {
    SystemClock clock(system.Sources());
    EarningsScene s;
    s.platform.preferences = MemoryPreferenceStore(stored);
    clock.Restore(s.platform.preferences);
    s.platform.platform.clock = &clock;
    if (stored.empty()) {
        Data d = EarningsScene::OnePiece();
        d.lastOnline = clock.Now().ToStamp();
        s.platform.preferences.SetString("save", Serializer::Encode(d));
    }
    s.Start();
    GameRun run;
    run.paid = s.data().coins - 10000;
    s.scene.Quit();
    run.lastOnline = s.data().lastOnline;
    stored = s.platform.preferences.Stored();
    // The next run counts from what this one paid.
    Data d = s.data();
    d.coins = 10000;
    stored["save"] = Serializer::Encode(d);
    return run;
}

// Coins of one tier-0 piece for an absence: 45 per started step of 3 s, nothing for a negative one.
double PaidFor(int seconds) {
    return seconds < 0 ? 0 : 45.0 * (seconds / 3 + 1);
}

TEST(ClockToggle, PaysOnlyTheTimeThatPassedInOneBootAndAcrossReboots) {
    FakeSystem system;
    MemoryPreferenceStore::Values stored;
    EXPECT_EQ(PlayOnce(system, stored).paid, PaidFor(0));

    // In one boot: the wall clock set back a day, then two days on; each start pays its 10 s.
    system.Pass(10);
    system.SetWallBy(-86400);
    EXPECT_EQ(PlayOnce(system, stored).paid, PaidFor(10));
    system.Pass(10);
    system.SetWallBy(2 * 86400);
    EXPECT_EQ(PlayOnce(system, stored).paid, PaidFor(10));

    // A reboot with the clock right again: the wall clock counts.
    system.SetWallBy(-86400);
    system.Pass(6);
    system.Reboot(3);
    EXPECT_EQ(PlayOnce(system, stored).paid, PaidFor(6));

    // A reboot with the clock set back pays nothing and keeps the later stamp...
    system.Pass(6);
    system.Reboot(3);
    system.SetWallBy(-3600);
    const GameRun setBack = PlayOnce(system, stored);
    EXPECT_EQ(setBack.paid, 0);
    EXPECT_EQ(setBack.lastOnline, "05/03/2024 10:00:26");

    // ...so that setting it right again pays only the time since then.
    system.Pass(6);
    system.Reboot(3);
    system.SetWallBy(3600);
    EXPECT_EQ(PlayOnce(system, stored).paid, PaidFor(12));
}

TEST(ClockToggle, AClockMovedWhileMinimisedPaysOnlyTheTimeAway) {
    FakeSystem system;
    SystemClock clock(system.Sources());
    EarningsScene s;
    s.platform.platform.clock = &clock;
    Data d = EarningsScene::OnePiece();
    d.lastOnline = clock.Now().ToStamp();
    s.platform.preferences.SetString("save", Serializer::Encode(d));
    s.Start();
    const double afterStart = s.data().coins;
    s.scene.Pause(true);
    system.Pass(61);
    system.SetWallBy(5 * 3600);
    s.scene.Pause(false);
    EXPECT_EQ(s.data().coins - afterStart, PaidFor(61));
}

}  // namespace
}  // namespace quorvane
