/*
 * Paints television sets, one for each tier, into a canvas by filling shapes that are described as
 * distance functions. RegisterAll gives the registry a callback for each tier, and Paint uses the
 * tier as an index into a table of set painters. A painter builds Shapes in a 256-unit square and
 * hands them with colours or Brushes to a Pen, which works out how much of each pixel a shape
 * covers and blends it into a layer of its own. Later fills lie over earlier ones, so the order of
 * calls in a painter is the depth of the picture. Screen contents are painted through a clip to
 * the glass. The layer reaches the canvas when Finish runs, after the painter has returned.
 */
#include "render/TvPictures.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include "board/TvCatalogue.h"
#include "render/Distances.h"

namespace quorvane {

namespace {

// Every painter draws in a 256-unit square; the pen scales that to the canvas.
constexpr float UNITS = 256.0f;
constexpr float PI = std::numbers::pi_v<float>;

// ---------------------------------------------------------------------------------------------------
// Colours

Color Hex(uint32_t rgb, float alpha = 1) {
    // The low 24 bits are read as red, green and blue bytes: 0x2A1F3D gives red 0x2A = 42, and 42
    // / 255 = 0.165. Higher bits are masked off, so the alpha has to come through its own
    // parameter.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Moves each channel, alpha included, from a (t = 0) to b (t = 1). The share t is not clamped
// here; Brush::Between clamps it before calling.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The white it mixes towards carries the colour's own alpha, so a see-through colour gets lighter
// without getting more solid.
Color Lighter(Color c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}
// Scales the channels towards black and leaves alpha alone: t = 0.18 keeps 82 percent of each.
Color Darker(Color c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}
Color Alpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

const Color WHITE = Color::White();
const Color BLACK = Color::Black();
// The ink of every outline: a deep plum, mixed with the part's own colour so outlines stay soft.
const Color INK = Hex(0x2A1F3D);
// The dark edge around every screen's glass.
const Color GLASS_EDGE = Hex(0x1A1426);

// The base is first darkened by 55 percent, then moved 60 percent of the way to INK. A white part
// has red 1, then 0.45, then 0.45 + (0.165 - 0.45) * 0.6 = 0.28. Alpha is forced to 1 so that an
// outline hides what is beneath it even when the base colour is see-through.
Color InkFor(Color base) {
    return Alpha(Mix(Darker(base, 0.55f), INK, 0.6f), 1);
}

// ---------------------------------------------------------------------------------------------------
// Shapes: signed distances in picture units (negative inside) with their bounds.

using Distance = std::function<float(float, float)>;

// The bounds are more than a hint: Fill does not look beyond them, apart from a pixel or so of
// margin. They must therefore hold everything the distance calls inside, unless the shape means to
// be cropped by them, as Band, Wave and the rim light in Part do.
struct Shape {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    // Asked at tile centres and at single pixels, many times for one fill. It has to be free of
    // side effects and must own what it needs, since the Shape is copied and outlives the call
    // that built it.
    Distance distance;
    // How fast the distance can change per unit moved (1 for a true distance): lets the pen skip whole
    // tiles that are surely outside, or fill surely inside ones without asking the distance per pixel.
    float slope = 1;
};

float Len(float x, float y) {
    return distance::Length(x, y);
}
float Rad(float degrees) {
    return degrees * PI / 180.0f;
}

Shape RoundRect(float x, float y, float w, float h, float radius) {
    const float cx = x + w / 2, cy = y + h / 2, hw = w / 2, hh = h / 2;
    // The radius is held to half the shorter side, so asking for more gives a pill instead of a
    // broken outline. A bar of 32 x 5 with radius 2.5 is already fully round at both ends.
    const float r = std::clamp(radius, 0.0f, std::min(hw, hh));
    return {x, y, x + w, y + h,
            [=](float px, float py) { return distance::RoundedRect(px, py, cx, cy, hw, hh, r); }};
}

// Radius 0 keeps the corners square while sharing the distance of the rounded rectangle.
Shape Rect(float x, float y, float w, float h) {
    return RoundRect(x, y, w, h, 0);
}

Shape Circle(float cx, float cy, float r) {
    // The distance from the centre less the radius is exact everywhere, so the default slope of 1
    // holds.
    return {cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return Len(px - cx, py - cy) - r; }};
}

// A ring `width` thick centred on radius r.
Shape Ring(float cx, float cy, float r, float width) {
    // Half the width lies on each side of r: a radius of 86 with width 26 covers 73 to 99, and the
    // bounds have to reach the outer figure.
    const float e = r + width / 2;
    return {cx - e, cy - e, cx + e, cy + e,
            [=](float px, float py) { return std::abs(Len(px - cx, py - cy) - r) - width / 2; }};
}

// The distance to an ellipse with half axes a (along x) and b (along y), negative inside. The nearest
// point is found by a few steps along the curve (no trigonometry), close to exact for the shapes drawn
// here, so outlines keep one width all round. Near the curve, where nearly all pixels ask, the steps
// start from the point's own direction and one or two are enough; deep inside they start half way.
class EllipseDistance {
  public:
    // Both half axes must be above zero, as each is divided by. ka_ and kb_ place the centre of
    // curvature for a point of the curve; for a circle both are 0 and that centre is the middle.
    // shallow_ is half the tightest radius of curvature: for 60 x 48 that is 0.5 * 48 * 48 / 60 =
    // 19.2. Shapes up to 1.6 times as long as wide get one step near the curve, longer ones two.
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
        // An ellipse is the same in all four quarters, so the point is mirrored into the first
        // one. That lets tx and ty, the cosine and sine of the curve's parameter, stay between 0
        // and 1 below.
        x = std::abs(x);
        y = std::abs(y);
        const float u = x * ia_, v = y * ib_, f = u * u + v * v - 1;
        // f over its gradient: close to the distance near the curve.
        const bool near = f > -shallow_ * 2 * Len(u * ia_, v * ib_);
        // Equal values mean 45 degrees, half way along the quarter. Deep inside this is a steadier
        // start than the point's own direction, which vanishes at the centre.
        float tx = 0.70710678f, ty = 0.70710678f;
        if (near) {
            const float t = 1 / std::max(Len(u, v), 1e-6f);
            tx = u * t;
            ty = v * t;
        }
        // Each step treats the curve near the current guess as a circle: (ex, ey) is its centre
        // and r its radius. The point is pushed out from that centre onto the circle, and dividing
        // by the half axes turns the result back into a cosine and a sine.
        for (int i = 0, steps = near ? nearSteps_ : 3; i < steps; ++i) {
            const float ex = ka_ * tx * tx * tx, ey = kb_ * ty * ty * ty;
            const float r = Len(a_ * tx - ex, b_ * ty - ey), qx = x - ex, qy = y - ey;
            const float k = r / std::max(Len(qx, qy), 1e-6f);
            tx = std::clamp((qx * k + ex) * ia_, 0.0f, 1.0f);
            ty = std::clamp((qy * k + ey) * ib_, 0.0f, 1.0f);
            // The clamped pair no longer has length 1, which a cosine and sine must have, so it is
            // scaled back before the next step or the final distance uses it.
            const float t = 1 / std::max(Len(tx, ty), 1e-6f);
            tx *= t;
            ty *= t;
        }
        // The length itself has no sign. f is below 0 where the point lies inside the ellipse, and
        // it decides which sign the result takes.
        const float d = Len(x - a_ * tx, y - b_ * ty);
        return f < 0 ? -d : d;
    }

  private:
    // The reciprocals ia_ and ib_ and the curvature factors are worked out once here, because the
    // operator runs for single pixels and would otherwise divide each time.
    float a_, b_, ka_, kb_, ia_, ib_;
    // How deep inside the steps still start from the point's direction.
    float shallow_;
    int nearSteps_;
};

// An ellipse turned clockwise by `degrees`.
Shape Ellipse(float cx, float cy, float rx, float ry, float degrees = 0) {
    const float c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    // Half the width and height of the upright box around the turned ellipse. Half axes 34 and 7
    // turned by 8 degrees give about 33.7 across and 8.4 down; using the unturned 7 for the height
    // would crop the raised ends.
    const float ex = std::sqrt(rx * rx * c * c + ry * ry * s * s),
                ey = std::sqrt(rx * rx * s * s + ry * ry * c * c);
    const EllipseDistance distance(rx, ry);
    // An upright ellipse skips turning the point, which saves work on every pixel asked.
    if (degrees == 0) {
        return {cx - ex, cy - ey, cx + ex, cy + ey,
                [=](float px, float py) { return distance(px - cx, py - cy); }};
    }
    return {cx - ex, cy - ey, cx + ex, cy + ey, [=](float px, float py) {
                const float dx = px - cx, dy = py - cy;
                // The point is turned back by the angle instead of turning the ellipse, so the
                // same upright distance serves both. As y runs downwards, a positive angle looks
                // clockwise.
                return distance(dx * c + dy * s, -dx * s + dy * c);
            }};
}

// An upright ellipse with a cheap distance that is exact only across its short axis: for soft shadows
// and halos, whose edges fade out anyway.
Shape SoftEllipse(float cx, float cy, float rx, float ry) {
    // Scaling by the short half axis keeps the value from changing faster than 1 per unit, so the
    // default slope stays a valid bound. Along the long axis it reads too small, which softens the
    // edge there.
    const float k = std::min(rx, ry);
    return {cx - rx, cy - ry, cx + rx, cy + ry,
            [=](float px, float py) { return (Len((px - cx) / rx, (py - cy) / ry) - 1) * k; }};
}

Shape Segment(float x0, float y0, float x1, float y1, float width) {
    // Taking half the width off the distance to the line gives round ends that reach h beyond both
    // end points, so the bounds are widened by the same h on every side.
    const float h = width / 2;
    return {std::min(x0, x1) - h, std::min(y0, y1) - h, std::max(x0, x1) + h, std::max(y0, y1) + h,
            [=](float px, float py) { return distance::Segment(px, py, x0, y0, x1, y1) - h; }};
}

Shape Polygon(std::vector<Vector2> v) {
    // The first corner is read before the loop, so the list must not be empty. The corners move
    // into the distance function after the bounds have been taken from them.
    float l = v[0].x, r = v[0].x, t = v[0].y, b = v[0].y;
    for (const Vector2& p : v) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return {l, t, r, b, [v = std::move(v)](float px, float py) { return distance::Polygon(px, py, v); }};
}

// atan2 to within a thousandth of a degree, at a fraction of the cost: for shapes that ask per pixel.
float FastAtan2(float y, float x) {
    // Works in the first eighth of the circle, where the ratio t lies between 0 and 1 and a short
    // polynomial is enough. The tiny lower bound on the divisor makes the point (0, 0) give 0
    // instead of dividing by zero.
    const float ax = std::abs(x), ay = std::abs(y);
    const float t = std::min(ax, ay) / std::max(std::max(ax, ay), 1e-30f), s = t * t;
    float a = ((((0.0208351f * s - 0.085133f) * s + 0.180141f) * s - 0.3302995f) * s + 0.999866f) * t;
    // The folds are undone in turn. For y = 2, x = -1 the ratio 0.5 gives 0.464; y is the longer,
    // so it becomes 1.107; x is negative, so it becomes 2.034. A negative y would flip the sign
    // last.
    if (ay > ax)
        a = PI / 2 - a;
    if (x < 0)
        a = PI - a;
    return y < 0 ? -a : a;
}

// The natural logarithm to within a ten-thousandth, for shapes that ask per pixel.
float FastLog(float x) {
    // Reads the float's own bits as exponent and mantissa, which holds for positive normal
    // numbers; Spiral passes nothing below 1.
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    const float exponent = static_cast<float>(static_cast<int>(bits >> 23) - 127);
    // The mantissa in [1, 2), and log(m) from a series in (m - 1) / (m + 1).
    const float m = std::bit_cast<float>((bits & 0x007FFFFFu) | 0x3F800000u);
    // For x = 6 the exponent is 2 and m is 1.5, so z = 0.2. The series gives 0.4055, and 2 *
    // 0.6931 added to it makes 1.7918. As m stays below 2, z stays below a third and four terms
    // are enough.
    const float z = (m - 1) / (m + 1), z2 = z * z;
    return exponent * 0.69314718f + 2 * z * (1 + z2 * (0.33333333f + z2 * (0.2f + z2 * 0.14285714f)));
}

// Turns a point about the centre of a shape of `count` equal sectors (the first centred on the angle
// `start`) into the first sector, mirrored onto its upper half: the sector's turns are worked out
// once, so that a pixel costs one atan2 and no sine or cosine.
class SectorFold {
  public:
    // The count must be at least 1. Twelve sectors are 30 degrees each, and the table holds the
    // cosine and sine of every sector's middle line, beginning at start.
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
        // Rounding finds the nearest middle line, and the remainder wraps it into the table. With
        // 12 sectors from 0, an angle of -40 degrees gives -1.33, so -1, so entry 11, whose middle
        // line is at 330 degrees. The fix below for negatives is needed because the remainder
        // keeps the sign.
        int i = static_cast<int>(std::lround(a / sector_)) % n;
        if (i < 0)
            i += n;
        const Vector2 t = turns_[static_cast<size_t>(i)];
        // Turns the point back by the sector's angle, so that the middle line becomes the x axis.
        // Dropping the sign of y mirrors the lower half onto the upper, and callers have one half
        // sector left to measure.
        return {dx * t.x + dy * t.y, std::abs(-dx * t.y + dy * t.x)};
    }

  private:
    // start_ is taken off the angle before rounding and is also built into each entry of turns_.
    // The two have to agree, or points would be turned into the wrong place.
    float sector_;
    float start_;
    std::vector<Vector2> turns_;
};

// A star with `points` tips. Folded onto one half tip, so that a star of many tips costs no more than one.
Shape Star(float cx, float cy, float outer, float inner, int points, float degrees = 0) {
    // The 90 degrees taken off put the first tip straight up, since angle 0 points right. half is
    // the angle from a tip to the next notch: 36 degrees for five points.
    const float half = PI / static_cast<float>(points), start = Rad(degrees - 90);
    // In the folded frame the outline is the one edge from the tip to the notch beside it.
    const float tx = outer, vx = inner * std::cos(half), vy = inner * std::sin(half);
    // The edge as a vector from the tip to the notch, with its squared length for projecting
    // points onto it.
    const float ex = vx - tx, ey = vy, len2 = ex * ex + ey * ey;
    const SectorFold fold(points, start);
    return {cx - outer, cy - outer, cx + outer, cy + outer, [=](float px, float py) {
                const Vector2 p = fold(px - cx, py - cy);
                const float wx = p.x - tx, wy = p.y;
                // How far along the edge the nearest point lies, held between tip (0) and notch
                // (1), so that a pixel beyond the tip is measured to the tip itself and not to the
                // edge carried on.
                const float h = std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f);
                const float d = Len(wx - ex * h, wy - ey * h);
                // The cross product tells the side of the edge. At the star's centre wx is -tx and
                // wy is 0, so it comes to ey * tx, above 0, and the centre is negative, which is
                // inside.
                return ex * wy - ey * wx > 0 ? -d : d;
            }};
}

// A regular polygon of `sides` corners on radius r, the first straight up turned by `degrees`.
std::vector<Vector2> RegularCorners(float cx, float cy, float r, int sides, float degrees = 0) {
    std::vector<Vector2> corners;
    for (int i = 0; i < sides; ++i) {
        // With 6 sides and 30 degrees the first corner is at -60 and the second at 0, so the
        // hexagon has a corner at each side and a flat top and bottom.
        const float a = Rad(degrees - 90) + 2 * PI * static_cast<float>(i) / static_cast<float>(sides);
        corners.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return corners;
}

// A straight band `width` wide along the line through (x0, y0) turned clockwise by `degrees`, within
// the bounds given.
Shape Band(float x0, float y0, float degrees, float width, float left, float top, float right, float bottom) {
    const float c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    // Measures straight across the line and knows no ends, so it would run on for ever: the bounds
    // are what cut it to length. Callers paint it through a clip when it must follow an outline.
    return {left, top, right, bottom,
            [=](float px, float py) { return std::abs(-(px - x0) * s + (py - y0) * c) - width / 2; }};
}

// A wavy band `thickness` thick along y = cy + amp * sin(...), from x0 to x1.
Shape Wave(float x0, float x1, float cy, float amp, float wavelength, float thickness, float phase = 0) {
    const float k = 2 * PI / wavelength;
    return {x0,
            cy - amp - thickness,
            x1,
            cy + amp + thickness,
            [=](float px, float py) {
                // The height above or below the curve is too large a distance where the wave is
                // steep. Dividing by the length of the slope brings it close to the distance
                // straight across, so the band keeps its thickness on the flanks. The two ends are
                // cut by the bounds.
                const float a = k * (px - x0) + phase;
                const float slope = amp * k * std::cos(a);
                return std::abs(py - (cy + amp * std::sin(a))) / std::sqrt(1 + slope * slope) - thickness / 2;
            },
            1 + amp * k};
}

// A toothed wheel: `teeth` teeth of height toothH and width toothW around a disc of radius r.
Shape Gear(float cx, float cy, float r, int teeth, float toothH, float toothW) {
    // The teeth stick out past the disc, so the bounds use the radius of their tips: 84 + 14 = 98
    // for a wheel of radius 84.
    const float e = r + toothH;
    const SectorFold fold(teeth, 0);
    return {cx - e, cy - e, cx + e, cy + e, [=](float px, float py) {
                const float dx = px - cx, dy = py - cy;
                // After folding, one tooth lies along the x axis and y is never negative, so a
                // single box distance stands for the whole crown.
                const auto [x, y] = fold(dx, dy);
                const float disc = Len(dx, dy) - r;
                // The tooth: a box from inside the rim to its tip, a little rounded.
                const float qx = std::abs(x - (r + toothH / 2 - 2)) - (toothH / 2 + 2) + 3,
                            qy = y - toothW / 2 + 3;
                // The box is taken 3 units smaller and the result lowered by 3, which rounds its
                // corners. It starts 4 units inside the rim: for radius 84 and height 14 it runs
                // from 80 to 98, so no gap shows where a tooth meets the disc.
                const float tooth =
                    Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 3;
                // The smaller of two distances joins the shapes, here disc and tooth.
                return std::min(disc, tooth);
            }};
}

// Bands winding out from a centre: `arms` arms, `twist` turns per factor e of radius; the plane is
// squashed by sy (a tilted disc seen from the side). `fill` is the share of each turn the bands cover.
Shape Spiral(float cx, float cy, float extent, int arms, float twist, float fill, float sy = 1,
             float turn = 0) {
    // A full turn adds exactly `arms` to the phase. With a whole number of arms the jump of the
    // angle at half a turn vanishes when the whole part is dropped, so no seam shows.
    const float perTurn = static_cast<float>(arms) / (2 * PI);
    // How fast the phase changes per unit of distance, times the radius.
    const float rate = 2 * std::sqrt(twist * twist + perTurn * perTurn);
    return {cx - extent,
            cy - extent * sy,
            cx + extent,
            cy + extent * sy,
            [=](float px, float py) {
                // The tilt is undone before measuring, so that the winding is worked out on a
                // round disc. sy must not be 0.
                const float dx = px - cx, dy = (py - cy) / sy;
                // Holding the radius at 1 or more keeps the logarithm away from 0 and the phase
                // finite at the very centre.
                const float r = std::max(Len(dx, dy), 1.0f);
                float phase = (FastAtan2(dy, dx) + turn) * perTurn + FastLog(r) * twist;
                // Keeps the fraction, so every arm looks like the same stretch from 0 to 1 with
                // its middle at 0.5.
                phase -= std::floor(phase);
                const float band = std::abs(phase - 0.5f) * 2;  // 0 on an arm's middle line, 1 between arms
                // With fill 0.42 a phase of 0.6 gives a band of 0.2, and 0.2 - 0.42 is negative,
                // so inside. The phase winds more slowly further out, and multiplying by r / rate
                // turns the difference back into units of length, so edges stay equally sharp.
                return (band - fill) * r / rate;
            },
            (1 + 1 / rate) / std::min(sy, 1.0f)};
}

Shape Union(std::vector<Shape> parts) {
    // The first part seeds the bounds, so the list must hold at least one shape. The slope begins
    // at its default of 1 and is raised below.
    Shape u{parts[0].left, parts[0].top, parts[0].right, parts[0].bottom, {}};
    for (const Shape& p : parts) {
        u.left = std::min(u.left, p.left);
        u.top = std::min(u.top, p.top);
        u.right = std::max(u.right, p.right);
        u.bottom = std::max(u.bottom, p.bottom);
    }
    // The joined distance can change as fast as its fastest part, so the largest slope is the one
    // that bounds it.
    for (const Shape& p : parts)
        u.slope = std::max(u.slope, p.slope);
    // The parts move into the function here, after both loops have read them. Joining them this
    // way lets several pieces share one outline, with no lines where they overlap.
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
    // Keeps the bounds of a, as taking away cannot make it larger. Turning the sign of b's
    // distance makes its outside the inside, and the larger value keeps what satisfies both.
    return {a.left,
            a.top,
            a.right,
            a.bottom,
            [da = a.distance, db = b.distance](float x, float y) { return std::max(da(x, y), -db(x, y)); },
            std::max(a.slope, b.slope)};
}

// What is in both.
Shape Meet(const Shape& a, const Shape& b) {
    // The bounds shrink to the overlap. Shapes that do not touch may leave the right edge before
    // the left; Fill takes that as nothing to paint.
    return {std::max(a.left, b.left),
            std::max(a.top, b.top),
            std::min(a.right, b.right),
            std::min(a.bottom, b.bottom),
            [da = a.distance, db = b.distance](float x, float y) { return std::max(da(x, y), db(x, y)); },
            std::max(a.slope, b.slope)};
}

// The shape grown by k units all round (shrunk for a negative k).
Shape Grow(const Shape& s, float k) {
    // Moving the zero line outwards by k rounds sharp corners with radius k. The painters use this
    // on polygons to get soft cabinets: a small polygon grown by 26 has corners of radius 26.
    return {s.left - k,
            s.top - k,
            s.right + k,
            s.bottom + k,
            [d = s.distance, k](float x, float y) { return d(x, y) - k; },
            s.slope};
}

// The bounds move forward while the point asked about moves back by the same amount; the distance
// function itself is left as it was.
Shape Move(const Shape& s, float dx, float dy) {
    return {s.left + dx,
            s.top + dy,
            s.right + dx,
            s.bottom + dy,
            [d = s.distance, dx, dy](float x, float y) { return d(x - dx, y - dy); },
            s.slope};
}

// The half plane below the line through (x0, y0) turned clockwise by `degrees`.
Shape Below(float x0, float y0, float degrees = 0) {
    // With 0 degrees the distance is y0 - py, which is negative further down, as y runs downwards.
    // The bounds go well beyond the 256-unit square on every side, so that in a Meet the other
    // shape's bounds decide.
    const float c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    return {-UNITS, -UNITS, 2 * UNITS, 2 * UNITS,
            [=](float px, float py) { return -(-(px - x0) * s + (py - y0) * c); }};
}

// The same line as Below with the sign turned round. A shape met with Above and then with Below at
// the same point and angle is split into two halves that share an edge.
Shape Above(float x0, float y0, float degrees = 0) {
    const float c = std::cos(Rad(degrees)), s = std::sin(Rad(degrees));
    return {-UNITS, -UNITS, 2 * UNITS, 2 * UNITS,
            [=](float px, float py) { return -(px - x0) * s + (py - y0) * c; }};
}

// A ring `width` thick all round along an ellipse, turned by `degrees`.
Shape EllipseRing(float cx, float cy, float rx, float ry, float width, float degrees = 0) {
    // Dropping the sign of the ellipse's distance makes both sides of the curve count alike, so
    // the band is as wide at the pointed ends as along the flat sides. Scaling a second ellipse
    // would not give that.
    const Shape line = Ellipse(cx, cy, rx, ry, degrees);
    return {line.left - width / 2, line.top - width / 2, line.right + width / 2, line.bottom + width / 2,
            [d = line.distance, width](float x, float y) { return std::abs(d(x, y)) - width / 2; }};
}

// A smile: the lower part of a ring.
Shape Smile(float cx, float cy, float r, float thickness) {
    // The cut lies a quarter of the radius below the centre, so somewhat less than half of the
    // ring is left and the ends turn up.
    return Meet(Ring(cx, cy, r, thickness), Below(cx, cy + r * 0.25f));
}

Shape Heart(float cx, float cy, float s) {
    // The two circles make the lobes and the triangle the point. The triangle's top edge passes
    // through the circles, so the union has no gap between them. s is roughly half the width.
    return Union(
        {Circle(cx - 0.5f * s, cy - 0.22f * s, 0.52f * s), Circle(cx + 0.5f * s, cy - 0.22f * s, 0.52f * s),
         Polygon(
             {{cx - 0.98f * s, cy - 0.05f * s}, {cx + 0.98f * s, cy - 0.05f * s}, {cx, cy + 0.98f * s}})});
}

Shape Cloud(float cx, float cy, float s) {
    // The rounded bar gives the three puffs a common flat base; s is about half the width of the
    // whole.
    return Union({Circle(cx - 0.45f * s, cy + 0.1f * s, 0.35f * s), Circle(cx, cy - 0.12f * s, 0.48f * s),
                  Circle(cx + 0.48f * s, cy + 0.08f * s, 0.36f * s),
                  RoundRect(cx - 0.8f * s, cy + 0.02f * s, 1.6f * s, 0.42f * s, 0.21f * s)});
}

// ---------------------------------------------------------------------------------------------------
// The pen: fills shapes given in picture units, within the clips pushed.

// What the pen fills a shape with: one colour or a gradient, looked up per pixel.
class Brush {
  public:
    // Both ends hold the colour, so the brush gives it whatever is asked.
    static Brush Solid(Color c) { return Brush(Clamped(c), Clamped(c)); }
    // From c0 at (x0, y0) to c1 at (x1, y1), in pixels, constant across the line between them.
    static Brush Linear(float x0, float y0, Color c0, float x1, float y1, Color c1) {
        // The brush stores the share t as ax * x + ay * y + c, so that a pixel costs two products.
        // From y = 10 to y = 50 the factor is 40 / 1600 = 0.025 and c is -0.25, so y = 30 gives
        // 0.5. When both points are the same it stays a solid brush of the first colour.
        Brush b(Clamped(c0), Clamped(c1));
        const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        if (len2 > 0) {
            b.kind_ = Kind::Linear;
            b.ax_ = dx / len2;
            b.ay_ = dy / len2;
            b.c_ = -(x0 * dx + y0 * dy) / len2;
        }
        return b;
    }
    // From `inner` at the centre to `outer` at radius r and beyond, in pixels.
    static Brush Radial(float cx, float cy, float r, Color inner, Color outer) {
        Brush b(Clamped(inner), Clamped(outer));
        b.kind_ = Kind::Radial;
        b.ax_ = cx;
        b.ay_ = cy;
        // The reciprocal of the radius is kept, to multiply instead of divide per pixel; the lower
        // bound keeps a radius of 0 from dividing by zero.
        b.c_ = 1 / std::max(r, 1e-3f);
        return b;
    }

    // Lets the pen look a plain colour up once for a row instead of once a pixel.
    bool IsSolid() const { return kind_ == Kind::Solid; }
    // The colour at a pixel's centre.
    [[gnu::always_inline]] Color At(float x, float y) const {
        switch (kind_) {
            case Kind::Solid:
                return c0_;
            case Kind::Linear:
                return Between(ax_ * x + ay_ * y + c_);
            case Kind::Radial:
                return Between(Len(x - ax_, y - ay_) * c_);
        }
        return c0_;
    }

  private:
    enum class Kind { Solid, Linear, Radial };
    Brush(Color c0, Color c1) : c0_(c0), c1_(c1) {}
    // The end colours are brought into 0 to 1 when the brush is made, so whatever is mixed between
    // them is in range as well and the pen need not check again.
    static Color Clamped(Color c) {
        return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                std::clamp(c.a, 0.0f, 1.0f)};
    }
    // Holding t in range is what carries the end colours on before the first point and beyond the
    // last.
    Color Between(float t) const { return Mix(c0_, c1_, std::clamp(t, 0.0f, 1.0f)); }

    Kind kind_ = Kind::Solid;
    Color c0_, c1_;
    // Their meaning depends on kind_: factors and offset of the share for Linear, centre and
    // reciprocal radius for Radial, unused for Solid.
    float ax_ = 0, ay_ = 0, c_ = 0;
};

