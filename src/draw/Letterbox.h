#pragma once

#include "engine/Vector2.h"

namespace quorvane {

// Fits the logical portrait screen into an output of any size, keeping its shape: the logical screen is
// scaled as large as fits and centred, with bars on the two sides or above and below.
// Output coordinates are pixels of what is drawn (the drawable, which on a high-DPI screen is larger
// than the window); logical coordinates are the game's screen pixels, origin top left, y downwards.
struct Letterbox {
    float logicalWidth = 1080;
    float logicalHeight = 1920;
    int outputWidth = 1080;
    int outputHeight = 1920;
    // Output pixels per logical pixel.
    float scale = 1;
    // Where the logical screen's top left corner lands in the output.
    float offsetX = 0;
    float offsetY = 0;

    // The largest centred fit of the logical size into the output size (an empty output gives scale 0).
    static Letterbox Fit(float logicalWidth, float logicalHeight, int outputWidth, int outputHeight);

    // Logical point of an output point (also outside the logical screen, for points in the bars).
    Vector2 OutputToLogical(Vector2 output) const;
    // Output point of a logical point.
    Vector2 LogicalToOutput(Vector2 logical) const;
    // Whether a logical point lies on the logical screen (edges included).
    bool ContainsLogical(Vector2 logical) const;
    // The nearest point of the logical screen.
    Vector2 ClampLogical(Vector2 logical) const;
    // The logical screen's rectangle in whole output pixels: x, y, width, height.
    void Viewport(int& x, int& y, int& width, int& height) const;
};

}  // namespace quorvane
