/*
 * Reduces each paint to two clamped colours and three numbers, so that a per-pixel lookup needs
 * only a multiply-add or one distance.
 */
#include "art/Paint.h"

namespace quorvane {

namespace {

Color Clamped(Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

Paint Paint::Solid(Color color) {
    return Paint(Clamped(color), Clamped(color));
}

Paint Paint::Linear(Vector2 from, Color c0, Vector2 to, Color c1) {
    Paint p(Clamped(c0), Clamped(c1));
    const float dx = to.x - from.x, dy = to.y - from.y, len2 = dx * dx + dy * dy;
    // Both ends at one point: the first colour throughout.
    if (len2 > 0) {
        p.kind_ = Kind::Linear;
        // From y 10 to y 30, ay is 20 / 400 = 0.05 and c is -0.5, so y 20 gives t = 0.5.
        p.ax_ = dx / len2;
        p.ay_ = dy / len2;
        p.c_ = -(from.x * dx + from.y * dy) / len2;
    }
    return p;
}

Paint Paint::Radial(Vector2 center, float radius, Color inner, Color outer) {
    Paint p(Clamped(inner), Clamped(outer));
    p.kind_ = Kind::Radial;
    p.ax_ = center.x;
    p.ay_ = center.y;
    // Keeps a zero radius from dividing by zero.
    p.c_ = 1 / std::max(radius, 1e-3f);
    return p;
}

}  // namespace quorvane
