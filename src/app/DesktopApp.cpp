#include "app/DesktopApp.h"

#include "platform/HttpClient.h"
#include "platform/LinkHandler.h"
#include "platform/Platform.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iterator>
#include <sstream>
#include <string_view>
#include <system_error>

#include "art/AppIcon.h"
#include "engine/Scene.h"
#include "platform/FileReader.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/desktop/Shutdown.h"
#include "platform/desktop/X11GlProbe.h"

namespace quorvane {

namespace {

// The kernel's status line of a process is a few hundred bytes.
constexpr uint64_t PROC_STAT_BYTES = 64 * 1024;

// Milliseconds since this process was started, from its start time in /proc/self/stat (clock ticks
// since boot, so as coarse as a tick); -1 where that cannot be read.
long long MillisecondsSinceProcessStart() {
#ifdef __linux__
    const std::string stat = FileReader::Read("/proc/self/stat", {PROC_STAT_BYTES, false}).content;
    // The program name in parentheses may hold blanks; the start time is the 20th field after it.
    const size_t nameEnd = stat.rfind(')');
    long long ticks = 0;
    timespec now{};
    const long perSecond = sysconf(_SC_CLK_TCK);
    if (nameEnd == std::string::npos || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0 ||
        std::sscanf(stat.c_str() + nameEnd + 1,
                    "%*s%*s%*s%*s%*s%*s%*s%*s%*s%*s%*s%*s%*s%*s%*s%*s%*s%*s%*s%lld", &ticks) != 1)
        return -1;
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000 - ticks * 1000 / perSecond;
#else
    return -1;
#endif
}

}  // namespace

DesktopApp::DesktopApp(Options options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() {
    // Textures and fonts go before the renderer, the renderer before SDL.
    renderer_.reset();
    canvas_.reset();
    target_.reset();
    audio_.reset();
    if (sdlStarted_)
        SDL_Quit();
}

double DesktopApp::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool DesktopApp::Init() {
    SdlInput::SetHints();
    // A full-screen window stays up when another window takes the focus: losing focus is not a pause.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Stop signals are the game's own (Shutdown), the same for every signal that asks it to stop.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Asked while SDL starts: whether GL on the X display can only draw on the CPU (needless when the
    // software renderer is asked for).
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool software = driver && SDL_strcasecmp(driver, "software") == 0;
    std::future<std::unique_ptr<X11GlProbe>> glProbe;
    if (!options_.headless && !software && std::getenv("DISPLAY")) {
        try {
            glProbe = std::async(std::launch::async, [] { return std::make_unique<X11GlProbe>(); });
        } catch (const std::system_error&) {
            // No thread to ask on: GL itself is asked once the renderer is made.
        }
    }
    const Uint32 systems = options_.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if (SDL_Init(systems) != 0) {
        error_ = std::string("Cannot start SDL: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // The sound device and the clips come on a thread of their own while the window opens: the first
    // frame does not wait for them (the headless runner, which has no window to show, takes them at once).
    if (options_.audio) {
        SdlAudio::Options a;
        a.driver = options_.audioDriver.empty() && options_.headless ? "dummy" : options_.audioDriver;
        a.inBackground = !options_.headless;
        audio_ = std::make_unique<SdlAudio>(a);
    }
    // SDL's software renderer shows its picture through the window system's own (shared-memory) images
    // rather than through GL, unless told otherwise.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);

    if (options_.headless) {
        auto offscreen = std::make_unique<OffscreenTarget>(options_.logicalWidth, options_.logicalHeight);
        if (!offscreen->IsReady()) {
            error_ = offscreen->Error();
            return false;
        }
        target_ = std::move(offscreen);
    } else {
        SdlWindow::Options w;
        w.title = options_.title;
        w.width = options_.windowWidth;
        w.height = options_.windowHeight;
        w.logicalWidth = options_.logicalWidth;
        w.logicalHeight = options_.logicalHeight;
        w.vsync = options_.vsync;
        if (const std::optional<WindowPlacement> placed = PlacementToOpen()) {
            w.x = placed->x;
            w.y = placed->y;
            w.width = placed->width;
            w.height = placed->height;
            w.fullScreen = placed->fullScreen;
            w.maximized = placed->maximized;
            // Opened full screen or maximised, the window's own size and place are still the kept ones.
            windowed_ = WindowPlacement{placed->x, placed->y, placed->width, placed->height};
        }
        // The first picture goes up before the renderer is made (see Present). Where a renderer would
        // draw on the CPU anyway and that is known now, none is made: the window system shows every
        // picture, and the window is not made for GL.
        w.laterRenderer = true;
        // Kept until the window is made: its connection must not be the server's last (see X11GlProbe).
        const std::unique_ptr<X11GlProbe> probe = glProbe.valid() ? glProbe.get() : nullptr;
        const bool onCpu = probe && probe->DrawsOnCpuHere();
        w.glOnCpu = SdlWindow::WindowSystemShows() && (software || onCpu);
        auto window = std::make_unique<SdlWindow>(w);
        if (!window->IsReady()) {
            error_ = window->Error();
            return false;
        }
        window_ = window.get();
        direct_ = w.glOnCpu;
        if (direct_)
            LogInfo(std::string(software ? "The software renderer" : "GL on this display") +
                    " draws on the CPU: the window shows its picture through the window system");
        Canvas icon(AppIcon::WINDOW_SIZE, AppIcon::WINDOW_SIZE);
        AppIcon::Paint(icon);
        window_->SetIcon(icon.Pixels(), AppIcon::WINDOW_SIZE);
        target_ = std::move(window);
        NoteWindowed();
        // The window shows a picture kept in memory, so that only what changed is drawn and sent.
        canvas_ = std::make_unique<WindowCanvas>();
        int ow = 0, oh = 0;
        window_->PixelSize(ow, oh);
        if (!canvas_->Fit(ow, oh, {})) {
            error_ = canvas_->Error();
            return false;
        }
    }
    renderer_ = std::make_unique<SceneRenderer>(canvas_ ? canvas_->Renderer() : target_->Renderer());
    // A picture in memory keeps its pixels between frames: only what changed is drawn again.
    renderer_->SetRetained(true,
                           canvas_ ? canvas_->Surface() : static_cast<OffscreenTarget&>(*target_).Surface());
    if (!renderer_->Texts().Ready()) {
        error_ =
            std::string("Cannot open the fonts ") + TextCache::REGULAR_FONT + " and " + TextCache::BOLD_FONT;
        return false;
    }
    UpdateGeometry();
    return true;
}

std::optional<WindowPlacement> DesktopApp::PlacementToOpen() const {
    if (options_.placementDir.empty() || options_.windowWidth > 0 || options_.windowHeight > 0)
        return std::nullopt;
    const std::optional<WindowPlacement> kept = WindowPlacement::Load(options_.placementDir);
    if (!kept)
        return std::nullopt;
    std::vector<SDL_Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(i, &usable) == 0)
            displays.push_back(usable);
    }
    return WindowPlacement::OnDisplays(*kept, displays);
}

void DesktopApp::NoteWindowed() {
    if (!window_ || window_->IsFullScreen() || window_->IsMaximized() ||
        (SDL_GetWindowFlags(window_->Window()) & SDL_WINDOW_MINIMIZED))
        return;
    WindowPlacement p;
    window_->Position(p.x, p.y);
    window_->WindowSize(p.width, p.height);
    windowed_ = p;
}

void DesktopApp::SavePlacement() {
    if (!window_ || options_.placementDir.empty() || !windowed_)
        return;
    WindowPlacement p = *windowed_;
    p.fullScreen = window_->IsFullScreen();
    p.maximized = window_->IsMaximized();
    if (!WindowPlacement::Save(options_.placementDir, p))
        LogWarning("Cannot keep the window's size and place in " + options_.placementDir);
}

void DesktopApp::SetScene(Scene* scene) {
    if (scene_ && scene_ != scene)
        input_.CancelPointer(*inputTarget_);
    scene_ = scene;
    Clipboard* clipboard = Platform::instance != nullptr ? Platform::instance->clipboard : nullptr;
    inputTarget_ = scene_ ? std::make_unique<EngineInputTarget>(scene_->input, clipboard) : nullptr;
    if (scene_) {
        if (renderer_)
            scene_->input.textMeasure = &renderer_->Texts();
        scene_->MakeCurrent();
        // A scene set up while the game is away hears so at once.
        if (lifecycle_.IsPaused())
            scene_->Pause(true);
    }
    UpdateGeometry();
}

void DesktopApp::SetFrameRate(int framesPerSecond) {
    requestedFrameRate_ = framesPerSecond;
}

int DesktopApp::FrameRate() const {
    if (requestedFrameRate_ > 0)
        return requestedFrameRate_;
    if (scene_ && scene_->targetFrameRate > 0)
        return scene_->targetFrameRate;
    return FramePacer::DEFAULT_FRAME_RATE;
}

void DesktopApp::UpdateGeometry() {
    if (!target_)
        return;
    int ow = 0, oh = 0;
    if (window_)
        window_->PixelSize(ow, oh);
    else
        target_->OutputSize(ow, oh);
    int ww = ow, wh = oh;
    if (window_)
        window_->WindowSize(ww, wh);
    const float lw = scene_ ? scene_->camera.logicalWidth : static_cast<float>(options_.logicalWidth);
    const float lh = scene_ ? scene_->camera.logicalHeight : static_cast<float>(options_.logicalHeight);
    if (canvas_) {
        // A new drawable size: a new picture, the scene's textures made again with its renderer.
        const bool fitted = canvas_->Fit(ow, oh, [this](SDL_Renderer* renderer, SDL_Surface* surface) {
            renderer_->SetRenderer(renderer);
            renderer_->SetRetained(true, surface);
        });
        if (!fitted)
            LogWarning(canvas_->Error());
        ow = canvas_->Surface()->w;
        oh = canvas_->Surface()->h;
        // Shown through the window system, the picture is drawn straight into its image of the window
        // (made anew with a new size): showing it then copies nothing.
        if (direct_ && !canvas_->DrawInto(window_->WindowSystemImage()))
            renderer_->SetRetained(true, canvas_->Surface());
    }
    renderer_->SetOutputSize(ow, oh, lw, lh);
    input_.SetWindowSize(ww, wh);
    input_.SetLetterbox(renderer_->GetLetterbox());
}

bool DesktopApp::IsPlayerInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
            return true;
        case SDL_WINDOWEVENT:
            // The window brought back into view or resized is looked at again.
            return event.window.event == SDL_WINDOWEVENT_SHOWN ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
        default:
            return false;
    }
}

