#include "render/StretchCache.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "render/RenderTarget.h"

namespace quorvane {
namespace {

// A software renderer and a 4 x 4 texture of one colour, stretched smoothly as the game's pictures are.
class StretchCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(target.IsReady()) << target.Error();
        source = Texture(0x80C06020u);
    }
    void TearDown() override {
        cache.Clear();
        for (SDL_Texture* t : made)
            SDL_DestroyTexture(t);
    }
    SDL_Texture* Texture(Uint32 argb) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, argb);
        SDL_Texture* t = SDL_CreateTextureFromSurface(target.Renderer(), s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        made.push_back(t);
        return t;
    }
    // A texture drawn from rows of '#' (opaque), '+' (see-through: `seeThrough`) and '.' (clear), all of one
    // width.
    SDL_Texture* Drawn(const std::vector<std::string>& rows, Uint32 seeThrough = 0x80FFFFFFu) {
        const int w = static_cast<int>(rows.front().size()), h = static_cast<int>(rows.size());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) {
                const char p = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
                line[x] = p == '#' ? 0xFF102030u : p == '+' ? seeThrough : 0x00FFFFFFu;
            }
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(target.Renderer(), s);
        SDL_FreeSurface(s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        made.push_back(t);
        return t;
    }
    static Uint32 FirstPixel(SDL_Texture* t) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0)
            return 0;
        const Uint32 p = *static_cast<const Uint32*>(pixels);
        SDL_UnlockTexture(t);
        return p;
    }

    OffscreenTarget target{64, 64};
    // Room for three 10 x 10 copies.
    StretchCache cache{target.Renderer(), 3 * 10 * 10 * 4};
    SDL_Texture* source = nullptr;
    std::vector<SDL_Texture*> made;
};

TEST_F(StretchCacheTest, ACopyIsMadeOncePerSizeAndTint) {
    SDL_Texture* first = cache.Get(source, {0, 0, 4, 4}, 10, 10);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Get(source, {0, 0, 4, 4}, 10, 10), first);
    EXPECT_NE(cache.Get(source, {0, 0, 4, 4}, 10, 11), first);
    EXPECT_NE(cache.Get(source, {0, 0, 4, 4}, 10, 10, StretchCache::Tint{255, 0, 0}), first);
    EXPECT_EQ(cache.MadeCount(), 3);
    int w = 0, h = 0;
    SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 10);
}

TEST_F(StretchCacheTest, ATintIsMultipliedInWithTheRenderersSums) {
    SDL_Texture* plain = cache.Get(source, {0, 0, 4, 4}, 8, 8);
    SDL_Texture* tinted = cache.Get(source, {0, 0, 4, 4}, 8, 8, StretchCache::Tint{255, 128, 10});
    ASSERT_TRUE(plain && tinted);
    EXPECT_EQ(FirstPixel(plain), 0x80C06020u);
    // Red 0xC0 * 255 / 255, green 0x60 * 128 / 255, blue 0x20 * 10 / 255, alpha kept.
    EXPECT_EQ(FirstPixel(tinted),
              (0x80u << 24) | (0xC0u << 16) | ((0x60u * 128 / 255) << 8) | (0x20u * 10 / 255));
}

// A copy of one colour says so, with its tinted colour, and is known again from the kept entry; one with two
// colours is not of one colour.
TEST_F(StretchCacheTest, ACopyOfOneColourIsKnownAsSuch) {
    StretchCache::Facts facts;
    ASSERT_NE(cache.Get(source, {0, 0, 4, 4}, 9, 7, StretchCache::Tint{255, 128, 0}, &facts), nullptr);
    EXPECT_TRUE(facts.uniform);
    EXPECT_FALSE(facts.opaque);
    EXPECT_EQ(facts.colour, 0x80C03000u);
    StretchCache::Facts again;
    cache.Get(source, {0, 0, 4, 4}, 9, 7, StretchCache::Tint{255, 128, 0}, &again);
    EXPECT_TRUE(again.uniform);
    EXPECT_EQ(again.colour, facts.colour);

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF102030u);
    const SDL_Rect half{0, 0, 2, 4};
    SDL_FillRect(s, &half, 0xFF405060u);
    SDL_Texture* two = SDL_CreateTextureFromSurface(target.Renderer(), s);
    SDL_FreeSurface(s);
    SDL_SetTextureScaleMode(two, SDL_ScaleModeLinear);
    made.push_back(two);
    StretchCache::Facts mixed;
    ASSERT_NE(cache.Get(two, {0, 0, 4, 4}, 8, 8, {}, &mixed), nullptr);
    EXPECT_FALSE(mixed.uniform);
    EXPECT_TRUE(mixed.opaque);
}

