#pragma once

#include "art/Canvas.h"
#include "art/PictureBook.h"

namespace quorvane {

// The pictures of the catalogue's television sets, one painter per tier, all in one cartoon style: soft
// ink outlines, shading from a light top to a deep bottom, a rim light and glass glare on every screen.
class TvPictures {
  public:
    // The size the pictures are registered at, in pixels (square).
    static constexpr int SIZE = 256;

    // Registers every tier's picture under its catalogue name ("tv_0", "tv_1", ...).
    static void RegisterAll(PictureBook& book);
    // Paints one tier's picture, centred, fitted to the canvas's width, over what the canvas holds.
    static void Paint(int tier, Canvas& canvas);
};

}  // namespace quorvane
