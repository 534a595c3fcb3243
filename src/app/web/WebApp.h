#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FramePacer.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebPage.h"
#include "render/SceneRenderer.h"
#include "render/WindowCanvas.h"

namespace quorvane {

class Scene;

// The browser's shell around a scene, as the desktop's window is: the scene drawn into a picture in
// memory by the same drawing layer, only its changed rectangles sent to the page's canvas; the page's
// pointers, keys and back gesture into the scene's input; the page hidden and shown as pause and resume,
// and the page going away as quit; frames at the pacer's rate (fewer at rest), nothing drawn when nothing
// on screen changed.
//
//   WebApp app(canvas);
//   if (!app.Init(error)) ...
//   app.SetScene(&scene);
//   each frame of the page: app.HandleEvents(); if (app.FrameDue(now)) { app.Tick(dt); if (app.Draw())
//   app.Show(); }
class WebApp {
  public:
    explicit WebApp(WebCanvas& canvas);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Makes the picture and opens the fonts; false with `error` when they cannot be.
    bool Init(std::string& error);
    SceneRenderer& Renderer() { return *renderer_; }
    PictureRegistry& Pictures() { return renderer_->Pictures(); }
    FramePacer& Pacer() { return pacer_; }

    // The scene that gets the input and the notices and is drawn (not owned; may change).
    void SetScene(Scene* scene);
    Scene* GetScene() const { return scene_; }

    // Handles the page's events since the last call.
    void HandleEvents();
    // Runs one frame of the scene, unless the page is hidden.
    void Tick(float seconds);
    // Draws the scene; whether there is anything new to show.
    bool Draw();
    // Sends what changed to the canvas.
    void Show();

    bool Hidden() const { return hidden_; }
    bool QuitRequested() const { return quit_; }
    // How many pictures went to the canvas.
    long long Shown() const { return shown_; }

  private:
    void UpdateGeometry();
    void Handle(const WebPage::Event& event);
    void CancelPointers();

    WebCanvas& canvas_;
    WindowCanvas picture_;
    std::unique_ptr<SceneRenderer> renderer_;
    Scene* scene_ = nullptr;
    FramePacer pacer_;
    bool hidden_ = false;
    bool quit_ = false;
    // The game's pointers that are down (a press in the bars beside the screen is none).
    std::vector<int> down_;
    long long shown_ = 0;
};

}  // namespace quorvane
