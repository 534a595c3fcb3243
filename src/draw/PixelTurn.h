#pragma once

#include <cstdint>
#include <vector>

namespace quorvane {

// Laying a turned ARGB8888 picture (straight alpha) over ARGB8888 pixels, as the software renderer lays a
// turned copy: each covered pixel is sampled from the picture between its four nearest pixels (straight
// colours and alpha mixed linearly, the picture's outermost half pixel left out), tinted with the
// renderer's sums (channel times tint, divided by 255, cut) and laid over with PixelBlend's sums. Pixels
// the picture leaves clear are left alone, so only the turned picture's own area costs anything.
class PixelTurn {
  public:
    struct Picture {
        const uint32_t* pixels = nullptr;
        int pitch = 0;  // bytes
        int w = 0, h = 0;
    };
    struct Target {
        uint32_t* pixels = nullptr;
        int pitch = 0;  // bytes
        // The pixels that may change.
        int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    };
    struct Placing {
        // The picture's top-left corner on the target before turning, and the point it turns about (from that
        // corner), in target pixels.
        float x = 0, y = 0;
        float pivotX = 0, pivotY = 0;
        // Degrees clockwise on the screen.
        double angle = 0;
        uint8_t r = 255, g = 255, b = 255;
        uint32_t alpha = 255;
        // Every pixel of the picture that is not clear lies within this distance of its centre (negative:
        // not known); target pixels farther from the turned centre are not looked at.
        float reach = -1;
    };

    // A rectangle of target pixels, right and bottom edges excluded.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    static void Blend(const Picture& picture, const Target& target, const Placing& placing);
    // The target pixels Blend may change with a w x h picture, the clipping aside.
    static Box Extent(int w, int h, const Placing& placing);
    // Rectangles of target pixels (at most `bands` of them, stacked, none overlapping another) on which Blend
    // lays a fully opaque sample, whatever was there, when every pixel of the w x h picture whose centre lies
    // less than `solid` from the picture's centre is opaque: a disc, laid unfaded, stepped into bands.
    static std::vector<Box> Covered(int w, int h, const Placing& placing, float solid, int bands);
};

}  // namespace quorvane
