#pragma once

#include "art/Canvas.h"

namespace quorvane {

// The game's icon, as the menu, the window, the large reminder picture and the web app's manifest show
// it, painted by our own art.
class AppIcon {
  public:
    // The size the window system is given (it scales it for the title bar and the task list).
    static constexpr int WINDOW_SIZE = 128;
    // The television the icon shows: the first tier, the set every game starts with.
    static constexpr int TIER = 0;
    // A rounded tile in the game's night colours with the first television on it (square canvas).
    static void Paint(Canvas& canvas);
    // The same for a launcher that cuts its own shape out of it: the colours reach every edge, and the
    // television keeps within the middle that every shape leaves (a circle of 80% of the size).
    static void PaintMaskable(Canvas& canvas);
};

}  // namespace quorvane
