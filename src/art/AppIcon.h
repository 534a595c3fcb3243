#pragma once

#include "art/Canvas.h"

namespace quorvane {

// The game's icon, as the menu, the window and the large reminder picture show it: a rounded tile in the
// game's night colours with the first television on it.
class AppIcon {
  public:
    // The size the window system is given (it scales it for the title bar and the task list).
    static constexpr int WINDOW_SIZE = 128;
    // Paints the icon to fill the square canvas.
    static void Paint(Canvas& canvas);
};

}  // namespace quorvane
