#pragma once

#include <algorithm>
#include <cmath>

#include "art/Distances.h"
#include "engine/Color.h"
#include "engine/Vector2.h"

namespace quorvane {

// What a shape is filled with: one colour or a gradient, looked up per pixel. Positions are pixels of the
// picture painted; the colours are kept within 0..1.
class Paint {
  public:
    // One colour.
    static Paint Solid(Color color);
    // From c0 at `from` to c1 at `to`, constant across the line between them.
    static Paint Linear(Vector2 from, Color c0, Vector2 to, Color c1);
    // From `inner` at the centre to `outer` at the radius and beyond.
    static Paint Radial(Vector2 center, float radius, Color inner, Color outer);

    bool IsSolid() const { return kind_ == Kind::Solid; }
    // The colour at a point (a pixel's centre is at +0.5).
    [[gnu::always_inline]] Color At(float x, float y) const {
        switch (kind_) {
            case Kind::Solid:
                return c0_;
            case Kind::Linear:
                return Between(ax_ * x + ay_ * y + c_);
            case Kind::Radial:
                return Between(distance::Length(x - ax_, y - ay_) * c_);
        }
        return c0_;
    }

  private:
    enum class Kind { Solid, Linear, Radial };
    Paint(Color c0, Color c1) : c0_(c0), c1_(c1) {}
    Color Between(float t) const {
        t = std::clamp(t, 0.0f, 1.0f);
        return {c0_.r + (c1_.r - c0_.r) * t, c0_.g + (c1_.g - c0_.g) * t, c0_.b + (c1_.b - c0_.b) * t,
                c0_.a + (c1_.a - c0_.a) * t};
    }

    Kind kind_ = Kind::Solid;
    Color c0_, c1_;
    // Linear: the gradient's position is ax x + ay y + c. Radial: the centre (ax, ay) and c = 1 / radius.
    float ax_ = 0, ay_ = 0, c_ = 0;
};

}  // namespace quorvane
