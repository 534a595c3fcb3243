#include "render/WindowCanvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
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

// Shown through the window system, the picture is drawn straight into the window system's image: the
// image holds what drawing it all in memory gives, and an image that went away is drawn into anew whole.
TEST_F(WindowCanvasTest, DrawnIntoTheWindowSystemsImageItHoldsThePicture) {
    WindowCanvas direct;
    ASSERT_TRUE(direct.Fit(360, 640, [this](SDL_Renderer* r, SDL_Surface* s) {
        scene.SetRenderer(r);
        scene.SetRetained(true, s);
    }));
    OffscreenTarget whole{360, 640};
    SceneRenderer everything{whole.Renderer()};
    everything.SetRetained(false, whole.Surface());
    auto frame = [&] {
        demo.scene.Frame(1.0f / 60);
        scene.Draw(demo.scene);
        everything.Draw(demo.scene);
        direct.Upload(scene.Redrawn());
    };
    auto image = [](int w, Uint32 format) {
        return std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>(
            SDL_CreateRGBSurfaceWithFormat(0, w, 640, 32, format), SDL_FreeSurface);
    };
    for (int i = 0; i < 10; ++i)
        frame();
    // The window system's images are xRGB: their top byte is not shown.
    auto first = image(360, SDL_PIXELFORMAT_RGB888);
    ASSERT_TRUE(direct.DrawInto(first.get())) << "what the picture held is copied into the image";
    EXPECT_EQ(direct.Surface()->pixels, first->pixels);
    EXPECT_TRUE(direct.DrawsInto(first.get()));
    EXPECT_TRUE(SamePixels(first.get(), whole.Surface()));
    ASSERT_EQ(direct.TakeShown().size(), 1u) << "shown whole once";
    demo.coins->text = "24680";
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_TRUE(SamePixels(first.get(), whole.Surface()));
    EXPECT_TRUE(direct.DrawInto(first.get())) << "the same image again: nothing to do";

    // The window's image was made anew: what was drawn went with the old one.
    auto second = image(360, SDL_PIXELFORMAT_RGB888);
    EXPECT_FALSE(direct.DrawInto(second.get()));
    scene.SetRetained(true, direct.Surface());
    demo.coins->text = "13579";
    frame();
    EXPECT_TRUE(SamePixels(second.get(), whole.Surface()));

    // Left while it exists: the picture's own memory holds it all again.
    direct.LeaveImage();
    EXPECT_NE(direct.Surface()->pixels, second->pixels);
    frame();
    EXPECT_TRUE(SamePixels(direct.Surface(), whole.Surface()));

    // Images the picture cannot be drawn into as it is: another size, another channel order.
    const std::pair<int, Uint32> unfits[] = {{300, SDL_PIXELFORMAT_RGB888}, {360, SDL_PIXELFORMAT_BGR888}};
    for (const auto& [w, format] : unfits) {
        auto unfit = image(w, format);
        EXPECT_TRUE(direct.DrawInto(unfit.get())) << "kept in the picture's own memory";
        EXPECT_NE(direct.Surface()->pixels, unfit->pixels);
    }
    frame();
    EXPECT_TRUE(SamePixels(direct.Surface(), whole.Surface()));
}

}  // namespace
}  // namespace quorvane
