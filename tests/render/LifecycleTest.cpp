/*
 * Checks how window and app events become pause, resume and quit, first in the Lifecycle class
 * alone and then through a whole headless DesktopApp. The table feeds event sequences to one
 * Lifecycle and compares the notice each event returns. The app tests pass events straight to
 * HandleEvent, step the game with Tick, and read the outcome from a log that a listening component
 * writes, from a drag handler or from the app's own answers.
 */
#include "platform/desktop/Lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DesktopApp.h"
#include "engine/DragHandler.h"
#include "engine/Image.h"
#include "engine/Scene.h"

namespace quorvane {
namespace {

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Of(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

using Notice = Lifecycle::Notice;

// The two lists run in step, Notice::None standing for an event that must cause nothing. They are
// compared whole, so a row with unequal lengths fails.
struct SequenceCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<Notice> notices;  // one per event
};

class LifecycleSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

// One Lifecycle handles the whole sequence, since whether an event counts depends on what came
// before it.
TEST_P(LifecycleSequenceTest, EachNoticeComesOnce) {
    Lifecycle lifecycle;
    std::vector<Notice> got;
    for (const SDL_Event& e : GetParam().events)
        got.push_back(lifecycle.Handle(e));
    EXPECT_EQ(got, GetParam().notices);
}

// A notice marks a change of state, not an event: the phone row resumes on DIDENTERFOREGROUND, so
// the SHOWN after it gives nothing. Quit is final, so the minimise after it is no pause.
INSTANTIATE_TEST_SUITE_P(
    Events, LifecycleSequenceTest,
    ::testing::Values(
        SequenceCase{"MinimiseAndRestore",
                     {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)},
                     {Notice::Pause, Notice::Resume}},
        // A minimise also hides the window, and a phone says "will" then "did": still one pause.
        SequenceCase{"NoDoublePause",
                     {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_HIDDEN),
                      Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERBACKGROUND)},
                     {Notice::Pause, Notice::None, Notice::None, Notice::None}},
        SequenceCase{"PhoneBackgroundAndForeground",
                     {Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERBACKGROUND),
                      Of(SDL_APP_DIDENTERFOREGROUND), Window(SDL_WINDOWEVENT_SHOWN)},
                     {Notice::Pause, Notice::None, Notice::Resume, Notice::None}},
        // Shown at start-up is not a return: nothing was paused.
        SequenceCase{"ShownAtStart", {Window(SDL_WINDOWEVENT_SHOWN)}, {Notice::None}},
        SequenceCase{"FocusIsNotAPause",
                     {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
                     {Notice::None, Notice::None}},
        SequenceCase{"CloseThenQuitIsOneQuit",
                     {Window(SDL_WINDOWEVENT_CLOSE), Of(SDL_QUIT), Window(SDL_WINDOWEVENT_MINIMIZED)},
                     {Notice::Quit, Notice::None, Notice::None}}),
    [](const auto& info) { return std::string(info.param.name); });

// Writes the notices a component hears.
struct Listener : Component {
    // Not owned: it points at the fixture's log, which must outlive the scene holding this
    // component.
    std::vector<std::string>* log;
    explicit Listener(std::vector<std::string>* l) : log(l) {}
    void Update(float) override { log->push_back("frame"); }
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

class DesktopAppLifecycleTest : public ::testing::Test {
  protected:
    // Headless and without audio, so the tests need neither a display nor a sound device. If Init
    // fails, the assertion leaves SetUp at once and GoogleTest skips the test body, so no test
    // runs on a half-made app.
    void SetUp() override {
        DesktopApp::Options options;
        options.headless = true;
        options.audio = false;
        app = std::make_unique<DesktopApp>(options);
        ASSERT_TRUE(app->Init()) << app->Error();
        scene.AddComponent<Listener>(nullptr, &log);
        scene.Begin();
        app->SetScene(&scene);
    }
    // Members are destroyed in reverse order: the app goes before the scene it was given by
    // pointer, and the scene before the log its listener writes to.
    std::vector<std::string> log;
    Scene scene;
    std::unique_ptr<DesktopApp> app;
};

TEST_F(DesktopAppLifecycleTest, TheSceneHearsPauseResumeAndQuitOnceAndRestsWhileAway) {
    app->Tick(1.0f / 60);
    app->HandleEvent(Window(SDL_WINDOWEVENT_MINIMIZED));
    app->HandleEvent(Of(SDL_APP_DIDENTERBACKGROUND));
    // This tick must add no "frame" to the log, which is how the test sees that the scene rests
    // while paused.
    app->Tick(1.0f / 60);
    EXPECT_FALSE(app->Draw()) << "nothing is drawn while the window cannot be seen";
    app->HandleEvent(Window(SDL_WINDOWEVENT_RESTORED));
    app->Tick(1.0f / 60);
    EXPECT_TRUE(app->Draw());
    app->HandleEvent(Window(SDL_WINDOWEVENT_CLOSE));
    app->HandleEvent(Of(SDL_QUIT));
    // A tick after the quit adds nothing either, so the log ends with the single "quit" although
    // both a close and an SDL_QUIT arrived.
    app->Tick(1.0f / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "pause", "resume", "frame", "quit"}));
    EXPECT_FALSE(app->PumpEvents()) << "the loop ends once quit";
}

// Going to the background must end a drag as if the finger had lifted, because the real finger-up
// may never reach the app. Otherwise the piece would still be held on return.
TEST_F(DesktopAppLifecycleTest, GoingAwayLetsGoOfTheFinger) {
    struct Drag : DragHandler {
        int ends = 0;
        void OnBeginDrag(const PointerEvent&) override {}
        void OnDrag(const PointerEvent&) override {}
        void OnEndDrag(const PointerEvent&) override { ++ends; }
    } drag;
    auto* piece = scene.Root().AddChild<Image>("piece");
    piece->size = {10.8f, 19.2f};
    piece->dragHandler = &drag;
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 1;
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.5f;
    // Copying the press keeps the same touch and finger ids, so the motion belongs to the finger
    // already down. SDL gives finger places as fractions of the window, so 0.5 to 0.6 is a tenth
    // of its width.
    SDL_Event move = down;
    move.type = SDL_FINGERMOTION;
    move.tfinger.x = 0.6f;
    app->HandleEvent(down);
    app->HandleEvent(move);
    // Fatal on purpose: unless a drag is under way here, the checks below would say nothing about
    // ending one.
    ASSERT_TRUE(scene.input.IsDragging(SdlInput::TOUCH_POINTER));
    app->HandleEvent(Of(SDL_APP_WILLENTERBACKGROUND));
    // Exactly one end: none would leave the handler dragging, and a second would finish the same
    // drag twice.
    EXPECT_EQ(drag.ends, 1);
    EXPECT_FALSE(scene.input.IsPointerDown(SdlInput::TOUCH_POINTER));
}

// An explicit rate wins over the scene's, and 0 takes it back rather than asking for no frames: 60
// by default, 30 from the scene, 120 when set, then 30 again.
TEST_F(DesktopAppLifecycleTest, TheFrameRateFollowsTheSceneUnlessSetExplicitly) {
    EXPECT_EQ(app->FrameRate(), 60);
    scene.targetFrameRate = 30;
    EXPECT_EQ(app->FrameRate(), 30);
    app->SetFrameRate(120);
    EXPECT_EQ(app->FrameRate(), 120);
    app->SetFrameRate(0);
    EXPECT_EQ(app->FrameRate(), 30);
}

}  // namespace
}  // namespace quorvane
