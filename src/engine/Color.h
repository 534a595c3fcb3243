#pragma once

namespace quorvane {

// A colour with see-through: each channel 0..1, a = 0 is fully clear.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    bool operator==(const Color&) const = default;

    // Opaque white: a picture drawn as it is.
    static constexpr Color White() { return {1, 1, 1, 1}; }
    // Opaque black.
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Fully clear: draws nothing, still takes pointer hits where the element does.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace quorvane
