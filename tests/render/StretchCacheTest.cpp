#include "render/StretchCache.h"

#include <gtest/gtest.h>

#include <SDL.h>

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
