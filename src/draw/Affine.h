#pragma once

#include <cmath>
#include <numbers>

#include "draw/AnimationLooks.h"
#include "engine/Vector2.h"

namespace quorvane {

// An affine map of board positions: the poses of the animated elements above an element, composed.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // This map after `inner`.
    Affine After(const Affine& inner) const {
        Affine r;
        r.a = a * inner.a + b * inner.c;
        r.b = a * inner.b + b * inner.d;
        r.c = c * inner.a + d * inner.c;
        r.d = c * inner.b + d * inner.d;
        r.tx = a * inner.tx + b * inner.ty + tx;
        r.ty = c * inner.tx + d * inner.ty + ty;
        return r;
    }
    // A pose laid about a centre: p -> centre + R S (p - centre) + offset.
    static Affine Of(const Pose& pose, Vector2 center) {
        const float r = pose.rotation * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        Affine m;
        m.a = cs * pose.scaleX;
        m.b = -sn * pose.scaleY;
        m.c = sn * pose.scaleX;
        m.d = cs * pose.scaleY;
        m.tx = center.x + pose.offset.x - (m.a * center.x + m.b * center.y);
        m.ty = center.y + pose.offset.y - (m.c * center.x + m.d * center.y);
        return m;
    }
};

}  // namespace quorvane