void DesktopApp::HandleEvent(const SDL_Event& event) {
    if (IsPlayerInput(event))
        pacer_.NoteInput(Now());
    if ((event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) && renderer_) {
        // The window's renderer holds only the canvas's texture; the scene's are in memory.
        if (canvas_)
            canvas_->TextureLost();
        else
            renderer_->ReleaseTextures();
        return;
    }
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED && canvas_)
            canvas_->Invalidate();
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESIZED) {
            UpdateGeometry();
        }
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_RESTORED) {
            NoteWindowed();
        }
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && inputTarget_)
            input_.CancelPointer(*inputTarget_);
    }
    switch (lifecycle_.Handle(event)) {
        case Lifecycle::Notice::Pause:
            if (inputTarget_)
                input_.CancelPointer(*inputTarget_);
            if (scene_)
                scene_->Pause(true);
            return;
        case Lifecycle::Notice::Resume:
            // The time away is not a frame: the next frame starts afresh.
            pacer_.Reset();
            if (scene_)
                scene_->Pause(false);
            return;
        case Lifecycle::Notice::Quit:
            SavePlacement();
            if (scene_ && !scene_->HasQuit())
                scene_->Quit();
            return;
        case Lifecycle::Notice::None:
            break;
    }
    // F11 switches between full screen and the window; the window manager's own switch comes as a
    // change of size like any other.
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11) {
        if (window_ && !event.key.repeat) {
            const bool leaving = window_->IsFullScreen();
            window_->SetFullScreen(!leaving);
            // Back to the window as it was, whatever size the window system gives it on the way.
            if (leaving && windowed_ && !window_->IsMaximized())
                window_->Place(windowed_->x, windowed_->y, windowed_->width, windowed_->height);
        }
        return;
    }
    if (inputTarget_ && !lifecycle_.IsPaused() && !lifecycle_.QuitRequested())
        input_.Handle(event, *inputTarget_);
}

