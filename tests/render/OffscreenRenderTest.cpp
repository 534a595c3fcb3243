#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "app/DesktopApp.h"
#include "draw/AnimationLooks.h"
#include "engine/Button.h"
#include "engine/ScrollContainer.h"
#include "engine/Text.h"
#include "render/DemoScene.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Where screenshots go: QUORVANE_SHOT_DIR when set (to look at them), else the test's temporary folder.
// Names carry the process id in the temporary folder, since several test runs may share it.
fs::path ShotPath(const std::string& name) {
    // An empty variable counts as unset. ShotCleanup makes the same test and must agree with this
    // one, or it would delete screenshots someone asked to keep.
    const char* dir = std::getenv("QUORVANE_SHOT_DIR");
    if (dir && *dir) {
        fs::create_directories(dir);
        return fs::path(dir) / name;
    }
    return fs::path(::testing::TempDir()) / ("quorvane-" + std::to_string(::getpid()) + "-" + name);
}

// Removes a screenshot made in the temporary folder once the test is done with it.
struct ShotCleanup {
    fs::path path;
    // Done in the destructor so that a failed ASSERT, which returns early from the test, still
    // clears up. Removing a file that was never saved is no error.
    ~ShotCleanup() {
        const char* dir = std::getenv("QUORVANE_SHOT_DIR");
        if (!(dir && *dir))
            fs::remove(path);
    }
};

struct Rgba {
    int r, g, b, a;
};

// A spot outside the surface gives clear black instead of reading past the pixels. Near ignores
// alpha and would take that for real black, so a check against black needs a spot that lies
// inside.
Rgba PixelOf(SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h)
        return {0, 0, 0, 0};
    Uint32 value = 0;
    // Copies just as many bytes as the format has, since a loaded PNG may have three per pixel and
    // the drawing target four; memcpy also copes with pixels that are not aligned for a Uint32.
    std::memcpy(&value, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// Looks at every seventh pixel both ways, about 42,600 samples of a 1080 x 1920 picture, so the
// result is a lower bound. Converting first makes each pixel one Uint32 whatever the source
// format; the converted copy is freed here, the surface passed in is left alone.
int DistinctColours(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    std::set<Uint32> seen;
    for (int y = 0; y < rgba->h; y += 7) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; x += 7)
            seen.insert(row[x]);
    }
    SDL_FreeSurface(rgba);
    return static_cast<int>(seen.size());
}

