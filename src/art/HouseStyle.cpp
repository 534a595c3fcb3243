#include "art/HouseStyle.h"

#include <algorithm>
#include <cmath>

#include "art/Dice.h"

namespace quorvane::art {

// The band `width` wide around a shape, reaching a little under it so that the shape, filled after it,
// leaves no seam.
Shape Frame(const Shape& s, float width) {
    return {s.left - width,
            s.top - width,
            s.right + width,
            s.bottom + width,
            [d = s.distance, width](float x, float y) {
                const float v = d(x, y);
                return std::max(v - width, -v - 1.5f);
            },
            s.slope};
}

// The band from `from` to `from + width` inside a shape's edge.
Shape Inside(const Shape& s, float from, float width) {
    return {s.left,
            s.top,
            s.right,
            s.bottom,
            [d = s.distance, from, width](float x, float y) {
                const float v = d(x, y) + from;
                return std::max(v, -v - width);
            },
            s.slope};
}

// What a part or screen with an edge this wide surely covers: a hole for what lies under it.
Shape Under(const Shape& s, float edge) {
    return Grow(s, edge - 1.5f);
}

// A solid part: a soft ink outline, shading from a light top to a deep bottom, a rim of light along the
// top edge and a touch of shade along the bottom.
// A hole is where something drawn later covers the part anyway: it is left out, to save the painting.
void Part(Pen& pen, const Shape& s, Color base, float outline, const std::optional<Shape>& hole) {
    pen.Fill(Frame(s, outline), InkFor(base));
    pen.Fill(hole ? Cut(s, *hole) : s, pen.Down(s.top, Lighter(base, 0.28f), s.bottom, Darker(base, 0.18f)));
    // The rim light: a band just inside the edge, bright at the top and gone by the middle.
    const float h = s.bottom - s.top, rim = std::clamp(h * 0.05f, 1.5f, 5.0f);
    pen.Fill(Shape{s.left, s.top, s.right, s.top + h * 0.5f, Inside(s, rim * 0.6f, rim).distance, s.slope},
             pen.Down(s.top + rim, Alpha(WHITE, 0.45f), s.top + h * 0.5f, Alpha(WHITE, 0)));
}

// A small flat piece inside content: an ink edge and one paint.
void Sticker(Pen& pen, const Shape& s, const Paint& paint, float outline, Color ink) {
    if (outline > 0)
        pen.Fill(Frame(s, outline), ink);
    pen.Fill(s, paint);
}

void Shadow(Pen& pen, float cx, float cy, float rx, float alpha) {
    pen.Fill(SoftEllipse(cx, cy, rx, rx * 0.12f),
             pen.Radial(cx, cy, rx, Alpha(BLACK, alpha), Alpha(BLACK, 0)));
}

// A screen: the dark glass edge, the content clipped to the glass, then depth and glare over it.
void Screen(Pen& pen, const Shape& glass, Content content, float edge) {
    if (edge > 0)
        pen.Fill(Frame(glass, edge), GLASS_EDGE);
    const Box b{glass.left, glass.top, glass.right - glass.left, glass.bottom - glass.top};
    pen.Clip(glass);
    content(pen, b);
    pen.Fill(Band(b.X(0.3f), b.Y(0.42f), -40, b.M(0.2f), b.x, b.y, b.X(0.8f), b.Y(0.9f)), Alpha(WHITE, 0.1f));
    pen.Fill(Ellipse(b.X(0.25f), b.Y(0.2f), b.w * 0.11f, b.h * 0.05f, -28), Alpha(WHITE, 0.5f));
    pen.Unclip();
    // The glass sits a little deep: a shade under its top edge, inside the glass by itself.
    const float depth = std::max(3.0f, b.h * 0.07f);
    pen.Fill(Shape{b.x, b.y, b.x + b.w, b.Y(0.4f), Inside(glass, 0, depth).distance, glass.slope},
             pen.Down(b.y, Alpha(BLACK, 0.3f), b.y + depth * 2.5f, Alpha(BLACK, 0)));
}

void Knob(Pen& pen, float cx, float cy, float r, Color color, float degrees) {
    Part(pen, Circle(cx, cy, r), color, std::max(2.5f, r * 0.28f));
    const float a = Rad(degrees - 90);
    pen.Fill(
        Segment(cx, cy, cx + std::cos(a) * r * 0.7f, cy + std::sin(a) * r * 0.7f, std::max(2.0f, r * 0.22f)),
        Alpha(InkFor(color), 0.8f));
}

void Dots(Pen& pen, float x, float y, int cols, int rows, float step, float r, Color color) {
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rows; ++j) {
            pen.Fill(Circle(x + step * static_cast<float>(i), y + step * static_cast<float>(j), r), color);
        }
    }
}

// A thin rod ending in a ball.
void Antenna(Pen& pen, float x0, float y0, float x1, float y1, Color color, float width) {
    Part(pen, Segment(x0, y0, x1, y1, width), color, 2.5f);
    Part(pen, Circle(x1, y1, width * 1.4f), color, 2.5f);
}

void Sparkle(Pen& pen, float cx, float cy, float r, Color color) {
    pen.Fill(Star(cx, cy, r, r * 0.22f, 4), color);
}

void Stars(Pen& pen, const Box& b, int count, uint32_t seed, float size, Color color) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        const float x = b.X(dice.Next()), y = b.Y(dice.Next()), r = dice.Range(0.6f, 1.6f) * size;
        pen.Fill(Circle(x, y, r), Alpha(color, dice.Range(0.55f, 1)));
    }
}

void Background(Pen& pen, const Box& b, Color top, Color bottom) {
    pen.Fill(b.All(), pen.Down(b.y, top, b.y + b.h, bottom));
}

void Vignette(Pen& pen, const Box& b, Color centre, Color edge) {
    pen.Fill(b.All(), pen.Radial(b.Cx(), b.Cy(), std::max(b.w, b.h) * 0.72f, centre, edge));
}

}  // namespace quorvane::art
