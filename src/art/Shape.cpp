#include "art/Shape.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/BitCast.h"

namespace quorvane::art {

namespace {

// The distance to an ellipse with half axes a (along x) and b (along y), negative inside. The nearest
// point is found by a few steps along the curve (no trigonometry), close to exact for the shapes drawn
// here, so outlines keep one width all round. Near the curve, where nearly all pixels ask, the steps
// start from the point's own direction and one or two are enough; deep inside they start half way.
class EllipseDistance {
  public:
    EllipseDistance(float a, float b)
        : a_(a),
          b_(b),
          ka_((a * a - b * b) / a),
          kb_((b * b - a * a) / b),
          ia_(1 / a),
          ib_(1 / b),
          shallow_(0.5f * std::min(a, b) * std::min(a, b) / std::max(a, b)),
          nearSteps_(std::max(a, b) <= 1.6f * std::min(a, b) ? 1 : 2) {}

    float operator()(float x, float y) const {
        x = std::abs(x);
        y = std::abs(y);
        const float u = x * ia_, v = y * ib_, f = u * u + v * v - 1;
        // f over its gradient: close to the distance near the curve.
        const bool near = f > -shallow_ * 2 * Len(u * ia_, v * ib_);
        float tx = 0.70710678f, ty = 0.70710678f;
        if (near) {
            const float t = 1 / std::max(Len(u, v), 1e-6f);
            tx = u * t;
            ty = v * t;
        }
        for (int i = 0, steps = near ? nearSteps_ : 3; i < steps; ++i) {
            const float ex = ka_ * tx * tx * tx, ey = kb_ * ty * ty * ty;
            const float r = Len(a_ * tx - ex, b_ * ty - ey), qx = x - ex, qy = y - ey;
            const float k = r / std::max(Len(qx, qy), 1e-6f);
            tx = std::clamp((qx * k + ex) * ia_, 0.0f, 1.0f);
            ty = std::clamp((qy * k + ey) * ib_, 0.0f, 1.0f);
            const float t = 1 / std::max(Len(tx, ty), 1e-6f);
            tx *= t;
            ty *= t;
        }
        const float d = Len(x - a_ * tx, y - b_ * ty);
        return f < 0 ? -d : d;
    }

  private:
    float a_, b_, ka_, kb_, ia_, ib_;
    // How deep inside the steps still start from the point's direction.
    float shallow_;
    int nearSteps_;
};

// atan2 to within a thousandth of a degree, at a fraction of the cost: for shapes that ask per pixel.
float FastAtan2(float y, float x) {
    const float ax = std::abs(x), ay = std::abs(y);
    const float t = std::min(ax, ay) / std::max(std::max(ax, ay), 1e-30f), s = t * t;
    float a = ((((0.0208351f * s - 0.085133f) * s + 0.180141f) * s - 0.3302995f) * s + 0.999866f) * t;
    if (ay > ax)
        a = PI / 2 - a;
    if (x < 0)
        a = PI - a;
    return y < 0 ? -a : a;
}

// The natural logarithm to within a ten-thousandth, for shapes that ask per pixel.
float FastLog(float x) {
    const uint32_t bits = BitCast<uint32_t>(x);
    const float exponent = static_cast<float>(static_cast<int>(bits >> 23) - 127);
    // The mantissa in [1, 2), and log(m) from a series in (m - 1) / (m + 1).
    const float m = BitCast<float>((bits & 0x007FFFFFu) | 0x3F800000u);
    const float z = (m - 1) / (m + 1), z2 = z * z;
    return exponent * 0.69314718f + 2 * z * (1 + z2 * (0.33333333f + z2 * (0.2f + z2 * 0.14285714f)));
}

// Turns a point about the centre of a shape of `count` equal sectors (the first centred on the angle
// `start`) into the first sector, mirrored onto its upper half: the sector's turns are worked out
// once, so that a pixel costs one atan2 and no sine or cosine.
class SectorFold {
  public:
    SectorFold(int count, float start) : sector_(2 * PI / static_cast<float>(count)), start_(start) {
        for (int i = 0; i < count; ++i) {
            const float a = start + sector_ * static_cast<float>(i);
            turns_.push_back({std::cos(a), std::sin(a)});
        }
    }
    // (x along the sector's middle line, y >= 0 across it).
    Vector2 operator()(float dx, float dy) const {
        const float a = FastAtan2(dy, dx) - start_;
        const int n = static_cast<int>(turns_.size());
        int i = static_cast<int>(std::lround(a / sector_)) % n;
        if (i < 0)
            i += n;
        const Vector2 t = turns_[static_cast<size_t>(i)];
        return {dx * t.x + dy * t.y, std::abs(-dx * t.y + dy * t.x)};
    }

