#include "render/WindowCanvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/DemoScene.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"

namespace quorvane {
namespace {

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h)
        return false;
    for (int row = 0; row < a->h; ++row) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + row * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + row * b->pitch, a->w * 4) != 0)
            return false;
    }
    return true;
}

// The "window" is a software renderer on a picture in memory: what Show presents can be read back.
class WindowCanvasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(window.IsReady());
        // The golden box floats for ever: kept still, so that the demo can come to rest.
        Element* golden = demo.scene.Root().Find("goldenBox");
        ASSERT_NE(golden, nullptr);
        golden->SetActive(false);
    }
    // Fits the canvas and moves the scene's drawing onto its picture, as the desktop shell does.
    void Fit(int w, int h) {
        ASSERT_TRUE(canvas.Fit(w, h, [this](SDL_Renderer* r, SDL_Surface* s) {
            ++moves;
            scene.SetRenderer(r);
            scene.SetRetained(true, s);
        }));
    }
    // One turn of the loop: a frame, the drawing, and a present when there is anything new.
    bool Turn() {
        demo.scene.Frame(1.0f / 60);
        scene.Draw(demo.scene);
        const bool shown = canvas.Upload(scene.Redrawn());
        if (shown)
            canvas.Show();
        return shown;
    }

    OffscreenTarget window{360, 640};
    WindowCanvas canvas{window.Renderer()};
    OffscreenTarget start{8, 8};
    SceneRenderer scene{start.Renderer()};
    DemoScene demo;
    int moves = 0;
};

TEST_F(WindowCanvasTest, OnlyChangedFramesAreShownAndOnlyWhatChangedIsSent) {
    Fit(360, 640);
    ASSERT_TRUE(Turn()) << "the first frame goes up whole";
    EXPECT_EQ(canvas.UploadedPixels(), 360LL * 640);
    EXPECT_TRUE(SamePixels(canvas.Surface(), window.Surface()));
    // Let every animation that the demo starts with settle, then nothing on screen moves.
    for (int i = 0; i < 300; ++i)
        Turn();
    const long long before = canvas.UploadedPixels();
    int shown = 0;
    for (int i = 0; i < 30; ++i)
        shown += Turn() ? 1 : 0;
    EXPECT_EQ(shown, 0) << "frames in which nothing changed are not presented";
    EXPECT_EQ(canvas.UploadedPixels(), before);

    // A new count in the header: a frame goes up, and only a part of the picture is sent.
    demo.coins->text = "98765";
    ASSERT_TRUE(Turn());
    const long long sent = canvas.UploadedPixels() - before;
    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, 360LL * 640 / 4);
    EXPECT_TRUE(SamePixels(canvas.Surface(), window.Surface())) << "the window shows the whole picture";
    EXPECT_FALSE(Turn());

    // Uncovered: shown again whole, with nothing drawn again.
    canvas.Invalidate();
    EXPECT_TRUE(canvas.Upload({}));
}

TEST_F(WindowCanvasTest, ANewSizeMakesANewPictureAndTheSameSizeKeepsIt) {
    Fit(360, 640);
    Fit(360, 640);
    EXPECT_EQ(moves, 1);
    Turn();
    // The window grows: a picture of the new size, drawn whole with the textures made anew.
    OffscreenTarget bigger{400, 700};
    WindowCanvas grown{bigger.Renderer()};
    ASSERT_TRUE(grown.Fit(400, 700, [this](SDL_Renderer* r, SDL_Surface* s) {
        scene.SetRenderer(r);
        scene.SetRetained(true, s);
    }));
    demo.scene.Frame(1.0f / 60);
    scene.Draw(demo.scene);
    ASSERT_EQ(scene.Redrawn().size(), 1u);
    EXPECT_EQ(scene.Redrawn()[0].w, 400);
    EXPECT_EQ(scene.Redrawn()[0].h, 700);
    ASSERT_TRUE(grown.Upload(scene.Redrawn()));
    grown.Show();
    EXPECT_TRUE(SamePixels(grown.Surface(), bigger.Surface()));
}

TEST_F(WindowCanvasTest, WithoutAWindowRendererNothingIsSentUntilOneComes) {
    WindowCanvas later;
    ASSERT_TRUE(later.Fit(360, 640, [this](SDL_Renderer* r, SDL_Surface* s) {
        scene.SetRenderer(r);
        scene.SetRetained(true, s);
    }));
    demo.scene.Frame(1.0f / 60);
    scene.Draw(demo.scene);
    EXPECT_TRUE(later.Upload(scene.Redrawn())) << "a first frame to show";
    EXPECT_EQ(later.UploadedPixels(), 0);
    // Shown some other way (through the window system): first the whole picture, then what changed.
    auto shown = later.TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].w * shown[0].h, 360 * 640);
    for (int i = 0; i < 300; ++i) {
        demo.scene.Frame(1.0f / 60);
        scene.Draw(demo.scene);
        later.Upload(scene.Redrawn());
    }
    later.TakeShown();
    demo.coins->text = "4321";
    for (int i = 0; i < 2; ++i) {
        demo.scene.Frame(1.0f / 60);
        scene.Draw(demo.scene);
        EXPECT_EQ(later.Upload(scene.Redrawn()), true) << "kept until shown";
    }
    shown = later.TakeShown();
    ASSERT_FALSE(shown.empty());
    for (const SDL_Rect& r : shown)
        EXPECT_LT(r.w * r.h, 360 * 640 / 4);
    EXPECT_TRUE(later.TakeShown().empty());
    later.Invalidate();
    later.SetWindowRenderer(window.Renderer());
    later.Show();
    EXPECT_EQ(later.UploadedPixels(), 360LL * 640) << "the whole picture once the renderer is there";
    EXPECT_TRUE(SamePixels(later.Surface(), window.Surface()));
}

}  // namespace
}  // namespace quorvane
