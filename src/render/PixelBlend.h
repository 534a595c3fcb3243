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
    static uint32_t Over(uint32_t source, uint32_t there, uint32_t alpha = 255);
    // A row of `count` pixels, four at a time where the processor allows; the same results as Over.
    static void Row(const uint32_t* source, uint32_t* there, int count, uint32_t alpha = 255);
};

}  // namespace quorvane
