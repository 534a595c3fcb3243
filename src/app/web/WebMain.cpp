// The game in the browser: the data folder read back from the browser's storage and the page's
// leaderboard settings fetched, then the loading scene on the canvas while the game scene's work runs in
// slices between its frames, then the game, one frame per frame of the page (fewer at rest, with the page
// asleep between them).

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/web/PageLeaderboardSettings.h"
#include "app/web/WebApp.h"
#include "art/GamePictures.h"
#include "engine/Scene.h"
#include "app/GameSceneLoad.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebStorage.h"
#ifdef QUORVANE_WEB_TEST_HOOK
#include "app/web/WebTestHook.h"
#endif

namespace quorvane {
namespace {

// The data folder in the browser's storage, and the page's leaderboard settings beside the page.
constexpr const char* DATA_FOLDER = "/quorvane";
constexpr const char* SETTINGS_FILE = "leaderboard.conf";

// The page's side is JavaScript, laid out by hand.
// clang-format off
EM_JS(char*, quorvane_page_language, (), { return Module.quorvaneNewString(navigator.language || ""); });

EM_JS(void, quorvane_show_failure, (const char* message), {
    const text = UTF8ToString(message);
    console.error(text);
    const view = document.getElementById("loading");
    if (view) {
        view.hidden = false;
        view.textContent = text;
    }
});
// clang-format on

std::string PageLanguage() {
    return WebPage::Adopt(quorvane_page_language());
}

class WebGame {
  public:
    WebGame() : storage_(DATA_FOLDER) {
        WebStorage::AskToKeep();
        FetchSettings();
        WebPage::Get().SetUrgent([this] { Urgent(); });
    }

    // One turn of the page's loop; returns the seconds until the next is wanted (0: the page's next frame).
    double Frame() {
        switch (stage_) {
            case Stage::Starting:
                if (storage_.Ready() && settingsDone_)
                    Start();
                return 0;
            case Stage::Loading:
                Load();
                return 0;
            case Stage::Playing:
                return Play();
            case Stage::Over:
                return 0;
        }
        return 0;
    }

#ifdef QUORVANE_WEB_TEST_HOOK
    void InstallTestHook() {
        WebTestHook::Sources hook;
        hook.stage = [this] {
            return std::string(stage_ == Stage::Starting  ? "starting"
                               : stage_ == Stage::Loading ? "loading"
                               : stage_ == Stage::Playing ? "playing"
                                                          : "over");
        };
        hook.game = [this]() -> const GameScene* { return game_.scene ? &game_ : nullptr; };
        hook.letterbox = [this]() -> const Letterbox* {
            return app_ ? &app_->Renderer().GetLetterbox() : nullptr;
        };
        hook.logLines = [this] {
            return platform_
                       ? std::vector<LogLine>(platform_->log.Lines().begin(), platform_->log.Lines().end())
                       : std::vector<LogLine>{};
        };
        hook.picturesShown = [this] { return app_ ? app_->Shown() : 0LL; };
        WebTestHook::Install(std::move(hook));
    }
#endif

  private:
    enum class Stage { Starting, Loading, Playing, Over };

    void FetchSettings() {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
        attr.timeoutMSecs = 5000;
        attr.userData = this;
        attr.onsuccess = attr.onerror = [](emscripten_fetch_t* fetch) {
            auto* self = static_cast<WebGame*>(fetch->userData);
            // A page without settings has no leaderboard; one with a few KB of them is all there is.
            if (fetch->status == 200 && fetch->data && fetch->numBytes > 0 && fetch->numBytes < 64 * 1024)
                self->settings_.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
            self->settingsDone_ = true;
            emscripten_fetch_close(fetch);
        };
        emscripten_fetch(&attr, SETTINGS_FILE);
    }

    void Fail(const std::string& message) {
        quorvane_show_failure(message.c_str());
        stage_ = Stage::Over;
    }

