/*
 * Paints shapes into a float layer and lays that over the canvas at the end. A fill gathers the
 * shape and the pushed clips as one list of parts, cuts their common bounds into tiles, and splits
 * a tile until no edge can cross it or only a few pixels remain. Distances are asked in picture
 * units and multiplied by the scale, so the thresholds are in pixels. Fills widen the dirty
 * rectangle, the one area the last step visits, so that step has to follow them.
 */
#include "art/Pen.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"

namespace quorvane::art {

namespace {

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

// Source over, premultiplied.
void Blend(float* p, Color c, float coverage) {
    // The colour comes in straight and is multiplied by its alpha here: a half-covered pixel of
    // alpha 0.5 adds a quarter of the colour and keeps three quarters of the layer.
    const float a = c.a * coverage, keep = 1 - a;
    p[0] = c.r * a + p[0] * keep;
    p[1] = c.g * a + p[1] * keep;
    p[2] = c.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

}  // namespace

// The scale comes from the width alone, so a picture unit is as many pixels down as across.
Pen::Pen(Canvas& canvas)
    : canvas_(canvas),
      scale_(static_cast<float>(canvas.Width()) / UNITS),
      width_(canvas.Width()),
      height_(canvas.Height()),
      layer_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.0f) {}

void Pen::Fill(const Shape& shape, const Paint& brush) {
    float l = shape.left, t = shape.top, r = shape.right, b = shape.bottom;
    // Rebuilt for each fill, since pointers into the clip list can go stale when a clip is pushed.
    parts_.clear();
    parts_.push_back(&shape);
    for (const Shape& c : clips_) {
        l = std::max(l, c.left);
        t = std::max(t, c.top);
        r = std::min(r, c.right);
        b = std::min(b, c.bottom);
        parts_.push_back(&c);
    }
    if (l >= r || t >= b)
        return;
    const float k = scale_;
    // One pixel more on each side leaves room for the soft edge; the limits to the canvas matter
    // because At checks nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(l * k)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(t * k)) - 1);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(r * k)) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(b * k)) + 1);
    if (x0 >= x1 || y0 >= y1)
        return;
    MarkDirty(x0, y0, x1, y1);
    // (Clips nest two deep at most here; beyond MAX_PARTS - 1 the innermost would be left out.)
    parts_.resize(std::min(parts_.size(), MAX_PARTS));
    // Three parts give 0b111. Shifting a 32-bit one by 32 is undefined, so a full list gets its
    // mask directly.
    const uint32_t all = parts_.size() == MAX_PARTS ? ~0u : (1u << parts_.size()) - 1;
    for (int ty = y0; ty < y1; ty += TILE) {
        for (int tx = x0; tx < x1; tx += TILE) {
            FillTile(tx, ty, std::min(tx + TILE, x1), std::min(ty + TILE, y1), all, brush);
        }
    }
}

void Pen::Glow(float cx, float cy, float r, Color color, const std::optional<Shape>& hole) {
    const Shape disc = Circle(cx, cy, r);
    Fill(hole ? Cut(disc, *hole) : disc, Radial(cx, cy, r, color, Alpha(color, 0)));
}

// The layer isn't cleared here, so a second call would lay the same paint over the canvas again.
void Pen::Finish() {
    uint8_t* pixels = canvas_.Pixels();
    for (int y = dirtyTop_; y < dirtyBottom_; ++y) {
        uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * canvas_.Pitch() + 4 * dirtyLeft_;
        const float* src = At(dirtyLeft_, y);
        for (int x = dirtyLeft_; x < dirtyRight_; ++x, src += 4, row += 4) {
            const float sa = std::min(src[3], 1.0f);
            if (sa <= 0)
                continue;
            if (row[3] == 0) {
                // Over nothing: the layer's own colour, unpremultiplied.
                const float toByte = 255 / sa;
                for (int c = 0; c < 3; ++c)
                    row[c] = ToByte(src[c] * toByte);
                row[3] = ToByte(sa * 255);
                continue;
            }
            // The canvas holds straight colour, the layer premultiplied: at sa 0.5 over an opaque
            // pixel, keep is 0.5 and oa 1, so the layer's colour is added whole and half the old
            // one stays.
            const float keep = static_cast<float>(row[3]) / 255.0f * (1 - sa), oa = sa + keep;
            const float toByte = 255 / oa, under = keep / 255.0f * toByte;
            for (int c = 0; c < 3; ++c)
                row[c] = ToByte(src[c] * toByte + static_cast<float>(row[c]) * under);
            row[3] = ToByte(oa * 255);
        }
    }
}

// The edges that may cross a tile are found from its centre: a part whose edge is farther than the
// tile reaches is surely all outside (the tile is skipped) or all inside (the part is left out of
// the tiles within). Tiles with edges left are split down to a few pixels, then asked pixel by pixel.
void Pen::FillTile(int x0, int y0, int x1, int y1, uint32_t live, const Paint& brush) {
    const float inv = 1 / scale_;
    const float cx = 0.5f * static_cast<float>(x0 + x1) * inv, cy = 0.5f * static_cast<float>(y0 + y1) * inv;
    const float half = 0.5f * Len(static_cast<float>(x1 - x0), static_cast<float>(y1 - y0));
    uint32_t edges = 0;
    std::array<float, MAX_PARTS> centre{};
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (!(live & (1u << i)))
            continue;
        // Slope times half the diagonal bounds how far the distance can change within the tile. A
        // 32 by 32 tile reaches 22.6 at slope 1: a distance of 30 skips it, -30 drops the part, 10
        // keeps its edge.
        const float d = parts_[i]->distance(cx, cy) * scale_, reach = parts_[i]->slope * half;
        if (d - reach > 0.5f)
            return;
        if (d + reach >= -0.5f)
            edges |= 1u << i;
        centre[i] = d;
    }
    if (edges == 0) {
        FillCovered(x0, y0, x1, y1, brush);
    } else if (x1 - x0 > LEAF || y1 - y0 > LEAF) {
        // Only a side longer than LEAF is halved, so a 32-pixel tile goes to 16, 8, 4; the pieces
        // are asked only about the edges still in doubt.
        const int mx = x1 - x0 > LEAF ? (x0 + x1) / 2 : x1, my = y1 - y0 > LEAF ? (y0 + y1) / 2 : y1;
        FillTile(x0, y0, mx, my, edges, brush);
        if (mx < x1)
            FillTile(mx, y0, x1, my, edges, brush);
        if (my < y1)
            FillTile(x0, my, mx, y1, edges, brush);
        if (mx < x1 && my < y1)
            FillTile(mx, my, x1, y1, edges, brush);
    } else {
        FillEdge(x0, y0, x1, y1, edges, centre, brush);
    }
}

