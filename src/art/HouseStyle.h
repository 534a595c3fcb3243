#pragma once

// The house style: how every set is drawn in one cartoon look. Parts get a soft ink outline, shading from a
// light top to a deep bottom and a rim light; screens get a dark glass edge, depth and glare.

#include <cstdint>
#include <optional>

#include "art/Box.h"
#include "art/Paint.h"
#include "art/Palette.h"
#include "art/Pen.h"
#include "art/Shape.h"

namespace quorvane::art {

// What a screen shows, painted into the box of its glass.
using Content = void (*)(Pen&, const Box&);

// The band `width` wide around a shape, reaching a little under it so that the shape, filled after it,
// leaves no seam.
Shape Frame(const Shape& s, float width);
// The band from `from` to `from + width` inside a shape's edge.
Shape Inside(const Shape& s, float from, float width);
// What a part or screen with an edge this wide surely covers: a hole for what lies under it.
Shape Under(const Shape& s, float edge);
// A solid part: a soft ink outline, shading from a light top to a deep bottom, a rim of light along the
// top edge and a touch of shade along the bottom.
// A hole is where something drawn later covers the part anyway: it is left out, to save the painting.
void Part(Pen& pen, const Shape& s, Color base, float outline = 5, const std::optional<Shape>& hole = {});
// A small flat piece inside content: an ink edge and one paint.
void Sticker(Pen& pen, const Shape& s, const Paint& paint, float outline = 2.5f, Color ink = INK);
void Shadow(Pen& pen, float cx, float cy, float rx, float alpha = 0.28f);
// A screen: the dark glass edge, the content clipped to the glass, then depth and glare over it.
void Screen(Pen& pen, const Shape& glass, Content content, float edge = 4);
void Knob(Pen& pen, float cx, float cy, float r, Color color, float degrees = 40);
void Dots(Pen& pen, float x, float y, int cols, int rows, float step, float r, Color color);
// A thin rod ending in a ball.
void Antenna(Pen& pen, float x0, float y0, float x1, float y1, Color color, float width = 4);
void Sparkle(Pen& pen, float cx, float cy, float r, Color color = WHITE);
void Stars(Pen& pen, const Box& b, int count, uint32_t seed, float size = 1, Color color = WHITE);
void Background(Pen& pen, const Box& b, Color top, Color bottom);
void Vignette(Pen& pen, const Box& b, Color centre, Color edge);

}  // namespace quorvane::art