  private:
    float sector_;
    float start_;
    std::vector<Vector2> turns_;
};

}  // namespace

Shape RoundRect(float x, float y, float w, float h, float radius) {
    const float cx = x + w / 2, cy = y + h / 2, hw = w / 2, hh = h / 2;
    const float r = std::clamp(radius, 0.0f, std::min(hw, hh));
    return {x, y, x + w, y + h,
            [=](float px, float py) { return distance::RoundedRect(px, py, cx, cy, hw, hh, r); }};
}

Shape Rect(float x, float y, float w, float h) {
    return RoundRect(x, y, w, h, 0);
}

Shape Circle(float cx, float cy, float r) {
    return {cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return Len(px - cx, py - cy) - r; }};
}

// A ring `width` thick centred on radius r.
Shape Ring(float cx, float cy, float r, float width) {
    const float e = r + width / 2;
    return {cx - e, cy - e, cx + e, cy + e,
            [=](float px, float py) { return std::abs(Len(px - cx, py - cy) - r) - width / 2; }};
}

// An ellipse turned clockwise by `degrees`.
Shape Ellipse(float cx, float cy, float rx, float ry, float degrees) {
    const float c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    const float ex = std::sqrt(rx * rx * c * c + ry * ry * s * s),
                ey = std::sqrt(rx * rx * s * s + ry * ry * c * c);
    const EllipseDistance distance(rx, ry);
    if (degrees == 0) {
        return {cx - ex, cy - ey, cx + ex, cy + ey,
                [=](float px, float py) { return distance(px - cx, py - cy); }};
    }
    return {cx - ex, cy - ey, cx + ex, cy + ey, [=](float px, float py) {
                const float dx = px - cx, dy = py - cy;
                return distance(dx * c + dy * s, -dx * s + dy * c);
            }};
}

// An upright ellipse with a cheap distance that is exact only across its short axis: for soft shadows
// and halos, whose edges fade out anyway.
Shape SoftEllipse(float cx, float cy, float rx, float ry) {
    const float k = std::min(rx, ry);
    return {cx - rx, cy - ry, cx + rx, cy + ry,
            [=](float px, float py) { return (Len((px - cx) / rx, (py - cy) / ry) - 1) * k; }};
}

Shape Segment(float x0, float y0, float x1, float y1, float width) {
    const float h = width / 2;
    return {std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h,
            [=](float px, float py) { return distance::Segment(px, py, x0, y0, x1, y1) - h; }};
}

Shape Polygon(std::vector<Vector2> v) {
    float l = v[0].x, r = v[0].x, t = v[0].y, b = v[0].y;
    for (const Vector2& p : v) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return {l, t, r, b, [v = std::move(v)](float px, float py) { return distance::Polygon(px, py, v); }};
}

// A star with `points` tips. Folded onto one half tip, so that a star of many tips costs no more than one.
Shape Star(float cx, float cy, float outer, float inner, int points, float degrees) {
    const float half = PI / static_cast<float>(points), start = Rad(degrees - 90);
    // In the folded frame the outline is the one edge from the tip to the notch beside it.
    const float tx = outer, vx = inner * std::cos(half), vy = inner * std::sin(half);
    const float ex = vx - tx, ey = vy, len2 = ex * ex + ey * ey;
    const SectorFold fold(points, start);
    return {cx - outer, cy - outer, cx + outer, cy + outer, [=](float px, float py) {
                const Vector2 p = fold(px - cx, py - cy);
                const float wx = p.x - tx, wy = p.y;
                const float h = std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f);
                const float d = Len(wx - ex * h, wy - ey * h);
                return ex * wy - ey * wx > 0 ? -d : d;
            }};
}