// The pen paints into a layer of its own (premultiplied, in floats, so that many thin layers add up
// without rounding) and lays it over the canvas when the picture is done.
class Pen {
  public:
    // The scale comes from the width, so a canvas 512 pixels wide draws each unit two pixels wide.
    // The layer has four floats a pixel and begins fully clear.
    explicit Pen(Canvas& canvas)
        : canvas_(canvas),
          scale_(static_cast<float>(canvas.Width()) / UNITS),
          width_(canvas.Width()),
          height_(canvas.Height()),
          layer_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0.0f) {}

    // This and the next four helpers take picture units and make brushes in pixels, the space in
    // which Brush::At is asked. A brush therefore belongs to pens of this scale.
    Brush Flat(Color c) const { return Brush::Solid(c); }
    Brush Down(float y0, Color c0, float y1, Color c1) const {
        return Brush::Linear(0, y0 * scale_, c0, 0, y1 * scale_, c1);
    }
    Brush Across(float x0, Color c0, float x1, Color c1) const {
        return Brush::Linear(x0 * scale_, 0, c0, x1 * scale_, 0, c1);
    }
    Brush Slant(float x0, float y0, Color c0, float x1, float y1, Color c1) const {
        return Brush::Linear(x0 * scale_, y0 * scale_, c0, x1 * scale_, y1 * scale_, c1);
    }
    Brush Radial(float cx, float cy, float r, Color inner, Color outer) const {
        return Brush::Radial(cx * scale_, cy * scale_, r * scale_, inner, outer);
    }

    // Fills the shape, within every clip pushed.
    void Fill(const Shape& shape, const Brush& brush) {
        // A pixel is painted where it lies in the shape and in every clip at once, so their bounds
        // are narrowed to the overlap. parts_ holds pointers to the shape and the clips, which are
        // good during this call.
        float l = shape.left, t = shape.top, r = shape.right, b = shape.bottom;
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
        // Going one pixel beyond the rounded bounds leaves room for the soft edge, which reaches
        // half a pixel past the outline. The maximum and minimum keep the area within the layer.
        const int x0 = std::max(0, static_cast<int>(std::floor(l * k)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(t * k)) - 1);
        const int x1 = std::min(width_, static_cast<int>(std::ceil(r * k)) + 1);
        const int y1 = std::min(height_, static_cast<int>(std::ceil(b * k)) + 1);
        if (x0 >= x1 || y0 >= y1)
            return;
        // Marks the whole area, even if few of its pixels get paint; Finish passes over those left
        // clear.
        MarkDirty(x0, y0, x1, y1);
        // (Clips nest two deep at most here; beyond MAX_PARTS - 1 the innermost would be left out.)
        parts_.resize(std::min(parts_.size(), MAX_PARTS));
        // One bit for each part: a shape within one clip gives (1 << 2) - 1 = 3. A shift by 32 is
        // undefined for a 32-bit number, so a full list takes the mask with every bit set instead.
        const uint32_t all = parts_.size() == MAX_PARTS ? ~0u : (1u << parts_.size()) - 1;
        // Tiles are counted from the corner of the filled area, not from the canvas, and the last
        // ones in a row or column may be narrower.
        for (int ty = y0; ty < y1; ty += TILE) {
            for (int tx = x0; tx < x1; tx += TILE) {
                FillTile(tx, ty, std::min(tx + TILE, x1), std::min(ty + TILE, y1), all, brush);
            }
        }
    }
    void Fill(const Shape& shape, Color color) { Fill(shape, Brush::Solid(color)); }

    // A soft glow: the colour at the centre fading out to nothing at radius r.
    // A hole is left out (where a part drawn later covers the glow).
    void Glow(float cx, float cy, float r, Color color, const std::optional<Shape>& hole = {}) {
        const Shape disc = Circle(cx, cy, r);
        // The outer colour is the same one with alpha 0, so the glow thins out without turning
        // grey or dark on the way. A hole saves painting what a later part hides.
        Fill(hole ? Cut(disc, *hole) : disc, Radial(cx, cy, r, color, Alpha(color, 0)));
    }

    // Clips are copied onto a stack and each needs its own Unclip; Unclip must not be called on an
    // empty stack. A clip is narrowed further by those already pushed.
    void Clip(const Shape& shape) { clips_.push_back(shape); }
    void Unclip() { clips_.pop_back(); }

    // Lays what was painted over what the canvas held.
    void Finish() {
        // The canvas is addressed by bytes, with its own pitch from row to row, while the layer is
        // packed. Before this call the canvas is untouched, and a second call would lay the same
        // layer on again.
        uint8_t* pixels = canvas_.Pixels();
        for (int y = dirtyTop_; y < dirtyBottom_; ++y) {
            uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * canvas_.Pitch() + 4 * dirtyLeft_;
            const float* src = At(dirtyLeft_, y);
            for (int x = dirtyLeft_; x < dirtyRight_; ++x, src += 4, row += 4) {
                // Sums of many thin layers may drift a little above 1, so the alpha is held there.
                // Clear pixels are passed over and keep what the canvas had.
                const float sa = std::min(src[3], 1.0f);
                if (sa <= 0)
                    continue;
                // A clear canvas pixel has no colour worth mixing in. Taking this way also spares
                // the fuller sum below for what is usually a fresh canvas.
                if (row[3] == 0) {
                    // Over nothing: the layer's own colour, unpremultiplied.
                    const float toByte = 255 / sa;
                    for (int c = 0; c < 3; ++c)
                        row[c] = ToByte(src[c] * toByte);
                    row[3] = ToByte(sa * 255);
                    continue;
                }
                // The canvas holds plain colours and the layer colours already multiplied by
                // alpha, so the two are weighted differently. With layer alpha 0.5 over an opaque
                // pixel, keep is 0.5 and oa is 1, toByte is 255 and under is 0.5: half the old
                // byte plus the layer's colour times 255.
                const float keep = static_cast<float>(row[3]) / 255.0f * (1 - sa), oa = sa + keep;
                const float toByte = 255 / oa, under = keep / 255.0f * toByte;
                for (int c = 0; c < 3; ++c)
                    row[c] = ToByte(src[c] * toByte + static_cast<float>(row[c]) * under);
                row[3] = ToByte(oa * 255);
            }
        }
    }

  private:
    // A fill starts with tiles of 32 pixels and halves them down to 4 (32, 16, 8, 4) where an edge
    // passes. Large plain areas are thus settled with few distance calls.
    static constexpr int TILE = 32;
    static constexpr int LEAF = 4;
    // The shape and the clips it is filled within, one bit each in a mask: far more than ever nest.
    static constexpr size_t MAX_PARTS = 32;

    // The edges that may cross a tile are found from its centre: a part whose edge is farther than the
    // tile reaches is surely all outside (the tile is skipped) or all inside (the part is left out of
    // the tiles within). Tiles with edges left are split down to a few pixels, then asked pixel by pixel.
    void FillTile(int x0, int y0, int x1, int y1, uint32_t live, const Brush& brush) {
        // Shapes are asked in picture units while tiles are in pixels, so the centre is scaled
        // down for the question and the answer scaled back up.
        const float inv = 1 / scale_;
        const float cx = 0.5f * static_cast<float>(x0 + x1) * inv,
                    cy = 0.5f * static_cast<float>(y0 + y1) * inv;
        // From the centre to a corner, the farthest any point of the tile can be: 22.6 pixels for
        // a tile of 32 x 32.
        const float half = 0.5f * Len(static_cast<float>(x1 - x0), static_cast<float>(y1 - y0));
        uint32_t edges = 0;
        std::array<float, MAX_PARTS> centre{};
        for (size_t i = 0; i < parts_.size(); ++i) {
            if (!(live & (1u << i)))
                continue;
            // The distance can change by no more than reach within the tile. With slope 1 and a
            // reach of 22.6, a centre 30 pixels outside leaves at least 7.4, so the tile is clear;
            // 30 pixels inside leaves it covered. This rests on each shape's slope being no
            // smaller than the real one.
            const float d = parts_[i]->distance(cx, cy) * scale_, reach = parts_[i]->slope * half;
            // Being outside one part settles the matter, because the parts are all needed at once.
            // The half pixel on either side is the width of the soft edge.
            if (d - reach > 0.5f)
                return;
            if (d + reach >= -0.5f)
                edges |= 1u << i;
            centre[i] = d;
        }
        if (edges == 0) {
            // No part has an edge near, and none was wholly outside, so each pixel of the tile
            // gets full paint.
            FillCovered(x0, y0, x1, y1, brush);
        } else if (x1 - x0 > LEAF || y1 - y0 > LEAF) {
            // A side that is already 4 pixels or less is not halved: its middle is set to its end,
            // and the tests below then skip the empty half.
            const int mx = x1 - x0 > LEAF ? (x0 + x1) / 2 : x1, my = y1 - y0 > LEAF ? (y0 + y1) / 2 : y1;
            // Passes on edges in place of live, so that parts already known to cover this tile are
            // not asked again in the smaller ones.
            FillTile(x0, y0, mx, my, edges, brush);
            if (mx < x1)
                FillTile(mx, y0, x1, my, edges, brush);
            if (my < y1)
                FillTile(x0, my, mx, y1, edges, brush);
            if (mx < x1 && my < y1)
                FillTile(mx, my, x1, y1, edges, brush);
        } else {
            // The distances found at the centre go along, since FillEdge can settle some pixels
            // from them.
            FillEdge(x0, y0, x1, y1, edges, centre, brush);
        }
    }

    void FillCovered(int x0, int y0, int x1, int y1, const Brush& brush) {
        for (int y = y0; y < y1; ++y) {
            float* p = At(x0, y);
            if (brush.IsSolid()) {
                // A solid brush gives the same colour everywhere, so it is read once for the row,
                // at any point.
                const Color c = brush.At(0, 0);
                for (int x = x0; x < x1; ++x, p += 4)
                    Blend(p, c, 1);
            } else {
                // Brushes are asked at the middle of the pixel, half a pixel in from its corner,
                // as FillEdge does too, so a gradient runs on without a step where the two meet.
                const float py = static_cast<float>(y) + 0.5f;
                for (int x = x0; x < x1; ++x, p += 4)
                    Blend(p, brush.At(static_cast<float>(x) + 0.5f, py), 1);
            }
        }
    }

    // A few pixels an edge may cross. What each part's distance at the middle tells is used first: a
    // pixel near the middle may be surely inside or outside a part without asking it.
    void FillEdge(int x0, int y0, int x1, int y1, uint32_t edges, const std::array<float, MAX_PARTS>& centre,
                  const Brush& brush) {
        const float inv = 1 / scale_;
        // This must be the same centre that FillTile measured from, or the distances in `centre`
        // would not fit the offsets below.
        const float mx = 0.5f * static_cast<float>(x0 + x1), my = 0.5f * static_cast<float>(y0 + y1);
        for (int y = y0; y < y1; ++y) {
            const float py = static_cast<float>(y) + 0.5f;
            float* p = At(x0, y);
            for (int x = x0; x < x1; ++x, p += 4) {
                const float px = static_cast<float>(x) + 0.5f, away = Len(px - mx, py - my);
                // Begins far inside. If every part turns out to cover the pixel without being
                // asked, this value stays and the pixel gets full paint.
                float d = -UNITS;
                bool out = false;
                for (size_t i = 0; i < parts_.size() && !out; ++i) {
                    if (!(edges & (1u << i)))
                        continue;
                    const float reach = parts_[i]->slope * away;
                    // The same test as for a tile, with the pixel's own offset from the middle in
                    // place of half the diagonal. One part that is surely missed ends the loop.
                    if (centre[i] - reach > 0.5f) {
                        out = true;
                    } else if (centre[i] + reach >= -0.5f) {
                        // The largest distance counts, as in Meet: the pixel is as far outside as
                        // the part it misses most.
                        d = std::max(d, parts_[i]->distance(px * inv, py * inv) * scale_);
                    }
                }
                // Spreads the edge over one pixel: at d = -0.5 or less the pixel is full, at 0
                // half, at 0.2 it gets 0.3, and from 0.5 on nothing.
                const float coverage = out ? 0.0f : std::clamp(0.5f - d, 0.0f, 1.0f);
                if (coverage > 0)
                    Blend(p, brush.At(px, py), coverage);
            }
        }
    }

    void MarkDirty(int x0, int y0, int x1, int y1) {
        // An empty area has no sides worth comparing with, so the first fill sets them and later
        // ones widen them. Without this the area would stretch to the corner (0, 0) each time.
        const bool clean = dirtyLeft_ >= dirtyRight_;
        dirtyLeft_ = clean ? x0 : std::min(dirtyLeft_, x0);
        dirtyTop_ = clean ? y0 : std::min(dirtyTop_, y0);
        dirtyRight_ = clean ? x1 : std::max(dirtyRight_, x1);
        dirtyBottom_ = clean ? y1 : std::max(dirtyBottom_, y1);
    }

    // Half is added after the clamp and the cast cuts the fraction off, which rounds to the
    // nearest: 255 becomes 255.5 and still gives 255.
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

    float* At(int x, int y) {
        // Widened to size_t before multiplying, so the index cannot overflow an int. The caller
        // keeps x and y within the layer.
        return &layer_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    }

    // Source over, premultiplied.
    static void Blend(float* p, Color c, float coverage) {
        // The colour comes in plain and is multiplied by its alpha here, whereas p holds colours
        // already multiplied. An alpha of 0.5 on a half covered pixel gives a = 0.25, and three
        // quarters of what was there stay.
        const float a = c.a * coverage, keep = 1 - a;
        p[0] = c.r * a + p[0] * keep;
        p[1] = c.g * a + p[1] * keep;
        p[2] = c.b * a + p[2] * keep;
        p[3] = a + p[3] * keep;
    }

    Canvas& canvas_;
    // Members are set up in the order they are declared, so width_ and height_ must stay ahead of
    // layer_, whose size is taken from them.
    float scale_;
    int width_;
    int height_;
    std::vector<float> layer_;
    // The part of the layer painted into so far.
    int dirtyLeft_ = 0, dirtyTop_ = 0, dirtyRight_ = 0, dirtyBottom_ = 0;
    // Kept as whole copies, because a clip is often a shape built on the spot in the call that
    // pushes it.
    std::vector<Shape> clips_;
    // The shape being filled and the clips: the edges that decide each pixel's coverage.
    std::vector<const Shape*> parts_;
};

// Pseudo-random numbers for noise and stars: the same picture every time.
class Dice {
  public:
    // A fixed seed gives a fixed row of numbers, which is what keeps a picture the same each time
    // it is painted. Unsigned sums wrap round by definition, so no overflow needs guarding.
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The lowest 8 bits are dropped and the other 24 divided by 2 to the power 24. A float
        // holds 24 bits exactly, so the result reaches 0 but stays below 1.
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

  private:
    // Each draw moves this on, so one added or taken away in a painter shifts every later number
    // drawn from the same Dice and changes the picture.
    uint32_t state_;
};

// ---------------------------------------------------------------------------------------------------
// The house style

