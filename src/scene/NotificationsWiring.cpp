/*
 * Adds the notification manager to the scene and gives it its two sources.
 */
#include "scene/NotificationsWiring.h"

#include "engine/Scene.h"
#include "online/NotificationManager.h"
#include "platform/Platform.h"
#include "scene/GameSceneBuilder.h"

namespace quorvane {

NotificationParts WireNotifications(GameScene& g) {
    NotificationParts parts;
    parts.notificationManager = g.scene->AddComponent<NotificationManager>();
    // Read once, at wiring time: without a platform the manager keeps a null service.
    parts.notificationManager->manager =
        Platform::instance != nullptr ? Platform::instance->notifications : nullptr;
    parts.notificationManager->earningManager = g.earnings.earningsManager;
    return parts;
}

}  // namespace quorvane
