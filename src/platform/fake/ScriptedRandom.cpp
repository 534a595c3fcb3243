/*
 * Integer and float draws use separate queues, each consumed from the front, with a fallback
 * source once a queue is empty. Either way the value returned is also recorded in draws.
 */
#include "platform/fake/ScriptedRandom.h"

#include <algorithm>

namespace quorvane {

int32_t ScriptedRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    int32_t value;
    if (ints_.empty()) {
        ++unscriptedDraws;
        value = fallback_.Range(minInclusive, maxExclusive);
    } else {
        value = ints_.front();
        // Used up even when out of range: 9 scripted for Range(0, 5) gives 4, and an empty range
        // gives its minimum.
        ints_.pop_front();
        // A real source can never leave the range; neither does this one.
        value =
            maxExclusive <= minInclusive ? minInclusive : std::clamp(value, minInclusive, maxExclusive - 1);
    }
    draws.push_back(Draw{false, static_cast<double>(minInclusive), static_cast<double>(maxExclusive),
                         static_cast<double>(value)});
    return value;
}

float ScriptedRandom::Range(float minInclusive, float maxInclusive) {
    float value;
    if (floats_.empty()) {
        ++unscriptedDraws;
        value = fallback_.Range(minInclusive, maxInclusive);
    } else {
        value = floats_.front();
        floats_.pop_front();
        // Orders the bounds first, since std::clamp needs low <= high: 5 scripted for Range(2, 1)
        // gives 2.
        value = std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
    }
    draws.push_back(Draw{true, static_cast<double>(minInclusive), static_cast<double>(maxInclusive),
                         static_cast<double>(value)});
    return value;
}

}  // namespace quorvane