// The band `width` wide around a shape, reaching a little under it so that the shape, filled after it,
// leaves no seam.
Shape Frame(const Shape& s, float width) {
    return {s.left - width,
            s.top - width,
            s.right + width,
            s.bottom + width,
            [d = s.distance, width](float x, float y) {
                const float v = d(x, y);
                // Two limits at once: no more than `width` outside the edge, and no more than 1.5
                // units inside it. With width 5 the band covers distances from -1.5 to 5.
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
                // Shifting by `from` moves the outer limit inwards. For from = 3 and width = 5 the
                // band covers the distances from -8 to -3.
                const float v = d(x, y) + from;
                return std::max(v, -v - width);
            },
            s.slope};
}

// What a part or screen with an edge this wide surely covers: a hole for what lies under it.
Shape Under(const Shape& s, float edge) {
    // Stops 1.5 units short of the outer rim of the Frame that will be laid over it. For a circle
    // of 41 with an edge of 4 the hole has radius 43.5 while the frame reaches 45, so the two
    // overlap and nothing shows between them.
    return Grow(s, edge - 1.5f);
}

// A solid part: a soft ink outline, shading from a light top to a deep bottom, a rim of light along the
// top edge and a touch of shade along the bottom.
// A hole is where something drawn later covers the part anyway: it is left out, to save the painting.
void Part(Pen& pen, const Shape& s, Color base, float outline = 5, const std::optional<Shape>& hole = {}) {
    // The outline goes first, since it reaches under the part; the part's own paint then covers
    // that overlap and gives the clean inner edge.
    pen.Fill(Frame(s, outline), InkFor(base));
    // The shading runs over the whole height of the shape's bounds, even with a hole cut. Whatever
    // the hole leaves out must be covered by a later fill, or the canvas would show through.
    pen.Fill(hole ? Cut(s, *hole) : s, pen.Down(s.top, Lighter(base, 0.28f), s.bottom, Darker(base, 0.18f)));
    // The rim light: a band just inside the edge, bright at the top and gone by the middle.
    const float h = s.bottom - s.top, rim = std::clamp(h * 0.05f, 1.5f, 5.0f);
    // The band of Inside runs all round, so a new Shape with its bottom at half height keeps the
    // upper part of it. For a part 106 units high, rim is 5 and the light lies 3 to 8 units in
    // from the edge.
    pen.Fill(Shape{s.left, s.top, s.right, s.top + h * 0.5f, Inside(s, rim * 0.6f, rim).distance, s.slope},
             pen.Down(s.top + rim, Alpha(WHITE, 0.45f), s.top + h * 0.5f, Alpha(WHITE, 0)));
}

// A small flat piece inside content: an ink edge and one paint.
void Sticker(Pen& pen, const Shape& s, const Brush& paint, float outline = 2.5f, Color ink = INK) {
    // An outline of 0 is left out altogether, because Frame would still give a strip 1.5 units
    // wide inside the edge.
    if (outline > 0)
        pen.Fill(Frame(s, outline), ink);
    pen.Fill(s, paint);
}

void Shadow(Pen& pen, float cx, float cy, float rx, float alpha = 0.28f) {
    // A flat ellipse, 12 percent as high as it is wide. The fade is measured from the centre with
    // the full half width, so it shows mostly to the left and right. Painters that use it call it
    // first, so that the set stands on it.
    pen.Fill(SoftEllipse(cx, cy, rx, rx * 0.12f),
             pen.Radial(cx, cy, rx, Alpha(BLACK, alpha), Alpha(BLACK, 0)));
}

// The box a screen's content fills.
struct Box {
    // Contents place things by shares of the box, so the same picture fits glasses of any size. X
    // and Y stretch with the box, while M goes by the shorter side, so that what should be round
    // stays round.
    float x, y, w, h;
    float X(float f) const { return x + w * f; }
    float Y(float f) const { return y + h * f; }
    float M(float f) const { return std::min(w, h) * f; }
    float Cx() const { return x + w / 2; }
    float Cy() const { return y + h / 2; }
    // Two units larger on each side, so that no gap shows along the glass; the clip cuts off the
    // excess.
    Shape All() const { return Rect(x - 2, y - 2, w + 4, h + 4); }
};

using Content = void (*)(Pen&, const Box&);

// A screen: the dark glass edge, the content clipped to the glass, then depth and glare over it.
void Screen(Pen& pen, const Shape& glass, Content content, float edge = 4) {
    if (edge > 0)
        pen.Fill(Frame(glass, edge), GLASS_EDGE);
    // For round or pointed glass this is the upright box around it, so the corners of the box may
    // lie outside the glass and what is painted there is clipped away.
    const Box b{glass.left, glass.top, glass.right - glass.left, glass.bottom - glass.top};
    pen.Clip(glass);
    // Runs inside the clip and may paint beyond its box. It has to pop any clip it pushes, or the
    // Unclip below would take away the wrong one.
    content(pen, b);
    // Glare falls over the finished content but still within the clip: a slanting stripe rising to
    // the right and a small bright oval near the upper left.
    pen.Fill(Band(b.X(0.3f), b.Y(0.42f), -40, b.M(0.2f), b.x, b.y, b.X(0.8f), b.Y(0.9f)), Alpha(WHITE, 0.1f));
    pen.Fill(Ellipse(b.X(0.25f), b.Y(0.2f), b.w * 0.11f, b.h * 0.05f, -28), Alpha(WHITE, 0.5f));
    pen.Unclip();
    // The glass sits a little deep: a shade under its top edge, inside the glass by itself.
    const float depth = std::max(3.0f, b.h * 0.07f);
    // The band follows the glass outline and is cropped to the upper 40 percent. The gradient is
    // longer than the band is deep: at the band's full depth its alpha has gone from 0.3 to 0.18,
    // so it ends softly and not in a line.
    pen.Fill(Shape{b.x, b.y, b.x + b.w, b.Y(0.4f), Inside(glass, 0, depth).distance, glass.slope},
             pen.Down(b.y, Alpha(BLACK, 0.3f), b.y + depth * 2.5f, Alpha(BLACK, 0)));
}

void Knob(Pen& pen, float cx, float cy, float r, Color color, float degrees = 40) {
    Part(pen, Circle(cx, cy, r), color, std::max(2.5f, r * 0.28f));
    // Angles start at the right, so 90 degrees are taken off to make 0 point straight up; 40 leans
    // the mark to the right and negative values to the left.
    const float a = Rad(degrees - 90);
    pen.Fill(
        Segment(cx, cy, cx + std::cos(a) * r * 0.7f, cy + std::sin(a) * r * 0.7f, std::max(2.0f, r * 0.22f)),
        Alpha(InkFor(color), 0.8f));
}

// (x, y) is the middle of the dot at the upper left, not a corner of the grid; the others follow
// to the right and down.
void Dots(Pen& pen, float x, float y, int cols, int rows, float step, float r, Color color) {
    for (int i = 0; i < cols; ++i) {
        for (int j = 0; j < rows; ++j) {
            pen.Fill(Circle(x + step * static_cast<float>(i), y + step * static_cast<float>(j), r), color);
        }
    }
}

// A thin rod ending in a ball.
void Antenna(Pen& pen, float x0, float y0, float x1, float y1, Color color, float width = 4) {
    // The ball comes after the rod and hides its end. Its radius is 1.4 times the rod's width.
    // Painters draw antennas before the cabinet, which then covers the foot.
    Part(pen, Segment(x0, y0, x1, y1, width), color, 2.5f);
    Part(pen, Circle(x1, y1, width * 1.4f), color, 2.5f);
}

void Sparkle(Pen& pen, float cx, float cy, float r, Color color = WHITE) {
    // Inner corners at about a fifth of the radius make the four tips thin, which reads as a
    // glint.
    pen.Fill(Star(cx, cy, r, r * 0.22f, 4), color);
}

void Stars(Pen& pen, const Box& b, int count, uint32_t seed, float size = 1, Color color = WHITE) {
    Dice dice(seed);
    for (int i = 0; i < count; ++i) {
        // Each star takes four numbers in a fixed order: x, y and size here, then its strength
        // below. Keep that order, or every star moves.
        const float x = b.X(dice.Next()), y = b.Y(dice.Next()), r = dice.Range(0.6f, 1.6f) * size;
        pen.Fill(Circle(x, y, r), Alpha(color, dice.Range(0.55f, 1)));
    }
}

void Background(Pen& pen, const Box& b, Color top, Color bottom) {
    pen.Fill(b.All(), pen.Down(b.y, top, b.y + b.h, bottom));
}

void Vignette(Pen& pen, const Box& b, Color centre, Color edge) {
    // 0.72 of the longer side is just over half the diagonal of a square box (0.707), so there the
    // edge colour is reached about at the corners.
    pen.Fill(b.All(), pen.Radial(b.Cx(), b.Cy(), std::max(b.w, b.h) * 0.72f, centre, edge));
}

// ---------------------------------------------------------------------------------------------------
// Screen contents

void SepiaGlow(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0xFBE3A6), Hex(0x6E4626));
    // The glow lies over the vignette and under the sparkles, so the glints stand out against a
    // lit patch.
    pen.Glow(b.Cx(), b.Cy(), b.M(0.45f), Alpha(WHITE, 0.7f));
    Sparkle(pen, b.Cx(), b.Cy(), b.M(0.32f), Hex(0xFFFBEA));
    Sparkle(pen, b.X(0.72f), b.Y(0.3f), b.M(0.1f), Hex(0xFFFBEA, 0.8f));
}

void TestPattern(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0xBDBDBD), Hex(0x858585));
    const float cell = b.w / 8;
    for (int i = 0; i < 8; ++i) {
        // The two colours swap from column to column, and the bottom strip takes them the other
        // way round from the top. The bottom cells run 2 units past the box, under the clip.
        const Color c = i % 2 == 0 ? Hex(0x2E2E2E) : Hex(0xF0F0F0);
        const Color d = i % 2 == 0 ? Hex(0xF0F0F0) : Hex(0x2E2E2E);
        pen.Fill(Rect(b.x + cell * static_cast<float>(i), b.y, cell, b.h * 0.14f), c);
        pen.Fill(Rect(b.x + cell * static_cast<float>(i), b.Y(0.86f), cell, b.h * 0.14f + 2), d);
    }
    pen.Fill(Circle(b.Cx(), b.Cy(), b.M(0.34f)), Hex(0xDADADA));
    // The ring and the cross lie over the grey disc, and the white centre goes on after them,
    // hiding the crossing.
    pen.Fill(Ring(b.Cx(), b.Cy(), b.M(0.34f), b.M(0.06f)), Hex(0x2E2E2E));
    pen.Fill(Segment(b.X(0.08f), b.Cy(), b.X(0.92f), b.Cy(), b.M(0.035f)), Hex(0x2E2E2E));
    pen.Fill(Segment(b.Cx(), b.Y(0.1f), b.Cx(), b.Y(0.9f), b.M(0.035f)), Hex(0x2E2E2E));
    pen.Fill(Circle(b.Cx(), b.Cy(), b.M(0.1f)), Hex(0xFFFFFF));
    pen.Fill(Ring(b.Cx(), b.Cy(), b.M(0.1f), b.M(0.04f)), Hex(0x2E2E2E));
}

void SepiaSkyline(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0xF8E2B0), Hex(0xC98E4E));
    pen.Fill(Circle(b.X(0.68f), b.Y(0.36f), b.M(0.17f)), Hex(0xFFF4D2, 0.95f));
    const std::array<float, 8> heights{0.32f, 0.5f, 0.4f, 0.72f, 0.46f, 0.58f, 0.36f, 0.44f};
    const float w = b.w / static_cast<float>(heights.size());
    const Color building = Hex(0x5B3A1E);
    for (size_t i = 0; i < heights.size(); ++i) {
        const float x = b.x + w * static_cast<float>(i), top = b.Y(1 - heights[i]);
        // Each house is a unit wider than its share, half on either side, so that neighbours
        // overlap and no bright line shows through at their joint.
        pen.Fill(Rect(x - 0.5f, top, w + 1, b.y + b.h - top + 2),
                 i % 2 == 0 ? building : Darker(building, 0.2f));
        // Houses lower than this have no windows; those of 0.5, 0.72, 0.46 and 0.58 get them, one
        // every 8 units down to near the ground.
        if (heights[i] > 0.45f) {
            for (float wy = top + 5; wy < b.Y(0.92f); wy += 8) {
                pen.Fill(Rect(x + w * 0.3f, wy, w * 0.4f, 3), Hex(0xFBD98F, 0.75f));
            }
        }
    }
    // The middle of the fourth house, the tallest. Its roof lies at 1 - 0.72 = 0.28 of the height,
    // and the spire's foot at 0.29, a little lower, so they join.
    const float spireX = b.x + w * 3.5f;
    pen.Fill(Polygon({{spireX - w * 0.3f, b.Y(0.29f)}, {spireX, b.Y(0.1f)}, {spireX + w * 0.3f, b.Y(0.29f)}}),
             building);
}

void Static(Pen& pen, const Box& b) {
    Dice dice(7);
    // The grain grows with the screen but not below 4 units. A box of 108 x 96 gives 96 * 0.085 =
    // 8.2 units, about 13 x 12 cells.
    const float cell = std::max(4.0f, b.M(0.085f));
    for (float y = b.y; y < b.y + b.h; y += cell) {
        for (float x = b.x; x < b.x + b.w; x += cell) {
            // One number for each cell, row by row, used for all three channels, so the noise is
            // grey. Pure black and white are left out by the range.
            const float v = dice.Range(0.18f, 0.98f);
            pen.Fill(Rect(x, y, cell + 0.5f, cell + 0.5f), Color{v, v, v, 1});
        }
    }
    // Two faint bars across the noise, a bright one and a darker one lower down.
    pen.Fill(Rect(b.x, b.Y(0.32f), b.w, b.h * 0.1f), Alpha(WHITE, 0.25f));
    pen.Fill(Rect(b.x, b.Y(0.7f), b.w, b.h * 0.05f), Alpha(BLACK, 0.2f));
}

void GreySmiley(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0xD8D8D8), Hex(0x555555));
    // Everything on the face is measured in parts of r, so it keeps its proportions at any screen
    // size.
    const float r = b.M(0.36f), cx = b.Cx(), cy = b.Cy();
    Sticker(pen, Circle(cx, cy, r), pen.Down(cy - r, Hex(0xFAFAFA), cy + r, Hex(0xB8B8B8)), 3, Hex(0x2B2B2B));
    pen.Fill(Ellipse(cx - r * 0.36f, cy - r * 0.22f, r * 0.11f, r * 0.2f), Hex(0x2B2B2B));
    pen.Fill(Ellipse(cx + r * 0.36f, cy - r * 0.22f, r * 0.11f, r * 0.2f), Hex(0x2B2B2B));
    pen.Fill(Smile(cx, cy + r * 0.02f, r * 0.58f, r * 0.13f), Hex(0x2B2B2B));
}

void GreyWaves(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x4C4C4C), Hex(0x202020));
    const std::array<Color, 3> colours{Hex(0xEDEDED), Hex(0xB4B4B4), Hex(0x858585)};
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        // The waves lie at 0.28, 0.5 and 0.72 of the height and begin at shifted phases, so they
        // do not run in step. They start and end 4 units outside the box, where the clip hides the
        // cut ends.
        pen.Fill(Wave(b.x - 4, b.x + b.w + 4, b.Y(0.28f + 0.22f * fi), b.M(0.08f), b.w * 0.5f, b.M(0.08f),
                      fi * 1.3f),
                 colours[static_cast<size_t>(i)]);
    }
}

void GreyHeart(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0xC9C9C9), Hex(0x6C6C6C));
    for (int i = 0; i < 12; ++i) {
        // Twelve rays, 30 degrees apart and 0.12 either side of their direction. They are as long
        // as the box is wide, which takes them past the glass, and the clip trims them.
        const float a = Rad(30.0f * static_cast<float>(i));
        pen.Fill(Polygon({{b.Cx(), b.Cy()},
                          {b.Cx() + std::cos(a - 0.12f) * b.w, b.Cy() + std::sin(a - 0.12f) * b.w},
                          {b.Cx() + std::cos(a + 0.12f) * b.w, b.Cy() + std::sin(a + 0.12f) * b.w}}),
                 Alpha(WHITE, 0.16f));
    }
    Sticker(pen, Heart(b.Cx(), b.Y(0.46f), b.M(0.3f)),
            pen.Down(b.Y(0.2f), Hex(0xFFFFFF), b.Y(0.8f), Hex(0xCFCFCF)), 3, Hex(0x303030));
    Sparkle(pen, b.X(0.18f), b.Y(0.25f), b.M(0.1f));
    Sparkle(pen, b.X(0.84f), b.Y(0.72f), b.M(0.08f));
}

void Rocket(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x26357A), Hex(0x0B1236));
    Stars(pen, b, 18, 3, 1.1f);
    Sticker(pen, Circle(b.X(0.14f), b.Y(0.92f), b.M(0.26f)),
            pen.Down(b.Y(0.7f), Hex(0x7FD8FF), b.y + b.h, Hex(0x2E7BD6)));
    // s is the shorter side, and every part of the rocket is given as a share of it around (cx,
    // cy), so the whole can be moved or scaled from here.
    const float cx = b.Cx() + b.M(0.04f), cy = b.Cy(), s = b.M(1);
    // The flame first, under the rocket's tail.
    pen.Fill(Ellipse(cx, cy + s * 0.33f, s * 0.09f, s * 0.16f), Hex(0xFF8A2A));
    pen.Fill(Ellipse(cx, cy + s * 0.3f, s * 0.05f, s * 0.1f), Hex(0xFFE45C));
    const Shape finL = Polygon(
        {{cx - s * 0.1f, cy + s * 0.02f}, {cx - s * 0.22f, cy + s * 0.26f}, {cx - s * 0.08f, cy + s * 0.2f}});
    const Shape finR = Polygon(
        {{cx + s * 0.1f, cy + s * 0.02f}, {cx + s * 0.22f, cy + s * 0.26f}, {cx + s * 0.08f, cy + s * 0.2f}});
    Sticker(pen, finL, pen.Flat(Hex(0xE8413B)));
    Sticker(pen, finR, pen.Flat(Hex(0xE8413B)));
    // The body comes after flame and fins and hides where they join it.
    const Shape body = Ellipse(cx, cy, s * 0.12f, s * 0.3f);
    Sticker(pen, body, pen.Across(cx - s * 0.12f, Hex(0xFFFFFF), cx + s * 0.12f, Hex(0xC9CFE6)));
    // Cutting the body's own shape at a line gives the nose the exact curve of the hull; a
    // separate shape might stand over the edge.
    pen.Fill(Meet(body, Above(cx, cy - s * 0.15f)), Hex(0xE8413B));
    Sticker(pen, Circle(cx, cy - s * 0.03f, s * 0.06f), pen.Flat(Hex(0x5CC8FF)), 2.5f, Hex(0x8A93B0));
}

void ColourBars(Pen& pen, const Box& b) {
    const std::array<uint32_t, 7> bars{0xEDEDED, 0xF5E23B, 0x3BD6E8, 0x3FCB4A, 0xD94BD0, 0xE8413B, 0x3B52E0};
    const float w = b.w / 7;
    for (size_t i = 0; i < bars.size(); ++i) {
        // A half unit of overlap on each side closes the joints between bars. The strip beneath
        // runs through the same colours backwards, so that each bar meets another colour except
        // the middle one, which meets itself.
        pen.Fill(Rect(b.x + w * static_cast<float>(i) - 0.5f, b.y - 2, w + 1, b.h * 0.7f + 2), Hex(bars[i]));
        pen.Fill(Rect(b.x + w * static_cast<float>(i) - 0.5f, b.Y(0.7f), w + 1, b.h * 0.08f),
                 Hex(bars[bars.size() - 1 - i]));
    }
    const std::array<uint32_t, 4> blocks{0x0B2A5A, 0xFFFFFF, 0x3A1478, 0x141414};
    for (size_t i = 0; i < blocks.size(); ++i) {
        pen.Fill(Rect(b.x + b.w / 4 * static_cast<float>(i) - 0.5f, b.Y(0.78f), b.w / 4 + 1, b.h * 0.22f + 2),
                 Hex(blocks[i]));
    }
}

void SunnySky(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x5EC4FF), Hex(0xD4F3FF));
    const float sx = b.X(0.3f), sy = b.Y(0.36f), r = b.M(0.17f);
    // Twelve blunt points, from 1.15 to 1.65 times the radius; the disc laid on next hides
    // everything inside its own edge.
    pen.Fill(Star(sx, sy, r * 1.65f, r * 1.15f, 12, 8), Hex(0xFFC93C));
    Sticker(pen, Circle(sx, sy, r), pen.Down(sy - r, Hex(0xFFF08A), sy + r, Hex(0xFFC93C)), 2.5f,
            Hex(0xC77A12));
    pen.Fill(Circle(sx - r * 0.35f, sy - r * 0.1f, r * 0.12f), Hex(0x7A4A12));
    pen.Fill(Circle(sx + r * 0.35f, sy - r * 0.1f, r * 0.12f), Hex(0x7A4A12));
    pen.Fill(Smile(sx, sy + r * 0.05f, r * 0.45f, r * 0.13f), Hex(0x7A4A12));
    Sticker(pen, Cloud(b.X(0.74f), b.Y(0.3f), b.M(0.15f)), pen.Flat(WHITE), 2, Hex(0x7FA9C9));
    // The hills are large ellipses centred below the screen. This one has its top at 1.08 - 0.32 =
    // 0.76 of the height, and the clip removes the rest.
    Sticker(pen, Ellipse(b.X(0.1f), b.Y(1.08f), b.w * 0.5f, b.h * 0.32f), pen.Flat(Hex(0x7BD05A)), 2.5f,
            Hex(0x2E6B2A));
    Sticker(pen, Ellipse(b.X(0.75f), b.Y(1.05f), b.w * 0.6f, b.h * 0.3f), pen.Flat(Hex(0x55B544)), 2.5f,
            Hex(0x2E6B2A));
}

