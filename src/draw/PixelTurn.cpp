#include "draw/PixelTurn.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "draw/PixelBlend.h"
#include "draw/PixelKernels.h"

namespace quorvane {

namespace {

inline uint32_t Div255(uint32_t x) {
    return PixelBlend::Div255(x);
}

inline uint32_t Tinted(uint32_t p, uint32_t r, uint32_t g, uint32_t b) {
    return (p & 0xFF000000u) | (Div255(((p >> 16) & 0xFF) * r) << 16) | (Div255(((p >> 8) & 0xFF) * g) << 8) |
           Div255((p & 0xFF) * b);
}

struct Span {
    int from = 0, to = 0;  // target columns, to excluded
};

// The columns of a row where a sample coordinate, `start` at column `first` and moving `step` a column, stays
// within [0, limit), widened by a column each way (the exact test is made per pixel).
void Narrow(int first, double start, double step, double limit, Span& span) {
    if (std::abs(step) < 1e-9) {
        if (start < 0 || start >= limit)
            span.to = span.from;
        return;
    }
    double a = (0 - start) / step, b = (limit - start) / step;
    if (a > b)
        std::swap(a, b);
    // A nearly still coordinate gives columns far beyond any row: kept within reach of an int.
    constexpr double FAR = 1 << 24;
    a = std::clamp(a, -FAR, FAR);
    b = std::clamp(b, -FAR, FAR);
    span.from = std::max(span.from, first + static_cast<int>(std::floor(a)) - 1);
    span.to = std::min(span.to, first + static_cast<int>(std::ceil(b)) + 1);
}

// Where a turned picture lands on the target.
struct Landing {
    double cs = 1, sn = 0;
    // The pivot on the target.
    double px = 0, py = 0;
    // The turned picture's extent, from its corners.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The picture's centre on the target.
    double centreX = 0, centreY = 0;
};

Landing Land(int w, int h, const PixelTurn::Placing& placing) {
    Landing l;
    const double turn = placing.angle * std::numbers::pi / 180.0;
    l.cs = std::cos(turn);
    l.sn = std::sin(turn);
    l.px = placing.x + placing.pivotX;
    l.py = placing.y + placing.pivotY;
    l.minX = l.maxX = l.px;
    l.minY = l.maxY = l.py;
    for (const auto& [cx, cy] :
         {std::pair{0.0, 0.0}, std::pair{1.0, 0.0}, std::pair{0.0, 1.0}, std::pair{1.0, 1.0}}) {
        const double dx = cx * w - placing.pivotX, dy = cy * h - placing.pivotY;
        const double x = l.px + dx * l.cs - dy * l.sn, y = l.py + dx * l.sn + dy * l.cs;
        l.minX = std::min(l.minX, x);
        l.maxX = std::max(l.maxX, x);
        l.minY = std::min(l.minY, y);
        l.maxY = std::max(l.maxY, y);
    }
    const double hx = w * 0.5 - placing.pivotX, hy = h * 0.5 - placing.pivotY;
    l.centreX = l.px + hx * l.cs - hy * l.sn;
    l.centreY = l.py + hx * l.sn + hy * l.cs;
    return l;
}

// How far from the picture's centre a target pixel may take anything from it: a sample reads the pixels
// less than a pixel and a half from where it falls.
double Within(const PixelTurn::Placing& placing) {
    return placing.reach + 2.0;
}

}  // namespace

PixelTurn::Box PixelTurn::Extent(int w, int h, const Placing& placing) {
    const Landing l = Land(w, h, placing);
    Box box{static_cast<int>(std::floor(l.minX)), static_cast<int>(std::floor(l.minY)),
            static_cast<int>(std::ceil(l.maxX)), static_cast<int>(std::ceil(l.maxY))};
    if (placing.reach >= 0) {
        // A row's columns reach no farther from the centre than this, and its rows no farther either.
        const double within = Within(placing) + 0.5;
        box.x0 = std::max(box.x0, static_cast<int>(std::floor(l.centreX - within)));
        box.x1 = std::min(box.x1, static_cast<int>(std::ceil(l.centreX + within)));
        box.y0 = std::max(box.y0, static_cast<int>(std::floor(l.centreY - within)));
        box.y1 = std::min(box.y1, static_cast<int>(std::ceil(l.centreY + within)));
    }
    return box;
}

std::vector<PixelTurn::Box> PixelTurn::Covered(int w, int h, const Placing& placing, float solid, int bands) {
    std::vector<Box> boxes;
    // A sample's four pixels lie within a pixel and a half of it (with room for the stepping's rounding):
    // target pixels whose centre is within `radius` of the turned centre read only opaque ones.
    const double radius = solid - 1.5;
    if (w < 2 || h < 2 || placing.alpha < 255 || radius <= 0 || bands <= 0)
        return boxes;
    const Landing l = Land(w, h, placing);
    const int top = static_cast<int>(std::ceil(l.centreY - radius - 0.5));
    const int bottom = static_cast<int>(std::floor(l.centreY + radius - 0.5)) + 1;
    const int rows = bottom - top;
    if (rows <= 0)
        return boxes;
    bands = std::min(bands, rows);
    for (int k = 0; k < bands; ++k) {
        const int y0 = top + rows * k / bands, y1 = top + rows * (k + 1) / bands;
        // The band's row farthest from the centre decides its width.
        const double dy = std::max(std::abs(y0 + 0.5 - l.centreY), std::abs(y1 - 0.5 - l.centreY));
        const double half = radius * radius - dy * dy;
        if (half <= 0)
            continue;
        const double reachX = std::sqrt(half);
        const int x0 = static_cast<int>(std::ceil(l.centreX - reachX - 0.5));
        const int x1 = static_cast<int>(std::floor(l.centreX + reachX - 0.5)) + 1;
        if (x0 < x1)
            boxes.push_back({x0, y0, x1, y1});
    }
    return boxes;
}

void PixelTurn::Blend(const Picture& picture, const Target& target, const Placing& placing) {
    if (picture.w < 2 || picture.h < 2 || target.clipW <= 0 || target.clipH <= 0 || placing.alpha == 0)
        return;
    const Landing l = Land(picture.w, picture.h, placing);
    const double cs = l.cs, sn = l.sn, px = l.px, py = l.py;
    const int x0 = std::max(target.clipX, static_cast<int>(std::floor(l.minX)));
    const int x1 = std::min(target.clipX + target.clipW, static_cast<int>(std::ceil(l.maxX)));
    const int y0 = std::max(target.clipY, static_cast<int>(std::floor(l.minY)));
    const int y1 = std::min(target.clipY + target.clipH, static_cast<int>(std::ceil(l.maxY)));
    // Sample positions (picture pixels, from the first pixel's centre) in 16.16 fixed point.
    constexpr double ONE = 65536.0;
    const int64_t limitU = static_cast<int64_t>(picture.w - 1) << 16;
    const int64_t limitV = static_cast<int64_t>(picture.h - 1) << 16;
    const int64_t stepU = std::llround(cs * ONE), stepV = std::llround(-sn * ONE);
    const uint32_t alpha = std::min<uint32_t>(placing.alpha, 255);
    const bool tinted = placing.r != 255 || placing.g != 255 || placing.b != 255;
    const auto* source = reinterpret_cast<const uint8_t*>(picture.pixels);
    // Each row's columns and its first sample position.
    struct Row {
        Span span;
        int64_t su = 0, sv = 0;
    };
    const double centreX = l.centreX, centreY = l.centreY;
    const double within = Within(placing);
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(std::max(y1 - y0, 0)));
    for (int y = y0; y < y1; ++y) {
        // Back from the target pixel's centre to the picture: turned the other way about the pivot.
        const double dy = y + 0.5 - py;
        const double dx = x0 + 0.5 - px;
        const double u = placing.pivotX + dx * cs + dy * sn - 0.5;
        const double v = placing.pivotY - dx * sn + dy * cs - 0.5;
        Row r;
        r.span = {x0, x1};
        Narrow(x0, u, cs, picture.w - 1, r.span);
        Narrow(x0, v, -sn, picture.h - 1, r.span);
        if (placing.reach >= 0) {
            const double fromCentre = y + 0.5 - centreY;
            const double half = within * within - fromCentre * fromCentre;
            if (half <= 0) {
                r.span.to = r.span.from;
            } else {
                const double reachX = std::sqrt(half);
                r.span.from = std::max(r.span.from, static_cast<int>(std::floor(centreX - reachX - 0.5)));
                r.span.to = std::min(r.span.to, static_cast<int>(std::ceil(centreX + reachX + 0.5)));
            }
        }
        r.su = std::llround(u * ONE) + stepU * (r.span.from - x0);
        r.sv = std::llround(v * ONE) + stepV * (r.span.from - x0);
        rows.push_back(r);
    }
    // Drawn in bands of columns, so that the picture's pixels a turned band reads stay in the processor's
    // cache from one row to the next (a whole turned row reads across hundreds of the picture's rows).
    constexpr int BAND = 64;
    // While a band's row is drawn, the picture's pixels a row a few rows on reads are asked for (every few
    // of its samples' two rows of the picture): a turned walk moves from row to row of the picture, which
    // the processor does not foresee, and waiting for each new one would cost more than the mixing.
    constexpr int AHEAD = 8, EVERY = 4;
    uint32_t samples[BAND];
    const auto sample = PixelKernels::Chosen().sampleRow;
    for (int bandX = x0; bandX < x1; bandX += BAND) {
        const int bandEnd = std::min(bandX + BAND, x1);
        for (int y = y0; y < y1; ++y) {
            const Row& r = rows[static_cast<size_t>(y - y0)];
            const int from = std::max(r.span.from, bandX), to = std::min(r.span.to, bandEnd);
            if (from >= to)
                continue;
            TurnWalk walk{source,
                          picture.pitch,
                          r.su + stepU * (from - r.span.from),
                          r.sv + stepV * (from - r.span.from),
                          stepU,
                          stepV,
                          limitU,
                          limitV};
            if (y + AHEAD < y1) {
                const Row& ahead = rows[static_cast<size_t>(y + AHEAD - y0)];
                const int first = std::max(ahead.span.from, bandX), last = std::min(ahead.span.to, bandEnd);
                int64_t u = ahead.su + stepU * (first - ahead.span.from);
                int64_t v = ahead.sv + stepV * (first - ahead.span.from);
                for (int k = first; k < last; k += EVERY, u += EVERY * stepU, v += EVERY * stepV) {
                    if (u >= 0 && v >= 0 && u < limitU && v < limitV) {
                        const uint8_t* at =
                            source + static_cast<std::ptrdiff_t>(v >> 16) * picture.pitch + (u >> 16) * 4;
                        __builtin_prefetch(at);
                        __builtin_prefetch(at + picture.pitch);
                    }
                }
            }
            sample(walk, to - from, samples);
            if (tinted) {
                for (int k = 0; k < to - from; ++k)
                    samples[k] = Tinted(samples[k], placing.r, placing.g, placing.b);
            }
            auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * target.pitch);
            PixelBlend::Row(samples, row + from, to - from, alpha);
        }
    }
}

}  // namespace quorvane
