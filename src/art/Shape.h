#pragma once

// The shapes the art is made of: signed distances in picture units (negative inside) with their bounds,
// and the ways to make and combine them.

#include <algorithm>
#include <functional>
#include <numbers>
#include <vector>

#include "art/Distances.h"
#include "engine/Vector2.h"

namespace quorvane::art {

// Every painter draws in a 256-unit square; the pen scales that to the canvas.
inline constexpr float UNITS = 256.0f;
inline constexpr float PI = std::numbers::pi_v<float>;

using Distance = std::function<float(float, float)>;

struct Shape {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    Distance distance;
    // How fast the distance can change per unit moved (1 for a true distance): lets the pen skip whole
    // tiles that are surely outside, or fill surely inside ones without asking the distance per pixel.
    float slope = 1;
};

inline float Len(float x, float y) {
    return distance::Length(x, y);
}
inline float Rad(float degrees) {
    return degrees * PI / 180.0f;
}

Shape RoundRect(float x, float y, float w, float h, float radius);
Shape Rect(float x, float y, float w, float h);
Shape Circle(float cx, float cy, float r);
// A ring `width` thick centred on radius r.
Shape Ring(float cx, float cy, float r, float width);
// An ellipse turned clockwise by `degrees`.
Shape Ellipse(float cx, float cy, float rx, float ry, float degrees = 0);
// An upright ellipse with a cheap distance that is exact only across its short axis: for soft shadows
// and halos, whose edges fade out anyway.
Shape SoftEllipse(float cx, float cy, float rx, float ry);
Shape Segment(float x0, float y0, float x1, float y1, float width);
Shape Polygon(std::vector<Vector2> v);
// A star with `points` tips. Folded onto one half tip, so that a star of many tips costs no more than one.
Shape Star(float cx, float cy, float outer, float inner, int points, float degrees = 0);
// A regular polygon of `sides` corners on radius r, the first straight up turned by `degrees`.
std::vector<Vector2> RegularCorners(float cx, float cy, float r, int sides, float degrees = 0);
// A straight band `width` wide along the line through (x0, y0) turned clockwise by `degrees`, within
// the bounds given.
Shape Band(float x0, float y0, float degrees, float width, float left, float top, float right, float bottom);
// A wavy band `thickness` thick along y = cy + amp * sin(...), from x0 to x1.
Shape Wave(float x0, float x1, float cy, float amp, float wavelength, float thickness, float phase = 0);
// A toothed wheel: `teeth` teeth of height toothH and width toothW around a disc of radius r.
Shape Gear(float cx, float cy, float r, int teeth, float toothH, float toothW);
// Bands winding out from a centre: `arms` arms, `twist` turns per factor e of radius; the plane is
// squashed by sy (a tilted disc seen from the side). `fill` is the share of each turn the bands cover.
Shape Spiral(float cx, float cy, float extent, int arms, float twist, float fill, float sy = 1,
             float turn = 0);
Shape Union(std::vector<Shape> parts);
// What is in a and not in b.
Shape Cut(const Shape& a, const Shape& b);
// What is in both.
Shape Meet(const Shape& a, const Shape& b);
// The shape grown by k units all round (shrunk for a negative k).
Shape Grow(const Shape& s, float k);
Shape Move(const Shape& s, float dx, float dy);
// The half plane below the line through (x0, y0) turned clockwise by `degrees`.
Shape Below(float x0, float y0, float degrees = 0);
Shape Above(float x0, float y0, float degrees = 0);
// A ring `width` thick all round along an ellipse, turned by `degrees`.
Shape EllipseRing(float cx, float cy, float rx, float ry, float width, float degrees = 0);
// A smile: the lower part of a ring.
Shape Smile(float cx, float cy, float r, float thickness);
Shape Heart(float cx, float cy, float s);
Shape Cloud(float cx, float cy, float s);

}  // namespace quorvane::art