void Pen::FillCovered(int x0, int y0, int x1, int y1, const Paint& brush) {
    for (int y = y0; y < y1; ++y) {
        float* p = At(x0, y);
        if (brush.IsSolid()) {
            const Color c = brush.At(0, 0);
            for (int x = x0; x < x1; ++x, p += 4)
                Blend(p, c, 1);
        } else {
            const float py = static_cast<float>(y) + 0.5f;
            for (int x = x0; x < x1; ++x, p += 4)
                Blend(p, brush.At(static_cast<float>(x) + 0.5f, py), 1);
        }
    }
}

// A few pixels an edge may cross. What each part's distance at the middle tells is used first: a
// pixel near the middle may be surely inside or outside a part without asking it.
void Pen::FillEdge(int x0, int y0, int x1, int y1, uint32_t edges, const std::array<float, MAX_PARTS>& centre,
                   const Paint& brush) {
    const float inv = 1 / scale_;
    const float mx = 0.5f * static_cast<float>(x0 + x1), my = 0.5f * static_cast<float>(y0 + y1);
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        float* p = At(x0, y);
        for (int x = x0; x < x1; ++x, p += 4) {
            const float px = static_cast<float>(x) + 0.5f, away = Len(px - mx, py - my);
            // Starts far inside, so a pixel that no part leaves in doubt is fully covered.
            float d = -UNITS;
            bool out = false;
            for (size_t i = 0; i < parts_.size() && !out; ++i) {
                if (!(edges & (1u << i)))
                    continue;
                const float reach = parts_[i]->slope * away;
                if (centre[i] - reach > 0.5f) {
                    out = true;
                } else if (centre[i] + reach >= -0.5f) {
                    d = std::max(d, parts_[i]->distance(px * inv, py * inv) * scale_);
                }
            }
            // An edge through the pixel's centre gives 0.5, one a half pixel away 0 or 1.
            const float coverage = out ? 0.0f : std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0)
                Blend(p, brush.At(px, py), coverage);
        }
    }
}

void Pen::MarkDirty(int x0, int y0, int x1, int y1) {
    // An empty rectangle is replaced, not widened, or the area would stretch back to the origin.
    const bool clean = dirtyLeft_ >= dirtyRight_;
    dirtyLeft_ = clean ? x0 : std::min(dirtyLeft_, x0);
    dirtyTop_ = clean ? y0 : std::min(dirtyTop_, y0);
    dirtyRight_ = clean ? x1 : std::max(dirtyRight_, x1);
    dirtyBottom_ = clean ? y1 : std::max(dirtyBottom_, y1);
}

}  // namespace quorvane::art
