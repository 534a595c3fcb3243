#include "draw/PixelTurn.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "draw/PixelBlend.h"

namespace quorvane {

namespace {

inline uint32_t Div255(uint32_t x) {
    return PixelBlend::Div255(x);
}

// A pixel's four channels spread to 16-bit lanes, so that one multiply weighs all four.
inline uint64_t Spread(uint32_t p) {
    return (p & 0xFF00FFu) | (static_cast<uint64_t>(p & 0xFF00FF00u) << 24);
}

inline uint32_t Gather(uint64_t lanes) {
    return static_cast<uint32_t>(lanes & 0xFF00FFu) | (static_cast<uint32_t>(lanes >> 24) & 0xFF00FF00u);
}

// a and b (spread) mixed by t / 256 in each of the four channels, each cut; no lane carries into the next
// (255 * 256 fits in 16 bits).
inline uint64_t Mix(uint64_t a, uint64_t b, uint64_t t) {
    return ((a * (256 - t) + b * t) >> 8) & 0x00FF00FF00FF00FFull;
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

}  // namespace

void PixelTurn::Blend(const Picture& picture, const Target& target, const Placing& placing) {
    if (picture.w < 2 || picture.h < 2 || target.clipW <= 0 || target.clipH <= 0 || placing.alpha == 0)
        return;
    const double turn = placing.angle * std::numbers::pi / 180.0;
    const double cs = std::cos(turn), sn = std::sin(turn);
    const double px = placing.x + placing.pivotX, py = placing.y + placing.pivotY;
    // The turned picture's extent, from its corners.
    double minX = px, maxX = px, minY = py, maxY = py;
    for (const auto& [cx, cy] :
         {std::pair{0.0, 0.0}, std::pair{1.0, 0.0}, std::pair{0.0, 1.0}, std::pair{1.0, 1.0}}) {
        const double dx = cx * picture.w - placing.pivotX, dy = cy * picture.h - placing.pivotY;
        const double x = px + dx * cs - dy * sn, y = py + dx * sn + dy * cs;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const int x0 = std::max(target.clipX, static_cast<int>(std::floor(minX)));
    const int x1 = std::min(target.clipX + target.clipW, static_cast<int>(std::ceil(maxX)));
    const int y0 = std::max(target.clipY, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(target.clipY + target.clipH, static_cast<int>(std::ceil(maxY)));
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
    // The picture's centre on the target, and how far from it a target pixel may take anything from the
    // picture (a sample reads the pixels less than a pixel and a half from where it falls).
    const double hx = picture.w * 0.5 - placing.pivotX, hy = picture.h * 0.5 - placing.pivotY;
    const double centreX = px + hx * cs - hy * sn, centreY = py + hx * sn + hy * cs;
    const double within = placing.reach + 2.0;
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
    for (int bandX = x0; bandX < x1; bandX += BAND) {
        const int bandEnd = std::min(bandX + BAND, x1);
        for (int y = y0; y < y1; ++y) {
            const Row& r = rows[static_cast<size_t>(y - y0)];
            const int from = std::max(r.span.from, bandX), to = std::min(r.span.to, bandEnd);
            if (from >= to)
                continue;
            int64_t su = r.su + stepU * (from - r.span.from);
            int64_t sv = r.sv + stepV * (from - r.span.from);
            auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target.pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * target.pitch);
            for (int x = from; x < to; ++x, su += stepU, sv += stepV) {
                if (su < 0 || sv < 0 || su >= limitU || sv >= limitV)
                    continue;
                const int i = static_cast<int>(su >> 16), j = static_cast<int>(sv >> 16);
                const auto* top = reinterpret_cast<const uint32_t*>(source + static_cast<std::ptrdiff_t>(j) *
                                                                                 picture.pitch) +
                                  i;
                const auto* bottom =
                    reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(top) + picture.pitch);
                const uint32_t c00 = top[0], c01 = top[1], c10 = bottom[0], c11 = bottom[1];
                if (((c00 | c01 | c10 | c11) >> 24) == 0)
                    continue;
                uint32_t p = c00;
                // Within a patch of one colour the mix is that colour: most of a picture is such patches.
                if (c01 != c00 || c10 != c00 || c11 != c00) {
                    const uint64_t tu = static_cast<uint64_t>(su >> 8) & 0xFF,
                                   tv = static_cast<uint64_t>(sv >> 8) & 0xFF;
                    p = Gather(Mix(Mix(Spread(c00), Spread(c01), tu), Mix(Spread(c10), Spread(c11), tu), tv));
                }
                if (tinted)
                    p = Tinted(p, placing.r, placing.g, placing.b);
                row[x] = PixelBlend::Over(p, row[x], alpha);
            }
        }
    }
}

}  // namespace quorvane
