/*
 * Checks which parts of the screen RetainedFrame asks to have drawn again when one frame's
 * commands are compared with those of the frame before. The smaller tests feed it hand-made
 * commands: Begin opens a frame, Add lists its commands in drawing order, Changed gives the
 * rectangles, and End closes the frame so that the next is measured against it. The last test runs
 * a whole scene through two renderers, one retained and one not, and compares their pixels.
 */
#include "render/RetainedFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "render/DemoScene.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"

namespace quorvane {
namespace {

DrawCommand Copy(const void* owner, float x, float y, float w = 10, float h = 10) {
    DrawCommand c;
    c.asked.owner = owner;
    c.asked.kind = DrawRequest::Kind::Copy;
    c.asked.dst = c.plan.dst = {x, y, w, h};
    c.asked.clip = {0, 0, 200, 200};
    // The casts cut fractions off, so x 20.2 gives a bound of 20 and width 10.7 one of 10, while
    // dst above keeps the exact floats.
    c.plan.bounds = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
    return c;
}

// True when a single rectangle holds all of inner; one covered only by several rectangles together
// does not count, and an empty list gives false.
bool Inside(const SDL_Rect& inner, const std::vector<SDL_Rect>& rects) {
    for (const SDL_Rect& r : rects) {
        if (inner.x >= r.x && inner.y >= r.y && inner.x + inner.w <= r.x + r.w &&
            inner.y + inner.h <= r.y + r.h)
            return true;
    }
    return false;
}

// Only the addresses of these are used, as owners that tell one command from another.
int a, b, c;

TEST(RetainedFrameTest, OnlyWhatChangedIsDrawnAgain) {
    RetainedFrame frame;
    EXPECT_EQ(frame.Changed(200, 200).size(), 1u) << "the first frame is drawn whole";
    frame.Add(Copy(&a, 0, 0));
    frame.Add(Copy(&b, 50, 50));
    frame.End();

    frame.Begin();
    frame.Add(Copy(&a, 0, 0));
    frame.Add(Copy(&b, 50, 50));
    EXPECT_TRUE(frame.Changed(200, 200).empty()) << "an unchanged frame draws nothing";
    frame.End();

    // b moves: where it was and where it is now; a stays as it is.
    frame.Begin();
    frame.Add(Copy(&a, 0, 0));
    frame.Add(Copy(&b, 120, 50));
    const std::vector<SDL_Rect> moved = frame.Changed(200, 200);
    EXPECT_TRUE(Inside({50, 50, 10, 10}, moved));
    EXPECT_TRUE(Inside({120, 50, 10, 10}, moved));
    EXPECT_FALSE(Inside({0, 0, 10, 10}, moved));
    frame.End();
}

TEST(RetainedFrameTest, GoneDroppedAndReorderedCommandsCount) {
    RetainedFrame frame;
    frame.Add(Copy(&a, 0, 0));
    frame.Add(Copy(&b, 50, 50));
    frame.End();

    // a is gone, and b's texture was destroyed (a new one may sit at the same address).
    DrawCommand textured = Copy(&b, 50, 50);
    frame.Begin();
    frame.Add(textured);
    // b's command is the same as last frame's, so its area can count as changed only through this
    // call.
    frame.TextureDropped(textured.asked.texture);
    const std::vector<SDL_Rect> rects = frame.Changed(200, 200);
    EXPECT_TRUE(Inside({0, 0, 10, 10}, rects));
    EXPECT_TRUE(Inside({50, 50, 10, 10}, rects));
    frame.End();

    frame.Begin();
    frame.Add(Copy(&b, 50, 50));
    // a covers 55 to 65 and b 50 to 60 both ways, so they share the 5 x 5 square at 55, 55.
    frame.Add(Copy(&a, 55, 55));
    frame.End();
    // Same calls in the other order: the overlap may now show the other one on top.
    frame.Begin();
    frame.Add(Copy(&a, 55, 55));
    frame.Add(Copy(&b, 50, 50));
    EXPECT_TRUE(Inside({55, 55, 5, 5}, frame.Changed(200, 200))) << "where they overlap";
}

TEST(RetainedFrameTest, StretchedCommandsAreDrawnWholeAndRectanglesNeverOverlap) {
    RetainedFrame frame;
    DrawCommand stretched = Copy(&c, 20, 20, 100, 100);
    // Not exact marks the copy as stretched, so a change under part of it must bring in its whole
    // bounds, 20 to 120 both ways.
    stretched.plan.exact = false;
    frame.Add(stretched);
    for (int i = 0; i < 40; ++i)
        frame.Add(Copy(reinterpret_cast<const char*>(&a) + i, static_cast<float>(i * 4), 150));
    frame.End();

    frame.Begin();
    frame.Add(stretched);
    for (int i = 0; i < 40; ++i) {
        // Every small one moves: more rectangles than are kept apart.
        frame.Add(
            Copy(reinterpret_cast<const char*>(&a) + i, static_cast<float>(i * 4 + 2), 150 - i % 3 * 20.0f));
    }
    // The stretched command itself is unchanged; this one, at 60 to 70, lies wholly within it and
    // would otherwise need just a 10 x 10 patch.
    frame.Add(Copy(&b, 60, 60));  // new, inside the stretched one
    const std::vector<SDL_Rect> rects = frame.Changed(200, 200);
    EXPECT_LE(rects.size(), RetainedFrame::MAX_RECTS);
    EXPECT_TRUE(Inside(stretched.plan.bounds, rects)) << "a stretched copy is never cut";
    for (size_t i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 takes each pair once and never tests a rectangle against itself.
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(SDL_HasIntersection(&rects[i], &rects[j])) << i << " and " << j;
    }
}

// Drawing only what changed gives, frame after frame, the very pixels of drawing everything.
// Unturned calls land on whole pixels: a move within the same whole pixels changes nothing on screen.
TEST(RetainedFrameTest, MovesOfLessThanAPixelCountOnlyWhenTheyChangeThePixels) {
    // Each case is the second frame's copy, set against a first one at x 20 with width 10.
    struct Case {
        const char* what;
        float x, w;
        bool turned;
        bool changed;
    } cases[] = {
        {"a fifth of a pixel, same whole pixel", 20.2f, 10, false, false},
        {"into the next pixel", 21.0f, 10, false, true},
        {"a width that cuts to the same", 20, 10.7f, false, false},
        {"a width a pixel wider", 20, 11, false, true},
        {"a turned copy, a fifth of a pixel", 20.2f, 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RetainedFrame frame;
        DrawCommand before = Copy(&a, 20, 30), after = Copy(&a, c.x, 30, c.w);
        if (c.turned) {
            // Both copies get the same turn and angle, so the fifth of a pixel is the only
            // difference left, and for a turned copy it must count.
            before.asked.kind = after.asked.kind = DrawRequest::Kind::CopyTurned;
            before.asked.angle = after.asked.angle = 10;
        }
        frame.Begin();
        frame.Add(before);
        frame.End();
        frame.Begin();
        frame.Add(after);
        EXPECT_EQ(!frame.Changed(200, 200).empty(), c.changed);
    }
}

TEST(RetainedFrameTest, RetainedDrawingMatchesDrawingEverything) {
    // Each renderer has its own target of the same size, so what the retained one keeps from
    // earlier frames cannot be covered up by the full one.
    OffscreenTarget kept{540, 960}, whole{540, 960};
    ASSERT_TRUE(kept.IsReady() && whole.IsReady());
    SceneRenderer retained{kept.Renderer()}, full{whole.Renderer()};
    retained.SetRetained(true, kept.Surface());
    full.SetRetained(false, whole.Surface());
    DemoScene demo;
    for (int frame = 0; frame < 150; ++frame) {
        // The animations start at different frames, so the comparison meets still and moving parts
        // in changing mixtures.
        if (frame == 5)
            demo.holder->GetAnimator()->Play("CoinsPop");
        if (frame == 20)
            demo.burst->Play();
        if (frame == 30)
            demo.banner->GetAnimator()->Play("ShowInfo");
        if (frame == 40)
            demo.holder->GetAnimator()->Play("Merge");
        // The text changes on frames 0, 25, 50 and so on: 12000 first, then 12175.
        if (frame % 25 == 0)
            demo.coins->text = std::to_string(12000 + frame * 7);
        // From here on the object is gone, so what lay behind it has to be drawn again in its
        // place.
        if (frame == 90)
            demo.buy->SetActive(false);
        // The scene moves on once per round, before both draws, so the two renderers see the same
        // state.
        demo.scene.Frame(1.0f / 60);
        retained.Draw(demo.scene);
        full.Draw(demo.scene);
        SDL_Surface* x = kept.Surface();
        SDL_Surface* y = whole.Surface();
        bool same = true;
        for (int row = 0; row < x->h && same; ++row) {
            // Compares just the 4 bytes of each of the row's pixels, 2160 here, since padding up
            // to the pitch may differ without showing.
            same = std::memcmp(static_cast<const uint8_t*>(x->pixels) + row * x->pitch,
                               static_cast<const uint8_t*>(y->pixels) + row * y->pitch, x->w * 4) == 0;
        }
        // Stops at the first frame that differs, because stale pixels could stay on the kept
        // target and make later frames fail too.
        ASSERT_TRUE(same) << "frame " << frame;
    }
}

}  // namespace
}  // namespace quorvane
