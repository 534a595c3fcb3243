#pragma once

#include <string>

#include "engine/Component.h"
#include "platform/DateTime.h"
#include "platform/Notifications.h"

namespace quorvane {

class EarningsManager;

// Calls the player back: three reminders about offline earnings and three about the daily reward, spread
// over the week after the game was last started or quit.
class NotificationManager : public Component {
  public:
    // The one channel the reminders are posted on.
    static NotificationChannel Channel();

    static constexpr const char* CHANNEL_ID = "1";
    static constexpr const char* EARNINGS_TITLE = "\U0001F4B0 Offline Earnings!";
    static constexpr const char* EARNINGS_BODY_START = "\U0001F4FA You've earned ";
    static constexpr const char* EARNINGS_BODY_END = ", come back!";
    static constexpr const char* DAILY_TITLE = "\U0001F381 Daily Reward!";
    static constexpr const char* DAILY_BODY = "\U0001F4FA Your Daily Reward is Ready. Come Back!";
    static constexpr const char* SMALL_ICON = "icon_0";
    static constexpr const char* LARGE_ICON = "icon_1";

    // The notification service; the platform's when left null.
    NotificationService* manager = nullptr;
    // Gives the coins a full offline period would pay.
    EarningsManager* earningManager = nullptr;

    // Registers the channel.
    void Awake() override;
    // Schedules the reminders from the start of play.
    void Start() override;
    // Schedules them again, counted from the moment of quitting.
    void OnApplicationQuit() override;

    // Cancels everything scheduled and schedules the six reminders from the device's clock.
    void SetPlayReminder();
    // One earnings reminder quoting `amountEarned` coins.
    void ScheduleEarningNotification(const DateTime& deliveryTime, double amountEarned);
    // One daily reward reminder.
    void ScheduleDailyNotification(const DateTime& deliveryTime);

  private:
    NotificationService* Service() const;
    void Schedule(const DateTime& deliveryTime, const std::string& title, const std::string& body);
};

}  // namespace quorvane
