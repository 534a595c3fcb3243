/*
 * Turns the 32-bit output of one mt19937 engine into uniform whole numbers and floats by
 * rejection. Both Range overloads advance the same engine, and a rejected draw costs an extra
 * step, so a replay needs the same seed and the same calls in the same order.
 */
#include "platform/SeededRandom.h"

#include <cmath>

namespace quorvane {

namespace {

uint32_t DrawSeed() {
    std::random_device device;
    return static_cast<uint32_t>(device());
}

}  // namespace

SeededRandom::SeededRandom() : SeededRandom(DrawSeed()) {}

SeededRandom::SeededRandom(uint32_t seed) : seed_(seed), engine_(seed) {}

int32_t SeededRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened to 64 bits because the difference can exceed int32_t: from -2^31 to 2^31 - 1 it is
    // 2^32 - 1, which still fits uint32_t.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Draws below the threshold would favour the low values of the span; drawing again keeps it uniform.
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    // For a span of 10 the threshold is 2^32 mod 10 = 6: draws 0 to 5 are repeated, and the other
    // 4294967290 values split evenly.
    uint32_t draw;
    do {
        draw = static_cast<uint32_t>(engine_());
    } while (draw < threshold);
    return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + draw % span);
}

float SeededRandom::Range(float minInclusive, float maxInclusive) {
    if (std::isnan(minInclusive) || std::isnan(maxInclusive)) {
        return minInclusive;
    }
    // 2^24 + 1 equally likely steps, so both ends can come up.
    constexpr uint32_t STEPS = 1u << 24;
    uint32_t draw;
    do {
        draw = static_cast<uint32_t>(engine_()) >> 7;  // 25 bits: 0 .. 2^25 - 1
    } while (draw > STEPS);
    const double t = static_cast<double>(draw) / STEPS;
    const double low = minInclusive;
    const double high = maxInclusive;
    double value = low + (high - low) * t;
    // The ends may arrive reversed, so they are ordered before clamping.
    const double lo = std::fmin(low, high);
    const double hi = std::fmax(low, high);
    value = std::fmin(std::fmax(value, lo), hi);
    return static_cast<float>(value);
}

}  // namespace quorvane