void DesktopApp::ShowError(const std::string& message) {
    // Without a display this fails at once, and the caller's stderr line is all there is.
    const std::string wrapped = WrapLines(message, MESSAGE_LINE_CHARACTERS);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quorvane", wrapped.c_str(), nullptr);
}

std::string DesktopApp::WrapLines(const std::string& text, size_t width) {
    // Characters, not bytes: a name in another script must not break its line early.
    auto characters = [](std::string_view s) {
        return static_cast<size_t>(std::count_if(
            s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    std::string out;
    std::istringstream paragraphs(text);
    bool firstParagraph = true;
    for (std::string paragraph; std::getline(paragraphs, paragraph);) {
        if (!firstParagraph) {
            out += '\n';
        }
        firstParagraph = false;
        std::istringstream words(paragraph);
        size_t lineLength = 0;
        for (std::string word; words >> word;) {
            const size_t length = characters(word);
            if (lineLength > 0 && lineLength + 1 + length > width) {
                out += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                out += ' ';
                ++lineLength;
            }
            out += word;
            lineLength += length;
        }
    }
    return out;
}

bool DesktopApp::PumpEvents() {
    // A signal asking the game to stop is a close of its window.
    if (Shutdown::RequestedBy() != 0 && !lifecycle_.QuitRequested()) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        HandleEvent(quit);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    return !lifecycle_.QuitRequested();
}

void DesktopApp::Tick(float seconds) {
    if (!scene_ || lifecycle_.IsPaused() || lifecycle_.QuitRequested())
        return;
    // Answers that came in are handed to the game between frames.
    if (Platform::instance != nullptr && Platform::instance->http != nullptr)
        Platform::instance->http->Poll();
    if (Platform::instance != nullptr && Platform::instance->links != nullptr)
        Platform::instance->links->Poll();
    scene_->Frame(seconds);
}

bool DesktopApp::Draw() {
    if (!scene_ || !renderer_ || !lifecycle_.IsVisible())
        return false;
    UpdateGeometry();
    renderer_->Draw(*scene_);
    return canvas_ ? canvas_->Upload(renderer_->Redrawn()) : true;
}

void DesktopApp::Present() {
    if (!target_)
        return;
    if (canvas_) {
        // The very first picture goes up through the window system before the renderer exists (making
        // it takes a good part of start-up); the renderer is made for the next, and let go again when
        // it draws on the CPU (then the window system shows every picture).
        if (!window_->HasRenderer() && (direct_ || !shownEarly_) &&
            window_->ShowThroughWindowSystem(canvas_->Surface(), canvas_->TakeShown())) {
            shownEarly_ = true;
        } else {
            // Showing through the window system failed after it had worked: the renderer it is.
            if (direct_)
                shownEarly_ = false;
            // The window system's image may go with the renderer made now.
            canvas_->LeaveImage();
            direct_ = false;
            MakeWindowRenderer();
            if (direct_)
                window_->ShowThroughWindowSystem(canvas_->Surface(), canvas_->TakeShown());
            else
                canvas_->Show();
        }
    } else {
        target_->Present();
    }
    // The first picture of each scene in the window goes to the log with the time since launch, so that
    // start-up can be timed from outside (scripts/measure-startup reads these lines).
    if (window_ && scene_ && scene_ != lastShown_) {
        lastShown_ = scene_;
        const long long ms = MillisecondsSinceProcessStart();
        if (ms >= 0)
            LogInfo("First frame of scene " + std::to_string(scenesShown_) + " on screen " + std::to_string(ms) +
                    " ms after the process started");
        ++scenesShown_;
    }
}

void DesktopApp::MakeWindowRenderer() {
    if (!window_ || window_->HasRenderer())
        return;
    if (window_->MakeRenderer()) {
        // A renderer that draws on the CPU anyway would only copy the whole picture again each frame:
        // the window system's own images take just what changed.
        if (shownEarly_ && window_->RendererDrawsOnCpu()) {
            window_->DropRenderer();
            direct_ = true;
            LogInfo("The window's renderer draws on the CPU: the window shows its picture through the window "
                    "system instead");
            return;
        }
        canvas_->SetWindowRenderer(window_->Renderer());
        return;
    }
    // Nothing can be shown: the game closes (and saves) as if the window were closed.
    LogWarning(window_->Error());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

bool DesktopApp::SaveScreenshot(const std::string& path, std::string* error) {
    if (!scene_ || !renderer_) {
        if (error)
            *error = "Nothing to draw";
        return false;
    }
    UpdateGeometry();
    renderer_->Draw(*scene_);
    return Screenshot::Save(renderer_->Output(), &renderer_->GetLetterbox(), path, error);
}

void DesktopApp::WaitForNextFrame() {
    // Input that comes while waiting is handled at once (it reaches the game at the next frame, as
    // before); the frames themselves keep their deadlines.
    pacer_.WaitForDeadline(&DesktopApp::Now, [this](int milliseconds) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, milliseconds))
            HandleEvent(event);
        return !lifecycle_.QuitRequested() && !lifecycle_.IsPaused();
    });
}

int DesktopApp::Run(const std::function<void(float)>& beforeFrame) {
    while (PumpEvents()) {
        if (lifecycle_.IsPaused()) {
            // In the background: no frames and no drawing, only waiting for the return.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        pacer_.SetFrameRate(FrameRate());
        const double duration = pacer_.BeginFrame(Now());
        if (audio_)
            audio_->Update();
        // At rest a frame runs the game's logic in steps of the frame period, as frames at the full rate
        // would.
        const int steps = pacer_.Steps();
        for (int step = 0; step < steps; ++step) {
            const float seconds = static_cast<float>(duration / steps);
            if (beforeFrame)
                beforeFrame(seconds);
            Tick(seconds);
        }
        if (Draw())
            Present();
        WaitForNextFrame();
    }
    return 0;
}

}  // namespace quorvane
