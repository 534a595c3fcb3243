#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "app/FramePacer.h"
#include "platform/desktop/Lifecycle.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlInput.h"
#include "platform/desktop/WindowPlacement.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"
#include "render/WindowCanvas.h"

namespace quorvane {

class Scene;
class SdlWindow;

// The desktop shell around a scene: SDL set up, a window (or an offscreen picture for the headless
// runner), the drawing, the audio, input into the scene's Input, lifecycle notices into the scene, and
// the frame loop with our own frame cap.
//
//   DesktopApp app({.title = "Quorvane"});
//   if (!app.Init()) { print app.Error(); return 1; }
//   app.Pictures().RegisterPicture("tv0", painter);
//   app.SetScene(&scene);          // input, pause/resume/quit and drawing go to this scene
//   return app.Run();              // until the window closes; the scene's Quit has run by then
//
// Headless: Options{.headless = true}, then per step: app.PumpEvents(); app.Tick(1/60.f); app.Draw();
// and app.SaveScreenshot("shot.png") whenever a picture is wanted.
class DesktopApp {
  public:
    struct Options {
        std::string title = "Quorvane";
        // The logical portrait screen (the scene's camera decides once a scene is set).
        int logicalWidth = 1080;
        int logicalHeight = 1920;
        // Window size in window coordinates; 0 fits a portrait window to the screen.
        int windowWidth = 0;
        int windowHeight = 0;
        // No window and no display needed: drawing goes to a picture of the logical size in memory.
        bool headless = false;
        bool audio = true;
        // SDL audio driver; empty: SDL's choice (the dummy driver when nothing else opens), and
        // "dummy" when headless.
        std::string audioDriver;
        bool vsync = false;
        // The data folder that keeps the window's size and place between runs (WindowPlacement); empty:
        // the window opens fitted to the screen and nothing is kept. A size given above wins.
        std::string placementDir;
    };

    explicit DesktopApp(Options options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Sets SDL up and opens the window (or offscreen picture) and the audio. False with Error() on failure.
    bool Init();
    const std::string& Error() const { return error_; }

    // --- the parts ---
    SceneRenderer& Renderer() { return *renderer_; }
    PictureRegistry& Pictures() { return renderer_->Pictures(); }
    // The audio service, or null when audio is off.
    SdlAudio* Audio() { return audio_.get(); }
    RenderTarget& Target() { return *target_; }
    // The window, or null when headless.
    SdlWindow* Window() { return window_; }
    SdlInput& InputTranslator() { return input_; }

    // The scene that gets input, lifecycle notices and frames, and is drawn (not owned; may change, e.g.
    // from the loading scene to the game scene).
    void SetScene(Scene* scene);
    Scene* GetScene() const { return scene_; }

    // Asks for a frame rate; 0 or less follows the scene's targetFrameRate (60 when it has none).
    void SetFrameRate(int framesPerSecond);
    // The frame rate in force now.
    int FrameRate() const;

    // --- one turn of the loop ---
    // Handles one event: input, lifecycle, window size, F11 (full screen or back).
    void HandleEvent(const SDL_Event& event);
    // Whether an event is the player's doing (pointer, touch, keys) or the window coming back into view: it
    // ends the rest of the frame pacing.
    static bool IsPlayerInput(const SDL_Event& event);
    // Handles every waiting event, and a signal asking the game to stop as a close; returns false once the
    // game is to quit.
    bool PumpEvents();
    // Runs one frame of the scene, unless the game is in the background.
    void Tick(float seconds);
    // Draws the scene, unless the window cannot be seen; returns whether there is anything new to show
    // (in the window, only what changed since the last frame is drawn again, and a frame in which nothing
    // on screen changed has nothing to show). Then Present.
    bool Draw();
    void Present();
    // Draws the scene as it is now and saves the logical screen as a PNG of the logical size.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

    // The loop: events, `beforeFrame` (polling of other services), a frame of the measured duration,
    // drawing when something on screen changed, and a wait for input or the next frame's deadline; in
    // the background only events are handled.
    // Returns 0 when the game quits.
    int Run(const std::function<void(float)>& beforeFrame = {});

    bool IsPaused() const { return lifecycle_.IsPaused(); }
    bool QuitRequested() const { return lifecycle_.QuitRequested(); }
    // Seconds on a steady clock.
    static double Now();
    // Shows an error in a message box of its own, before or without a window; returns once it is closed.
    // The text is wrapped (WrapLines), since the box shows it as it is, on one line however long.
    static void ShowError(const std::string& message);
    // The characters a line of the message box holds.
    static constexpr size_t MESSAGE_LINE_CHARACTERS = 60;
    // The text broken into lines of at most `width` characters at its blanks; a word longer than a line
    // keeps a line of its own, whole. Line breaks already in the text are kept.
    static std::string WrapLines(const std::string& text, size_t width);

  private:
    void UpdateGeometry();
    // Where the window opens: as it was left, when that is known and still fits on the displays.
    std::optional<WindowPlacement> PlacementToOpen() const;
    // Notes the window's size and place while it is a plain window.
    void NoteWindowed();
    void SavePlacement();
    void WaitForNextFrame();
    // Gives the window its renderer (after its first picture went up without one).
    void MakeWindowRenderer();

    Options options_;
    std::string error_;
    bool sdlStarted_ = false;
    std::unique_ptr<RenderTarget> target_;
    SdlWindow* window_ = nullptr;
    // The window's size and place the last time it was neither full screen nor maximised.
    std::optional<WindowPlacement> windowed_;
    // The window's picture in memory (null when headless).
    std::unique_ptr<WindowCanvas> canvas_;
    bool shownEarly_ = false;
    // The window shows the canvas through the window system, without a renderer.
    bool direct_ = false;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<InputTarget> inputTarget_;
    SdlInput input_;
    Lifecycle lifecycle_;
    FramePacer pacer_;
    Scene* scene_ = nullptr;
    int requestedFrameRate_ = 0;
    // The scene whose first picture in the window the log has told, and how many scenes it has told.
    const Scene* lastShown_ = nullptr;
    int scenesShown_ = 0;
};

}  // namespace quorvane
