/*
 * Converts between screen pixels and board units, flipping y both ways; with the defaults and
 * position at 0, screen (640, 860) is board (1, 1).
 */
#include "engine/Camera.h"

namespace quorvane {

Vector3 Camera::ScreenToWorld(Vector2 screen) const {
    return {(screen.x - logicalWidth / 2) / pixelsPerUnit + position.x,
            (logicalHeight / 2 - screen.y) / pixelsPerUnit + position.y, 0};
}

Vector2 Camera::WorldToScreen(Vector3 world) const {
    return {(world.x - position.x) * pixelsPerUnit + logicalWidth / 2,
            logicalHeight / 2 - (world.y - position.y) * pixelsPerUnit};
}

}  // namespace quorvane
