/*
 * Runs a scene inside a web page: HandleEvents feeds it the page's events, Tick advances it, Draw
 * renders it into a picture in memory, and Show copies the changed rectangles to the canvas. Init
 * has to succeed first, because the later calls rely on the renderer and surface it sets up. A
 * hidden page neither ticks nor draws, and once the page is leaving the scene gets no more ticks
 * or pointer and key input. The pointers whose press the scene accepted are remembered, so that
 * they can be cancelled when the scene is replaced or the page goes away.
 */
#include "app/web/WebApp.h"

#include <algorithm>

#include "engine/Scene.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/web/WebAudio.h"

namespace quorvane {

WebApp::WebApp(WebCanvas& canvas) : canvas_(canvas) {}

WebApp::~WebApp() {
    // The scene's textures go before the picture's renderer.
    renderer_.reset();
}

bool WebApp::Init(std::string& error) {
    int w = 0, h = 0;
    WebPage::PictureSize(w, h);
    // No callback is passed, as there is no scene renderer yet to move to the new picture; it is
    // made just below from the picture's own.
    if (!picture_.Fit(w, h, {})) {
        error = picture_.Error();
        return false;
    }
    canvas_.Resize(picture_.Surface()->w, picture_.Surface()->h);
    renderer_ = std::make_unique<SceneRenderer>(picture_.Renderer());
    renderer_->SetRetained(true, picture_.Surface());
    if (!renderer_->Texts().Ready()) {
        error =
            std::string("Cannot open the fonts ") + TextCache::REGULAR_FONT + " and " + TextCache::BOLD_FONT;
        return false;
    }
    // A page opened in the background starts hidden, and SetScene then pauses the scene it is
    // given.
    hidden_ = !WebPage::Visible();
    UpdateGeometry();
    return true;
}

void WebApp::SetScene(Scene* scene) {
    // This runs while scene_ still points to the old scene, which is the one that saw the presses.
    // Setting the same scene again leaves its presses alone.
    if (scene_ && scene_ != scene)
        CancelPointers();
    scene_ = scene;
    if (scene_) {
        scene_->MakeCurrent();
        if (hidden_)
            scene_->Pause(true);
    }
    UpdateGeometry();
}

void WebApp::UpdateGeometry() {
    if (!renderer_)
        return;
    int w = 0, h = 0;
    WebPage::PictureSize(w, h);
    // A new size: a new picture, and the scene's textures made again with its renderer.
    const bool fitted = picture_.Fit(w, h, [this](SDL_Renderer* renderer, SDL_Surface* surface) {
        renderer_->SetRenderer(renderer);
        renderer_->SetRetained(true, surface);
    });
    // After a failed fit the canvas keeps its size, and the output size below is taken from the
    // surface the picture still has.
    if (!fitted && Platform::instance && Platform::instance->log)
        Platform::instance->log->Warning(picture_.Error());
    const int pw = picture_.Surface()->w, ph = picture_.Surface()->h;
    if (fitted)
        canvas_.Resize(pw, ph);
    // Without a scene 1080 by 1920 stands in for the camera's size; SetScene comes back here to
    // use the scene's own.
    const float lw = scene_ ? scene_->camera.logicalWidth : 1080.0f;
    const float lh = scene_ ? scene_->camera.logicalHeight : 1920.0f;
    renderer_->SetOutputSize(pw, ph, lw, lh);
}

void WebApp::CancelPointers() {
    if (scene_) {
        for (int id : down_)
            scene_->input.PointerCancel(id);
    }
    down_.clear();
}

void WebApp::HandleEvents() {
    for (const WebPage::Event& event : WebPage::Get().Take())
        Handle(event);
}

void WebApp::Handle(const WebPage::Event& event) {
    using Kind = WebPage::Event::Kind;
    if (event.kind != Kind::Hidden && event.kind != Kind::Leaving)
        pacer_.NoteInput(WebPage::Now());
    switch (event.kind) {
        case Kind::Hidden:
            // A repeated Hidden changes nothing, so the scene is paused once per change.
            if (hidden_)
                return;
            hidden_ = true;
            // A release that arrives while hidden is dropped by the hidden_ check further down, so
            // open presses have to end here.
            CancelPointers();
            WebAudio::SetBackground(true);
            // The game saves as it goes to the background: a phone that switches apps has saved.
            if (scene_ && !quit_)
                scene_->Pause(true);
            return;
        case Kind::Shown:
            if (!hidden_)
                return;
            hidden_ = false;
            WebAudio::SetBackground(false);
            pacer_.Reset();
            picture_.Invalidate();
            if (scene_ && !quit_)
                scene_->Pause(false);
            return;
        case Kind::Leaving:
            CancelPointers();
            if (scene_ && !scene_->HasQuit())
                scene_->Quit();
            // Set even when there is no scene or it has already quit, so that Tick stops in each
            // case.
            quit_ = true;
            return;
        case Kind::Resized:
            UpdateGeometry();
            return;
        default:
            break;
    }
    if (!scene_ || hidden_ || quit_)
        return;
    const Letterbox& box = renderer_->GetLetterbox();
    const Vector2 logical = box.OutputToLogical({event.x, event.y});
    // Only a press that was accepted puts its id in down_. A second press with the same id is
    // ignored, and so are the moves and the release of a press that began in the bars.
    const bool isDown = std::find(down_.begin(), down_.end(), event.pointer) != down_.end();
    Input& input = scene_->input;
    switch (event.kind) {
        case Kind::PointerDown:
            // A press in the bars beside the screen is no press of the game's.
            if (isDown || !box.ContainsLogical(logical))
                return;
            down_.push_back(event.pointer);
            input.PointerDown(event.pointer, logical);
            return;
        case Kind::PointerMove:
            // A pointer that moves into the bars is held at the screen's edge.
            if (isDown)
                input.PointerMove(event.pointer, box.ClampLogical(logical));
            return;
        case Kind::PointerUp:
        case Kind::PointerCancel:
            if (!isDown)
                return;
            down_.erase(std::find(down_.begin(), down_.end(), event.pointer));
            if (event.kind == Kind::PointerUp)
                input.PointerUp(event.pointer, box.ClampLogical(logical));
            else
                input.PointerCancel(event.pointer);
            return;
        case Kind::Back:
            input.PressBackKey();
            return;
        case Kind::Text:
            input.TypeText(event.text);
            return;
        case Kind::Backspace:
            input.Backspace();
            return;
        case Kind::Submit:
            input.Submit();
            return;
        default:
            return;
    }
}

void WebApp::Tick(float seconds) {
    if (!scene_ || hidden_ || quit_)
        return;
    // Answers that came in are handed to the game between frames.
    if (Platform::instance != nullptr && Platform::instance->http != nullptr)
        Platform::instance->http->Poll();
    // Comes after Poll, so an answer delivered there is already in place for this frame.
    scene_->Frame(seconds);
}

bool WebApp::Draw() {
    if (!scene_ || !renderer_ || hidden_)
        return false;
    renderer_->Draw(*scene_);
    return picture_.Upload(renderer_->Redrawn());
}

void WebApp::Show() {
    std::vector<WebCanvas::Rect> rects;
    for (const SDL_Rect& r : picture_.TakeShown())
        rects.push_back({r.x, r.y, r.w, r.h});
    // With no rectangles the canvas is left as it is and shown_ does not grow, so it counts
    // pictures sent, not calls.
    if (rects.empty())
        return;
    const SDL_Surface* s = picture_.Surface();
    // The pitch is a row's length in bytes, not pixels: a row of 100 four-byte pixels takes at
    // least 400.
    canvas_.Show(static_cast<const uint32_t*>(s->pixels), s->pitch, rects);
    ++shown_;
}

}  // namespace quorvane
