#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/Random.h"
#include "platform/SeededRandom.h"

namespace quorvane {

// Random numbers a test chooses: queued values come out in order, each kept inside the range asked for;
// once a queue is empty the draws come from a fixed seed. Every draw is recorded with its range.
class ScriptedRandom : public Random {
  public:
    struct Draw {
        bool isFloat;
        double min;
        double max;  // exclusive for whole numbers, inclusive for floats
        double value;
    };

    explicit ScriptedRandom(uint32_t fallbackSeed = 1) : fallback_(fallbackSeed) {}

    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;

    void QueueInt(int32_t value) { ints_.push_back(value); }
    void QueueFloat(float value) { floats_.push_back(value); }
    // How many queued values are still waiting.
    size_t Pending() const { return ints_.size() + floats_.size(); }

    std::vector<Draw> draws;
    // Draws that found their queue empty.
    int unscriptedDraws = 0;

  private:
    std::deque<int32_t> ints_;
    std::deque<float> floats_;
    SeededRandom fallback_;
};

}  // namespace quorvane
