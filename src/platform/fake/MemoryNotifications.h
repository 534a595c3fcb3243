#pragma once

#include <set>
#include <vector>

#include "platform/Notifications.h"

namespace quorvane {

// A notification service that keeps its channels and schedule in memory for tests to look at, and can be
// told to refuse chosen notifications.
class MemoryNotifications : public NotificationService {
  public:
    void Initialize(const std::vector<NotificationChannel>& channels) override;
    void CancelAllScheduledNotifications() override;
    std::optional<Notification> CreateNotification() override;
    void ScheduleNotification(const Notification& notification, const std::string& channelId) override;
    std::vector<ScheduledNotification> Scheduled() const override { return scheduled; }

    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    // How often Initialize and CancelAllScheduledNotifications were called.
    int initializeCalls = 0;
    int cancelCalls = 0;
    // How many notifications were asked for so far.
    int createCalls = 0;
    // The asks (counted from 0 over the service's life) that get no notification.
    std::set<int> refusedCreations;
};

}  // namespace quorvane
