// Drawing into the output picture by hand (fills, one-colour copies, turned copies, and only what no later
// opaque call hides) against leaving all of it to the software renderer.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "render/DemoScene.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"

namespace quorvane {
namespace {

// The renderer's own blitter for unfaded copies rounds its sums a step or two differently from the exact sums
// drawing by hand uses (and the renderer's blending with see-through uses): beyond that, pixels are far off.
// The output's own alpha is not shown, and that blitter's alpha sums stray further: colours are compared.
constexpr int ROUNDING = 3;

struct Difference {
    int far = 0;  // pixels with a channel off by more than the rounding
};

Difference Compare(const SDL_Surface* a, const SDL_Surface* b) {
    Difference d;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            if (ra[x] == rb[x])
                continue;
            int most = 0;
            for (int shift : {0, 8, 16})
                most = std::max(most, std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) -
                                               static_cast<int>((rb[x] >> shift) & 0xFF)));
            d.far += most > ROUNDING;
        }
    }
    return d;
}

// Every frame of the demo board, drawn whole (with a burst, a merge's tilt and a see-through layer): by hand,
// the renderer's pixels up to its rounding, but for a few rim pixels of what is turned.
TEST(HandDrawingTest, DrawingByHandMatchesTheRenderer) {
    OffscreenTarget byHand{540, 960}, byRenderer{540, 960};
    ASSERT_TRUE(byHand.IsReady() && byRenderer.IsReady());
    SceneRenderer hand{byHand.Renderer()}, plain{byRenderer.Renderer()};
    hand.SetRetained(false, byHand.Surface());
    plain.SetRetained(false, nullptr);
    DemoScene demo;
    demo.scene.Frame(1.0f / 60);
    // A see-through layer over everything, as under an open window.
    auto* dim = demo.scene.Root().AddChild<Image>("dim");
    dim->picture = "";
    dim->color = {0, 0, 0, 0.6f};
    dim->size = {10.8f, 19.2f};
    dim->overrideSorting = true;
    dim->sortingOrder = 4;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 10)
            demo.burst->Play();
        if (frame == 50)
            demo.holder->GetAnimator()->Play("Merge");
        if (frame == 80)
            demo.holder->GetAnimator()->Play("CoinsPop");
        dim->SetActive(frame >= 100);
        demo.scene.Frame(1.0f / 60);
        hand.Draw(demo.scene);
        plain.Draw(demo.scene);
        // A piece left out, a fill in the wrong place or a turn a pixel off is off on hundreds of pixels.
        ASSERT_LE(Compare(byHand.Surface(), byRenderer.Surface()).far, 40) << "frame " << frame;
    }
}

// A large opaque picture turning over the board, as a wheel does, with only what changed drawn again: what
// lies beneath it is left out where it is opaque, and drawn where its rim lets it show.
TEST(HandDrawingTest, ATurningOpaquePictureShowsWhatIsBeneathItsRim) {
    OffscreenTarget byHand{540, 960}, byRenderer{540, 960};
    ASSERT_TRUE(byHand.IsReady() && byRenderer.IsReady());
    SceneRenderer hand{byHand.Renderer()}, plain{byRenderer.Renderer()};
    hand.SetRetained(true, byHand.Surface());
    plain.SetRetained(false, nullptr);
    DemoScene demo;
    auto* wheel = demo.scene.Root().AddChild<Image>("wheel");
    wheel->picture = "coin";
    wheel->size = {6, 6};
    wheel->overrideSorting = true;
    wheel->sortingOrder = 4;
    for (int frame = 0; frame < 40; ++frame) {
        if (frame == 5)
            demo.holder->GetAnimator()->Play("CoinsPop");
        wheel->rotation = frame * 7.3f;
        wheel->localPosition = {frame * 0.02f, 0.5f, 0};
        demo.scene.Frame(1.0f / 60);
        hand.Draw(demo.scene);
        plain.Draw(demo.scene);
        // Left out under its see-through rim, or drawn again nowhere near it, hundreds of pixels are off.
        ASSERT_LE(Compare(byHand.Surface(), byRenderer.Surface()).far, 40) << "frame " << frame;
    }
}

}  // namespace
}  // namespace quorvane
