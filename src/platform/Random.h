#pragma once

#include <cstdint>

namespace quorvane {

// Uniform random numbers.
class Random {
  public:
    virtual ~Random() = default;
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
    // A float in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
};

}  // namespace quorvane