// The tolerance holds for each channel by itself and includes its limit: at 6, reds of 82 and 88
// are near, 82 and 89 are not.
bool Near(Rgba a, Rgba b, int tolerance = 6) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// The headless shell draws the scene into memory and saves the logical screen as a PNG.
TEST(OffscreenRenderTest, HeadlessAppSavesAScreenshotOfTheLogicalSize) {
    DesktopApp::Options options;
    options.headless = true;
    options.audio = false;
    DesktopApp app(options);
    ASSERT_TRUE(app.Init()) << app.Error();
    DemoScene demo;
    app.SetScene(&demo.scene);
    demo.banner->GetAnimator()->Play("ShowInfo");
    demo.burst->Play();
    app.Tick(0.5f);
    ASSERT_TRUE(app.Draw());

    const fs::path path = ShotPath("headless-main.png");
    // Clears away a file left by an earlier run, so that the check for its existence can pass only
    // for one written now.
    fs::remove(path);
    ShotCleanup cleanup{path};
    std::string error;
    ASSERT_TRUE(app.SaveScreenshot(path.string(), &error)) << error;
    ASSERT_TRUE(fs::exists(path));
    SDL_Surface* png = IMG_Load(path.string().c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    EXPECT_GT(DistinctColours(png), 50) << "a real picture, not one colour";
    // The empty corner at the bottom left shows the background element's colour.
    EXPECT_TRUE(Near(PixelOf(png, 20, 1900), {82, 133, 209, 255}));
    SDL_FreeSurface(png);
}

// A window of another shape: the screenshot holds only the logical screen, scaled to the logical size.
TEST(OffscreenRenderTest, ScreenshotsLeaveTheBarsOut) {
    // Wider in shape than the logical screen, so the height sets the scale: 900 / 1920 = 0.46875.
    // The picture is then about 506 pixels wide, which leaves a bar of some 347 on either side,
    // and x = 5 lies well within the left one.
    OffscreenTarget target(1200, 900);
    ASSERT_TRUE(target.IsReady()) << target.Error();
    SceneRenderer renderer(target.Renderer());
    DemoScene demo;
    renderer.Draw(demo.scene);
    const Letterbox& box = renderer.GetLetterbox();
    EXPECT_NEAR(box.scale, 900.0f / 1920, 1e-4);
    EXPECT_TRUE(Near(PixelOf(target.Surface(), 5, 450), {0, 0, 0, 255})) << "a bar on the left";

    const fs::path path = ShotPath("letterboxed.png");
    ShotCleanup cleanup{path};
    std::string error;
    ASSERT_TRUE(Screenshot::Save(target.Renderer(), &box, path.string(), &error)) << error;
    SDL_Surface* png = IMG_Load(path.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1080);
    EXPECT_EQ(png->h, 1920);
    // Column 3 of the screenshot comes from about 1.4 pixels inside the picture's edge, and the
    // picture is enlarged more than twice, hence the wider tolerance.
    EXPECT_TRUE(Near(PixelOf(png, 3, 1900), {82, 133, 209, 255}, 12)) << "no bar inside the screenshot";
    SDL_FreeSurface(png);
}

// The offscreen drawing also works with SDL's video running on its dummy driver (no display).
TEST(OffscreenRenderTest, WorksWithTheDummyVideoDriver) {
    // Set before the video subsystem starts, because SDL picks its driver at that moment.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block makes the scene, the renderer and the target go, in that order, before
        // the video subsystem is shut down.
        OffscreenTarget target(1080, 1920);
        ASSERT_TRUE(target.IsReady()) << target.Error();
        SceneRenderer renderer(target.Renderer());
        DemoScene demo;
        EXPECT_GT(renderer.Draw(demo.scene), 40);
        EXPECT_GT(DistinctColours(target.Surface()), 50);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Draws the demo scene offscreen at the logical size, for looking at single pixels.
class DrawTest : public ::testing::Test {
  protected:
    void Draw() { renderer.Draw(demo.scene); }
    // Runs the scene on for a while in frames of 1/60 s, as the game would.
    void Advance(float seconds) {
        // Rounded, not cut off, so a product that falls just short of a whole number loses no
        // frame: 0.4 s is 24 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i)
            demo.scene.Frame(1.0f / 60);
    }
    // Uses screen coordinates directly as pixels of the target, which holds only while the target
    // has the logical size and therefore no bars.
    Rgba At(float boardX, float boardY) {
        const Vector2 p = demo.scene.camera.WorldToScreen({boardX, boardY, 0});
        return PixelOf(target.Surface(), static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // The offsets are in board units with y upwards, and the element's position is read at each
    // call, so the spot follows an element that moves.
    Rgba At(const Element& e, float dx = 0, float dy = 0) {
        const Vector3 w = e.WorldPosition();
        return At(w.x + dx, w.y + dy);
    }

    // The target comes first because the renderer is built from it, and so it is also destroyed
    // after the renderer.
    OffscreenTarget target{1080, 1920};
    SceneRenderer renderer{target.Renderer()};
    DemoScene demo;
};

// The first reading is the bare board; matching it again after 3 s in all means the banner has
// left no trace.
TEST_F(DrawTest, TheBannerShowsOnlyWhileItsAnimationPlays) {
    Draw();
    const Rgba hidden = At(*demo.banner, -3.8f, 0);
    demo.banner->GetAnimator()->Play("ShowInfo");
    Advance(1.0f);
    Draw();
    const Rgba shown = At(*demo.banner, -3.8f, 0);
    EXPECT_FALSE(Near(hidden, shown)) << "the dark banner covers the board";
    EXPECT_LT(shown.r, 60);
    Advance(2.0f);  // past its 2.5 s
    Draw();
    EXPECT_TRUE(Near(At(*demo.banner, -3.8f, 0), hidden));
}

TEST_F(DrawTest, TheCoinPopRisesOnlyWhilePlaying) {
    Element* pop = demo.holder->FindChild("CoinsPop");
    ASSERT_NE(pop, nullptr);
    // Where the rising coin is half way through: above the piece.
    const float rise = AnimationLooks::COINS_POP_RISE * demo.holder->WorldSize().y * 0.75f;
    auto coinSpot = [&] { return At(*pop, -0.7f, rise); };
    Draw();
    const Rgba before = coinSpot();
    demo.holder->GetAnimator()->Play("CoinsPop");
    demo.holder->GetAnimator()->SetFloat("Speed", 1);
    Advance(0.5f);
    Draw();
    const Rgba during = coinSpot();
    EXPECT_FALSE(Near(before, during));
    EXPECT_GT(during.r, 200) << "gold";
    Advance(1.0f);
    Draw();
    EXPECT_TRUE(Near(coinSpot(), before));
}

// The second drawing follows Play with no frame between, so it catches the animation at time zero.
TEST_F(DrawTest, AnEntryStartsFromNothing) {
    Draw();
    const Rgba settled = At(*demo.holder);
    demo.holder->GetAnimator()->Play("Entry");
    Draw();  // at its very start
    EXPECT_FALSE(Near(At(*demo.holder), settled)) << "the piece is not there yet";
    Advance(0.4f);
    Draw();
    EXPECT_TRUE(Near(At(*demo.holder), settled));
}

TEST_F(DrawTest, AParticleBurstShowsForItsDurationOnly) {
    // Samples a square of 3.6 units around the burst in steps of 0.05, roughly 73 by 73 spots, and
    // counts those with strong red, fair green and little blue.
    auto countCoinPixels = [&] {
        int n = 0;
        const Vector3 c = demo.burst->WorldPosition();
        for (float dx = -1.8f; dx <= 1.8f; dx += 0.05f) {
            for (float dy = -1.8f; dy <= 1.8f; dy += 0.05f) {
                const Rgba p = At(c.x + dx, c.y + dy);
                if (p.r > 200 && p.g > 120 && p.b < 110)
                    ++n;
            }
        }
        return n;
    };
    Draw();
    // Gold already on the board counts too, so later counts are compared with this one and not
    // with zero.
    const int idle = countCoinPixels();
    demo.burst->Play();
    Advance(0.2f);
    Draw();
    EXPECT_GT(countCoinPixels(), idle + 20);
    Advance(0.6f);
    Draw();
    EXPECT_EQ(countCoinPixels(), idle);
}

TEST_F(DrawTest, ADisabledButtonIsGreyed) {
    Draw();
    const Rgba enabled = At(*demo.buy, 2.2f, 0);
    demo.buy->interactable = false;
    Draw();
    const Rgba disabled = At(*demo.buy, 2.2f, 0);
    // The three channels are summed, so the grey must be darker by more than 20 a channel on
    // average.
    EXPECT_LT(disabled.r + disabled.g + disabled.b, enabled.r + enabled.g + enabled.b - 60);
}

// A focused field shows its cursor where it is in the text and lays a highlight over the selection.
TEST_F(DrawTest, AFocusedFieldDrawsItsCursorAndSelectionInTheText) {
    auto* field = demo.scene.Root().FindAs<TextInput>("name");
    ASSERT_NE(field, nullptr);
    field->text = "        ";
    field->Focus();
    ASSERT_TRUE(field->IsFocused());
    const int line = static_cast<int>(std::lround(field->fontSize * 100));
    const Vector2 centre = demo.scene.camera.WorldToScreen(field->WorldPosition());
    const float left = centre.x - field->size.x * 50 + field->Padding() * 100;
    auto boundaryX = [&](int characters) {
        return static_cast<int>(
            left + static_cast<float>(renderer.Texts().LineWidth(std::string(characters, ' '), line, false)));
    };
    auto pixel = [&](int x) { return PixelOf(target.Surface(), x, static_cast<int>(centre.y)); };
    auto dark = [&](int x) {
        const Rgba p = pixel(x);
        return p.r + p.g + p.b < 150;
    };

    field->SetCursor(2, false);
    Draw();
    EXPECT_TRUE(dark(boundaryX(2) + 1)) << "the cursor after the second blank";
    EXPECT_FALSE(dark(boundaryX(6) + 1));
    field->PressKey(TextKey::End, false);
    Draw();
    EXPECT_FALSE(dark(boundaryX(2) + 1)) << "the cursor moved on";
    EXPECT_TRUE(dark(boundaryX(8) + 1));

    const Rgba plain = pixel(boundaryX(4));
    field->SetCursor(3, false);
    field->SetCursor(6, true);
    Draw();
    const Rgba selected = pixel(boundaryX(4));
    EXPECT_GT(selected.b, selected.r + 20) << "the selection is highlighted";
    EXPECT_TRUE(Near(pixel(boundaryX(1)), plain)) << "outside the selection nothing changes";
    field->EndEdit();
    Draw();
    EXPECT_TRUE(Near(pixel(boundaryX(4)), plain)) << "neither cursor nor selection once the edit ends";
}

// Characters DejaVu lacks come from the colour emoji font, in their own colours, scaled to the line;
// what DejaVu draws comes from DejaVu as before.
TEST_F(DrawTest, EmojiInATextDrawInColourBesideTheLetters) {
    if (!std::filesystem::exists(TextCache::EMOJI_FONT))
        GTEST_SKIP() << "no colour emoji font installed";
    auto* backdrop = demo.scene.Root().AddChild<Image>("backdrop");
    backdrop->color = {0.5f, 0.5f, 0.5f, 1};
    backdrop->size = {7, 1.4f};
    backdrop->localPosition = {0, -5.5f, 0};
    auto* text = demo.scene.Root().AddChild<Text>("emoji");
    text->size = {6, 1};
    text->fontSize = 0.8f;
    text->color = Color::Black();
    text->localPosition = {0, -5.5f, 0};
    const int line = 80;
    TextCache& texts = renderer.Texts();
    // Coloured pixels in the text's box: the black letters and the grey board have none.
    auto colourful = [&] {
        int n = 0;
        for (float dx = -3; dx <= 3; dx += 0.02f) {
            for (float dy = -0.5f; dy <= 0.5f; dy += 0.05f) {
                const Rgba p = At(*text, dx, dy);
                n += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 80 ? 1 : 0;
            }
        }
        return n;
    };
    text->text = "Ann\u2665";
    Draw();
    EXPECT_FALSE(texts.HasColourGlyphs(text, text->text, false)) << "DejaVu has the heart suit";
    EXPECT_EQ(colourful(), 0);

    text->text = "Ann\U0001F984\U0001F680";
    Draw();
    EXPECT_TRUE(texts.HasColourGlyphs(text, text->text, false));
    EXPECT_GT(colourful(), 100) << "the unicorn and the rocket in colour, not as black boxes";
    const int letters = texts.LineWidth("Ann", line, false);
    const int both = texts.LineWidth(text->text, line, false);
    EXPECT_GT(both - letters, line * 3 / 2) << "two emoji, each about a line wide";
    EXPECT_LT(both - letters, line * 3);
}

// Held down, the button shrinks a little and darkens, label and all: its middle is darker by about the shade
// and the rim it gives up shows what lies behind it. Let go, it is as it was.
TEST_F(DrawTest, AHeldButtonShrinksAndDarkensUntilLetGo) {
    Draw();
    const Rgba middle = At(*demo.buy, 2.2f, 0);
    const Rgba rim = At(*demo.buy, 2.45f, 0);
    const Vector2 centre = demo.scene.camera.WorldToScreen(demo.buy->WorldPosition());
    demo.scene.input.PointerDown(0, centre);
    Draw();
    const Rgba held = At(*demo.buy, 2.2f, 0);
    EXPECT_NEAR(held.r, middle.r * Button::PRESSED_SHADE, 4);
    EXPECT_NEAR(held.g, middle.g * Button::PRESSED_SHADE, 4);
    EXPECT_FALSE(Near(At(*demo.buy, 2.45f, 0), rim)) << "the button's edge moved in";
    demo.scene.input.PointerUp(0, centre);
    Draw();
    EXPECT_TRUE(Near(At(*demo.buy, 2.2f, 0), middle, 0));
    EXPECT_TRUE(Near(At(*demo.buy, 2.45f, 0), rim, 0));
}

TEST_F(DrawTest, ScrollContentOutsideItsViewportIsClipped) {
    auto* list = demo.scene.Root().AddChild<ScrollContainer>("list");
    // Centred at y = -3 and 2 high, the viewport spans -4 to -2, while three rows of 1.5 need 4.5.
    // The sample at -2.1 is just inside its top, the one at -4.3 is 0.3 below its bottom.
    list->size = {4, 2};
    list->localPosition = {0, -3, 0};
    // The list itself stays clear, so the red can come only from its rows.
    list->color = Color::Clear();
    Image row;
    row.color = {1, 0, 0, 1};
    row.size = {4, 1.5f};
    for (int i = 0; i < 3; ++i)
        list->AddRow(row);
    Draw();
    EXPECT_TRUE(Near(At(0, -3 + 0.9f), {255, 0, 0, 255})) << "the first row is inside";
    EXPECT_FALSE(Near(At(0, -3 - 1.3f), {255, 0, 0, 255})) << "the third row is below the viewport";
}

}  // namespace
}  // namespace quorvane
