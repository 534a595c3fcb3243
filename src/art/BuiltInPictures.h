#pragma once

#include "art/PictureBook.h"

namespace quorvane {

// The pictures every scene can use, white so that an element's colour tints them:
// "white", "rounded" (nine-sliced), "roundedOutline" (nine-sliced), "circle", "ring", "dot" (soft),
// "glow", "sparkle", "star", "shadow"; and in colour: "coin", "gem", "box", "goldenBox".
class BuiltInPictures {
  public:
    // Registers every picture above.
    static void Register(PictureBook& book);
};

}  // namespace quorvane
