/*
 * Computes one scale and two offsets in Fit, then uses them to map points between output pixels
 * and logical pixels. The two mappings undo each other while scale is above 0. Points in the bars
 * map outside the logical screen, which ContainsLogical detects and ClampLogical pulls back to the
 * edge.
 */
#include "draw/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

Letterbox Letterbox::Fit(float logicalWidth, float logicalHeight, int outputWidth, int outputHeight) {
    Letterbox box;
    box.logicalWidth = logicalWidth;
    box.logicalHeight = logicalHeight;
    box.outputWidth = std::max(outputWidth, 0);
    box.outputHeight = std::max(outputHeight, 0);
    if (logicalWidth <= 0 || logicalHeight <= 0) {
        box.scale = 0;
        return box;
    }
    // The tighter direction wins: 1080x1920 into 1920x1080 gives min(1.78, 0.5625) = 0.5625, so
    // the picture is 607.5 wide and offsetX is 656.25.
    box.scale = std::min(static_cast<float>(box.outputWidth) / logicalWidth,
                         static_cast<float>(box.outputHeight) / logicalHeight);
    box.offsetX = (static_cast<float>(box.outputWidth) - logicalWidth * box.scale) * 0.5f;
    box.offsetY = (static_cast<float>(box.outputHeight) - logicalHeight * box.scale) * 0.5f;
    return box;
}

Vector2 Letterbox::OutputToLogical(Vector2 output) const {
    // An empty output has scale 0, which would otherwise divide by zero.
    if (scale <= 0)
        return {0, 0};
    return {(output.x - offsetX) / scale, (output.y - offsetY) / scale};
}

Vector2 Letterbox::LogicalToOutput(Vector2 logical) const {
    return {logical.x * scale + offsetX, logical.y * scale + offsetY};
}

bool Letterbox::ContainsLogical(Vector2 logical) const {
    return logical.x >= 0 && logical.y >= 0 && logical.x <= logicalWidth && logical.y <= logicalHeight;
}

Vector2 Letterbox::ClampLogical(Vector2 logical) const {
    return {std::clamp(logical.x, 0.0f, logicalWidth), std::clamp(logical.y, 0.0f, logicalHeight)};
}

void Letterbox::Viewport(int& x, int& y, int& width, int& height) const {
    // Position and size are rounded separately, so 656.25 and 607.5 become 656 and 608.
    x = static_cast<int>(std::lround(offsetX));
    y = static_cast<int>(std::lround(offsetY));
    width = static_cast<int>(std::lround(logicalWidth * scale));
    height = static_cast<int>(std::lround(logicalHeight * scale));
}

}  // namespace quorvane
