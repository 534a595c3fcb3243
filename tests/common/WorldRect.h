#pragma once

#include "engine/Element.h"

namespace quorvane::test {

// An element's rectangle in the world, for the layout checks of the scene's tests.
struct WorldRect {
    float left, bottom, right, top;

    static WorldRect Of(const Element& e) {
        const Vector3 c = e.WorldPosition();
        const Vector2 half{e.WorldSize().x / 2, e.WorldSize().y / 2};
        return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
    }
    // Whether the two share more than a strip `slack` wide.
    bool Overlaps(const WorldRect& o, float slack = 0) const {
        return left + slack < o.right && o.left + slack < right && bottom + slack < o.top &&
               o.bottom + slack < top;
    }
    // Whether this lies inside `o`, at least `margin` from its edges (a negative margin allows that much
    // over them).
    bool Inside(const WorldRect& o, float margin = 0) const {
        return left >= o.left + margin && right <= o.right - margin && bottom >= o.bottom + margin &&
               top <= o.top - margin;
    }
};

}  // namespace quorvane::test
