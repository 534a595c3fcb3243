#pragma once

#include <cmath>

namespace quorvane {

// A point or extent on a plane: screen pixels, or a width and height in board units.
struct Vector2 {
    float x = 0;
    float y = 0;

    bool operator==(const Vector2&) const = default;

    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float k) const { return {x * k, y * k}; }
    // Length of the vector.
    float Length() const { return std::sqrt(x * x + y * y); }
};

}  // namespace quorvane
