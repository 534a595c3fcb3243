#pragma once

#include "engine/Vector2.h"

namespace quorvane {

class Element;

// One pointer event as handlers receive it; positions are logical screen pixels (origin top left,
// y downwards). Scene::camera turns them into board positions.
struct PointerEvent {
    // Which finger (or the mouse, 0).
    int pointerId = 0;
    // Where the pointer is now.
    Vector2 position;
    // Where it went down.
    Vector2 pressPosition;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    // The element the pointer went down on (the topmost hit), null if none.
    Element* pressed = nullptr;
};

}  // namespace quorvane