void Daisy(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0xC08AF0), Hex(0x4A2078));
    Dice dice(11);
    // The small flowers come first and lie wherever the numbers put them, some perhaps under the
    // large one.
    for (int i = 0; i < 5; ++i) {
        const float x = b.X(dice.Next()), y = b.Y(dice.Next());
        pen.Fill(Circle(x, y, b.M(0.04f)), Hex(0xFFE45C, 0.8f));
        pen.Fill(Ring(x, y, b.M(0.07f), b.M(0.03f)), Alpha(WHITE, 0.5f));
    }
    const float cx = b.Cx(), cy = b.Cy(), s = b.M(1);
    // The petals are kept in a list because they are gone over twice. Each is turned by the same
    // angle it is set out at, so its long axis points away from the middle.
    std::vector<Shape> petals;
    for (int i = 0; i < 8; ++i) {
        const float deg = 45.0f * static_cast<float>(i) + 10;
        const float a = Rad(deg);
        petals.push_back(
            Ellipse(cx + std::cos(a) * s * 0.2f, cy + std::sin(a) * s * 0.2f, s * 0.14f, s * 0.065f, deg));
    }
    // All outlines first, then all fills: a petal's paint then covers the ink of its neighbours
    // where they overlap, and one line is left around the whole flower.
    for (const Shape& p : petals)
        pen.Fill(Frame(p, 2.5f), INK);
    for (const Shape& p : petals)
        pen.Fill(p, pen.Radial(cx, cy, s * 0.34f, Hex(0xFFF2D6), Hex(0xFFFFFF)));
    Sticker(pen, Circle(cx, cy, s * 0.1f),
            pen.Radial(cx - 2, cy - 2, s * 0.12f, Hex(0xFFE45C), Hex(0xF29A1E)));
}

void DiscoBall(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0xFF5FDB), Hex(0x3A0A47));
    const float cx = b.Cx(), cy = b.Cy() + b.M(0.06f), r = b.M(0.3f);
    // Ten beams, 36 degrees apart, drawn before the ball so that they seem to come from behind it.
    for (int i = 0; i < 10; ++i) {
        const float a = Rad(36.0f * static_cast<float>(i) + 8);
        pen.Fill(Polygon({{cx, cy},
                          {cx + std::cos(a - 0.09f) * b.w, cy + std::sin(a - 0.09f) * b.w},
                          {cx + std::cos(a + 0.09f) * b.w, cy + std::sin(a + 0.09f) * b.w}}),
                 Alpha(WHITE, 0.16f));
    }
    pen.Fill(Segment(cx, b.y - 4, cx, cy - r, 2.5f), Hex(0xD9D9E6));
    const Shape ball = Circle(cx, cy, r);
    pen.Fill(Frame(ball, 2.5f), INK);
    pen.Fill(ball, pen.Radial(cx - r * 0.3f, cy - r * 0.3f, r * 1.4f, Hex(0xFFFFFF), Hex(0x8A90A8)));
    // A second clip on top of the glass, so the square mirrors end at the ball's edge. It is
    // popped before the sparkles, which may reach beyond the ball.
    pen.Clip(ball);
    Dice dice(5);
    const float cell = r * 0.34f;
    // Steps of 0.34 of the radius over a width of 2 radii make six mirrors each way. Those at the
    // corners are drawn too and clipped.
    for (float y = cy - r; y < cy + r; y += cell) {
        for (float x = cx - r; x < cx + r; x += cell) {
            pen.Fill(RoundRect(x + 0.8f, y + 0.8f, cell - 1.6f, cell - 1.6f, 1.2f),
                     Alpha(WHITE, dice.Range(0.05f, 0.55f)));
        }
    }
    pen.Unclip();
    Sparkle(pen, cx - r * 0.4f, cy - r * 0.4f, r * 0.35f);
    Sparkle(pen, b.X(0.15f), b.Y(0.25f), b.M(0.08f));
    Sparkle(pen, b.X(0.85f), b.Y(0.3f), b.M(0.1f));
}

void BluePlay(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x3F7DF5), Hex(0x1A3CAE));
    const float cx = b.Cx(), cy = b.Cy() - b.M(0.02f), s = b.M(1);
    // A triangle grown by 0.04 of the side has round corners, as the distance around a corner is
    // the same in every direction.
    const Shape play = Grow(
        Polygon({{cx - s * 0.12f, cy - s * 0.18f}, {cx + s * 0.2f, cy}, {cx - s * 0.12f, cy + s * 0.18f}}),
        s * 0.04f);
    // The same shape 3 units lower, in thin black, makes a shadow; it must go before the white
    // one.
    pen.Fill(Move(play, 0, 3), Alpha(BLACK, 0.2f));
    pen.Fill(play, WHITE);
    for (int i = 0; i < 4; ++i) {
        pen.Fill(RoundRect(b.X(0.07f) + static_cast<float>(i) * b.w * 0.075f, b.Y(0.1f), b.w * 0.055f,
                           b.h * 0.1f, 1.5f),
                 Alpha(WHITE, 0.85f));
    }
    pen.Fill(RoundRect(b.X(0.1f), b.Y(0.84f), b.w * 0.8f, b.h * 0.05f, b.h * 0.025f), Alpha(WHITE, 0.35f));
    // The played part starts at 0.1 and is 0.45 wide, so it ends at 0.55, where the round handle
    // below is centred. The three figures belong together.
    pen.Fill(RoundRect(b.X(0.1f), b.Y(0.84f), b.w * 0.45f, b.h * 0.05f, b.h * 0.025f), WHITE);
    pen.Fill(Circle(b.X(0.55f), b.Y(0.865f), b.h * 0.05f), WHITE);
}

void Invader(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x124A22), Hex(0x02100A));
    // One string a row, X for a lit cell, each 11 long. The inner loop runs to the end of the
    // string, so a row may change its length, but the offset of 5.5 cells centres the picture for
    // 11.
    static constexpr std::array<const char*, 8> ROWS = {
        "..X.....X..", "...X...X...", "..XXXXXXX..", ".XX.XXX.XX.",
        "XXXXXXXXXXX", "X.XXXXXXX.X", "X.X.....X.X", "...XX.XX...",
    };
    // Limits on both width and height, so that the figure fits wide and tall screens with square
    // cells.
    const float cell = std::min(b.w * 0.055f, b.h * 0.075f);
    const float x0 = b.Cx() - cell * 5.5f, y0 = b.Cy() - cell * 5;
    const Color green = Hex(0x4DFF7A);
    pen.Glow(b.Cx(), y0 + cell * 4, cell * 9, Alpha(green, 0.35f));
    for (size_t j = 0; j < ROWS.size(); ++j) {
        for (size_t i = 0; ROWS[j][i]; ++i) {
            if (ROWS[j][i] == 'X') {
                // Cells are 0.4 larger than their spacing, which hides the joints so that the
                // figure looks like one piece.
                pen.Fill(Rect(x0 + cell * static_cast<float>(i), y0 + cell * static_cast<float>(j),
                              cell + 0.4f, cell + 0.4f),
                         green);
            }
        }
    }
    pen.Fill(Rect(b.X(0.43f), b.Y(0.84f), b.w * 0.14f, b.h * 0.06f), green);
    pen.Fill(Rect(b.X(0.48f), b.Y(0.79f), b.w * 0.04f, b.h * 0.06f), green);
    pen.Fill(Rect(b.x, b.Y(0.92f), b.w, 2), Alpha(green, 0.7f));
    for (int i = 0; i < 3; ++i) {
        pen.Fill(Rect(b.X(0.08f + 0.08f * static_cast<float>(i)), b.Y(0.08f), b.w * 0.05f, b.h * 0.05f),
                 Alpha(green, 0.8f));
    }
    // Dark lines over everything, one each 4 units, so they have to come after the figure and the
    // marks.
    for (float y = b.y; y < b.y + b.h; y += 4)
        pen.Fill(Rect(b.x, y, b.w, 1.4f), Alpha(BLACK, 0.28f));
}

void Goldfish(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x6EE4E8), Hex(0x1B86AE));
    pen.Fill(Ellipse(b.Cx(), b.Y(1.02f), b.w * 0.7f, b.h * 0.16f), Hex(0xF2D38A));
    pen.Fill(Wave(b.X(0.12f), b.X(0.2f), b.Y(0.7f), 3, 12, 4), Hex(0x3FB04A));
    for (int i = 0; i < 3; ++i) {
        const float x = b.X(0.14f + 0.05f * static_cast<float>(i));
        // The three weeds lean by -3, 0 and 3 units and are of different heights, ending at 0.55,
        // 0.63 and 0.71 of the screen.
        pen.Fill(Segment(x, b.Y(0.95f), x + 3 * static_cast<float>(i - 1),
                         b.Y(0.55f + 0.08f * static_cast<float>(i)), 4),
                 Hex(0x3FB04A));
    }
    const float cx = b.X(0.55f), cy = b.Y(0.48f), s = b.M(1);
    // The tail goes before the body, which then covers its narrow front end.
    Sticker(pen,
            Polygon({{cx - s * 0.16f, cy},
                     {cx - s * 0.38f, cy - s * 0.17f},
                     {cx - s * 0.33f, cy},
                     {cx - s * 0.38f, cy + s * 0.17f}}),
            pen.Flat(Hex(0xFFB347)));
    Sticker(pen, Ellipse(cx, cy, s * 0.23f, s * 0.15f),
            pen.Down(cy - s * 0.15f, Hex(0xFFB347), cy + s * 0.15f, Hex(0xF26A1B)));
    pen.Fill(Ellipse(cx - s * 0.02f, cy + s * 0.02f, s * 0.06f, s * 0.03f, -20), Hex(0xFFD38A));
    pen.Fill(Circle(cx + s * 0.12f, cy - s * 0.04f, s * 0.045f), WHITE);
    pen.Fill(Circle(cx + s * 0.13f, cy - s * 0.04f, s * 0.025f), INK);
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        // Bubbles rise to the right and get larger on the way up, from 0.025 to 0.045 of the side.
        pen.Fill(Ring(cx + s * (0.3f + 0.04f * fi), cy - s * (0.12f + 0.12f * fi), s * (0.025f + 0.01f * fi),
                      1.8f),
                 Alpha(WHITE, 0.85f));
    }
}

void Football(Pen& pen, const Box& b) {
    for (int i = 0; i < 6; ++i) {
        // The strips of grass overlap by half a unit on each side and go past the top and bottom,
        // so they fill the screen without gaps.
        pen.Fill(Rect(b.x + b.w / 6 * static_cast<float>(i) - 0.5f, b.y - 2, b.w / 6 + 1, b.h + 4),
                 i % 2 == 0 ? Hex(0x4DB84E) : Hex(0x3E9E42));
    }
    const Color line = Alpha(WHITE, 0.9f);
    const float lw = std::max(2.0f, b.M(0.025f));
    // Taking a smaller rectangle out of a larger one leaves a line that is lw wide on all four
    // sides, with square corners.
    pen.Fill(Cut(Rect(b.X(0.06f), b.Y(0.1f), b.w * 0.88f, b.h * 0.8f),
                 Rect(b.X(0.06f) + lw, b.Y(0.1f) + lw, b.w * 0.88f - 2 * lw, b.h * 0.8f - 2 * lw)),
             line);
    pen.Fill(Segment(b.Cx(), b.Y(0.1f), b.Cx(), b.Y(0.9f), lw), line);
    pen.Fill(Ring(b.Cx(), b.Cy(), b.M(0.2f), lw), line);
    const float bx = b.X(0.66f), by = b.Y(0.62f), r = b.M(0.12f);
    // The ball's shadow lies a little right of and below its middle and is drawn first, so the
    // ball stands on it.
    pen.Fill(Ellipse(bx + 2, by + r * 0.95f, r * 0.9f, r * 0.25f), Alpha(BLACK, 0.25f));
    Sticker(pen, Circle(bx, by, r), pen.Radial(bx - r * 0.3f, by - r * 0.3f, r * 1.4f, WHITE, Hex(0xC9CFDA)));
    pen.Fill(Polygon(RegularCorners(bx, by, r * 0.38f, 5)), INK);
}

void Mountains(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x86C5FF), Hex(0xFFE2C8));
    pen.Fill(Circle(b.X(0.72f), b.Y(0.3f), b.M(0.14f)), Hex(0xFFF3B8));
    // Takes shares of the box: the middle and half the width across, the peak and the foot down.
    const auto mountain = [&](float px, float peak, float half, float base, Color colour) {
        const Vector2 top{b.X(px), b.Y(peak)};
        const Vector2 left{b.X(px - half), b.Y(base)}, right{b.X(px + half), b.Y(base)};
        pen.Fill(Polygon({left, top, right}), colour);
        // The snow reaches 30 percent of the way down both flanks. Its lower edge goes in and out
        // between the two, with the corner under the peak lowest, which gives the ragged line. The
        // points are measured from the peak, so the snow fits any slope.
        const float k = 0.3f;
        pen.Fill(Polygon({top,
                          {top.x + (right.x - top.x) * k, top.y + (right.y - top.y) * k},
                          {top.x + (right.x - top.x) * k * 0.4f, top.y + (right.y - top.y) * k * 0.8f},
                          {top.x, top.y + (right.y - top.y) * k * 1.05f},
                          {top.x + (left.x - top.x) * k * 0.5f, top.y + (left.y - top.y) * k * 0.75f},
                          {top.x + (left.x - top.x) * k, top.y + (left.y - top.y) * k}}),
                 WHITE);
    };
    // From back to front: the two paler mountains, then the darker one before them. The water
    // drawn next starts at 0.78 and covers their feet at 0.8.
    mountain(0.25f, 0.28f, 0.45f, 0.8f, Hex(0x9A88E0));
    mountain(0.78f, 0.36f, 0.4f, 0.8f, Hex(0x8674D0));
    mountain(0.5f, 0.18f, 0.42f, 0.8f, Hex(0x5B4FB0));
    pen.Fill(Rect(b.x, b.Y(0.78f), b.w, b.h * 0.24f),
             pen.Down(b.Y(0.78f), Hex(0x6FB8F5), b.y + b.h, Hex(0x3A78C8)));
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        pen.Fill(RoundRect(b.X(0.2f + 0.22f * fi), b.Y(0.84f + 0.04f * fi), b.w * 0.16f, 2, 1),
                 Alpha(WHITE, 0.7f));
    }
}

void Fireworks(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x10174E), Hex(0x38226E));
    Stars(pen, b, 14, 9, 0.9f);
    // One firework, given as shares of the box, with its radius taken from the shorter side so
    // that it stays round.
    const auto burst = [&](float fx, float fy, float fr, Color colour) {
        const float cx = b.X(fx), cy = b.Y(fy), r = b.M(fr);
        pen.Glow(cx, cy, r * 0.9f, Alpha(colour, 0.35f));
        for (int i = 0; i < 12; ++i) {
            const float a = Rad(30.0f * static_cast<float>(i));
            // Rays run from 0.3 to 0.85 of the radius and leave gaps at both ends: to the white
            // core inside, and to the spark that sits at the full radius.
            pen.Fill(Segment(cx + std::cos(a) * r * 0.3f, cy + std::sin(a) * r * 0.3f,
                             cx + std::cos(a) * r * 0.85f, cy + std::sin(a) * r * 0.85f,
                             std::max(2.0f, r * 0.08f)),
                     colour);
            pen.Fill(Circle(cx + std::cos(a) * r, cy + std::sin(a) * r, std::max(1.5f, r * 0.06f)),
                     Lighter(colour, 0.5f));
        }
        pen.Fill(Circle(cx, cy, r * 0.12f), WHITE);
    };
    burst(0.28f, 0.35f, 0.3f, Hex(0xFF5FA2));
    burst(0.72f, 0.3f, 0.26f, Hex(0xFFD23F));
    burst(0.55f, 0.64f, 0.22f, Hex(0x5CE1FF));
    const std::array<float, 7> roofs{0.86f, 0.8f, 0.9f, 0.76f, 0.84f, 0.88f, 0.8f};
    // The roofs go last, in front of any spark that falls low. Each is a full box height tall and
    // runs out below the glass.
    for (size_t i = 0; i < roofs.size(); ++i) {
        pen.Fill(Rect(b.x + b.w / 7 * static_cast<float>(i) - 0.5f, b.Y(roofs[i]), b.w / 7 + 1, b.h),
                 Hex(0x0A0A26));
    }
}

void Ocean(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x4FC3FF), Hex(0xCFF2FF));
    pen.Fill(Circle(b.X(0.74f), b.Y(0.42f), b.M(0.16f)), Hex(0xFFE27A));
    // The sea starts at the horizon and covers the lower part of the sun, which is thus seen
    // setting.
    pen.Fill(Rect(b.x - 2, b.Y(0.58f), b.w + 4, b.h),
             pen.Down(b.Y(0.58f), Hex(0x2A8BE0), b.y + b.h, Hex(0x0B4C9E)));
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        // The lines lie 0.1 of the height apart and swing more the nearer they are; the phase
        // keeps them out of step.
        pen.Fill(Wave(b.x, b.x + b.w, b.Y(0.68f + 0.1f * fi), 1.5f + fi * 0.5f, b.w * 0.16f, 2.2f, fi),
                 Alpha(WHITE, 0.6f));
    }
    // The boat is placed by the horizon line, the same 0.58 at which the water begins, so moving
    // one means moving the other.
    const float bx = b.X(0.3f), by = b.Y(0.58f), s = b.M(1);
    Sticker(pen,
            Polygon({{bx - s * 0.16f, by - s * 0.03f},
                     {bx + s * 0.16f, by - s * 0.03f},
                     {bx + s * 0.11f, by + s * 0.05f},
                     {bx - s * 0.11f, by + s * 0.05f}}),
            pen.Flat(Hex(0xD94B3B)), 2);
    Sticker(pen,
            Polygon({{bx - s * 0.01f, by - s * 0.36f},
                     {bx - s * 0.01f, by - s * 0.06f},
                     {bx - s * 0.16f, by - s * 0.06f}}),
            pen.Flat(WHITE), 2);
    Sticker(pen,
            Polygon({{bx + s * 0.02f, by - s * 0.3f},
                     {bx + s * 0.02f, by - s * 0.06f},
                     {bx + s * 0.13f, by - s * 0.06f}}),
            pen.Flat(Hex(0xFFE27A)), 2);
    for (int i = 0; i < 2; ++i) {
        const float gx = b.X(0.55f + 0.15f * static_cast<float>(i)),
                    gy = b.Y(0.2f + 0.07f * static_cast<float>(i)), g = s * 0.05f;
        pen.Fill(Segment(gx - g, gy - g * 0.5f, gx, gy, 2), INK);
        pen.Fill(Segment(gx, gy, gx + g, gy - g * 0.5f, 2), INK);
    }
}

void Plasma(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x2E0B52), Hex(0x12042A));
    // A wide glow with a solid core of 0.45 of its size. The core's light is centred a little to
    // the upper left, which makes it look round.
    const auto blob = [&](float fx, float fy, float fr, Color c) {
        pen.Glow(b.X(fx), b.Y(fy), b.M(fr), Alpha(c, 0.9f));
        pen.Fill(Circle(b.X(fx), b.Y(fy), b.M(fr) * 0.45f),
                 pen.Radial(b.X(fx) - b.M(fr) * 0.15f, b.Y(fy) - b.M(fr) * 0.15f, b.M(fr) * 0.6f,
                            Lighter(c, 0.5f), c));
    };
    blob(0.72f, 0.62f, 0.5f, Hex(0xFF9A3C));
    blob(0.28f, 0.38f, 0.5f, Hex(0xFF3FD2));
    blob(0.58f, 0.22f, 0.34f, Hex(0x8A5CFF));
    blob(0.16f, 0.82f, 0.32f, Hex(0x3CE0FF));
    blob(0.9f, 0.18f, 0.24f, Hex(0xFFE45C));
}

void Aurora(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x061433), Hex(0x1A4468));
    Stars(pen, b, 16, 21, 0.9f);
    // The curtains are thick waves with see-through colours, so their tones mix where they cross
    // and the stars show through.
    pen.Fill(Wave(b.x - 4, b.x + b.w + 4, b.Y(0.34f), b.M(0.1f), b.w * 0.8f, b.M(0.2f), 0.3f),
             Hex(0x3CF0A0, 0.55f));
    pen.Fill(Wave(b.x - 4, b.x + b.w + 4, b.Y(0.3f), b.M(0.08f), b.w * 0.6f, b.M(0.06f), 1.2f),
             Hex(0xC8FFE6, 0.6f));
    pen.Fill(Wave(b.x - 4, b.x + b.w + 4, b.Y(0.5f), b.M(0.08f), b.w * 0.7f, b.M(0.12f), 2.2f),
             Hex(0xB47CFF, 0.45f));
    for (int i = 0; i < 9; ++i) {
        // Heights repeat in threes, 0.22, 0.29 and 0.36 of the shorter side, which is enough to
        // keep the row of trees from looking even.
        const float x = b.X(static_cast<float>(i) / 8.0f), h = b.M(0.22f + 0.07f * static_cast<float>(i % 3));
        pen.Fill(Polygon({{x - h * 0.35f, b.Y(0.9f)}, {x, b.Y(0.9f) - h}, {x + h * 0.35f, b.Y(0.9f)}}),
                 Hex(0x08202A));
    }
    // The ground is the colour of the trees and starts a little above their feet, so that both
    // become one dark mass.
    pen.Fill(Rect(b.x, b.Y(0.88f), b.w, b.h), Hex(0x08202A));
}

