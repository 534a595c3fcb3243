#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace quorvane {

// How a notification of a channel appears when it arrives.
enum class NotificationStyle { None, Popup };

// How much of a notification the lock screen shows.
enum class LockScreenVisibility { Secret, Private, Public };

// A channel the app's notifications are posted on, with the way they are presented.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    bool showsBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    bool highPriority = false;
    NotificationStyle style = NotificationStyle::None;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
    // Alternating off and on durations in milliseconds; empty for the system's own.
    std::vector<int64_t> vibrationPattern;

    bool operator==(const NotificationChannel&) const = default;
};

// One notification, as the app fills it in before scheduling it.
struct Notification {
    std::string title;
    std::string body;
    // Local date and time of delivery.
    DateTime deliveryTime;
    // Names of the app's icon resources.
    std::string smallIcon;
    std::string largeIcon;

    bool operator==(const Notification&) const = default;
};

// A notification waiting for its time, on its channel.
struct ScheduledNotification {
    Notification notification;
    std::string channelId;

    bool operator==(const ScheduledNotification&) const = default;
};

// The local notification service: reminders the system delivers at their time, also while the game is
// closed. Only the app's own notifications are ever cancelled.
class NotificationService {
  public:
    virtual ~NotificationService() = default;
    // Registers the channels notifications may be scheduled on.
    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    // Removes every notification of the app that has not been delivered yet.
    virtual void CancelAllScheduledNotifications() = 0;
    // A blank notification to fill in; nothing when the service cannot make one now.
    virtual std::optional<Notification> CreateNotification() = 0;
    // Schedules the notification on the channel; a channel never registered is ignored.
    virtual void ScheduleNotification(const Notification& notification, const std::string& channelId) = 0;
    // What is scheduled, in the order it was scheduled.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

}  // namespace quorvane
