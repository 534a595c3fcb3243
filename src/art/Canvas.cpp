/*
 * Draws smooth-edged shapes into RGBA bytes whose colour is not multiplied by alpha. Each shape is
 * given as a signed distance, negative inside, along with a bounding box; FillShape turns the
 * distance at each pixel's centre into a coverage, and Blend lays the paint over what is there.
 * Stars become polygons and plain rectangles become rounded ones of radius 0, so smoothing and
 * clipping stay in one place. Y grows downwards, and later calls cover earlier ones.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "art/Distances.h"

namespace quorvane {

namespace {

using distance::Length;

// The radius is held between 0 and half the shorter side, so a large one gives round ends. The
// half sizes must not be negative, as std::clamp needs its lower bound not above its upper one.
float RoundedRectDistance(float px, float py, float cx, float cy, float hw, float hh, float r) {
    return distance::RoundedRect(px, py, cx, cy, hw, hh, std::clamp(r, 0.0f, std::min(hw, hh)));
}

}  // namespace

// Draws straight into the caller's memory, which must outlive the canvas and is not cleared here.
// Pitch is the bytes from one row to the next and may exceed width * 4.
Canvas::Canvas(uint8_t* pixels, int width, int height, int pitch)
    : pixels_(pixels), width_(width), height_(height), pitch_(pitch) {}

// Negative sizes count as 0. Members are initialised in the order the class declares them, so own_
// must be declared before pixels_, which points into it.
Canvas::Canvas(int width, int height)
    : own_(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4, 0),
      pixels_(own_.data()),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pitch_(std::max(width, 0) * 4) {}

// Overwrites instead of blending, so a see-through colour also removes what was drawn.
void Canvas::Clear(Color color) {
    const uint8_t r = static_cast<uint8_t>(std::lround(std::clamp(color.r, 0.0f, 1.0f) * 255));
    const uint8_t g = static_cast<uint8_t>(std::lround(std::clamp(color.g, 0.0f, 1.0f) * 255));
    const uint8_t b = static_cast<uint8_t>(std::lround(std::clamp(color.b, 0.0f, 1.0f) * 255));
    const uint8_t a = static_cast<uint8_t>(std::lround(std::clamp(color.a, 0.0f, 1.0f) * 255));
    for (int y = 0; y < height_; ++y) {
        // Widened before multiplying, so that the offset of a far row cannot overflow an int.
        uint8_t* row = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_;
        for (int x = 0; x < width_; ++x) {
            row[4 * x] = r;
            row[4 * x + 1] = g;
            row[4 * x + 2] = b;
            row[4 * x + 3] = a;
        }
    }
}

// Lays the colour over the pixel without checking x and y: the caller must keep them on the canvas
// and coverage within 0 to 1. Opaque white at coverage 0.5 on a clear pixel gives oa = 0.5 and
// channels 0.5 / 0.5 = 1, so the bytes are 255, 255, 255, 128: the edge thins out without
// darkening.
void Canvas::Blend(int x, int y, Color c, float coverage) {
    const float sa = std::clamp(c.a, 0.0f, 1.0f) * coverage;
    // This also keeps oa above 0 for the division below.
    if (sa <= 0)
        return;
    uint8_t* p = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_ + 4 * x;
    const float da = p[3] / 255.0f;
    const float oa = sa + da * (1 - sa);
    auto channel = [&](float src, uint8_t dst) {
        const float v = (std::clamp(src, 0.0f, 1.0f) * sa + dst / 255.0f * da * (1 - sa)) / oa;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    p[0] = channel(c.r, p[0]);
    p[1] = channel(c.g, p[1]);
    p[2] = channel(c.b, p[2]);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255));
}

// The box must enclose the whole shape, since nothing beyond it and its margin is visited; it is
// clipped to the canvas, which keeps Blend in range.
void Canvas::FillShape(float left, float top, float right, float bottom,
                       const std::function<float(float, float)>& distance, const Paint& paint) {
    // One pixel of margin for the smoothed edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)) - 1);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(right)) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bottom)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // An edge through the pixel's centre gives 0.5, and half a pixel either way gives 1 or
            // 0. With a left edge at 10.3, pixel 10 has its centre at 10.5, distance -0.2 and
            // coverage 0.7, just the share the shape covers.
            const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
            if (coverage > 0)
                Blend(x, y, paint.At(px, py), coverage);
        }
    }
}

void Canvas::FillRect(float x, float y, float w, float h, const Paint& paint) {
    FillRoundedRect(x, y, w, h, 0, paint);
}

void Canvas::FillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint) {
    const float cx = x + w / 2, cy = y + h / 2;
    FillShape(
        x, y, x + w, y + h,
        [=](float px, float py) { return RoundedRectDistance(px, py, cx, cy, w / 2, h / 2, radius); }, paint);
}

void Canvas::StrokeRoundedRect(float x, float y, float w, float h, float radius, float lineWidth,
                               const Paint& paint) {
    const float cx = x + w / 2, cy = y + h / 2;
    FillShape(
        x, y, x + w, y + h,
        [=](float px, float py) {
            const float outer = RoundedRectDistance(px, py, cx, cy, w / 2, h / 2, radius);
            // Inside the outline and not deeper than lineWidth, so the line lies wholly within the
            // rectangle. For a width of 8, depth 4 gives -4 (on the line), depth 8 gives 0 (its
            // inner edge) and depth 10 gives 2 (outside).
            return std::max(outer, -outer - lineWidth);
        },
        paint);
}

void Canvas::FillCircle(float cx, float cy, float r, const Paint& paint) {
    FillShape(
        cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return Length(px - cx, py - cy) - r; },
        paint);
}

// The line straddles r, half of it outside, hence the wider box; StrokeRoundedRect keeps its line
// inside.
void Canvas::StrokeCircle(float cx, float cy, float r, float lineWidth, const Paint& paint) {
    const float half = lineWidth / 2;
    FillShape(
        cx - r - half, cy - r - half, cx + r + half, cy + r + half,
        [=](float px, float py) { return std::abs(Length(px - cx, py - cy) - r) - half; }, paint);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint) {
    if (rx <= 0 || ry <= 0)
        return;
    // Scales the unit-circle distance back to pixels. It is exact along the shorter axis and too
    // small along the longer: for radii 64 and 32, one pixel beyond the long end counts as 0.5, so
    // the edge is softer there.
    const float k = std::min(rx, ry);
    FillShape(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [=](float px, float py) { return (Length((px - cx) / rx, (py - cy) / ry) - 1.0f) * k; }, paint);
}

void Canvas::FillPolygon(const std::vector<Vector2>& points, const Paint& paint) {
    if (points.size() < 3)
        return;
    float left = points[0].x, right = points[0].x, top = points[0].y, bottom = points[0].y;
    for (const Vector2& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Capturing points by reference is enough, as FillShape calls the function only before it
    // returns.
    FillShape(
        left, top, right, bottom, [&](float px, float py) { return distance::Polygon(px, py, points); },
        paint);
}

void Canvas::DrawLine(float x0, float y0, float x1, float y1, float width, const Paint& paint) {
    const float half = width / 2;
    FillShape(
        std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half,
        [=](float px, float py) { return distance::Segment(px, py, x0, y0, x1, y1) - half; }, paint);
}

void Canvas::FillStar(float cx, float cy, float outer, float inner, int points, float rotationDegrees,
                      const Paint& paint) {
    if (points < 2)
        return;
    std::vector<Vector2> corners;
    // Less 90 degrees, so that with no rotation the first point looks up.
    const float start = (rotationDegrees - 90.0f) * std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < points * 2; ++i) {
        const float angle =
            start + static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(points);
        // Outer and inner corners alternate: 5 points make 10 corners, 36 degrees apart.
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    FillPolygon(corners, paint);
}

// Reading outside the canvas gives a clear colour instead of touching memory beyond it.
Color Canvas::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Color::Clear();
    const uint8_t* p = pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_ + 4 * x;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace quorvane