void TreePainting(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0xFFF1CF), Hex(0xF8D096));
    pen.Glow(b.X(0.8f), b.Y(0.2f), b.M(0.3f), Hex(0xFFE07A));
    pen.Fill(Circle(b.X(0.8f), b.Y(0.2f), b.M(0.09f)), Hex(0xFFC93C));
    Sticker(pen, Ellipse(b.Cx(), b.Y(1.02f), b.w * 0.75f, b.h * 0.26f), pen.Flat(Hex(0x8BCB5A)), 2,
            Hex(0x4E7A2E));
    const float cx = b.X(0.42f), s = b.M(1);
    Sticker(pen,
            Polygon({{cx - s * 0.05f, b.Y(0.86f)},
                     {cx - s * 0.03f, b.Y(0.45f)},
                     {cx + s * 0.03f, b.Y(0.45f)},
                     {cx + s * 0.06f, b.Y(0.86f)}}),
            pen.Flat(Hex(0x8A5A2E)));
    // The four circles are joined before they are inked, so the crown has one outline and no lines
    // across it.
    const Shape canopy =
        Union({Circle(cx, b.Y(0.32f), s * 0.2f), Circle(cx - s * 0.18f, b.Y(0.45f), s * 0.15f),
               Circle(cx + s * 0.19f, b.Y(0.44f), s * 0.16f), Circle(cx, b.Y(0.5f), s * 0.15f)});
    Sticker(pen, canopy, pen.Radial(cx - s * 0.08f, b.Y(0.28f), s * 0.42f, Hex(0x6CCB5F), Hex(0x2E8B3E)));
    const std::array<Vector2, 5> apples{
        {{-0.1f, 0.3f}, {0.1f, 0.38f}, {-0.2f, 0.47f}, {0.2f, 0.5f}, {0.02f, 0.52f}}};
    // Across, an apple is placed from the trunk in shares of the shorter side; down, by a share of
    // the box. The two scales differ on a wide screen.
    for (const Vector2& a : apples)
        Sticker(pen, Circle(cx + s * a.x, b.Y(a.y), s * 0.035f), pen.Flat(Hex(0xE8413B)), 1.5f);
}

void NeonSwirl(Pen& pen, const Box& b) {
    pen.Fill(b.All(), Hex(0x0A0614));
    // Three wide glows lie over one another on near black. As each fades to nothing at its own
    // radius, their colours run together with no edge.
    pen.Glow(b.X(0.25f), b.Y(0.3f), b.M(0.62f), Hex(0xFF3D8B));
    pen.Glow(b.X(0.8f), b.Y(0.75f), b.M(0.66f), Hex(0x3D7BFF));
    pen.Glow(b.X(0.62f), b.Y(0.18f), b.M(0.42f), Hex(0xFFA63D));
    pen.Fill(Wave(b.x - 4, b.x + b.w + 4, b.Y(0.6f), b.M(0.14f), b.w * 0.9f, b.M(0.1f)),
             Hex(0xFFFFFF, 0.35f));
    pen.Fill(Ring(b.X(0.36f), b.Y(0.44f), b.M(0.26f), b.M(0.03f)), Alpha(WHITE, 0.85f));
    pen.Fill(Ring(b.X(0.7f), b.Y(0.52f), b.M(0.16f), b.M(0.025f)), Alpha(WHITE, 0.6f));
    pen.Fill(Circle(b.X(0.7f), b.Y(0.52f), b.M(0.06f)), Alpha(WHITE, 0.9f));
}

void MusicNotes(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x25D8BC), Hex(0x1472B0));
    Dice dice(13);
    const float bw = b.w / 11;
    for (int i = 0; i < 11; ++i) {
        const float h = b.h * dice.Range(0.08f, 0.3f);
        // The bars stand on the bottom edge and run 4 units past it, which puts their lower round
        // corners out of sight.
        pen.Fill(RoundRect(b.x + bw * static_cast<float>(i) + bw * 0.15f, b.y + b.h - h, bw * 0.7f, h + 4, 2),
                 Alpha(WHITE, 0.45f));
    }
    const float s = b.M(1);
    // size scales the whole note around the middle of its head, outline excepted.
    const auto note = [&](float fx, float fy, float size, Color c) {
        const float x = b.X(fx), y = b.Y(fy), k = s * size;
        const Shape head = Ellipse(x, y, k * 0.12f, k * 0.085f, -22);
        const Shape stem = Segment(x + k * 0.1f, y - k * 0.02f, x + k * 0.1f, y - k * 0.5f, k * 0.05f);
        const Shape flag = Polygon({{x + k * 0.08f, y - k * 0.52f},
                                    {x + k * 0.3f, y - k * 0.34f},
                                    {x + k * 0.26f, y - k * 0.28f},
                                    {x + k * 0.12f, y - k * 0.38f}});
        // Head, stem and flag overlap and are joined first, so they are inked as one piece.
        Sticker(pen, Union({head, stem, flag}), pen.Flat(c), 2.5f);
    };
    note(0.3f, 0.6f, 0.9f, WHITE);
    note(0.68f, 0.48f, 0.7f, Hex(0xFFE45C));
    Sparkle(pen, b.X(0.85f), b.Y(0.2f), b.M(0.08f));
    Sparkle(pen, b.X(0.14f), b.Y(0.2f), b.M(0.06f));
}

void WireGlobe(Pen& pen, const Box& b) {
    // Besides being a painter of contents, this is called straight from HoloProjector with a box
    // of its own and no glass around it. It therefore keeps its lines within the globe by its own
    // clip.
    const float cx = b.Cx(), cy = b.Cy(), r = b.M(0.42f);
    const Color cyan = Hex(0x7FF7FF);
    pen.Glow(cx, cy, r * 1.4f, Alpha(cyan, 0.35f));
    const Shape globe = Circle(cx, cy, r);
    pen.Fill(globe, Alpha(cyan, 0.18f));
    pen.Clip(globe);
    for (int i = -2; i <= 2; ++i) {
        pen.Fill(Rect(cx - r, cy + r * 0.36f * static_cast<float>(i) - 1.2f, 2 * r, 2.4f),
                 Alpha(cyan, 0.85f));
    }
    for (int i = 1; i <= 3; ++i) {
        // Ellipses as high as the globe and 0.3, 0.6 and 0.9 of its width look like meridians seen
        // from the side.
        pen.Fill(EllipseRing(cx, cy, r * 0.3f * static_cast<float>(i), r, 2.4f), Alpha(cyan, 0.85f));
    }
    pen.Fill(Ellipse(cx - r * 0.2f, cy - r * 0.1f, r * 0.28f, r * 0.2f), Alpha(cyan, 0.45f));
    pen.Fill(Ellipse(cx + r * 0.32f, cy + r * 0.3f, r * 0.22f, r * 0.14f), Alpha(cyan, 0.45f));
    pen.Unclip();
    pen.Fill(Ring(cx, cy, r, 3), cyan);
    for (float y = b.y; y < b.y + b.h; y += 6)
        pen.Fill(Meet(Rect(b.x, y, b.w, 1.6f), globe), Alpha(WHITE, 0.18f));
}

// A blue butterfly over a meadow at dusk.
void Butterfly(Pen& pen, const Box& b) {
    pen.Fill(b.All(), pen.Down(b.y, Hex(0x4B2AA8), b.Y(0.8f), Hex(0xFF7E8E)));
    pen.Glow(b.X(0.78f), b.Y(0.7f), b.M(0.5f), Hex(0xFFE08A, 0.85f));
    pen.Fill(Circle(b.X(0.78f), b.Y(0.7f), b.M(0.12f)), Hex(0xFFF1B8));
    // A box with the same corner but a third of the height keeps the stars in the upper sky.
    Stars(pen, Box{b.x, b.y, b.w, b.h * 0.35f}, 8, 59, 0.8f);
    const Color hill = Hex(0x1F3F66), nearHill = Hex(0x15294A);
    pen.Fill(Ellipse(b.X(0.2f), b.Y(1.05f), b.w * 0.5f, b.h * 0.3f), hill);
    pen.Fill(Ellipse(b.X(0.85f), b.Y(1.1f), b.w * 0.55f, b.h * 0.3f), nearHill);
    Dice dice(61);
    for (int i = 0; i < 6; ++i) {
        const float x = b.X(dice.Range(0.05f, 0.95f)), y = b.Y(dice.Range(0.86f, 0.96f));
        pen.Fill(Circle(x, y, b.M(0.025f)), i % 2 == 0 ? Hex(0xFFE45C) : Hex(0xFF9BD8));
    }
    const float cx = b.X(0.42f), cy = b.Y(0.46f), s = b.M(1);
    std::vector<Shape> wings;
    for (int side = -1; side <= 1; side += 2) {
        const float f = static_cast<float>(side);
        // For each side the large upper wing goes in first and the small lower one second, so even
        // places in the list are upper wings. The angle changes sign with the side, which mirrors
        // the pair.
        wings.push_back(Ellipse(cx + f * s * 0.17f, cy - s * 0.1f, s * 0.18f, s * 0.13f, f * 30));
        wings.push_back(Ellipse(cx + f * s * 0.13f, cy + s * 0.13f, s * 0.12f, s * 0.1f, -f * 30));
    }
    // As with petals, all the ink is laid before any paint, so overlapping wings show no lines
    // across each other.
    for (const Shape& w : wings)
        pen.Fill(Frame(w, 2.5f), INK);
    for (size_t i = 0; i < wings.size(); ++i) {
        // The colours run outwards from the body and not from the middle of each wing, so all four
        // are lightest where they meet.
        pen.Fill(wings[i], i % 2 == 0 ? pen.Radial(cx, cy, s * 0.36f, Hex(0xC8FDFF), Hex(0x2F6BFF))
                                      : pen.Radial(cx, cy, s * 0.26f, Hex(0xFFF3A0), Hex(0xFFA620)));
    }
    pen.Fill(Circle(cx - s * 0.22f, cy - s * 0.12f, s * 0.04f), Alpha(WHITE, 0.9f));
    pen.Fill(Circle(cx + s * 0.22f, cy - s * 0.12f, s * 0.04f), Alpha(WHITE, 0.9f));
    pen.Fill(Segment(cx, cy - s * 0.16f, cx, cy + s * 0.18f, s * 0.055f), INK);
    pen.Fill(Segment(cx, cy - s * 0.16f, cx - s * 0.08f, cy - s * 0.3f, 2), INK);
    pen.Fill(Segment(cx, cy - s * 0.16f, cx + s * 0.08f, cy - s * 0.3f, 2), INK);
    pen.Fill(Circle(cx - s * 0.08f, cy - s * 0.3f, 2.5f), INK);
    pen.Fill(Circle(cx + s * 0.08f, cy - s * 0.3f, 2.5f), INK);
}

void RingedPlanet(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x32187A), Hex(0x080420));
    Stars(pen, b, 16, 17, 1);
    const float cx = b.Cx(), cy = b.Cy(), r = b.M(0.25f), tilt = -16;
    // The ring is drawn in two halves, split along a line with the ring's own tilt. The upper half
    // goes behind the planet now; the lower one is laid over it at the end.
    const Shape ring = EllipseRing(cx, cy, r * 1.75f, r * 0.42f, r * 0.2f, tilt);
    const Color ringColour = Hex(0xF7E3B5);
    // Two units larger in ink beneath the coloured half makes its outline, without any line along
    // the cut.
    pen.Fill(Meet(Grow(ring, 2), Above(cx, cy, tilt)), INK);
    pen.Fill(Meet(ring, Above(cx, cy, tilt)), ringColour);
    const Shape planet = Circle(cx, cy, r);
    Sticker(pen, planet, pen.Down(cy - r, Hex(0xFFC56B), cy + r, Hex(0xE0603A)));
    // Meeting the stripe with the planet trims its ends to the round edge.
    pen.Fill(Meet(planet, Rect(cx - r, cy - r * 0.45f, 2 * r, r * 0.18f)), Hex(0xFFE0A0, 0.7f));
    pen.Fill(Meet(planet, Rect(cx - r, cy + r * 0.15f, 2 * r, r * 0.14f)), Hex(0xB8402A, 0.5f));
    pen.Fill(Meet(Grow(ring, 2), Below(cx, cy, tilt)), INK);
    pen.Fill(Meet(ring, Below(cx, cy, tilt)), ringColour);
}

void Radar(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x0E5A24), Hex(0x03200D));
    const float cx = b.Cx(), cy = b.Cy(), r = b.M(0.44f);
    const Color green = Hex(0x6CFF8A);
    for (int i = 1; i <= 3; ++i)
        pen.Fill(Ring(cx, cy, r * static_cast<float>(i) / 3, 1.8f), Alpha(green, 0.55f));
    pen.Fill(Segment(cx - r * 1.3f, cy, cx + r * 1.3f, cy, 1.6f), Alpha(green, 0.45f));
    pen.Fill(Segment(cx, cy - r, cx, cy + r, 1.6f), Alpha(green, 0.45f));
    // The beam spans -70 to -20 degrees, up and to the right. The extra corner near the middle of
    // that span, at 1.1 of the radius, pushes the straight outer side outwards so that it looks
    // like part of a circle.
    const float a0 = Rad(-70), a1 = Rad(-20);
    pen.Fill(Polygon({{cx, cy},
                      {cx + std::cos(a0) * r, cy + std::sin(a0) * r},
                      {cx + std::cos(-0.78f) * r * 1.1f, cy + std::sin(-0.78f) * r * 1.1f},
                      {cx + std::cos(a1) * r, cy + std::sin(a1) * r}}),
             pen.Slant(cx + std::cos(a0) * r, cy + std::sin(a0) * r, Alpha(green, 0.05f),
                       cx + std::cos(a1) * r, cy + std::sin(a1) * r, Alpha(green, 0.6f)));
    // The bright leading line lies on the side where the fan is strongest.
    pen.Fill(Segment(cx, cy, cx + std::cos(a1) * r, cy + std::sin(a1) * r, 2.5f), Hex(0xC8FFD0));
    const std::array<Vector2, 3> blips{{{0.3f, -0.3f}, {-0.45f, 0.2f}, {0.15f, 0.55f}}};
    for (const Vector2& p : blips) {
        pen.Glow(cx + r * p.x, cy + r * p.y, r * 0.18f, Alpha(green, 0.6f));
        pen.Fill(Circle(cx + r * p.x, cy + r * p.y, r * 0.06f), Hex(0xDFFFE4));
    }
}

void MoonStars(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0xC9A4FF), Hex(0x2A0F66));
    const float cx = b.Cx(), cy = b.Cy(), s = b.M(1);
    pen.Fill(Meet(Ring(cx, cy, s * 0.36f, s * 0.05f), Above(cx, cy + s * 0.1f, 20)), Alpha(WHITE, 0.18f));
    pen.Fill(Meet(Ring(cx, cy, s * 0.28f, s * 0.04f), Below(cx, cy - s * 0.1f, 20)), Alpha(WHITE, 0.15f));
    // A smaller circle taken out of the moon, shifted up and to the right, leaves a crescent open
    // to that side.
    const Shape moon = Cut(Circle(cx - s * 0.06f, cy - s * 0.02f, s * 0.2f),
                           Circle(cx + s * 0.04f, cy - s * 0.1f, s * 0.17f));
    pen.Glow(cx - s * 0.08f, cy, s * 0.32f, Hex(0xFFE8A0, 0.5f));
    Sticker(pen, moon, pen.Down(cy - s * 0.2f, Hex(0xFFF1A8), cy + s * 0.2f, Hex(0xFFC93C)), 2.5f,
            Hex(0x6A3E12));
    Sticker(pen, Star(cx + s * 0.2f, cy + s * 0.12f, s * 0.09f, s * 0.04f, 5), pen.Flat(Hex(0xFFE45C)), 2,
            Hex(0x6A3E12));
    Sticker(pen, Star(cx + s * 0.24f, cy - s * 0.22f, s * 0.055f, s * 0.025f, 5, 15), pen.Flat(Hex(0xFFE45C)),
            1.5f, Hex(0x6A3E12));
    Sparkle(pen, cx - s * 0.28f, cy + s * 0.26f, s * 0.06f);
    Stars(pen, b, 10, 29, 0.9f);
}

void RobotFace(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x15294A), Hex(0x08121F));
    const Color cyan = Hex(0x5CF2FF);
    const float s = b.M(1);
    // Runs for -1 and 1 and multiplies the offsets by it, so both halves of the face come from the
    // same numbers. The glint in the eye is not mirrored, as light falls on both from one side.
    for (int side = -1; side <= 1; side += 2) {
        const float x = b.Cx() + static_cast<float>(side) * b.w * 0.2f;
        pen.Glow(x, b.Y(0.4f), s * 0.22f, Alpha(cyan, 0.45f));
        pen.Fill(RoundRect(x - s * 0.07f, b.Y(0.4f) - s * 0.12f, s * 0.14f, s * 0.24f, s * 0.07f), cyan);
        pen.Fill(Circle(x + s * 0.02f, b.Y(0.4f) - s * 0.05f, s * 0.03f), WHITE);
        pen.Fill(Ellipse(b.Cx() + static_cast<float>(side) * b.w * 0.33f, b.Y(0.66f), s * 0.07f, s * 0.04f),
                 Hex(0xFF6FA8, 0.7f));
    }
    pen.Fill(Smile(b.Cx(), b.Y(0.52f), s * 0.18f, s * 0.06f), cyan);
}

void Spectrum(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x2A1660), Hex(0x0E0624));
    const float cx = b.Cx(), cy = b.Y(0.62f);
    pen.Fill(Segment(b.x - 4, b.Y(0.82f), cx, cy, b.M(0.07f)), Alpha(WHITE, 0.35f));
    pen.Fill(Segment(b.x - 4, b.Y(0.82f), cx, cy, b.M(0.03f)), WHITE);
    const std::array<uint32_t, 6> colours{0xFF3B3B, 0xFF9A2A, 0xFFE13B, 0x4CE05A, 0x3BA8FF, 0xA45CFF};
    const float top = b.Y(0.3f), bottom = b.Y(0.9f), step = (bottom - top) / 6;
    for (size_t i = 0; i < colours.size(); ++i) {
        // Six wedges from one point share the right edge from 0.3 to 0.9 of the height, a tenth
        // each. Every wedge reaches 0.6 past the next one's start to close the joint.
        const float y = top + step * static_cast<float>(i);
        pen.Fill(Polygon({{cx, cy}, {b.x + b.w + 4, y}, {b.x + b.w + 4, y + step + 0.6f}}),
                 Hex(colours[i], 0.9f));
    }
    // The glow comes last and hides the sharp point where the ray and the wedges meet.
    pen.Glow(cx, cy, b.M(0.2f), Alpha(WHITE, 0.8f));
}

void Rainbow(Pen& pen, const Box& b) {
    Background(pen, b, Hex(0x8FD3FF), Hex(0xEAF8FF));
    const std::array<uint32_t, 6> colours{0xFF4F5E, 0xFF9A3C, 0xFFE45C, 0x5CD65C, 0x4FA8FF, 0xA66CFF};
    const float cx = b.Cx(), cy = b.Y(1.0f), w = b.M(0.075f);
    for (size_t i = 0; i < colours.size(); ++i) {
        // The centre lies on the bottom edge, so the upper half of each ring shows. From the outer
        // radius of 0.78 each colour moves in by 0.075, which puts the sixth at 0.405; 0.6 of
        // extra width closes the joints.
        pen.Fill(Ring(cx, cy, b.M(0.78f) - w * static_cast<float>(i), w + 0.6f), Hex(colours[i]));
    }
    Sticker(pen, Cloud(b.X(0.16f), b.Y(0.84f), b.M(0.2f)), pen.Flat(WHITE), 2, Hex(0x9AB6D9));
    Sticker(pen, Cloud(b.X(0.84f), b.Y(0.84f), b.M(0.2f)), pen.Flat(WHITE), 2, Hex(0x9AB6D9));
    Sparkle(pen, b.X(0.5f), b.Y(0.3f), b.M(0.08f));
}

void ClockFace(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0xFFFBEE), Hex(0xE8CB92));
    const float cx = b.Cx(), cy = b.Cy(), r = b.M(0.46f);
    const Color dark = Hex(0x5A3A1E);
    for (int i = 0; i < 12; ++i) {
        const float a = Rad(30.0f * static_cast<float>(i));
        // Every third mark, at 0, 90, 180 and 270 degrees, starts further in and is twice as
        // thick. All twelve end at the same radius.
        const bool quarter = i % 3 == 0;
        const float r0 = r * (quarter ? 0.68f : 0.76f);
        pen.Fill(Segment(cx + std::cos(a) * r0, cy + std::sin(a) * r0, cx + std::cos(a) * r * 0.86f,
                         cy + std::sin(a) * r * 0.86f, quarter ? r * 0.09f : r * 0.045f),
                 dark);
    }
    // Measured from the right, with 12 o'clock at -90: the hour hand at -150 points to 10 and the
    // minute hand at -30 to 2, so the clock shows about ten past ten.
    const float h = Rad(-150), m = Rad(-30), sec = Rad(80);
    pen.Fill(Segment(cx, cy, cx + std::cos(h) * r * 0.42f, cy + std::sin(h) * r * 0.42f, r * 0.1f), dark);
    pen.Fill(Segment(cx, cy, cx + std::cos(m) * r * 0.62f, cy + std::sin(m) * r * 0.62f, r * 0.07f), dark);
    // The red hand starts a little behind the middle, on the opposite side, as a counterweight
    // would; the hub drawn after it covers the crossing.
    pen.Fill(Segment(cx - std::cos(sec) * r * 0.15f, cy - std::sin(sec) * r * 0.15f,
                     cx + std::cos(sec) * r * 0.7f, cy + std::sin(sec) * r * 0.7f, r * 0.03f),
             Hex(0xE8413B));
    Sticker(pen, Circle(cx, cy, r * 0.09f), pen.Flat(Hex(0xE8413B)), 2, dark);
}

