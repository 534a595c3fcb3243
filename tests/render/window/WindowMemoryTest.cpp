/*
 * Runs the desktop app for real against a placement stored in a temporary folder and checks what
 * it opens with and what it leaves behind for the next run. Each app lives in a block of its own,
 * so it is gone before the placement is loaded again or the next app starts. Key and quit events
 * are made by hand and given straight to HandleEvent, so no keyboard or window system takes part.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <optional>

#include "app/DesktopApp.h"
#include "common/TempDir.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/WindowPlacement.h"

namespace quorvane {
namespace {

// Only the scancode and the repeat flag are filled in; the keycode, the modifiers and the window
// id stay zero.
SDL_Event Key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event Quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    return e;
}

// A real SDL window on SDL's offscreen video driver (no display needed), drawn by the software renderer.
class WindowMemoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL reads the driver hints when its video starts and when a renderer is made, so both
        // are set before a test creates its app.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }

    DesktopApp::Options Options() const {
        DesktopApp::Options o;
        o.audio = false;
        o.placementDir = dir.Path();
        return o;
    }

    TempDir dir;
};

TEST_F(WindowMemoryTest, OpensAsLeftTogglesFullScreenWithF11AndKeepsTheWindowedSize) {
    // Position first, then size; the two flags left out keep their defaults, and the app is
    // expected to open windowed from them.
    ASSERT_TRUE(WindowPlacement::Save(dir.Path(), WindowPlacement{40, 30, 300, 500}));
    {
        DesktopApp app(Options());
        ASSERT_TRUE(app.Init()) << app.Error();
        ASSERT_NE(app.Window(), nullptr);
        int x = 0, y = 0, w = 0, h = 0;
        app.Window()->Position(x, y);
        app.Window()->WindowSize(w, h);
        EXPECT_EQ((std::array{x, y, w, h}), (std::array{40, 30, 300, 500}));
        EXPECT_FALSE(app.Window()->IsFullScreen());

        app.HandleEvent(Key(SDL_SCANCODE_F11));
        EXPECT_TRUE(app.Window()->IsFullScreen());
        // Holding the key is one press; the size changes full screen brings are not the window's own.
        app.HandleEvent(Key(SDL_SCANCODE_F11, true));
        EXPECT_TRUE(app.Window()->IsFullScreen());
        // The events SDL queued for the change to full screen reach the app here, before it is
        // told to quit.
        app.PumpEvents();
        app.HandleEvent(Quit());
    }
    // The fifth value is the full-screen flag: the run ended in full screen, yet the rectangle
    // kept is still the windowed one.
    EXPECT_EQ(WindowPlacement::Load(dir.Path()), (WindowPlacement{40, 30, 300, 500, true, false}));

    {
        DesktopApp app(Options());
        ASSERT_TRUE(app.Init()) << app.Error();
        EXPECT_TRUE(app.Window()->IsFullScreen());
        // This run began in full screen, so the 300 by 500 it leaves behind can only have come
        // from the stored placement.
        app.HandleEvent(Key(SDL_SCANCODE_F11));
        EXPECT_FALSE(app.Window()->IsFullScreen());
        app.PumpEvents();
        app.HandleEvent(Quit());
    }
    EXPECT_EQ(WindowPlacement::Load(dir.Path()), (WindowPlacement{40, 30, 300, 500, false, false}));
}

TEST_F(WindowMemoryTest, AGivenSizeWinsAndWithoutAFolderNothingIsKept) {
    ASSERT_TRUE(WindowPlacement::Save(dir.Path(), WindowPlacement{40, 30, 300, 500}));
    DesktopApp::Options sized = Options();
    sized.windowWidth = 360;
    sized.windowHeight = 640;
    {
        DesktopApp app(sized);
        ASSERT_TRUE(app.Init()) << app.Error();
        int w = 0, h = 0;
        app.Window()->WindowSize(w, h);
        EXPECT_EQ(w, 360);
        EXPECT_EQ(h, 640);
    }
    DesktopApp::Options none = Options();
    // The folder itself still holds the first placement, so the last check also shows that the run
    // with a given size left it alone.
    none.placementDir.clear();
    {
        DesktopApp app(none);
        ASSERT_TRUE(app.Init()) << app.Error();
        app.HandleEvent(Quit());
    }
    EXPECT_EQ(WindowPlacement::Load(dir.Path()), (WindowPlacement{40, 30, 300, 500}));
}

}  // namespace
}  // namespace quorvane
