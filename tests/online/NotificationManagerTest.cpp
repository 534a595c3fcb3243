#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GameFixture.h"
#include "earnings/EarningsManager.h"
#include "economy/Utils.h"
#include "online/NotificationManager.h"

namespace quorvane::test {
namespace {

// What one reminder must be: its delivery time and whether it is about earnings (else the daily reward).
struct Expected {
    std::string time;
    bool earnings;
};

// The game scene on a board that earns, with the device clock at 10:00 on 1 May and the game's own clock
// elsewhere, so that a reminder timed by the wrong clock shows.
class Reminders : public GameFixture {
  protected:
    void SetUp() override { platform.deviceClock.Set(*DateTime::FromCivil(2025, 5, 1, 10, 0, 0)); }

    void StartEarningGame() {
        StartWith([](Data& d) {
            d.tiersOwned[0] = 3;
            d.tiersOwned[1] = 5;
            d.highestTier = 5;
        });
    }

    MemoryNotifications& Service() { return platform.notifications; }

    // The schedule matches the rows, in order, with the kinds' exact texts and the icons.
    void ExpectSchedule(const std::vector<Expected>& rows) {
        const std::string amount = Utils::FormatedNumber(game.earnings.earningsManager->GetAmountEarnedMax());
        const std::vector<ScheduledNotification>& got = Service().scheduled;
        ASSERT_EQ(got.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("reminder " + std::to_string(i + 1));
            const Notification& n = got[i].notification;
            EXPECT_EQ(got[i].channelId, "1");
            EXPECT_EQ(n.deliveryTime.ToIso(), rows[i].time);
            if (rows[i].earnings) {
                EXPECT_EQ(n.title, "\xF0\x9F\x92\xB0 Offline Earnings!");
                EXPECT_EQ(n.body, "\xF0\x9F\x93\xBA You've earned " + amount + ", come back!");
            } else {
                EXPECT_EQ(n.title, "\xF0\x9F\x8E\x81 Daily Reward!");
                EXPECT_EQ(n.body, "\xF0\x9F\x93\xBA Your Daily Reward is Ready. Come Back!");
            }
            EXPECT_EQ(n.smallIcon, "icon_0");
            EXPECT_EQ(n.largeIcon, "icon_1");
        }
    }
};

TEST_F(Reminders, TheChannelIsRegisteredOnceWithItsPresentation) {
    StartEarningGame();
    ASSERT_EQ(Service().channels.size(), 1u);
    const NotificationChannel& c = Service().channels[0];
    EXPECT_EQ(c.id, "1");
    EXPECT_EQ(c.name, "Default Game Channel");
    EXPECT_EQ(c.description, "Generic notifications");
    EXPECT_TRUE(c.showsBadge);
    EXPECT_FALSE(c.enableLights);
    EXPECT_TRUE(c.enableVibration);
    EXPECT_FALSE(c.highPriority);
    EXPECT_EQ(c.style, NotificationStyle::Popup);
    EXPECT_EQ(c.lockScreenVisibility, LockScreenVisibility::Public);
    EXPECT_TRUE(c.vibrationPattern.empty());
    EXPECT_EQ(Service().initializeCalls, 1);
}

TEST_F(Reminders, StartSchedulesTheWeekFromTheDeviceClock) {
    StartEarningGame();
    EXPECT_EQ(Service().cancelCalls, 1);
    ExpectSchedule({{"2025-05-01 13:00:00", true},
                    {"2025-05-02 10:00:00", false},
                    {"2025-05-03 10:00:00", true},
                    {"2025-05-04 10:00:00", false},
                    {"2025-05-06 10:00:00", false},
                    {"2025-05-08 10:00:00", true}});
    // The board earns: a zero amount would hide an amount never computed.
    EXPECT_GT(game.earnings.earningsManager->GetAmountEarnedMax(), 0);
}

TEST_F(Reminders, QuitReplacesTheScheduleCountedFromQuitting) {
    StartEarningGame();
    platform.deviceClock.Set(*DateTime::FromCivil(2025, 5, 1, 12, 0, 0));
    S().Quit();
    EXPECT_EQ(Service().cancelCalls, 2);
    ExpectSchedule({{"2025-05-01 15:00:00", true},
                    {"2025-05-02 12:00:00", false},
                    {"2025-05-03 12:00:00", true},
                    {"2025-05-04 12:00:00", false},
                    {"2025-05-06 12:00:00", false},
                    {"2025-05-08 12:00:00", true}});
}

TEST_F(Reminders, PauseAndResumeLeaveTheScheduleAlone) {
    StartEarningGame();
    const std::vector<ScheduledNotification> before = Service().scheduled;
    platform.deviceClock.Set(*DateTime::FromCivil(2025, 5, 1, 11, 0, 0));
    S().Pause(true);
    Frame();
    S().Pause(false);
    Frame();
    EXPECT_EQ(Service().cancelCalls, 1);
    EXPECT_EQ(Service().scheduled, before);
}

TEST_F(Reminders, ANotificationTheServiceCannotMakeIsSkipped) {
    // The second and sixth asks (a daily and an earnings reminder) get nothing.
    Service().refusedCreations = {1, 5};
    StartEarningGame();
    ExpectSchedule({{"2025-05-01 13:00:00", true},
                    {"2025-05-03 10:00:00", true},
                    {"2025-05-04 10:00:00", false},
                    {"2025-05-06 10:00:00", false}});
}

}  // namespace
}  // namespace quorvane::test
