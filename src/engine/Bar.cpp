/*
 * Turns the raw fill into a drawable one; clamp alone would let NaN through.
 */
#include "engine/Bar.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

float Bar::Fill() const {
    if (std::isnan(fillAmount)) {
        return 0;
    }
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

}  // namespace quorvane