// A regular polygon of `sides` corners on radius r, the first straight up turned by `degrees`.
std::vector<Vector2> RegularCorners(float cx, float cy, float r, int sides, float degrees) {
    std::vector<Vector2> corners;
    for (int i = 0; i < sides; ++i) {
        const float a = Rad(degrees - 90) + 2 * PI * static_cast<float>(i) / static_cast<float>(sides);
        corners.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return corners;
}

// A straight band `width` wide along the line through (x0, y0) turned clockwise by `degrees`, within
// the bounds given.
Shape Band(float x0, float y0, float degrees, float width, float left, float top, float right, float bottom) {
    const float c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    return {left, top, right, bottom,
            [=](float px, float py) { return std::abs(-(px - x0) * s + (py - y0) * c) - width / 2; }};
}

// A wavy band `thickness` thick along y = cy + amp * sin(...), from x0 to x1.
Shape Wave(float x0, float x1, float cy, float amp, float wavelength, float thickness, float phase) {
    const float k = 2 * PI / wavelength;
    return {x0,
            cy - amp - thickness,
            x1,
            cy + amp + thickness,
            [=](float px, float py) {
                const float a = k * (px - x0) + phase;
                const float slope = amp * k * std::cos(a);
                return std::abs(py - (cy + amp * std::sin(a))) / std::sqrt(1 + slope * slope) - thickness / 2;
            },
            1 + amp * k};
}

// A toothed wheel: `teeth` teeth of height toothH and width toothW around a disc of radius r.
Shape Gear(float cx, float cy, float r, int teeth, float toothH, float toothW) {
    const float e = r + toothH;
    const SectorFold fold(teeth, 0);
    return {cx - e, cy - e, cx + e, cy + e, [=](float px, float py) {
                const float dx = px - cx, dy = py - cy;
                const auto [x, y] = fold(dx, dy);
                const float disc = Len(dx, dy) - r;
                // The tooth: a box from inside the rim to its tip, a little rounded.
                const float qx = std::abs(x - (r + toothH / 2 - 2)) - (toothH / 2 + 2) + 3,
                            qy = y - toothW / 2 + 3;
                const float tooth =
                    Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 3;
                return std::min(disc, tooth);
            }};
}

// Bands winding out from a centre: `arms` arms, `twist` turns per factor e of radius; the plane is
// squashed by sy (a tilted disc seen from the side). `fill` is the share of each turn the bands cover.
Shape Spiral(float cx, float cy, float extent, int arms, float twist, float fill, float sy, float turn) {
    const float perTurn = static_cast<float>(arms) / (2 * PI);
    // How fast the phase changes per unit of distance, times the radius.
    const float rate = 2 * std::sqrt(twist * twist + perTurn * perTurn);
    return {cx - extent,
            cy - extent * sy,
            cx + extent,
            cy + extent * sy,
            [=](float px, float py) {
                const float dx = px - cx, dy = (py - cy) / sy;
                const float r = std::max(Len(dx, dy), 1.0f);
                float phase = (FastAtan2(dy, dx) + turn) * perTurn + FastLog(r) * twist;
                phase -= std::floor(phase);
                const float band = std::abs(phase - 0.5f) * 2;  // 0 on an arm's middle line, 1 between arms
                return (band - fill) * r / rate;
            },
            (1 + 1 / rate) / std::min(sy, 1.0f)};
}

Shape Union(std::vector<Shape> parts) {
    Shape u{parts[0].left, parts[0].top, parts[0].right, parts[0].bottom, {}};
    for (const Shape& p : parts) {
        u.left = std::min(u.left, p.left);
        u.top = std::min(u.top, p.top);
        u.right = std::max(u.right, p.right);
        u.bottom = std::max(u.bottom, p.bottom);
    }
    for (const Shape& p : parts)
        u.slope = std::max(u.slope, p.slope);
    u.distance = [parts = std::move(parts)](float x, float y) {
        float d = parts[0].distance(x, y);
        for (size_t i = 1; i < parts.size(); ++i)
            d = std::min(d, parts[i].distance(x, y));
        return d;
    };
    return u;
}

// What is in a and not in b.
Shape Cut(const Shape& a, const Shape& b) {
    return {a.left,
            a.top,
            a.right,
            a.bottom,
            [da = a.distance, db = b.distance](float x, float y) { return std::max(da(x, y), -db(x, y)); },
            std::max(a.slope, b.slope)};
}

// What is in both.
Shape Meet(const Shape& a, const Shape& b) {
    return {std::max(a.left, b.left),
            std::max(a.top, b.top),
            std::min(a.right, b.right),
            std::min(a.bottom, b.bottom),
            [da = a.distance, db = b.distance](float x, float y) { return std::max(da(x, y), db(x, y)); },
            std::max(a.slope, b.slope)};
}

// The shape grown by k units all round (shrunk for a negative k).
Shape Grow(const Shape& s, float k) {
    return {s.left - k,
            s.top - k,
            s.right + k,
            s.bottom + k,
            [d = s.distance, k](float x, float y) { return d(x, y) - k; },
            s.slope};
}

Shape Move(const Shape& s, float dx, float dy) {
    return {s.left + dx,
            s.top + dy,
            s.right + dx,
            s.bottom + dy,
            [d = s.distance, dx, dy](float x, float y) { return d(x - dx, y - dy); },
            s.slope};
}

// The half plane below the line through (x0, y0) turned clockwise by `degrees`.
Shape Below(float x0, float y0, float degrees) {
    const float c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    return {-UNITS, -UNITS, 2 * UNITS, 2 * UNITS,
            [=](float px, float py) { return -(-(px - x0) * s + (py - y0) * c); }};
}

Shape Above(float x0, float y0, float degrees) {
    const float c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    return {-UNITS, -UNITS, 2 * UNITS, 2 * UNITS,
            [=](float px, float py) { return -(px - x0) * s + (py - y0) * c; }};
}

// A ring `width` thick all round along an ellipse, turned by `degrees`.
Shape EllipseRing(float cx, float cy, float rx, float ry, float width, float degrees) {
    const Shape line = Ellipse(cx, cy, rx, ry, degrees);
    return {line.left - width / 2, line.top - width / 2, line.right + width / 2, line.bottom + width / 2,
            [d = line.distance, width](float x, float y) { return std::abs(d(x, y)) - width / 2; }};
}

// A smile: the lower part of a ring.
Shape Smile(float cx, float cy, float r, float thickness) {
    return Meet(Ring(cx, cy, r, thickness), Below(cx, cy + r * 0.25f));
}

Shape Heart(float cx, float cy, float s) {
    return Union(
        {Circle(cx - 0.5f * s, cy - 0.22f * s, 0.52f * s), Circle(cx + 0.5f * s, cy - 0.22f * s, 0.52f * s),
         Polygon(
             {{cx - 0.98f * s, cy - 0.05f * s}, {cx + 0.98f * s, cy - 0.05f * s}, {cx, cy + 0.98f * s}})});
}

Shape Cloud(float cx, float cy, float s) {
    return Union({Circle(cx - 0.45f * s, cy + 0.1f * s, 0.35f * s), Circle(cx, cy - 0.12f * s, 0.48f * s),
                  Circle(cx + 0.48f * s, cy + 0.08f * s, 0.36f * s),
                  RoundRect(cx - 0.8f * s, cy + 0.02f * s, 1.6f * s, 0.42f * s, 0.21f * s)});
}

}  // namespace quorvane::art
