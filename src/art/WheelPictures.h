#pragma once

#include "art/PictureBook.h"

namespace quorvane {

// The spin wheel's pictures, in colour: "wheel" (six sectors; sector k, counted counter-clockwise from
// the top, is centred on k × 60 degrees) and "wheelPointer" (a white arrow pointing down, tinted by the
// element's colour).
class WheelPictures {
  public:
    // The number of sectors of "wheel".
    static constexpr int SECTORS = 6;
    // Registers every picture above.
    static void Register(PictureBook& book);
};

}  // namespace quorvane