void PlasmaOrb(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x1E3290), Hex(0x050A2A));
    const float cx = b.Cx(), cy = b.Cy(), s = b.M(1);
    const Color cyan = Hex(0x6FF0FF);
    Dice dice(31);
    for (int i = 0; i < 7; ++i) {
        // Seven bolts, about a seventh of a turn apart (51.4 degrees).
        float a = Rad(51.4f * static_cast<float>(i) + 10);
        Vector2 p{cx, cy};
        for (int k = 1; k <= 4; ++k) {
            const float r = s * 0.16f * static_cast<float>(k);
            // Each joint strays from the bolt's own direction and not from the last joint, so a
            // bolt jags but does not wander off.
            const float j = a + dice.Range(-0.35f, 0.35f);
            const Vector2 q{cx + std::cos(j) * r, cy + std::sin(j) * r};
            // Every piece is drawn twice, wide and faint, then thin and bright, which looks like a
            // glow. The outer joint lies at 0.64 of the side, past the glass, so the bolts seem to
            // strike it.
            pen.Fill(Segment(p.x, p.y, q.x, q.y, s * 0.06f), Alpha(cyan, 0.25f));
            pen.Fill(Segment(p.x, p.y, q.x, q.y, s * 0.022f), Lighter(cyan, 0.6f));
            p = q;
        }
    }
    pen.Glow(cx, cy, s * 0.34f, Alpha(cyan, 0.9f));
    pen.Fill(Circle(cx, cy, s * 0.13f),
             pen.Radial(cx - s * 0.03f, cy - s * 0.03f, s * 0.14f, WHITE, Hex(0xA8F8FF)));
}

void Vortex(Pen& pen, const Box& b) {
    // The longer side is taken so that the spiral's bounds go beyond the box on all sides.
    const float cx = b.Cx(), cy = b.Cy(), e = std::max(b.w, b.h);
    pen.Fill(b.All(), pen.Radial(cx, cy, e * 0.6f, Hex(0xE07BFF), Hex(0x1E0848)));
    pen.Fill(Spiral(cx, cy, e, 3, 1.3f, 0.42f), Alpha(WHITE, 0.3f));
    // The same winding with narrower arms and turned by one radian, so that the pink falls beside
    // the white.
    pen.Fill(Spiral(cx, cy, e, 3, 1.3f, 0.16f, 1, 1.0f), Hex(0xFF7BD0, 0.45f));
    pen.Glow(cx, cy, b.M(0.35f), Alpha(WHITE, 0.95f));
    Stars(pen, b, 12, 37, 1);
}

void Tesseract(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x3B23A0), Hex(0x0B0626));
    const float cx = b.Cx(), cy = b.Cy(), s = b.M(1);
    const Color cyan = Hex(0x7FF7FF), pink = Hex(0xFF7BD8);
    // Half the sides of the outer and inner squares.
    const float o = s * 0.3f, i = s * 0.14f;
    const std::array<Vector2, 4> outer{
        {{cx - o, cy - o}, {cx + o, cy - o}, {cx + o, cy + o}, {cx - o, cy + o}}};
    const std::array<Vector2, 4> inner{
        {{cx - i, cy - i}, {cx + i, cy - i}, {cx + i, cy + i}, {cx - i, cy + i}}};
    pen.Glow(cx, cy, s * 0.45f, Alpha(pink, 0.45f));
    for (size_t k = 0; k < 4; ++k) {
        // Both squares list their corners in the same order, so corner k of one belongs to corner
        // k of the other. The remainder leads from the last corner back to the first.
        const Vector2 a = outer[k], c = outer[(k + 1) % 4], p = inner[k], q = inner[(k + 1) % 4];
        pen.Fill(Segment(a.x, a.y, p.x, p.y, 2.5f), Alpha(WHITE, 0.8f));
        pen.Fill(Segment(a.x, a.y, c.x, c.y, s * 0.05f), cyan);
        pen.Fill(Segment(p.x, p.y, q.x, q.y, s * 0.04f), pink);
    }
    pen.Fill(Circle(cx, cy, s * 0.05f), WHITE);
}

void Nebula(Pen& pen, const Box& b) {
    pen.Fill(b.All(), Hex(0x0B0530));
    // The clouds are glows of different colours laid over each other; the stars come after, so
    // they are not dimmed by them.
    pen.Glow(b.X(0.35f), b.Y(0.4f), b.M(0.55f), Hex(0xFF5FA8, 0.85f));
    pen.Glow(b.X(0.65f), b.Y(0.62f), b.M(0.5f), Hex(0x4F7BFF, 0.9f));
    pen.Glow(b.X(0.55f), b.Y(0.3f), b.M(0.3f), Hex(0x5CFFE0, 0.6f));
    pen.Glow(b.X(0.3f), b.Y(0.7f), b.M(0.28f), Hex(0xFFB35C, 0.6f));
    Stars(pen, b, 26, 41, 1);
    pen.Glow(b.X(0.58f), b.Y(0.45f), b.M(0.14f), Alpha(WHITE, 0.9f));
    Sparkle(pen, b.X(0.58f), b.Y(0.45f), b.M(0.16f));
}

void Galaxy(Pen& pen, const Box& b) {
    pen.Fill(b.All(), Hex(0x06041F));
    Stars(pen, b, 24, 43, 1);
    // The tilt is taken from the box, so the disc fills it: on a box of 188 x 124 it is 0.66.
    const float cx = b.Cx(), cy = b.Cy(), sy = b.h / b.w;
    pen.Fill(Spiral(cx, cy, b.w * 0.5f, 2, 1.6f, 0.34f, sy),
             pen.Radial(cx, cy, b.w * 0.48f, Hex(0xB8C8FF, 0.9f), Hex(0x6A5CFF, 0)));
    pen.Fill(Spiral(cx, cy, b.w * 0.5f, 2, 1.6f, 0.14f, sy, 0.9f),
             pen.Radial(cx, cy, b.w * 0.45f, Hex(0xFF9BE8, 0.7f), Hex(0xFF9BE8, 0)));
    // A faded oval hides the centre of the spiral, where the arms run together too finely to be
    // seen.
    pen.Fill(Ellipse(cx, cy, b.w * 0.2f, b.h * 0.2f),
             pen.Radial(cx, cy, b.w * 0.2f, Hex(0xFFF6D8), Hex(0xFFD36E, 0)));
    pen.Fill(Circle(cx, cy, b.M(0.07f)), WHITE);
}

void Horizon(Pen& pen, const Box& b) {
    const float cx = b.Cx(), cy = b.Cy(), s = b.M(1);
    pen.Fill(b.All(), pen.Radial(cx, cy, s * 0.55f, Hex(0xFFB347), Hex(0x3A0A12)));
    Stars(pen, b, 14, 47, 1);
    pen.Glow(cx, cy, s * 0.48f, Hex(0xFFE0A0, 0.8f));
    // The black disc covers the middle of the glow, leaving light around its rim; the thin bright
    // ring then sits right on its edge.
    pen.Fill(Circle(cx, cy, s * 0.27f), BLACK);
    pen.Fill(Ring(cx, cy, s * 0.28f, s * 0.025f), Hex(0xFFF0C8));
}

void Earth(Pen& pen, const Box& b) {
    Vignette(pen, b, Hex(0x1B2B6B), Hex(0x060A22));
    Stars(pen, b, 12, 53, 0.9f);
    const float cx = b.Cx(), cy = b.Cy(), r = b.M(0.36f);
    pen.Glow(cx, cy, r * 1.3f, Hex(0x7FD8FF, 0.6f));
    const Shape earth = Circle(cx, cy, r);
    Sticker(pen, earth, pen.Down(cy - r, Hex(0x4FB8FF), cy + r, Hex(0x1A5FD0)), 2.5f, Hex(0x0E2A6B));
    // Land and clouds are clipped to the globe, so they may be placed across its edge.
    pen.Clip(earth);
    const Color land = Hex(0x4CC25A);
    pen.Fill(Union({Ellipse(cx - r * 0.4f, cy - r * 0.3f, r * 0.35f, r * 0.25f, 20),
                    Ellipse(cx - r * 0.2f, cy + r * 0.2f, r * 0.18f, r * 0.35f, 15)}),
             land);
    pen.Fill(Union({Ellipse(cx + r * 0.45f, cy - r * 0.05f, r * 0.3f, r * 0.4f, -10),
                    Ellipse(cx + r * 0.2f, cy - r * 0.5f, r * 0.3f, r * 0.14f)}),
             land);
    pen.Fill(Ellipse(cx - r * 0.1f, cy - r * 0.05f, r * 0.25f, r * 0.07f, -8), Alpha(WHITE, 0.75f));
    pen.Fill(Ellipse(cx + r * 0.3f, cy + r * 0.55f, r * 0.3f, r * 0.07f, 6), Alpha(WHITE, 0.75f));
    // Taking away the globe moved up and to the left leaves a sickle at the lower right, which
    // reads as the night side.
    pen.Fill(Cut(earth, Move(earth, -r * 0.25f, -r * 0.2f)), Alpha(BLACK, 0.25f));
    pen.Unclip();
    Sticker(pen, Circle(b.X(0.84f), b.Y(0.22f), r * 0.22f), pen.Flat(Hex(0xD8D8E6)), 1.5f, Hex(0x3A3A55));
}

// ---------------------------------------------------------------------------------------------------
// The sets, tier by tier

void CrystalBox(Pen& pen) {
    Shadow(pen, 128, 206, 76);
    const Color brass = Hex(0xE8C15A);
    // The aerial and the crystal come before the cabinet, so that its top edge hides where they
    // stand.
    Part(pen, Segment(100, 96, 94, 70, 4), brass, 2.5f);
    Part(pen, Segment(94, 70, 112, 58, 4), brass, 2.5f);
    Part(pen, Polygon({{112, 38}, {122, 48}, {118, 62}, {106, 62}, {102, 48}}), Hex(0xB9A6FF), 3.5f);
    pen.Fill(Polygon({{112, 40}, {116, 48}, {110, 58}, {106, 48}}), Alpha(WHITE, 0.6f));
    const Color foot = Hex(0x6B3F1F);
    Part(pen, RoundRect(72, 192, 22, 12, 4), foot, 3);
    Part(pen, RoundRect(162, 192, 22, 12, 4), foot, 3);
    const Color pine = Hex(0xE0A860);
    // The hole is where the brass ring goes next. It is passed the same circle and the same
    // outline as that ring, and the three must be changed together.
    Part(pen, RoundRect(58, 92, 140, 106, 16), pine, 5, Under(Circle(108, 146, 41), 4));
    for (int i = 0; i < 3; ++i) {
        pen.Fill(Wave(66, 190, 108 + 32 * static_cast<float>(i), 2, 60, 2, static_cast<float>(i)),
                 Alpha(Darker(pine, 0.4f), 0.25f));
    }
    Part(pen, Circle(108, 146, 41), brass, 4, Under(Circle(108, 146, 33), 3));
    // The glass, its radius of 33 and its edge of 3 repeat the figures in the hole of the ring
    // above.
    Screen(pen, Circle(108, 146, 33), SepiaGlow, 3);
    Knob(pen, 168, 124, 12, Hex(0x7A4424));
    for (int i = 0; i < 3; ++i) {
        const float y = 154 + 12 * static_cast<float>(i);
        pen.Fill(Segment(158, y, 178, y, 4), Alpha(Darker(pine, 0.55f), 0.8f));
    }
}

void WalnutCabinet(Pen& pen) {
    Shadow(pen, 128, 228, 82);
    const Color walnut = Hex(0x7B4A2B);
    Part(pen, Segment(86, 200, 80, 224, 10), Darker(walnut, 0.25f), 4);
    Part(pen, Segment(170, 200, 176, 224, 10), Darker(walnut, 0.25f), 4);
    // Two later parts lie on this cabinet, so the hole joins what both of them cover.
    Part(pen, RoundRect(64, 34, 128, 178, 14), walnut, 5,
         Union({Under(RoundRect(80, 52, 96, 80, 16), 3.5f), Under(RoundRect(82, 162, 92, 40, 10), 3.5f)}));
    Part(pen, RoundRect(56, 24, 144, 18, 8), Hex(0x9C6640), 4);
    Part(pen, RoundRect(80, 52, 96, 80, 16), Hex(0xD6A55E), 3.5f, Under(RoundRect(88, 60, 80, 64, 12), 3));
    // From the cabinet through the frame to the glass, every layer leaves out what the next one
    // hides.
    Screen(pen, RoundRect(88, 60, 80, 64, 12), TestPattern, 3);
    Knob(pen, 106, 146, 8, Hex(0xE8C15A));
    Knob(pen, 150, 146, 8, Hex(0xE8C15A), -30);
    Part(pen, RoundRect(82, 162, 92, 40, 10), Hex(0xD8C08E), 3.5f);
    for (int i = 0; i < 4; ++i) {
        const float x = 100 + 19 * static_cast<float>(i);
        // The slats are the colour of the cabinet, laid over a lighter cloth, so the cloth looks
        // like gaps between them.
        pen.Fill(Segment(x, 166, x, 198, 5), walnut);
    }
}

void DecoArch(Pen& pen) {
    Shadow(pen, 128, 224, 92);
    const Color mahogany = Hex(0xC0432C);
    Part(pen, RoundRect(46, 198, 164, 20, 8), Hex(0x5E2217), 4);
    // A rectangle joined with a large circle gives the arched case. The frame and the glass repeat
    // the idea in smaller sizes, so that the arches follow one another.
    Part(pen, Union({RoundRect(60, 96, 136, 108, 10), Circle(128, 100, 68)}), mahogany, 5,
         Under(Union({RoundRect(86, 88, 84, 70, 8), Circle(128, 92, 42)}), 4));
    Part(pen, Union({RoundRect(86, 88, 84, 70, 8), Circle(128, 92, 42)}), Hex(0xE9C46A), 4,
         Under(Union({RoundRect(94, 92, 68, 58, 6), Circle(128, 94, 34)}), 3));
    Screen(pen, Union({RoundRect(94, 92, 68, 58, 6), Circle(128, 94, 34)}), SepiaSkyline, 3);
    const Color chrome = Hex(0xE6E9EE);
    for (int i = 0; i < 3; ++i) {
        const float y = 174 + 9 * static_cast<float>(i);
        Part(pen, Segment(78, y, 178, y, 3.5f), chrome, 2);
    }
    // Gold fluting down both sides, as on a lacquered cabinet of its day.
    for (int i = 0; i < 2; ++i) {
        const float inset = 70 + 7 * static_cast<float>(i);
        pen.Fill(Segment(inset, 112, inset, 192, 2.5f), Hex(0xF2CF72, 0.9f));
        // Mirrored about the middle of the square by taking the distance from 256.
        pen.Fill(Segment(256 - inset, 112, 256 - inset, 192, 2.5f), Hex(0xF2CF72, 0.9f));
    }
    Sparkle(pen, 80, 62, 7, Hex(0xFFF1C9));
}

void TwinKnob(Pen& pen) {
    Shadow(pen, 128, 212, 104);
    const Color foot = Hex(0x4A2E1C);
    Part(pen, RoundRect(50, 194, 24, 14, 5), foot, 3);
    Part(pen, RoundRect(182, 194, 24, 14, 5), foot, 3);
    // Screen and control panel each have their own outline, 4 and 3.5, so the two holes are sized
    // one by one before they are joined.
    Part(pen, RoundRect(26, 72, 204, 128, 22), Hex(0xEDE0BE), 5,
         Union({Under(RoundRect(42, 88, 108, 96, 20), 4), Under(RoundRect(162, 88, 52, 96, 12), 3.5f)}));
    Part(pen, RoundRect(162, 88, 52, 96, 12), Hex(0xC9A46A), 3.5f);
    Screen(pen, RoundRect(42, 88, 108, 96, 20), Static, 4);
    Knob(pen, 188, 114, 15, Hex(0x5A3420));
    Knob(pen, 188, 158, 15, Hex(0x5A3420), -50);
    pen.Fill(RoundRect(44, 190, 168, 3, 1.5f), Alpha(Hex(0xB8923E), 0.7f));
}

void BakeliteBubble(Pen& pen) {
    Shadow(pen, 128, 218, 92);
    const Color chrome = Hex(0xDDE3EA);
    Part(pen, Circle(84, 206, 9), chrome, 3);
    Part(pen, Circle(172, 206, 9), chrome, 3);
    // A narrow four-sided shape grown by 26 makes a body that widens downwards and has very round
    // corners. Its real edge therefore lies 26 units beyond the corners given.
    Part(pen, Grow(Polygon({{80, 68}, {176, 68}, {190, 180}, {66, 180}}), 26), Hex(0x86D1B4), 5,
         Under(RoundRect(70, 62, 116, 98, 36), 4));
    Screen(pen, RoundRect(70, 62, 116, 98, 36), GreySmiley, 4);
    Part(pen, RoundRect(80, 172, 96, 12, 6), chrome, 3);
    pen.Fill(Circle(128, 178, 3.5f), Hex(0xE8413B));
    Knob(pen, 92, 194, 6, Hex(0xFFF3D6));
    Knob(pen, 164, 194, 6, Hex(0xFFF3D6), -40);
}

void RabbitEars(Pen& pen) {
    Shadow(pen, 128, 220, 96);
    const Color silver = Hex(0xD5DAE2);
    // Both aerials start inside the dome, which covers their feet; the dome in turn is cut flat at
    // 90, a little below the top of the case that is drawn over it.
    Antenna(pen, 124, 82, 66, 22, silver);
    Antenna(pen, 132, 82, 192, 18, silver);
    Part(pen, Meet(Circle(128, 90, 20), Above(0, 90)), Hex(0x3B3F4A), 4);
    Part(pen, RoundRect(56, 204, 26, 12, 4), Hex(0x3B3F4A), 3);
    Part(pen, RoundRect(174, 204, 26, 12, 4), Hex(0x3B3F4A), 3);
    Part(pen, RoundRect(38, 86, 180, 124, 18), Hex(0xD8413C), 5, Under(RoundRect(54, 102, 116, 92, 16), 4));
    Screen(pen, RoundRect(54, 102, 116, 92, 16), GreyWaves, 4);
    Knob(pen, 194, 122, 11, Hex(0xFFF3D6));
    Knob(pen, 194, 156, 11, Hex(0xFFF3D6), -60);
    for (int i = 0; i < 3; ++i) {
        const float y = 180 + 7 * static_cast<float>(i);
        pen.Fill(Segment(184, y, 204, y, 3), Alpha(Hex(0x6A1512), 0.8f));
    }
}

void HairpinDeluxe(Pen& pen) {
    Shadow(pen, 128, 234, 80);
    const Color rod = Hex(0x2B2B33);
    // The inner pair of legs is lighter and comes first, so it seems to stand behind. The case is
    // drawn after all four and hides their upper ends.
    Part(pen, Segment(104, 150, 92, 226, 6), Hex(0x5A5A66), 2.5f);
    Part(pen, Segment(152, 150, 164, 226, 6), Hex(0x5A5A66), 2.5f);
    Part(pen, Segment(84, 150, 60, 232, 7), rod, 2.5f);
    Part(pen, Segment(172, 150, 196, 232, 7), rod, 2.5f);
    Part(pen, RoundRect(42, 40, 172, 120, 28), Hex(0xF4A3BC), 5, Under(RoundRect(58, 54, 104, 92, 24), 4));
    Screen(pen, RoundRect(58, 54, 104, 92, 24), GreyHeart, 4);
    Part(pen, Circle(188, 78, 15), Hex(0xFFE1EA), 3);
    Dots(pen, 182, 72, 3, 3, 6, 1.8f, Hex(0x8A3A55));
    Knob(pen, 188, 124, 10, WHITE);
    pen.Fill(RoundRect(60, 150, 136, 3, 1.5f), Alpha(Hex(0xE8C15A), 0.9f));
}

void SpaceBall(Pen& pen) {
    Shadow(pen, 128, 230, 62);
    const Color orange = Hex(0xF7931E);
    Part(pen, Ellipse(128, 220, 48, 11), orange, 4);
    Part(pen, Polygon({{116, 176}, {140, 176}, {146, 218}, {110, 218}}), WHITE, 4);
    const Shape ball = Circle(128, 108, 86);
    // The ball is built by hand and not with Part, because it needs a round shading with its light
    // at the upper left in place of the one from top to bottom. The order, ink first and then
    // paint, is the same.
    pen.Fill(Frame(ball, 5), InkFor(Hex(0xC9CCD6)));
    pen.Fill(Cut(ball, Under(Ellipse(128, 110, 70, 58), 4)),
             pen.Radial(98, 74, 130, Hex(0xFFFFFF), Hex(0xB8BCCB)));
    pen.Fill(Ring(128, 108, 82, 3), Alpha(WHITE, 0.5f));
    // The orange rim fills the hole left in the ball and has one of its own for the glass.
    Part(pen, Ellipse(128, 110, 70, 58), orange, 4, Under(Ellipse(128, 110, 60, 48), 4));
    Screen(pen, Ellipse(128, 110, 60, 48), Rocket, 4);
    Sparkle(pen, 72, 52, 9);
}

void ColorConsole(Pen& pen) {
    Shadow(pen, 128, 222, 114);
    const Color teak = Hex(0xB8692F), legs = Hex(0x6B3A18);
    Part(pen, Segment(44, 176, 32, 216, 8), legs, 3.5f);
    Part(pen, Segment(212, 176, 224, 216, 8), legs, 3.5f);
    // The middle legs are shorter and darker, which sets them back under the cabinet.
    Part(pen, Segment(70, 176, 66, 206, 7), Darker(legs, 0.2f), 3);
    Part(pen, Segment(186, 176, 190, 206, 7), Darker(legs, 0.2f), 3);
    Part(pen, RoundRect(14, 82, 228, 100, 14), teak, 5,
         Union({Under(RoundRect(30, 96, 122, 72, 14), 4), Under(RoundRect(164, 96, 62, 72, 10), 3.5f)}));
    Screen(pen, RoundRect(30, 96, 122, 72, 14), ColourBars, 4);
    Part(pen, RoundRect(164, 96, 62, 72, 10), Hex(0xEAD09C), 3.5f);
    for (int i = 0; i < 3; ++i) {
        const float x = 179 + 16 * static_cast<float>(i);
        pen.Fill(Segment(x, 100, x, 164, 5), teak);
    }
}

