// What the compositor leaves out beneath a copy's opaque middle, against drawing everything beneath it.

#include "render/Compositor.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "render/RenderTarget.h"

namespace quorvane {
namespace {

// A 24 x 16 picture: a see-through rim three pixels wide round an opaque middle with one see-through hole.
SDL_Texture* Framed(SDL_Renderer* renderer) {
    constexpr int W = 24, H = 16;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < W; ++x) {
            const bool rim = x < 3 || y < 3 || x >= W - 3 || y >= H - 3;
            const bool hole = x == 5 && y == 8;
            line[x] = rim || hole ? 0x70E04010u : 0xFF2040C0u;
        }
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// The frame's calls: an opaque ground, a see-through wash, the framed picture at (x, y) kept at its own size,
// and a see-through bar over part of it; with or without the picture's opaque middle known to the compositor.
void DrawFrame(OffscreenTarget& target, StretchCache& cache, Compositor& compositor, SDL_Texture* framed,
               float x, float y, bool useCore, StretchCache::Part& core) {
    const SDL_Rect screen{0, 0, 64, 48};
    compositor.Begin();
    DrawRequest ground;
    ground.kind = DrawRequest::Kind::Fill;
    ground.blend = SDL_BLENDMODE_NONE;
    ground.dst = {0, 0, 64, 48};
    ground.r = 30, ground.g = 90, ground.b = 60;
    ground.owner = &ground;
    ground.clip = screen;
    compositor.Add(ground);
    DrawRequest wash = ground;
    wash.blend = SDL_BLENDMODE_BLEND;
    wash.dst = {4, 2, 50, 40};
    wash.r = 200, wash.g = 200, wash.b = 20, wash.a = 150;
    wash.owner = &wash;
    compositor.Add(wash);

    StretchCache::Facts facts;
    SDL_Texture* kept = cache.Get(framed, {0, 0, 24, 16}, 24, 16, {}, &facts);
    ASSERT_NE(kept, nullptr);
    core = facts.core;
    DrawRequest picture;
    picture.kind = DrawRequest::Kind::Copy;
    picture.texture = framed;
    picture.dst = {x, y, 24, 16};
    picture.owner = &picture;
    picture.clip = screen;
    DrawPlan plan;
    plan.texture = kept;
    plan.whole = true;
    plan.kept = true;
    plan.dst = picture.dst;
    plan.spans = facts.spans;
    if (useCore) {
        plan.core = {static_cast<int>(x) + core.x, static_cast<int>(y) + core.y, core.w, core.h};
    }
    compositor.Add(picture, plan);

    DrawRequest bar = wash;
    bar.dst = {0, 20, 40, 3};
    bar.r = 250, bar.g = 250, bar.b = 250, bar.a = 90;
    bar.owner = &bar;
    compositor.Add(bar);
    compositor.Finish(64, 48);
    SDL_RenderFlush(target.Renderer());
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int row = 0; row < a->h; ++row) {
        if (std::memcmp(static_cast<const uint8_t*>(a->pixels) + row * a->pitch,
                        static_cast<const uint8_t*>(b->pixels) + row * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    }
    return true;
}

// Beneath a copy laid on unfaded, what its opaque middle hides is left out, and nothing else: the pixels are
// those of drawing everything beneath it, wherever it lies (fractional places included, and partly off the
// picture), drawn whole or only where it moved.
TEST(CompositorTest, AnOpaqueMiddleLeavesOutOnlyWhatItHides) {
    OffscreenTarget withCore{64, 48}, without{64, 48};
    ASSERT_TRUE(withCore.IsReady() && without.IsReady());
    StretchCache cacheA{withCore.Renderer()}, cacheB{without.Renderer()};
    Compositor a{withCore.Renderer(), cacheA}, b{without.Renderer(), cacheB};
    a.SetOutput(true, withCore.Surface());
    b.SetOutput(true, without.Surface());
    SDL_Texture* framedA = Framed(withCore.Renderer());
    SDL_Texture* framedB = Framed(without.Renderer());
    const float places[][2] = {{10, 12}, {10.6f, 12.4f}, {17.3f, 5}, {-6.5f, 30}, {47, 40}, {20, 20}};
    for (const auto& at : places) {
        StretchCache::Part core, unused;
        DrawFrame(withCore, cacheA, a, framedA, at[0], at[1], true, core);
        DrawFrame(without, cacheB, b, framedB, at[0], at[1], false, unused);
        // The middle is found (less its hole's column or row), else this test would test nothing.
        EXPECT_GE(core.w * core.h, 18 * 5);
        EXPECT_TRUE(SamePixels(withCore.Surface(), without.Surface())) << "at " << at[0] << ", " << at[1];
    }
    cacheA.Clear();
    cacheB.Clear();
    SDL_DestroyTexture(framedA);
    SDL_DestroyTexture(framedB);
}

}  // namespace
}  // namespace quorvane
