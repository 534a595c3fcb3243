#pragma once

#include <string>

#include "platform/NumberRegion.h"

namespace quorvane {

// The whole-number ("N0") and fixed-decimal ("N2") formats of on-screen numbers, written with one
// region's separators. Save files and wire formats never go through this.
class NumberFormat {
  public:
    // value with exactly `decimals` decimals (0 to 20) and grouped whole part: the value is first taken
    // to 15 significant digits, then rounded to the shown digits with halves away from zero. A value
    // that rounds to zero shows no sign.
    static std::string Format(double value, int decimals, const NumberSeparators& separators);
};

}  // namespace quorvane