void SunnyPortable(Pen& pen) {
    Shadow(pen, 128, 214, 88);
    Antenna(pen, 172, 78, 226, 22, Hex(0xD5DAE2));
    // The handle is one rounded shape taken out of another. The opening runs past the lower edge,
    // so two arms are left, and the case covers their ends.
    Part(pen, Cut(RoundRect(78, 34, 100, 70, 30), RoundRect(92, 48, 72, 70, 18)), Hex(0xF3E9DC), 4);
    Part(pen, RoundRect(56, 196, 26, 12, 5), Hex(0x5A3A22), 3);
    Part(pen, RoundRect(174, 196, 26, 12, 5), Hex(0x5A3A22), 3);
    Part(pen, RoundRect(42, 72, 172, 132, 34), Hex(0xF57C1F), 5, Under(RoundRect(58, 88, 110, 98, 26), 4));
    Screen(pen, RoundRect(58, 88, 110, 98, 26), SunnySky, 4);
    Knob(pen, 192, 112, 10, Hex(0xFFF3D6));
    for (int i = 0; i < 5; ++i) {
        const float y = 140 + 9 * static_cast<float>(i);
        // The slots of the speaker, set 9 units apart under the knob.
        pen.Fill(Segment(184, y, 200, y, 3.5f), Alpha(Hex(0x8A3A0A), 0.8f));
    }
}

void AvocadoSet(Pen& pen) {
    Shadow(pen, 128, 222, 100);
    const Color wood = Hex(0x8C5A2E);
    Part(pen, Segment(58, 204, 50, 222, 8), Darker(wood, 0.3f), 3);
    Part(pen, Segment(198, 204, 206, 222, 8), Darker(wood, 0.3f), 3);
    Part(pen, RoundRect(28, 58, 200, 152, 16), wood, 5, Under(RoundRect(46, 66, 164, 136, 10), 3.5f));
    for (int i = 0; i < 4; ++i) {
        const float y = 80 + 34 * static_cast<float>(i);
        // Short pieces of wave on the narrow wooden strips left and right; the green front panel
        // is drawn after them and would cover any that reached under it.
        pen.Fill(Wave(32, 46, y, 2, 14, 1.5f), Alpha(Darker(wood, 0.5f), 0.5f));
        pen.Fill(Wave(210, 224, y + 10, 2, 14, 1.5f), Alpha(Darker(wood, 0.5f), 0.5f));
    }
    Part(pen, RoundRect(46, 66, 164, 136, 10), Hex(0x8FA33A), 3.5f,
         Under(RoundRect(58, 80, 104, 100, 22), 4));
    Screen(pen, RoundRect(58, 80, 104, 100, 22), Daisy, 4);
    Part(pen, Circle(186, 104, 15), Hex(0xFFF3D6), 3);
    for (int i = 0; i < 8; ++i) {
        const float a = Rad(45.0f * static_cast<float>(i));
        // Marks around the dial, between 9 and 13 units from its middle. The knob laid on next has
        // a radius of 6, so they stay in view.
        pen.Fill(Segment(186 + std::cos(a) * 9, 104 + std::sin(a) * 9, 186 + std::cos(a) * 13,
                         104 + std::sin(a) * 13, 2),
                 Hex(0x5A6A1E));
    }
    Knob(pen, 186, 104, 6, Hex(0xE8913B));
    Knob(pen, 186, 142, 9, Hex(0x4E5A1E), -40);
    Dots(pen, 178, 166, 3, 3, 8, 2.2f, Hex(0x3E4A14));
}

void DiscoCube(Pen& pen) {
    Shadow(pen, 128, 226, 72);
    const Color chrome = Hex(0xDDE3EA);
    // Foot, neck, then body: each one hides the top of the part below it.
    Part(pen, Ellipse(128, 212, 46, 11), chrome, 4);
    Part(pen, RoundRect(118, 176, 20, 34, 4), chrome, 3.5f);
    Part(pen, RoundRect(44, 26, 168, 162, 44), Hex(0xFFD23F), 5, Under(RoundRect(60, 42, 136, 114, 38), 4));
    Screen(pen, RoundRect(60, 42, 136, 114, 38), DiscoBall, 4);
    const std::array<uint32_t, 3> buttons{0xFF6B3D, 0xE8413B, 0xFFFFFF};
    for (size_t i = 0; i < buttons.size(); ++i) {
        Part(pen, Circle(104 + 24 * static_cast<float>(i), 172, 5.5f), Hex(buttons[i]), 2.5f);
    }
}

void VideoCombo(Pen& pen) {
    Shadow(pen, 128, 226, 100);
    const Color body = Hex(0x4B4F5C);
    // The hole joins the glass with its edge of 4 and the tape unit with its outline of 3; both
    // are drawn further down at the same places.
    Part(pen, RoundRect(32, 32, 192, 190, 18), body, 5,
         Union({Under(RoundRect(46, 46, 164, 114, 14), 4), Under(RoundRect(46, 176, 164, 34, 8), 3)}));
    Screen(pen, RoundRect(46, 46, 164, 114, 14), BluePlay, 4);
    pen.Fill(RoundRect(112, 165, 32, 5, 2.5f), Hex(0xC9CED6));
    Part(pen, RoundRect(46, 176, 164, 34, 8), Hex(0x2E313A), 3);
    pen.Fill(RoundRect(60, 187, 90, 10, 4), Hex(0x0E0F14));
    pen.Fill(RoundRect(60, 187, 90, 4, 2), Alpha(WHITE, 0.12f));
    // The glow goes under the lamp, so that the lamp itself stays crisp.
    pen.Glow(170, 192, 9, Hex(0xFF3B3B, 0.6f));
    pen.Fill(Circle(170, 192, 3.5f), Hex(0xFF5B5B));
    pen.Fill(Circle(184, 192, 3.5f), Hex(0x5BFF7A));
    pen.Fill(RoundRect(192, 188, 10, 8, 2), Hex(0x8A8F9C));
}

void PixelMonitor(Pen& pen) {
    Shadow(pen, 128, 226, 88);
    const Color beige = Hex(0xDCD2B4);
    // The base is darker than the case, and the neck darker still, which sets both back from the
    // front.
    Part(pen, Grow(Polygon({{92, 200}, {164, 200}, {176, 216}, {80, 216}}), 3), Darker(beige, 0.12f), 4);
    Part(pen, RoundRect(106, 178, 44, 22, 4), Darker(beige, 0.2f), 4);
    Part(pen, RoundRect(34, 28, 188, 160, 20), beige, 5, Under(RoundRect(50, 42, 156, 118, 24), 5));
    Screen(pen, RoundRect(50, 42, 156, 118, 24), Invader, 5);
    pen.Fill(RoundRect(58, 170, 62, 6, 3), Hex(0x5A5443));
    pen.Glow(194, 173, 8, Hex(0x4DFF7A, 0.7f));
    pen.Fill(Circle(194, 173, 3.5f), Hex(0x8AFFA8));
    for (int i = 0; i < 4; ++i)
        pen.Fill(RoundRect(136 + 9 * static_cast<float>(i), 168, 4, 10, 2), Alpha(Hex(0x5A5443), 0.6f));
}

void PocketTele(Pen& pen) {
    Shadow(pen, 128, 228, 58);
    Antenna(pen, 160, 40, 192, 10, Hex(0xD5DAE2), 3.5f);
    // Three layers are nested here: the case leaves out the bezel, and the bezel leaves out the
    // glass. The glass has an edge of 2, so its hole grows by half a unit.
    Part(pen, RoundRect(76, 32, 104, 190, 24), Hex(0xE63946), 5, Under(RoundRect(84, 42, 88, 80, 14), 3));
    Part(pen, RoundRect(84, 42, 88, 80, 14), Hex(0x1F2230), 3, Under(RoundRect(90, 48, 76, 66, 10), 2));
    Screen(pen, RoundRect(90, 48, 76, 66, 10), Goldfish, 2);
    Dots(pen, 104, 140, 4, 3, 16, 3, Hex(0x7A1420));
    Part(pen, Circle(106, 194, 9), Hex(0xFFC93C), 3);
    Part(pen, Circle(150, 194, 9), Hex(0xFFC93C), 3);
    pen.Fill(RoundRect(118, 186, 20, 6, 3), Hex(0x7A1420));
}

void SilverCrt(Pen& pen) {
    Shadow(pen, 128, 220, 110);
    Part(pen, RoundRect(72, 194, 112, 18, 6), Hex(0x4A4F5A), 4);
    const Color silver = Hex(0xBCC3CE);
    Part(pen, RoundRect(16, 42, 224, 156, 24), silver, 5, Under(RoundRect(48, 56, 160, 118, 30), 5));
    Screen(pen, RoundRect(48, 56, 160, 118, 30), Football, 5);
    Dots(pen, 28, 74, 2, 9, 8, 2.2f, Hex(0x6A7080));
    // The columns on the left stand at 28 and 36, those on the right at 220 and 228, which is the
    // mirror image about 128.
    Dots(pen, 220, 74, 2, 9, 8, 2.2f, Hex(0x6A7080));
    for (int i = 0; i < 4; ++i)
        pen.Fill(RoundRect(92 + 18 * static_cast<float>(i), 182, 12, 5, 2.5f), Hex(0x8A909E));
    pen.Fill(Circle(176, 184.5f, 3), Hex(0xFF5B5B));
}

void BigBlackTube(Pen& pen) {
    Shadow(pen, 128, 228, 116);
    const Color glassStand = Hex(0x2A2A32);
    // The stand is painted before the case, whose lower edge covers its top.
    Part(pen, RoundRect(38, 188, 180, 36, 6), glassStand, 4);
    pen.Fill(Segment(128, 192, 128, 220, 2), Hex(0x55555F));
    pen.Fill(Polygon({{44, 192}, {70, 192}, {52, 220}, {44, 220}}), Alpha(WHITE, 0.12f));
    const Color black = Hex(0x2B2B33);
    Part(pen, RoundRect(14, 22, 228, 172, 28), black, 5, Under(RoundRect(32, 36, 192, 132, 28), 5));
    Screen(pen, RoundRect(32, 36, 192, 132, 28), Mountains, 5);
    pen.Fill(RoundRect(112, 176, 32, 6, 3), Hex(0xC9CED6));
    pen.Fill(Circle(214, 179, 3), Hex(0x5BFF7A));
}

void ProjectionBox(Pen& pen) {
    Shadow(pen, 128, 230, 100);
    const Color wood = Hex(0x9A7B5C);
    // The grille is named because its shape is used three times: as a hole in the case, as a part,
    // and as the clip for its slats.
    const Shape grille = Grow(Polygon({{72, 166}, {184, 166}, {176, 206}, {80, 206}}), 2);
    Part(pen,
         Union({RoundRect(24, 16, 208, 150, 12),
                Grow(Polygon({{60, 150}, {196, 150}, {184, 214}, {72, 214}}), 6)}),
         wood, 5, Union({Under(RoundRect(38, 28, 180, 124, 6), 4), Under(grille, 3)}));
    Screen(pen, RoundRect(38, 28, 180, 124, 6), Fireworks, 4);
    Part(pen, grille, Hex(0x3B332B), 3);
    // The slats are drawn wider than the grille and clipped to its slanting sides.
    pen.Clip(grille);
    for (int i = 0; i < 6; ++i)
        pen.Fill(Rect(60, 169 + 6.5f * static_cast<float>(i), 140, 1.6f), Alpha(BLACK, 0.4f));
    pen.Unclip();
    pen.Fill(Circle(206, 160, 3), Hex(0xFF5B5B));
}

void FlatLcd(Pen& pen) {
    Shadow(pen, 128, 220, 84);
    const Color dark = Hex(0x2D3446);
    Part(pen, Ellipse(128, 210, 58, 9), Hex(0xC9CED6), 4);
    Part(pen, Polygon({{120, 170}, {136, 170}, {142, 208}, {114, 208}}), dark, 4);
    // With an edge of 1 the hole comes out half a unit smaller than the glass, since Under takes
    // off 1.5. The thin frame still overlaps it.
    Part(pen, RoundRect(12, 42, 232, 136, 8), dark, 5, Under(RoundRect(20, 50, 216, 118, 3), 1));
    Screen(pen, RoundRect(20, 50, 216, 118, 3), Ocean, 1);
    pen.Fill(Circle(128, 173, 2), Hex(0x5CC8FF));
}

void PlasmaWall(Pen& pen) {
    // Light on the wall behind the set. The case with its outline of 5 will cover the middle, so
    // that part is left out, short of the outline's rim by 1.5.
    pen.Fill(Cut(SoftEllipse(128, 126, 128, 100), Grow(RoundRect(6, 52, 244, 142, 10), 3.5f)),
             pen.Radial(128, 126, 128, Hex(0xFF5FDB, 0.55f), Hex(0xFF5FDB, 0)));
    const Color silver = Hex(0xC6CBD3);
    Part(pen, RoundRect(6, 52, 244, 142, 10), silver, 5, Under(RoundRect(16, 62, 224, 118, 4), 2));
    Screen(pen, RoundRect(16, 62, 224, 118, 4), Plasma, 2);
    Part(pen, RoundRect(50, 206, 156, 16, 8), Hex(0x3A3D48), 4);
    Dots(pen, 62, 214, 17, 1, 8, 1.6f, Hex(0x75798A));
}

Shape CurvedPanel(float inset) {
    // The top and bottom edges are arcs of two very large circles that bite into a rectangle. With
    // inset 0 the top edge is at 48 in the middle and at about 37 near the sides, and the bottom
    // one at 178 and 189, so the panel is lowest in height at its centre.
    const float r = 620;
    const Shape top = Circle(128, 48 - r + inset, r), bottom = Circle(128, 178 + r - inset, r);
    return Cut(Cut(Rect(12 + inset, 30 + inset, 232 - 2 * inset, 170 - 2 * inset), top), bottom);
}

void CurvedScreen(Pen& pen) {
    Shadow(pen, 128, 220, 72);
    const Color chrome = Hex(0x8A90A0);
    Part(pen, Ellipse(128, 210, 52, 9), chrome, 4);
    Part(pen, RoundRect(120, 168, 16, 40, 4), chrome, 4);
    // A panel taken in by 4 and grown by 4 is about as large as before, but with rounded corners.
    // The glass is the same form taken in by 12, so its curves run along with the case.
    Part(pen, Grow(CurvedPanel(4), 4), Hex(0x232838), 5, Under(CurvedPanel(12), 2));
    Screen(pen, CurvedPanel(12), Aurora, 2);
}

void SmartFrame(Pen& pen) {
    Shadow(pen, 128, 232, 76);
    const Color wood = Hex(0xC28A4E);
    // The rear leg is darker and lies under the two front ones; the picture frame covers where
    // they meet.
    Part(pen, Segment(128, 60, 128, 226, 8), Darker(wood, 0.25f), 3.5f);
    Part(pen, Segment(128, 54, 72, 232, 9), wood, 4);
    Part(pen, Segment(128, 54, 184, 232, 9), wood, 4);
    // The mat is painted flat and has no outline, so the hole in the frame is taken 1.5 units
    // smaller than the mat itself to give an overlap.
    const Shape mat = RoundRect(38, 48, 180, 130, 3);
    Part(pen, RoundRect(26, 36, 204, 154, 6), Hex(0xF7F5F0), 5, Grow(mat, -1.5f));
    pen.Fill(Cut(mat, Under(RoundRect(44, 54, 168, 118, 2), 2)), Hex(0xE4DED2));
    Screen(pen, RoundRect(44, 54, 168, 118, 2), TreePainting, 2);
    Part(pen, RoundRect(46, 188, 164, 12, 4), wood, 4);
}

void OledWall(Pen& pen) {
    Shadow(pen, 128, 232, 118);
    const Color rose = Hex(0xE8B4A0);
    Part(pen, Segment(62, 210, 50, 230, 6), rose, 3);
    Part(pen, Segment(194, 210, 206, 230, 6), rose, 3);
    // The case is barely wider than the glass: 6 units on each side, of which the glass edge takes
    // 1.
    Part(pen, RoundRect(6, 24, 244, 192, 6), rose, 4, Under(RoundRect(12, 30, 232, 180, 3), 1));
    Screen(pen, RoundRect(12, 30, 232, 180, 3), NeonSwirl, 1);
}

void RollUpScreen(Pen& pen) {
    Shadow(pen, 128, 228, 114);
    Part(pen, RoundRect(30, 38, 196, 14, 7), Hex(0xD9B45A), 4);
    Part(pen, RoundRect(36, 46, 184, 138, 3), Hex(0x1F2230), 3, Under(RoundRect(40, 50, 176, 130, 2), 1));
    Screen(pen, RoundRect(40, 50, 176, 130, 2), MusicNotes, 1);
    const Color pearl = Hex(0xF0EEF4);
    // The base comes after the screen and starts at 178, above the screen's lower edge at 184, so
    // the picture seems to rise out of it.
    Part(pen, RoundRect(18, 178, 220, 42, 20), pearl);
    pen.Fill(RoundRect(40, 196, 176, 14, 7), Hex(0x5A5E6E));
    Dots(pen, 48, 203, 21, 1, 8, 1.6f, Hex(0x8A8FA0));
    pen.Fill(RoundRect(30, 186, 196, 3, 1.5f), Hex(0xD9B45A));
    for (int side = -1; side <= 1; side += 2) {
        // Places a small V at each end of the base, mirrored about the middle.
        const float x = 128 + static_cast<float>(side) * 108;
        pen.Fill(Segment(x, 166, x - 6, 160, 3), Alpha(INK, 0.6f));
        pen.Fill(Segment(x, 166, x + 6, 160, 3), Alpha(INK, 0.6f));
    }
}

void HoloProjector(Pen& pen) {
    Shadow(pen, 128, 226, 80);
    const Color cyan = Hex(0x6FF7FF);
    // The beam is drawn first. Its brush starts at the bottom and ends at the top, which Linear
    // allows: strong at the lens at 192 and nearly gone at 30.
    pen.Fill(Polygon({{110, 192}, {146, 192}, {222, 30}, {34, 30}}),
             pen.Down(192, Alpha(cyan, 0.45f), 30, Alpha(cyan, 0.02f)));
    // Called without Screen, so that the globe hangs in the air: no dark edge, no glare and no
    // clip from outside.
    WireGlobe(pen, Box{60, 40, 136, 124});
    Part(pen, Ellipse(128, 204, 64, 18), Hex(0x3A4150));
    pen.Fill(Ellipse(128, 197, 52, 12), pen.Down(185, Hex(0x6A7488), 209, Hex(0x2A3040)));
    pen.Glow(128, 196, 30, Alpha(cyan, 0.8f));
    pen.Fill(Ellipse(128, 196, 20, 5), Lighter(cyan, 0.5f));
    for (int i = 0; i < 7; ++i) {
        // Half a turn in six steps. The sine is not negative over that range, so the seven lamps
        // lie along the front of the base.
        const float a = Rad(180.0f / 6 * static_cast<float>(i));
        pen.Fill(Circle(128 + std::cos(a) * 56, 206 + std::sin(a) * 12, 2.5f), cyan);
    }
}

// A pane of glass with the picture inside it, its thick edge showing, on a slim glass foot.
void GlassPanel(Pen& pen) {
    const Color teal = Hex(0x3FC9C9), deep = Hex(0x0F5A66);
    pen.Fill(SoftEllipse(128, 226, 80, 11), pen.Radial(128, 226, 80, Alpha(teal, 0.6f), Alpha(teal, 0)));
    // The foot: a clear wedge on a flat base.
    Part(pen, Ellipse(128, 218, 46, 9), Hex(0xBFEFF0), 4);
    // The foot is see-through, so its outline is laid as a band. Filling the whole shape in ink
    // would darken the glass.
    pen.Fill(Frame(Polygon({{116, 176}, {140, 176}, {148, 216}, {108, 216}}), 3), deep);
    pen.Fill(Polygon({{116, 176}, {140, 176}, {148, 216}, {108, 216}}),
             pen.Across(108, Hex(0xE6FFFD, 0.85f), 148, Hex(0x7FDCDC, 0.7f)));
    pen.Fill(Segment(122, 182, 118, 210, 3), Alpha(WHITE, 0.7f));
    const std::vector<Vector2> corners{{46, 34}, {218, 48}, {210, 178}, {38, 166}};
    const Shape pane = Grow(Polygon(corners), 8);
    // The pane's thickness, seen past its right and bottom edges.
    const Shape side = Move(pane, 7, 7);
    // The side piece is the pane itself moved 7 units right and down and painted first; what the
    // pane leaves uncovered is the thickness.
    pen.Fill(Frame(side, 4), InkFor(deep));
    pen.Fill(side, pen.Slant(40, 40, Hex(0x2FA8B0), 220, 200, deep));
    pen.Fill(Frame(pane, 4), InkFor(deep));
    pen.Fill(pane, pen.Slant(40, 30, Hex(0xCFFFFA), 220, 190, Hex(0x3FC6C6)));
    // The picture is the pane taken in by 9, so an even border of glass is left around it.
    Screen(pen, Grow(pane, -9), Butterfly, 3);
    // Glare across the whole glass, picture and edge alike.
    pen.Clip(pane);
    pen.Fill(Band(70, 40, 62, 22, 20, 20, 240, 200), Alpha(WHITE, 0.16f));
    pen.Fill(Band(108, 40, 62, 8, 20, 20, 240, 200), Alpha(WHITE, 0.14f));
    pen.Unclip();
    // The outermost 2.5 units of the pane, painted last over picture and glare, give a bright rim.
    pen.Fill(Cut(pane, Grow(pane, -2.5f)), Alpha(WHITE, 0.85f));
    Sparkle(pen, 222, 40, 13);
    Sparkle(pen, 36, 178, 8);
    Sparkle(pen, 44, 26, 7);
}

