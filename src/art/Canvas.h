#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "art/Paint.h"
#include "engine/Color.h"
#include "engine/Vector2.h"

namespace quorvane {

// Paints smooth-edged shapes into an RGBA picture (bytes red, green, blue, alpha; straight alpha), for
// the game's pictures made by code. Coordinates are pixels from the top left, y downwards; a pixel's
// centre is at +0.5. Shapes are laid over what is there (source over).
class Canvas {
  public:
    // Paints into memory owned by the caller: `pitch` bytes per row.
    Canvas(uint8_t* pixels, int width, int height, int pitch);
    // Paints into memory of its own, cleared.
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vector2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

    // Sets every pixel (no blending).
    void Clear(Color color = Color::Clear());
    void FillRect(float x, float y, float w, float h, const Paint& paint);
    void FillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint);
    // A rounded frame `lineWidth` thick, inside the rectangle.
    void StrokeRoundedRect(float x, float y, float w, float h, float radius, float lineWidth,
                           const Paint& paint);
    void FillCircle(float cx, float cy, float r, const Paint& paint);
    // A ring of the given width centred on the radius.
    void StrokeCircle(float cx, float cy, float r, float lineWidth, const Paint& paint);
    void FillEllipse(float cx, float cy, float rx, float ry, const Paint& paint);
    // A polygon given by its corners in order (convex or not; edges may not cross).
    void FillPolygon(const std::vector<Vector2>& points, const Paint& paint);
    // A line with round ends.
    void DrawLine(float x0, float y0, float x1, float y1, float width, const Paint& paint);
    // A star with `points` tips, turned by `rotationDegrees` (0: a tip straight up).
    void FillStar(float cx, float cy, float outer, float inner, int points, float rotationDegrees,
                  const Paint& paint);
    // Any shape given as a signed distance in pixels (negative inside), within the bounds given.
    void FillShape(float left, float top, float right, float bottom,
                   const std::function<float(float, float)>& distance, const Paint& paint);

    // The pixel at x, y (clear outside the picture).
    Color Pixel(int x, int y) const;
    // The memory painted into.
    const uint8_t* Pixels() const { return pixels_; }
    // The same, for painters that lay whole layers of their own over the picture.
    uint8_t* Pixels() { return pixels_; }
    int Pitch() const { return pitch_; }

  private:
    void Blend(int x, int y, Color c, float coverage);

    std::vector<uint8_t> own_;
    uint8_t* pixels_;
    int width_;
    int height_;
    int pitch_;
};

}  // namespace quorvane