// A copy tells how far from its centre its farthest pixel that is not clear reaches (that pixel's far
// corner): all of a full copy, one corner pixel of a clear one, nothing of an all clear one.
TEST_F(StretchCacheTest, ACopyKnowsHowFarItsPixelsReach) {
    StretchCache::Facts full;
    ASSERT_NE(cache.Get(source, {0, 0, 4, 4}, 10, 10, {}, &full), nullptr);
    EXPECT_NEAR(full.reach, std::sqrt(50.0f), 1e-4f);

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    const SDL_Rect dot{1, 6, 1, 1};
    SDL_FillRect(s, &dot, 0x40FFFFFFu);
    SDL_Texture* sparse = SDL_CreateTextureFromSurface(target.Renderer(), s);
    SDL_FillRect(s, nullptr, 0);
    SDL_Texture* clear = SDL_CreateTextureFromSurface(target.Renderer(), s);
    SDL_FreeSurface(s);
    for (SDL_Texture* t : {sparse, clear}) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        made.push_back(t);
    }
    // Drawn at its own size, so that no smoothing spreads the pixel.
    StretchCache::Facts one, none;
    ASSERT_NE(cache.Get(sparse, {0, 0, 8, 8}, 8, 8, {}, &one), nullptr);
    EXPECT_NEAR(one.reach, std::sqrt(18.0f), 1e-4f);
    ASSERT_NE(cache.Get(clear, {0, 0, 8, 8}, 8, 8, {}, &none), nullptr);
    EXPECT_EQ(none.reach, 0.0f);
}

// Each row of a copy tells where its pixels that are not clear lie, as two spans: from the first of them to
// the last, less the longest clear run between (a ring's hole; the wider of two gaps, the first of equal
// ones).
TEST_F(StretchCacheTest, ACopyKnowsWhereEachRowIsNotClear) {
    struct Row {
        const char* pixels;  // '#' opaque, '+' see-through, '.' clear
        uint16_t spans[4];
    };
    const Row rows[] = {
        {"........", {0, 0, 0, 0}},  //
        {"########", {0, 8, 8, 8}},  //
        {".#....#.", {1, 2, 6, 7}},  //
        {"...+....", {3, 4, 4, 4}},  //
        {"#..#...+", {0, 4, 7, 8}},  //
        {"#.#.#...", {0, 1, 2, 5}},  //
    };
    const int w = 8, h = static_cast<int>(std::size(rows));
    std::vector<std::string> lines;
    for (const Row& row : rows)
        lines.emplace_back(row.pixels);
    // Barely see-through counts as not clear.
    SDL_Texture* t = Drawn(lines, 0x01FFFFFFu);
    // Drawn at its own size, so that no smoothing spreads the pixels; found again, it tells the same.
    for (int pass = 0; pass < 2; ++pass) {
        StretchCache::Facts facts;
        ASSERT_NE(cache.Get(t, {0, 0, w, h}, w, h, {}, &facts), nullptr);
        ASSERT_NE(facts.spans, nullptr);
        for (int y = 0; y < h; ++y) {
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(facts.spans[y * 4 + k], rows[y].spans[k]) << "row " << y << ", number " << k;
        }
    }
}

// A copy knows the largest rectangle of it whose pixels are all opaque, when that is at least a quarter of
// it: laid over other calls unfaded, it hides them there.
TEST_F(StretchCacheTest, ACopyKnowsItsLargestOpaqueRectangle) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        StretchCache::Part core;
    };
    const Case cases[] = {
        {"all opaque", {"####", "####", "####"}, {0, 0, 4, 3}},
        {"see-through rim", {"++++++", "+####+", "+####+", "++++++"}, {1, 1, 4, 2}},
        {"a notch takes the wider side", {"######", "#.####", "######", "######"}, {2, 0, 4, 4}},
        {"a tall part beats a wide one", {"##....", "##....", "######", "##....", "##...."}, {0, 0, 2, 5}},
        {"too small a part of it", {"##......", "##......", "........", "........"}, {0, 0, 0, 0}},
        {"nothing opaque", {"++", "++"}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SDL_Texture* t = Drawn(c.rows);
        const int w = static_cast<int>(c.rows.front().size()), h = static_cast<int>(c.rows.size());
        StretchCache::Facts facts;
        ASSERT_NE(cache.Get(t, {0, 0, w, h}, w, h, {}, &facts), nullptr) << c.name;
        EXPECT_EQ(facts.core, c.core) << c.name;
        cache.Forget(t);
    }
}

TEST_F(StretchCacheTest, TheLeastRecentlyDrawnGoBeyondTheBudget) {
    cache.Get(source, {0, 0, 4, 4}, 10, 10);
    cache.EndFrame();
    cache.Get(source, {0, 0, 4, 4}, 10, 9);
    cache.EndFrame();
    cache.Get(source, {0, 0, 4, 4}, 9, 10);
    cache.EndFrame();
    cache.Get(source, {0, 0, 4, 4}, 10, 10);  // drawn again: now the most recent
    cache.EndFrame();
    cache.Get(source, {0, 0, 4, 4}, 8, 8);
    EXPECT_LE(cache.Bytes(), 3u * 10 * 10 * 4);
    EXPECT_EQ(cache.Size(), 3u);
    const int made = cache.MadeCount();
    cache.Get(source, {0, 0, 4, 4}, 10, 10);
    EXPECT_EQ(cache.MadeCount(), made) << "the one drawn again was kept";
    cache.Get(source, {0, 0, 4, 4}, 10, 9);
    EXPECT_EQ(cache.MadeCount(), made + 1) << "the oldest was let go";
}

TEST_F(StretchCacheTest, IdleCopiesAndCopiesOfAForgottenTextureGo) {
    SDL_Texture* other = Texture(0xFFFFFFFFu);
    cache.Get(source, {0, 0, 4, 4}, 10, 10);
    cache.Get(other, {0, 0, 4, 4}, 10, 10);
    cache.Forget(other);
    EXPECT_EQ(cache.Size(), 1u);
    for (long i = 0; i <= StretchCache::IDLE_FRAMES + 60; ++i)
        cache.EndFrame();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

}  // namespace
}  // namespace quorvane
