#pragma once

#include <cstdint>
#include <random>

#include "platform/Random.h"

namespace quorvane {

// Uniform random numbers from a seed: the same seed gives the same draws on every machine.
class SeededRandom : public Random {
  public:
    // Seeded from the system's entropy source; Seed() tells which seed was drawn.
    SeededRandom();
    explicit SeededRandom(uint32_t seed);

    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;

    // The seed this source started from, so a run can be replayed.
    uint32_t Seed() const { return seed_; }

  private:
    uint32_t seed_;
    // mt19937's output sequence is fixed by the C++ standard; the distributions are our own for the same
    // reason.
    std::mt19937 engine_;
};

}  // namespace quorvane