    void Start() {
        WebPlatform::Options options;
        options.storage = &storage_;
        options.language = PageLanguage();
        std::string leaderboardProblem;
        leaderboard_ = PageLeaderboardSettings::Parse(settings_, WebHttpClient::PageOrigin(), leaderboardProblem);
        options.leaderboard = leaderboard_ ? &*leaderboard_ : nullptr;
        platform_ = std::make_unique<WebPlatform>(options);
        if (!leaderboard_)
            platform_->log.Info("The leaderboard is off: " + leaderboardProblem);
        app_ = std::make_unique<WebApp>(canvas_);
        std::string error;
        if (!app_->Init(error)) {
            platform_->log.Warning("The game cannot start: " + error);
            Fail("The game cannot start: " + error);
            return;
        }
        GamePictures::Register(app_->Pictures());
        audio_ = std::make_unique<WebAudio>();
        GameSceneLoad::Sources sources;
        sources.pictures = &app_->Pictures();
        sources.soundsReady = [audio = audio_.get()] { return audio->Update(); };
        sources.services.audio = audio_.get();
        sources.services.simulatedAds = &platform_->ads;
        start_ = std::make_unique<GameSceneLoad>(sources, &WebPage::Now);
        app_->SetScene(start_->loading.scene.get());
        start_->loading.scene->Begin();
        last_ = WebPage::Now();
        stage_ = Stage::Loading;
    }

    double Elapsed() {
        const double now = WebPage::Now();
        const double seconds = std::min(now - last_, FramePacer::MAX_FRAME_SECONDS);
        last_ = now;
        return seconds;
    }

    // The page hidden or going away: its events are handled now (the game saves), not at the next frame.
    void Urgent() {
        if (stage_ == Stage::Loading)
            LoadingEvents();
        else if (stage_ == Stage::Playing)
            PlayingEvents();
    }

    // False once the page went away while loading.
    bool LoadingEvents() {
        app_->HandleEvents();
        if (!app_->QuitRequested())
            return true;
        // Gone while loading: a game scene already begun still saves.
        if (start_->game.scene && start_->game.scene->IsBegun() && !start_->game.scene->HasQuit())
            start_->game.scene->Quit();
        stage_ = Stage::Over;
        return false;
    }

    bool PlayingEvents() {
        app_->HandleEvents();
        if (!app_->QuitRequested())
            return true;
        stage_ = Stage::Over;
        return false;
    }

    void Load() {
        if (!LoadingEvents())
            return;
        // The loading scene's frame first, so that the first is up before any of the work.
        const bool loading = start_->ShowFrame(static_cast<float>(Elapsed()));
        if (app_->Draw()) {
            app_->Show();
            if (app_->Shown() == 1)
                WebPage::HideLoadingView();
        }
        if (loading) {
            start_->Work();
            return;
        }
        game_ = std::move(start_->game);
        app_->SetScene(game_.scene.get());
        start_.reset();
        platform_->log.Info("The game scene took over " +
                            std::to_string(static_cast<long long>(WebPage::Now() * 1000)) +
                            " ms after the page began");
        stage_ = Stage::Playing;
    }

    double Play() {
        if (!PlayingEvents() || app_->Hidden())
            return 0;
        FramePacer& pacer = app_->Pacer();
        const double now = WebPage::Now();
        // The page asks again when the frame is due; the game's frames keep the pacer's deadlines.
        const double wait = pacer.WaitAfterFrame(now);
        if (wait > 0.002)
            return wait;
        pacer.SetFrameRate(game_.scene->targetFrameRate);
        const double duration = pacer.BeginFrame(now);
        const int steps = pacer.Steps();
        for (int step = 0; step < steps; ++step) {
            const float seconds = static_cast<float>(duration / steps);
            platform_->ads.Advance(seconds);
            app_->Tick(seconds);
        }
        if (app_->Draw())
            app_->Show();
        return pacer.WaitAfterFrame(WebPage::Now());
    }

    WebCanvas canvas_;
    WebStorage storage_;
    std::string settings_;
    bool settingsDone_ = false;
    // The page's leaderboard settings, alive as long as the platform that names them.
    std::optional<LeaderboardSettings> leaderboard_;
    std::unique_ptr<WebPlatform> platform_;
    std::unique_ptr<WebApp> app_;
    std::unique_ptr<WebAudio> audio_;
    std::unique_ptr<GameSceneLoad> start_;
    GameScene game_;
    Stage stage_ = Stage::Starting;
    double last_ = 0;
};

WebGame* game = nullptr;

// clang-format off
EM_JS(void, quorvane_start_loop, (), { Module.quorvanePage.StartLoop(); });
// clang-format on

}  // namespace
}  // namespace quorvane

// The page's loop calls this for each turn, once the seconds it answered have passed (or input came).
extern "C" EMSCRIPTEN_KEEPALIVE double quorvane_frame() {
    return quorvane::game != nullptr ? quorvane::game->Frame() : 0;
}

int main() {
    // Lives as long as the page.
    quorvane::game = new quorvane::WebGame();
#ifdef QUORVANE_WEB_TEST_HOOK
    quorvane::game->InstallTestHook();
#endif
    quorvane::quorvane_start_loop();
    return 0;
}
