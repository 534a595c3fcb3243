#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "art/Canvas.h"
#include "art/Paint.h"
#include "art/Shape.h"

namespace quorvane::art {

// Fills shapes given in picture units, within the clips pushed. The pen paints into a layer of its own
// (premultiplied, in floats, so that many thin layers add up without rounding) and lays it over the
// canvas when the picture is done.
class Pen {
  public:
    explicit Pen(Canvas& canvas);

    // Paints given in picture units.
    Paint Flat(Color c) const { return Paint::Solid(c); }
    Paint Down(float y0, Color c0, float y1, Color c1) const {
        return Paint::Linear({0, y0 * scale_}, c0, {0, y1 * scale_}, c1);
    }
    Paint Across(float x0, Color c0, float x1, Color c1) const {
        return Paint::Linear({x0 * scale_, 0}, c0, {x1 * scale_, 0}, c1);
    }
    Paint Slant(float x0, float y0, Color c0, float x1, float y1, Color c1) const {
        return Paint::Linear({x0 * scale_, y0 * scale_}, c0, {x1 * scale_, y1 * scale_}, c1);
    }
    Paint Radial(float cx, float cy, float r, Color inner, Color outer) const {
        return Paint::Radial({cx * scale_, cy * scale_}, r * scale_, inner, outer);
    }

    // Fills the shape, within every clip pushed.
    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, Color color) { Fill(shape, Paint::Solid(color)); }

    // A soft glow: the colour at the centre fading out to nothing at radius r.
    // A hole is left out (where a part drawn later covers the glow).
    void Glow(float cx, float cy, float r, Color color, const std::optional<Shape>& hole = {});

    void Clip(const Shape& shape) { clips_.push_back(shape); }
    void Unclip() { clips_.pop_back(); }

    // Lays what was painted over what the canvas held.
    void Finish();

  private:
    static constexpr int TILE = 32;
    static constexpr int LEAF = 4;
    // The shape and the clips it is filled within, one bit each in a mask: far more than ever nest.
    static constexpr size_t MAX_PARTS = 32;

    void FillTile(int x0, int y0, int x1, int y1, uint32_t live, const Paint& paint);
    void FillCovered(int x0, int y0, int x1, int y1, const Paint& paint);
    void FillEdge(int x0, int y0, int x1, int y1, uint32_t edges, const std::array<float, MAX_PARTS>& centre,
                  const Paint& paint);
    void MarkDirty(int x0, int y0, int x1, int y1);

    float* At(int x, int y) {
        return &layer_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    }

    Canvas& canvas_;
    float scale_;
    int width_;
    int height_;
    std::vector<float> layer_;
    // The part of the layer painted into so far.
    int dirtyLeft_ = 0, dirtyTop_ = 0, dirtyRight_ = 0, dirtyBottom_ = 0;
    std::vector<Shape> clips_;
    // The shape being filled and the clips: the edges that decide each pixel's coverage.
    std::vector<const Shape*> parts_;
};

}  // namespace quorvane::art
