#pragma once

// The comparisons of a set of drawing kernels with the plain ones, shared by the desktop's tests and the
// browser build's check under node: the same pixels to the bit, and none written beyond the row.

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "draw/PixelKernels.h"

namespace quorvane::kernelcases {

enum class Kernel { BlendRow, FillRow, SampleRow };

// Pixels as pictures have them: runs of clear and of opaque ones (which the kernels skip or copy a group
// at a time), and see-through ones of any alpha between.
inline std::vector<uint32_t> Pixels(std::mt19937& random, size_t count) {
    std::vector<uint32_t> pixels(count);
    size_t i = 0;
    while (i < count) {
        const uint32_t kind = random() % 4;
        const size_t run = 1 + random() % 12;
        for (size_t k = 0; k < run && i < count; ++k, ++i) {
            const uint32_t colour = random() & 0xFFFFFFu;
            const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
            pixels[i] = (alpha << 24) | colour;
        }
    }
    return pixels;
}

// A guard past the row's end: a kernel that writes beyond its count changes it.
constexpr size_t GUARD = 9;
constexpr int COUNTS[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 64, 101};
constexpr uint32_t ALPHAS[] = {0, 1, 77, 128, 254, 255};

// The first case where `set`'s kernel gives other pixels than the plain one, or "" when none does.
inline std::string FirstDifference(const PixelKernels& set, Kernel kernel) {
    const PixelKernels& plain = PixelKernels::Plain();
    std::mt19937 random(5);
    switch (kernel) {
        case Kernel::BlendRow:
            for (int count : COUNTS) {
                for (uint32_t alpha : ALPHAS) {
                    const std::vector<uint32_t> source = Pixels(random, count + GUARD);
                    std::vector<uint32_t> expected = Pixels(random, count + GUARD), there = expected;
                    plain.blendRow(source.data(), expected.data(), count, alpha);
                    set.blendRow(source.data(), there.data(), count, alpha);
                    if (there != expected)
                        return std::to_string(count) + " pixels, alpha " + std::to_string(alpha);
                }
            }
            return "";
        case Kernel::FillRow:
            for (int count : COUNTS) {
                for (uint32_t alpha : ALPHAS) {
                    const auto r = static_cast<uint8_t>(random()), g = static_cast<uint8_t>(random()),
                               b = static_cast<uint8_t>(random());
                    std::vector<uint32_t> expected = Pixels(random, count + GUARD), there = expected;
                    plain.fillRow(expected.data(), count, r, g, b, static_cast<uint8_t>(alpha));
                    set.fillRow(there.data(), count, r, g, b, static_cast<uint8_t>(alpha));
                    if (there != expected)
                        return std::to_string(count) + " pixels, alpha " + std::to_string(alpha);
                }
            }
            return "";
        case Kernel::SampleRow: {
            // A picture with patches of one colour (which the sums take a short way through) among
            // pixels of every kind, walked in every direction, from outside it, across it and out again.
            constexpr int W = 37, H = 23;
            std::vector<uint32_t> picture = Pixels(random, W * H);
            for (int y = 4; y < 12; ++y) {
                for (int x = 10; x < 20; ++x)
                    picture[y * W + x] = 0xC0406080u;
            }
            TurnWalk walk;
            walk.source = reinterpret_cast<const uint8_t*>(picture.data());
            walk.pitch = W * 4;
            walk.limitU = int64_t{W - 1} << 16;
            walk.limitV = int64_t{H - 1} << 16;
            for (int round = 0; round < 400; ++round) {
                const int count = COUNTS[round % std::size(COUNTS)];
                walk.su =
                    static_cast<int64_t>(random() % (W + 10) << 16) - (int64_t{5} << 16) + random() % 65536;
                walk.sv =
                    static_cast<int64_t>(random() % (H + 10) << 16) - (int64_t{5} << 16) + random() % 65536;
                walk.stepU = static_cast<int64_t>(random() % 131072) - 65536;
                walk.stepV = static_cast<int64_t>(random() % 131072) - 65536;
                std::vector<uint32_t> expected(count + GUARD, 0x12345678u), out = expected;
                plain.sampleRow(walk, count, expected.data());
                set.sampleRow(walk, count, out.data());
                if (out != expected)
                    return "round " + std::to_string(round) + ", " + std::to_string(count) + " pixels";
            }
            return "";
        }
    }
    return "";
}

}  // namespace quorvane::kernelcases
