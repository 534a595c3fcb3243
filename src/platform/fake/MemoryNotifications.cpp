/*
 * Scheduling depends on the channels of the last Initialize, while cancelling empties the schedule
 * and leaves those channels in place.
 */
#include "platform/fake/MemoryNotifications.h"

#include <algorithm>

namespace quorvane {

void MemoryNotifications::Initialize(const std::vector<NotificationChannel>& list) {
    ++initializeCalls;
    channels = list;
}

void MemoryNotifications::CancelAllScheduledNotifications() {
    ++cancelCalls;
    scheduled.clear();
}

std::optional<Notification> MemoryNotifications::CreateNotification() {
    // Takes the number before counting up, so 0 in refusedCreations refuses the first ask; refused
    // asks use up a number too.
    const int ask = createCalls++;
    if (refusedCreations.count(ask) != 0) {
        return std::nullopt;
    }
    return Notification{};
}

void MemoryNotifications::ScheduleNotification(const Notification& notification,
                                               const std::string& channelId) {
    const bool known = std::any_of(channels.begin(), channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == channelId; });
    // An unknown channel drops the notification without any report.
    if (known) {
        scheduled.push_back(ScheduledNotification{notification, channelId});
    }
}

}  // namespace quorvane
