#pragma once

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace quorvane {

// The main camera: maps the logical portrait screen (pixels, origin top left, y downwards) to board
// units (origin at `position` in the screen's centre, y upwards).
class Camera {
  public:
    // Logical screen size, pixels.
    float logicalWidth = 1080;
    float logicalHeight = 1920;
    // Pixels per board unit.
    float pixelsPerUnit = 100;
    // Board position shown in the centre of the screen.
    Vector3 position;

    // Board position (z = 0) of a screen point.
    Vector3 ScreenToWorld(Vector2 screen) const;
    // Screen point of a board position (z ignored).
    Vector2 WorldToScreen(Vector3 world) const;
    // How many board units the screen spans.
    Vector2 ViewSize() const { return {logicalWidth / pixelsPerUnit, logicalHeight / pixelsPerUnit}; }
};

}  // namespace quorvane
