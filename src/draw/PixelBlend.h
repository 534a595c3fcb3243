#pragma once

#include <cstdint>

namespace quorvane {

// Laying ARGB8888 pixels (straight alpha) over ARGB8888 pixels, source over, with the very sums of SDL's
// own blending blitters: every channel is (source * alpha) / 255 + (there * (255 - alpha)) / 255, each
// division cut, and alpha is alpha + (there * (255 - alpha)) / 255. The source's alpha is first taken
// times a see-through (0..255) / 255, as SDL's alpha modulation does.
class PixelBlend {
  public:
    // One pixel.
    static uint32_t Over(uint32_t source, uint32_t there, uint32_t alpha = 255) {
        const uint32_t sa = alpha == 255 ? source >> 24 : Div255((source >> 24) * alpha);
        if (sa == 0)
            return there;
        if (sa == 255)
            return source | 0xFF000000u;
        const uint32_t keep = 255 - sa;
        const uint32_t r = Div255(((source >> 16) & 0xFF) * sa) + Div255(keep * ((there >> 16) & 0xFF));
        const uint32_t g = Div255(((source >> 8) & 0xFF) * sa) + Div255(keep * ((there >> 8) & 0xFF));
        const uint32_t b = Div255((source & 0xFF) * sa) + Div255(keep * (there & 0xFF));
        const uint32_t a = sa + Div255(keep * (there >> 24));
        return (a << 24) | (r << 16) | (g << 8) | b;
    }
    // A row of `count` pixels, with the kernel PixelKernels chose for this processor; the same results as
    // Over.
    static void Row(const uint32_t* source, uint32_t* there, int count, uint32_t alpha = 255);
    // A colour laid over a row of `count` pixels with `alpha` (0..255), with the sums of SDL's blended fill:
    // every channel is (colour * alpha) / 255 + (there * (255 - alpha)) / 255, and alpha is
    // alpha + (there * (255 - alpha)) / 255, each division cut.
    static void FillRow(uint32_t* there, int count, uint8_t r, uint8_t g, uint8_t b, uint8_t alpha);
    // x / 255, cut, for x up to 65535.
    static uint32_t Div255(uint32_t x) { return (x * 0x8081u) >> 23; }
};

}  // namespace quorvane
