#include "draw/PixelBlend.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>
#include <vector>

namespace quorvane {
namespace {

std::vector<uint32_t> RandomPixels(std::mt19937& random, int count) {
    std::vector<uint32_t> pixels(static_cast<size_t>(count));
    for (uint32_t& p : pixels) {
        p = random();
        // Plenty of the alphas pictures are made of: clear, opaque, and their runs.
        const uint32_t pick = random() % 4;
        if (pick == 0)
            p &= 0x00FFFFFFu;
        if (pick == 1)
            p |= 0xFF000000u;
    }
    return pixels;
}

// The row, several at a time, gives what the pixel sums give, for rows of every length and any see-through,
// and leaves the pixels after the row as they were.
TEST(PixelBlendTest, RowsMatchThePixelSums) {
    std::mt19937 random(7);
    for (uint32_t alpha : {0u, 1u, 89u, 128u, 254u, 255u}) {
        for (int count : {0, 1, 3, 4, 5, 7, 8, 9, 13, 15, 17, 23, 64}) {
            const std::vector<uint32_t> source = RandomPixels(random, count + 8);
            std::vector<uint32_t> there = RandomPixels(random, count + 8);
            std::vector<uint32_t> expected = there;
            for (int i = 0; i < count; ++i)
                expected[i] = PixelBlend::Over(source[i], expected[i], alpha);
            PixelBlend::Row(source.data(), there.data(), count, alpha);
            EXPECT_EQ(there, expected) << "alpha " << alpha << ", " << count << " pixels";
        }
    }
}

// The sums are SDL's own: a surface blitted with alpha modulation (SDL's exact blitter) gives the same.
TEST(PixelBlendTest, MatchesSdlsBlendingWithSeeThrough) {
    std::mt19937 random(11);
    const int w = 64, h = 16;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(src && dst);
    const std::vector<uint32_t> source = RandomPixels(random, w * h);
    const std::vector<uint32_t> there = RandomPixels(random, w * h);
    for (int y = 0; y < h; ++y) {
        std::memcpy(static_cast<uint8_t*>(src->pixels) + y * src->pitch, &source[static_cast<size_t>(y * w)],
                    w * 4);
        std::memcpy(static_cast<uint8_t*>(dst->pixels) + y * dst->pitch, &there[static_cast<size_t>(y * w)],
                    w * 4);
    }
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(src, 200);
    ASSERT_EQ(SDL_BlitSurface(src, nullptr, dst, nullptr), 0);
    std::vector<uint32_t> ours = there;
    PixelBlend::Row(source.data(), ours.data(), w * h, 200);
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t sdl = 0;
            std::memcpy(&sdl, static_cast<uint8_t*>(dst->pixels) + y * dst->pitch + x * 4, 4);
            differing += sdl != ours[static_cast<size_t>(y * w + x)];
        }
    }
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

// A colour laid over a row gives what the software renderer's blended fill gives, for every length and
// see-through.
TEST(PixelBlendTest, FilledRowsMatchSdlsBlendedFill) {
    std::mt19937 random(5);
    const int w = 37, h = 1;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(dst);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(dst);
    ASSERT_TRUE(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (uint8_t alpha : {uint8_t{0}, uint8_t{1}, uint8_t{77}, uint8_t{153}, uint8_t{254}, uint8_t{255}}) {
        for (int count : {1, 3, 4, 9, 37}) {
            const std::vector<uint32_t> there = RandomPixels(random, w);
            const uint8_t r = static_cast<uint8_t>(random()), g = static_cast<uint8_t>(random()),
                          b = static_cast<uint8_t>(random());
            std::memcpy(dst->pixels, there.data(), w * 4);
            const SDL_Rect part{0, 0, count, 1};
            SDL_SetRenderDrawColor(renderer, r, g, b, alpha);
            ASSERT_EQ(SDL_RenderFillRect(renderer, &part), 0);
            SDL_RenderFlush(renderer);
            std::vector<uint32_t> ours = there;
            PixelBlend::FillRow(ours.data(), count, r, g, b, alpha);
            std::vector<uint32_t> sdl(static_cast<size_t>(w));
            std::memcpy(sdl.data(), dst->pixels, w * 4);
            EXPECT_EQ(ours, sdl) << "alpha " << int{alpha} << ", " << count << " pixels";
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(dst);
}

}  // namespace
}  // namespace quorvane
