#pragma once

// Signed distances from a point to simple shapes (negative inside), in the units of the point: what
// the painters of pictures fill by.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/Vector2.h"

namespace quorvane::distance {

inline float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// To a rectangle centred on (cx, cy) with half sizes hw and hh, its corners rounded by r (at most the
// smaller half size).
inline float RoundedRect(float px, float py, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(px - cx) - hw + r, qy = std::abs(py - cy) - hh + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// To the line segment from a to b (never negative).
inline float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
    const float len2 = bax * bax + bay * bay;
    const float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pax - bax * h, pay - bay * h);
}

// To a closed polygon of at least one corner, concave ones included.
inline float Polygon(float px, float py, const std::vector<Vector2>& v) {
    const std::size_t n = v.size();
    float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float sign = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = px - v[i].x, wy = py - v[i].y;
        const float len2 = ex * ex + ey * ey;
        const float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        const float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        // Crossing count by edge, so that concave outlines come out right.
        const bool c1 = py >= v[i].y, c2 = py<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            sign = -sign;
    }
    return sign * std::sqrt(d);
}

}  // namespace quorvane::distance
