#pragma once

namespace quorvane {

struct GameScene;
class NotificationManager;

// The reminder components of the game scene.
struct NotificationParts {
    NotificationManager* notificationManager = nullptr;
};

// Creates the notification manager on the platform's notification service, quoting the earnings manager's
// full offline amount. Runs after the earnings were wired.
NotificationParts WireNotifications(GameScene& g);

}  // namespace quorvane
