#pragma once

// The house colours of the game's art, and the ways a colour is made lighter, darker or see-through.

#include <cstdint>

#include "engine/Color.h"

namespace quorvane::art {

constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

constexpr Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

constexpr Color Lighter(Color c, float t) {
    return Mix(c, {1, 1, 1, c.a}, t);
}
constexpr Color Darker(Color c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}
constexpr Color Alpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

inline constexpr Color WHITE = Color::White();
inline constexpr Color BLACK = Color::Black();
// The ink of every outline: a deep plum, mixed with the part's own colour so outlines stay soft.
inline constexpr Color INK = Hex(0x2A1F3D);
// The dark edge around every screen's glass.
inline constexpr Color GLASS_EDGE = Hex(0x1A1426);

constexpr Color InkFor(Color base) {
    return Alpha(Mix(Darker(base, 0.55f), INK, 0.6f), 1);
}

}  // namespace quorvane::art
