/*
 * Keeps a fixed set of comeback reminders pending with the notification service. Awake registers
 * the channel, which has to come before scheduling because the service ignores a channel it does
 * not know. Start and quit both run SetPlayReminder, which drops the pending set and builds it
 * again from the current device time, each reminder passing through Schedule.
 */
#include "online/NotificationManager.h"

#include "earnings/EarningsManager.h"
#include "economy/Utils.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

namespace quorvane {

namespace {

constexpr double HOUR = 3600.0;
constexpr double DAY = 24 * HOUR;

}  // namespace

NotificationChannel NotificationManager::Channel() {
    NotificationChannel c;
    c.id = CHANNEL_ID;
    c.name = "Default Game Channel";
    c.description = "Generic notifications";
    c.showsBadge = true;
    c.enableLights = false;
    c.enableVibration = true;
    c.highPriority = false;
    c.style = NotificationStyle::Popup;
    c.lockScreenVisibility = LockScreenVisibility::Public;
    return c;
}

// Resolved anew on each call, with the assigned service taking precedence. The result is null when
// neither source has one, so callers check it before use.
NotificationService* NotificationManager::Service() const {
    if (manager != nullptr) {
        return manager;
    }
    return Platform::instance != nullptr ? Platform::instance->notifications : nullptr;
}

void NotificationManager::Awake() {
    if (NotificationService* service = Service()) {
        service->Initialize({Channel()});
    }
}

void NotificationManager::Start() {
    SetPlayReminder();
}

void NotificationManager::OnApplicationQuit() {
    SetPlayReminder();
}

void NotificationManager::SetPlayReminder() {
    NotificationService* service = Service();
    if (service == nullptr) {
        return;
    }
    // Clearing first keeps the set at six; otherwise the run at quit would add six more to those
    // from the start.
    service->CancelAllScheduledNotifications();
    // Read once, so all three earnings reminders quote the same figure, which is 0 without an
    // earnings manager.
    const double amount = earningManager != nullptr ? earningManager->GetAmountEarnedMax() : 0.0;
    // The device's own clock: a reminder is about the player's real time, not the game's guarded one.
    const DateTime now = Platform::Get().deviceClock->Now();
    ScheduleEarningNotification(now.AddSeconds(3 * HOUR), amount);
    ScheduleDailyNotification(now.AddSeconds(1 * DAY));
    ScheduleEarningNotification(now.AddSeconds(2 * DAY), amount);
    ScheduleDailyNotification(now.AddSeconds(3 * DAY));
    ScheduleDailyNotification(now.AddSeconds(5 * DAY));
    ScheduleEarningNotification(now.AddSeconds(7 * DAY), amount);
}

void NotificationManager::ScheduleEarningNotification(const DateTime& deliveryTime, double amountEarned) {
    Schedule(deliveryTime, EARNINGS_TITLE,
             EARNINGS_BODY_START + Utils::FormatedNumber(amountEarned) + EARNINGS_BODY_END);
}

void NotificationManager::ScheduleDailyNotification(const DateTime& deliveryTime) {
    Schedule(deliveryTime, DAILY_TITLE, DAILY_BODY);
}

void NotificationManager::Schedule(const DateTime& deliveryTime, const std::string& title,
                                   const std::string& body) {
    NotificationService* service = Service();
    if (service == nullptr) {
        return;
    }
    // When the service cannot make a notification, only this reminder is skipped; the caller still
    // tries the rest.
    std::optional<Notification> n = service->CreateNotification();
    if (!n) {
        return;
    }
    n->title = title;
    n->body = body;
    n->deliveryTime = deliveryTime;
    n->smallIcon = SMALL_ICON;
    n->largeIcon = LARGE_ICON;
    service->ScheduleNotification(*n, CHANNEL_ID);
}

}  // namespace quorvane