void FloatingRing(Pen& pen) {
    const Color violet = Hex(0x8E5CFF);
    pen.Fill(SoftEllipse(128, 232, 60, 9), pen.Radial(128, 232, 60, Alpha(violet, 0.55f), Alpha(violet, 0)));
    // The ring reaches 86 + 13 = 99 and its outline 5 further. The hole of 102.5 stops 1.5 short
    // of that, so the glow meets the outline without a gap.
    pen.Glow(128, 116, 124, Alpha(violet, 0.35f), Circle(128, 116, 102.5f));
    Part(pen, Ring(128, 116, 86, 26), violet);
    // Glass of 70 and an edge of 3 reach 73, just where the ring's own band begins.
    Screen(pen, Circle(128, 116, 70), RingedPlanet, 3);
    for (int i = 0; i < 12; ++i) {
        const float a = Rad(30.0f * static_cast<float>(i));
        const Color c = i % 2 == 0 ? Hex(0xFFF3A0) : Hex(0x9FF7FF);
        // The lamps sit at 86, the middle of the ring's width, each with its glow beneath it.
        pen.Glow(128 + std::cos(a) * 86, 116 + std::sin(a) * 86, 7, Alpha(c, 0.8f));
        pen.Fill(Circle(128 + std::cos(a) * 86, 116 + std::sin(a) * 86, 3), c);
    }
}

void HoverDrone(Pen& pen) {
    pen.Fill(SoftEllipse(128, 236, 52, 7), pen.Radial(128, 236, 52, Alpha(BLACK, 0.22f), Alpha(BLACK, 0)));
    const Color graphite = Hex(0x3B4252), orange = Hex(0xFF8A2A);
    for (int side = -1; side <= 1; side += 2) {
        const float f = static_cast<float>(side);
        // The arms go before the body, which hides their inner ends.
        Part(pen, Segment(128 + f * 60, 82, 128 + f * 96, 48, 8), graphite, 3.5f);
        // Two thin ovals, one level and one turned by 8 degrees to its side, look like a rotor in
        // motion. The hub is drawn after them.
        pen.Fill(Ellipse(128 + f * 96, 42, 34, 7), Alpha(Hex(0xC9D2E6), 0.55f));
        pen.Fill(Ellipse(128 + f * 96, 42, 34, 7, f * 8), Alpha(Hex(0xC9D2E6), 0.3f));
        Part(pen, Circle(128 + f * 96, 44, 7), orange, 3);
    }
    Part(pen, RoundRect(42, 66, 172, 130, 26), graphite, 5, Under(RoundRect(56, 80, 144, 96, 14), 4));
    Screen(pen, RoundRect(56, 80, 144, 96, 14), Radar, 4);
    pen.Fill(RoundRect(84, 182, 88, 6, 3), orange);
    Part(pen, Circle(128, 206, 11), Hex(0x20232C), 4);
    pen.Fill(Circle(128, 206, 6), pen.Radial(126, 204, 7, Hex(0x9FD8FF), Hex(0x1A4A8A)));
    pen.Fill(Circle(54, 180, 3), Hex(0xFF5B5B));
    pen.Fill(Circle(202, 180, 3), Hex(0x5BFF7A));
}

void OracleOrb(Pen& pen) {
    Shadow(pen, 128, 230, 70);
    const Color brass = Hex(0xD4A437);
    Part(pen, Grow(Polygon({{88, 204}, {168, 204}, {182, 222}, {74, 222}}), 3), brass, 4);
    Part(pen, Segment(100, 200, 80, 164, 8), brass, 3.5f);
    Part(pen, Segment(156, 200, 176, 164, 8), brass, 3.5f);
    // The glow leaves out 91.5, which is the glass of 88 with its edge of 5, less the overlap of
    // 1.5.
    pen.Glow(128, 108, 120, Hex(0xB78CFF, 0.4f), Circle(128, 108, 91.5f));
    // There is no cabinet here: the screen itself is the ball, and the stand drawn before it is
    // covered where they meet.
    Screen(pen, Circle(128, 108, 88), MoonStars, 5);
    Part(pen, Segment(128, 204, 128, 194, 10), brass, 3.5f);
    pen.Fill(Ring(128, 108, 84, 3), Alpha(WHITE, 0.35f));
}

void RobotBuddy(Pen& pen) {
    Shadow(pen, 128, 232, 76);
    const Color steel = Hex(0x5BA4E6), dark = Hex(0x3A6FA8);
    Part(pen, RoundRect(90, 190, 24, 30, 6), dark, 4);
    Part(pen, RoundRect(142, 190, 24, 30, 6), dark, 4);
    Part(pen, RoundRect(82, 214, 40, 14, 7), Hex(0x2E3F5A), 4);
    Part(pen, RoundRect(134, 214, 40, 14, 7), Hex(0x2E3F5A), 4);
    // Limbs, aerial and ears are all laid down before the body, so each can start well inside its
    // outline.
    Part(pen, Segment(46, 134, 22, 168, 9), dark, 3.5f);
    Part(pen, Circle(22, 172, 10), Hex(0xFFC93C), 3.5f);
    Part(pen, Segment(210, 134, 234, 100, 9), dark, 3.5f);
    Part(pen, Circle(234, 96, 10), Hex(0xFFC93C), 3.5f);
    Part(pen, Segment(128, 42, 128, 20, 5), Hex(0xC9CED6), 3);
    pen.Glow(128, 16, 16, Hex(0xFF5B5B, 0.6f));
    Part(pen, Circle(128, 16, 8), Hex(0xFF4F5E), 3);
    // The ears are set near the sides of the body, so about half of each shows.
    Part(pen, Circle(40, 112, 12), dark, 4);
    Part(pen, Circle(216, 112, 12), dark, 4);
    Part(pen, RoundRect(38, 38, 180, 160, 30), steel, 5, Under(RoundRect(56, 56, 144, 106, 22), 4));
    Screen(pen, RoundRect(56, 56, 144, 106, 22), RobotFace, 4);
    const std::array<uint32_t, 3> buttons{0xFF4F5E, 0xFFC93C, 0x5BFF7A};
    for (size_t i = 0; i < buttons.size(); ++i)
        Part(pen, Circle(108 + 20 * static_cast<float>(i), 180, 5), Hex(buttons[i]), 2.5f);
}

void NeonPrism(Pen& pen) {
    Shadow(pen, 128, 230, 92);
    const std::vector<Vector2> corners{{128, 26}, {230, 206}, {26, 206}};
    const Shape prism = Grow(Polygon(corners), 8);
    const Color pink = Hex(0xFF3DB5);
    // Goes from the large halo to the small one. Both are faint, and near the prism they lie over
    // each other, so the light gets stronger towards it.
    for (int i = 3; i >= 2; --i)
        pen.Fill(Cut(Grow(prism, 6.0f * static_cast<float>(i)), prism), Alpha(pink, 0.1f));
    pen.Fill(Frame(prism, 6), pink);
    // A narrow pale band over the wide pink one makes the bright core of a neon tube.
    pen.Fill(Frame(prism, 2), Lighter(pink, 0.6f));
    const Shape glass = Grow(Polygon({{128, 70}, {196, 190}, {60, 190}}), 6);
    // The face is painted directly, without Part, since an ink outline would hide the neon; the
    // glass and its edge are left out.
    pen.Fill(Cut(prism, Under(glass, 3)), pen.Down(20, Hex(0x3A2470), 214, Hex(0x1A0E3A)));
    Screen(pen, glass, Spectrum, 3);
    Sparkle(pen, 128, 30, 10);
}

void DreamCloud(Pen& pen) {
    const Color lavender = Hex(0xB8A6FF);
    pen.Fill(SoftEllipse(128, 226, 80, 10),
             pen.Radial(128, 226, 80, Alpha(lavender, 0.5f), Alpha(lavender, 0)));
    // Circles and a rounded bar joined into one shape, so that the cloud has a single outline with
    // no lines inside.
    const Shape cloud = Union({Circle(70, 134, 46), Circle(110, 96, 54), Circle(164, 98, 50),
                               Circle(204, 138, 38), RoundRect(34, 120, 194, 76, 38)});
    Part(pen, cloud, Hex(0xF4F0FF));
    Screen(pen, RoundRect(72, 104, 114, 76, 22), Rainbow, 4);
    // The stars come after the cloud and may lie over its edge.
    Sticker(pen, Star(40, 60, 13, 6, 5), pen.Flat(Hex(0xFFE45C)), 3);
    Sticker(pen, Star(222, 70, 9, 4, 5, 20), pen.Flat(Hex(0xFFE45C)), 2.5f);
    Sparkle(pen, 208, 30, 8, Hex(0xFFF6C8));
}

void ChronoGear(Pen& pen) {
    Shadow(pen, 128, 228, 92);
    // The small wheel is drawn before the large one, which covers its teeth where they would
    // touch. Its hub is added at the very end.
    Part(pen, Gear(204, 48, 26, 8, 9, 11), Hex(0xC0703A), 4);
    Part(pen, RoundRect(90, 202, 76, 18, 6), Hex(0x8A5A1E), 4);
    // Wheel, inner plate and glass become smaller in steps from 84 to 72 to 64, and each leaves
    // out the next one with its outline.
    Part(pen, Gear(128, 122, 84, 12, 14, 22), Hex(0xD9A23A), 5, Under(Circle(128, 122, 72), 3));
    Part(pen, Circle(128, 122, 72), Hex(0xB07A22), 3, Under(Circle(128, 122, 64), 3));
    Screen(pen, Circle(128, 122, 64), ClockFace, 3);
    Part(pen, Circle(204, 48, 8), Hex(0x7A3E1A), 3);
}

void EnergyCore(Pen& pen) {
    Shadow(pen, 128, 230, 78);
    const Color cyan = Hex(0x6FF0FF);
    // The casing below is the same hexagon grown by 6 with an outline of 5; 6 + 5 - 1.5 gives the
    // 9.5 left out here.
    pen.Glow(128, 118, 120, Alpha(cyan, 0.4f), Grow(Polygon(RegularCorners(128, 116, 98, 6, 30)), 9.5f));
    Part(pen, Grow(Polygon({{100, 206}, {156, 206}, {170, 224}, {86, 224}}), 3), Hex(0x6A7488), 4);
    const Shape hex = Grow(Polygon(RegularCorners(128, 116, 98, 6, 30)), 6);
    const Shape glass = Grow(Polygon(RegularCorners(128, 116, 78, 6, 30)), 4);
    Part(pen, hex, Hex(0xAEB8C8), 5, Under(glass, 4));
    Screen(pen, glass, PlasmaOrb, 4);
    // The bolts use the same hexagon at radius 92, between glass and rim, so they fall in line
    // with its corners.
    for (const Vector2& p : RegularCorners(128, 116, 92, 6, 30))
        Part(pen, Circle(p.x, p.y, 4), Hex(0x6A7488), 2.5f);
}

void QuantumPortal(Pen& pen) {
    const Color magenta = Hex(0xD06BFF);
    // The frame's half axes are 78 and 100 with an outline of 5; adding 3.5 to each gives the oval
    // left out.
    pen.Glow(128, 112, 120, Alpha(magenta, 0.5f), SoftEllipse(128, 110, 81.5f, 103.5f));
    Part(pen, Ellipse(128, 214, 96, 18), Hex(0x4A3A6A));
    pen.Fill(Ellipse(128, 209, 80, 11), pen.Down(198, Hex(0x8A7AB0), 220, Hex(0x4A3A6A)));
    Part(pen, Ellipse(128, 110, 78, 100), Hex(0x5B2A9E), 5, Under(Ellipse(128, 110, 60, 82), 4));
    Screen(pen, Ellipse(128, 110, 60, 82), Vortex, 4);
    for (int i = 0; i < 12; ++i) {
        const float a = Rad(30.0f * static_cast<float>(i));
        // The lamps run along an ellipse about half way between the glass (60 x 82) and the outer
        // rim (78 x 100).
        const float x = 128 + std::cos(a) * 70, y = 110 + std::sin(a) * 91;
        const Color c = i % 2 == 0 ? Hex(0xFFE45C) : Hex(0xFF8AD8);
        pen.Glow(x, y, 7, Alpha(c, 0.8f));
        pen.Fill(Circle(x, y, 3.5f), c);
    }
}

void HyperCube(Pen& pen) {
    Shadow(pen, 128, 236, 92);
    // The six outer corners of a cube seen from one corner, and the near corner in the middle,
    // which all three faces share.
    const Vector2 top{128, 18}, ur{224, 72}, lr{224, 180}, bottom{128, 234}, ll{32, 180}, ul{32, 72},
        mid{128, 126};
    const Color edge = Hex(0x7FF7FF);
    pen.Glow(128, 126, 120, Alpha(Hex(0x8A5CFF), 0.45f), Grow(Polygon({top, ur, lr, bottom, ll, ul}), 3.5f));
    pen.Fill(Frame(Polygon({top, ur, lr, bottom, ll, ul}), 5), INK);
    // The faces get darker from the top to the left to the right, which gives the cube its depth.
    pen.Fill(Polygon({top, ur, mid, ul}), pen.Down(18, Hex(0x9C8CFF), 126, Hex(0x6A58E0)));
    pen.Fill(Polygon({ul, mid, bottom, ll}), pen.Down(72, Hex(0x5140C0), 234, Hex(0x38288F)));
    pen.Fill(Polygon({mid, ur, lr, bottom}), pen.Down(72, Hex(0x382A92), 234, Hex(0x221862)));
    // Draws a face together around its own middle. The factor 0.25 averages exactly four corners,
    // so it suits four-sided faces.
    const auto inset = [](std::vector<Vector2> face, float k) {
        Vector2 c{0, 0};
        for (const Vector2& p : face)
            c = c + p * 0.25f;
        for (Vector2& p : face)
            p = c + (p - c) * k;
        return face;
    };
    // The content gets the upright box around the slanting face and is cut to the face by the
    // clip, so it is not slanted itself.
    Screen(pen, Polygon(inset({ul, mid, bottom, ll}, 0.74f)), Tesseract, 3);
    Screen(pen, Polygon(inset({mid, ur, lr, bottom}, 0.74f)), Tesseract, 3);
    // Each edge appears once: six around the outside and three to the near corner. They come after
    // the faces and screens so that they lie on top.
    for (const auto& [a, b] : std::array<std::pair<Vector2, Vector2>, 9>{{{top, ur},
                                                                          {ur, lr},
                                                                          {lr, bottom},
                                                                          {bottom, ll},
                                                                          {ll, ul},
                                                                          {ul, top},
                                                                          {ul, mid},
                                                                          {mid, ur},
                                                                          {mid, bottom}}}) {
        pen.Fill(Segment(a.x, a.y, b.x, b.y, 4), edge);
    }
    Sparkle(pen, 128, 72, 10);
}

void NebulaWindow(Pen& pen) {
    const Color blue = Hex(0x6F8CFF);
    const Shape diamond = Grow(Polygon({{128, 14}, {232, 120}, {128, 226}, {24, 120}}), 6);
    const Shape glass = Grow(Polygon({{128, 36}, {210, 120}, {128, 204}, {46, 120}}), 4);
    pen.Glow(128, 120, 120, Alpha(blue, 0.45f), Under(diamond, 5));
    // The orbit line goes before the case, which hides its middle, so it seems to pass behind.
    pen.Fill(EllipseRing(128, 120, 118, 40, 2.5f, -30), Alpha(WHITE, 0.5f));
    Part(pen, diamond, Hex(0xC7D2FF), 5, Under(glass, 4));
    Screen(pen, glass, Nebula, 4);
    Part(pen, Circle(44, 44, 13), Hex(0xFFB35C), 3.5f);
    Part(pen, Circle(214, 198, 10), Hex(0x5CFFE0), 3.5f);
}

void GalaxyScreen(Pen& pen) {
    const Color gold = Hex(0xFFD36E);
    const float tilt = -14;
    const Shape orbit = EllipseRing(128, 122, 124, 34, 8, tilt);
    // The glow leaves out the case of 108 x 76 grown by 3.5, which is its outline of 5 less the
    // overlap.
    pen.Glow(128, 122, 120, Hex(0x7A6CFF, 0.45f), SoftEllipse(128, 122, 111.5f, 79.5f));
    // The far half of the orbit, darker than the near one, is laid before the case; the near half
    // follows after the screen. Both use the same point and tilt for the cut, so the ends meet.
    pen.Fill(Meet(Grow(orbit, 3), Above(128, 122, tilt)), InkFor(gold));
    pen.Fill(Meet(orbit, Above(128, 122, tilt)), Darker(gold, 0.15f));
    Part(pen, Ellipse(128, 122, 108, 76), Hex(0x2A3F8F), 5, Under(Ellipse(128, 122, 94, 62), 4));
    Screen(pen, Ellipse(128, 122, 94, 62), Galaxy, 4);
    pen.Fill(Meet(Grow(orbit, 3), Below(128, 122, tilt)), InkFor(gold));
    pen.Fill(Meet(orbit, Below(128, 122, tilt)), pen.Down(100, Lighter(gold, 0.4f), 170, gold));
    Sparkle(pen, 232, 84, 9);
    Sparkle(pen, 26, 164, 7);
}

void EventHorizon(Pen& pen) {
    const Color fire = Hex(0xFF8A1E);
    pen.Glow(128, 120, 120, Alpha(fire, 0.5f), Circle(128, 118, 83.5f));
    const float tilt = 12;
    const Shape disk = EllipseRing(128, 124, 108, 30, 22, tilt);
    // One brush serves both halves of the disk, so the colours run on where the front joins the
    // back.
    const Brush diskPaint = pen.Across(20, Hex(0xFFE08A), 236, Hex(0xFF5A1E));
    pen.Fill(Meet(Grow(disk, 3), Above(128, 124, tilt)), InkFor(fire));
    pen.Fill(Meet(disk, Above(128, 124, tilt)), diskPaint);
    // The case covers the far half drawn just before; the near half further down crosses in front
    // of the glass.
    Part(pen, Circle(128, 118, 80), Hex(0x3A1A4A), 5, Under(Circle(128, 118, 66), 4));
    Screen(pen, Circle(128, 118, 66), Horizon, 4);
    pen.Fill(Meet(Grow(disk, 3), Below(128, 124, tilt)), InkFor(fire));
    pen.Fill(Meet(disk, Below(128, 124, tilt)), diskPaint);
    // A thinner ring along the same ellipse makes a bright line in the middle of the near half.
    pen.Fill(Meet(EllipseRing(128, 124, 108, 30, 6, tilt), Below(128, 124, tilt)), Alpha(WHITE, 0.5f));
}

void StarVision(Pen& pen) {
    const Color gold = Hex(0xFFC53D);
    // The glow shows around the star's points. What is left out is the orange ring of 86 with its
    // outline, less the overlap.
    pen.Glow(128, 124, 124, Hex(0xFFE07A, 0.6f), Circle(128, 124, 89.5f));
    // Twelve points, from 88 to 122 units, with the notches just outside the ring of 86, so that
    // the ring lies wholly on the star.
    Part(pen, Star(128, 124, 122, 88, 12, 15), gold, 5, Under(Circle(128, 124, 86), 5));
    Part(pen, Circle(128, 124, 86), Hex(0xFF9F1C), 5, Under(Circle(128, 124, 66), 4));
    pen.Fill(Ring(128, 124, 80, 4), Alpha(Hex(0xFFF1A8), 0.8f));
    Screen(pen, Circle(128, 124, 66), Earth, 4);
    Sparkle(pen, 40, 40, 12);
    Sparkle(pen, 220, 214, 9);
}

using SetPainter = void (*)(Pen&);

// The place in the table is the tier, so the order must follow the catalogue. Too many entries
// would not compile, but too few would: the missing ones at the end would be null and be called by
// Paint.
constexpr std::array<SetPainter, TvCatalogue::COUNT> PAINTERS = {
    CrystalBox, WalnutCabinet, DecoArch,      TwinKnob,      BakeliteBubble, RabbitEars,   HairpinDeluxe,
    SpaceBall,  ColorConsole,  SunnyPortable, AvocadoSet,    DiscoCube,      VideoCombo,   PixelMonitor,
    PocketTele, SilverCrt,     BigBlackTube,  ProjectionBox, FlatLcd,        PlasmaWall,   CurvedScreen,
    SmartFrame, OledWall,      RollUpScreen,  HoloProjector, GlassPanel,     FloatingRing, HoverDrone,
    OracleOrb,  RobotBuddy,    NeonPrism,     DreamCloud,    ChronoGear,     EnergyCore,   QuantumPortal,
    HyperCube,  NebulaWindow,  GalaxyScreen,  EventHorizon,  StarVision,
};

}  // namespace

// A tier outside the table leaves the canvas as it was. The Pen lives for this one picture, so
// clips and layer start afresh each time.
void TvPictures::Paint(int tier, Canvas& canvas) {
    if (tier < 0 || tier >= TvCatalogue::COUNT)
        return;
    Pen pen(canvas);
    PAINTERS[static_cast<size_t>(tier)](pen);
    // Until now the painting is in the pen's own layer; leaving this call out would leave the
    // canvas unchanged.
    pen.Finish();
}

void TvPictures::RegisterAll(PictureRegistry& registry) {
    for (int tier = 0; tier < TvCatalogue::COUNT; ++tier) {
        // The tier is captured by value, so every callback keeps its own number after the loop has
        // moved on.
        registry.RegisterPicture(
            TvCatalogue::PictureName(tier), [tier](Canvas& canvas) { Paint(tier, canvas); }, SIZE, SIZE);
    }
}

}  // namespace quorvane
