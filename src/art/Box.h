#pragma once

#include <algorithm>

#include "art/Shape.h"

namespace quorvane::art {

// The box a screen's content fills, in picture units.
struct Box {
    float x, y, w, h;
    float X(float f) const { return x + w * f; }
    float Y(float f) const { return y + h * f; }
    float M(float f) const { return std::min(w, h) * f; }
    float Cx() const { return x + w / 2; }
    float Cy() const { return y + h / 2; }
    Shape All() const { return Rect(x - 2, y - 2, w + 4, h + 4); }
};

}  // namespace quorvane::art
