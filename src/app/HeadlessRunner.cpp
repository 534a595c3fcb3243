#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <typeinfo>

#include <SDL.h>

#include "app/DesktopApp.h"
#include "app/GameSceneLoad.h"
#include "app/LeaderboardSettingsFile.h"
#include "app/RecordingAudio.h"
#include "app/ScriptNames.h"
#include "art/GamePictures.h"
#include "draw/OnScreen.h"
#include "engine/Animator.h"
#include "engine/Bar.h"
#include "engine/Element.h"
#include "engine/Group.h"
#include "engine/Scene.h"
#include "engine/ScrollContainer.h"
#include "engine/Text.h"
#include "engine/TextInput.h"
#include "engine/Utf8.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/RecordingLinkHandler.h"

namespace quorvane {

namespace {

// Why a command failed; Run puts the line number in front.
struct CommandFailure {
    std::string message;
};

[[noreturn]] void Fail(std::string message) {
    throw CommandFailure{std::move(message)};
}

// A text fit for the one line of a failure: line breaks and other control characters written as escapes.
std::string OneLine(const std::string& text) {
    return Utf8::Escaped(text);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Every file the runner cannot write is told the same way.
std::string CannotWrite(const std::string& path, const std::string& reason) {
    return "cannot write " + path + ": " + reason;
}

std::string SystemError(int code) {
    return code != 0 ? std::generic_category().message(code) : "unknown error";
}

// Why the script cannot run, found before any line runs: the first line naming an element the game does
// not have ("" when every name is there). The game is made once for the check only when a line names one.
std::string CheckNames(const std::vector<HeadlessScript::Command>& commands) {
    std::optional<ScriptNames> names;
    for (const HeadlessScript::Command& c : commands) {
        if (!HeadlessScript::NamesElement(c.op)) {
            continue;
        }
        if (!names) {
            names = ScriptNames::Collect();
        }
        if (names->InGame(c.name)) {
            continue;
        }
        const std::string line = "line " + std::to_string(c.line) + ": ";
        if (names->loading.count(c.name) != 0) {
            return line + Quoted(c.name) + " is on the loading screen, which start passes at once";
        }
        return line + "no element is named " + Quoted(c.name);
    }
    return "";
}

// What the clocks read when the script's first line runs: its first clock line, unless the game starts
// before it.
DateTime FirstTime(const std::vector<HeadlessScript::Command>& commands, DateTime otherwise) {
    for (const HeadlessScript::Command& c : commands) {
        if (c.op == HeadlessScript::Op::Clock) {
            return c.time;
        }
        if (c.op == HeadlessScript::Op::Start) {
            break;
        }
    }
    return otherwise;
}

// What kind of element this is, for messages.
std::string KindName(const Element& e) {
    switch (e.Kind()) {
        case ElementKind::Element:
            return "element";
        case ElementKind::Panel:
            return "panel";
        case ElementKind::Image:
            return "image";
        case ElementKind::Text:
            return "text";
        case ElementKind::Bar:
            return "bar";
        case ElementKind::Group:
            return "group";
        case ElementKind::Button:
            return "button";
        case ElementKind::TextInput:
            return "text input";
        case ElementKind::ScrollContainer:
            return "scroll container";
        case ElementKind::ParticleEffect:
            return "particle effect";
    }
    return "element";
}

// The element's kind with its article ("a button", "an image").
std::string AKind(const Element& e) {
    const std::string kind = KindName(e);
    return (std::string("aeiou").find(kind.front()) != std::string::npos ? "an " : "a ") + kind;
}

// Why a tap on the element's centre would miss it ("" when it would not): the centre lies off the screen,
// or outside the list that clips the element.
std::string CentreProblem(const Element& e, const Camera& camera) {
    const Vector3 centre = e.WorldPosition();
    const Vector2 view = camera.ViewSize();
    if (std::abs(centre.x - camera.position.x) > view.x / 2 ||
        std::abs(centre.y - camera.position.y) > view.y / 2) {
        return "off the screen";
    }
    if (auto clip = e.ClipRect(); clip && !clip->Contains(centre)) {
        return "scrolled out of its list";
    }
    return "";
}

// A window event as SDL delivers it.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

}  // namespace

// The platform of a headless run, made once and kept for the whole run.
struct HeadlessRunner::Services {
    // Both clocks: the runner moves it frame by frame.
    ManualClock clock;
    // From the environment or the data dir's settings file, as in the window.
    std::optional<LeaderboardSettings> leaderboard;
    DesktopPlatform platform;
    // No window: drawing into a picture of the logical size, audio into SDL's dummy driver.
    DesktopApp app;
    std::unique_ptr<RecordingAudio> recording;
    // Links are kept for the dump, never opened.
    RecordingLinkHandler links;

    Services(const std::string& dir, uint32_t seed, DateTime start)
        : clock(start),
          leaderboard(LoadLeaderboard(dir)),
          platform(PlatformOptions(dir, seed, clock, leaderboard)),
          app(HeadlessApp()) {
        platform.platform.links = &links;
    }

    // The real files in the data dir with the runner's clock; the log goes to its file only, as stderr is
    // kept for the run's one failure line.
    static DesktopPlatform::Options PlatformOptions(const std::string& dir, uint32_t seed, ManualClock& clock,
                                                    const std::optional<LeaderboardSettings>& leaderboard) {
        DesktopPlatform::Options o;
        o.leaderboard = leaderboard ? &*leaderboard : nullptr;
        o.dataDir = dir;
        o.seed = seed;
        o.logToStderr = false;
        o.scriptedClock = &clock;
        o.scriptedDeviceClock = &clock;
        return o;
    }
    // Why the settings are missing is not the run's concern: a script sees the leaderboard off.
    static std::optional<LeaderboardSettings> LoadLeaderboard(const std::string& dir) {
        std::string problem;
        return LeaderboardSettingsFile::Load(dir, problem);
    }
    static DesktopApp::Options HeadlessApp() {
        DesktopApp::Options o;
        o.headless = true;
        return o;
    }

    // Sets SDL up; the error says why it could not be.
    bool Init(std::string& error) {
        if (!app.Init()) {
            error = app.Error();
            return false;
        }
        GamePictures::Register(app.Pictures());
        if (app.Audio() != nullptr) {
            recording = std::make_unique<RecordingAudio>(*app.Audio());
        }
        return true;
    }
};

HeadlessRunner::HeadlessRunner(Options options) : options_(std::move(options)) {
    clockBase_ = *DateTime::ParseIso(DEFAULT_TIME);
}

HeadlessRunner::~HeadlessRunner() {
    // The scene's parts refer to the services: the scene goes first.
    game_ = GameScene{};
    services_.reset();
}

const std::deque<LogLine>& HeadlessRunner::LogLines() const {
    static const std::deque<LogLine> none;
    return services_ ? services_->platform.log.Lines() : none;
}

const std::vector<std::string>& HeadlessRunner::PlayedEffects() const {
    static const std::vector<std::string> none;
    return services_ && services_->recording ? services_->recording->PlayedEffects() : none;
}

const std::string* HeadlessRunner::InfoText() const {
    return game_.infoText ? &game_.infoText->text : nullptr;
}

int HeadlessRunner::Run(const std::string& script, std::string& failure) {
    HeadlessScript::ParseResult parsed = HeadlessScript::Parse(script);
    if (!parsed.Ok()) {
        failure = OneLine(parsed.error);
        return 1;
    }
    if (std::string error = CheckNames(parsed.commands); !error.empty()) {
        failure = OneLine(error);
        return 1;
    }
    // Whatever the game's set-up logs (a damaged save file, say) is stamped with the script's time.
    clockBase_ = FirstTime(parsed.commands, clockBase_);
    services_ = std::make_unique<Services>(options_.dataDir, options_.seed, clockBase_);
    if (std::string error; !services_->Init(error)) {
        failure = OneLine("the game cannot run: " + error);
        return 1;
    }
    SetClocks();
    DumpSections::GameSources sources;
    sources.infoText = [this] { return InfoText(); };
    sources.logLines = [this] { return std::vector<LogLine>(LogLines().begin(), LogLines().end()); };
    sources.playedEffects = [this] { return PlayedEffects(); };
    sources.game = [this] { return &Game(); };
    DumpSections::AddGameSections(sections_, std::move(sources));
    for (const HeadlessScript::Command& command : parsed.commands) {
        try {
            Execute(command);
        } catch (const CommandFailure& f) {
            failure = "line " + std::to_string(command.line) + ": " + OneLine(f.message);
            return 1;
        } catch (const std::exception& e) {
            // A fault below the script (a file system or format error) still ends the run with its one line.
            failure = "line " + std::to_string(command.line) + ": " +
                      std::string(HeadlessScript::Word(command.op)) + ": " + OneLine(e.what());
            return 1;
        }
        if (quit_) {
            break;
        }
    }
    return 0;
}

void HeadlessRunner::RequireScene(const HeadlessScript::Command& command) const {
    if (!game_.scene) {
        Fail(std::string(HeadlessScript::Word(command.op)) + " needs the game: use start first");
    }
}

void HeadlessRunner::Execute(const HeadlessScript::Command& c) {
    using Op = HeadlessScript::Op;
    // The ad service's readiness may be chosen before the game starts, as the clock may.
    const bool readiness = c.op == Op::Ads && (c.text == "ready" || c.text == "unready");
    if (c.op != Op::Clock && c.op != Op::Start && !readiness) {
        RequireScene(c);
    }
    switch (c.op) {
        case Op::Clock:
            clockBase_ = c.time;
            framesSinceClockBase_ = 0;
            SetClocks();
            break;
        case Op::Start:
            if (game_.scene) {
                Fail("start: the game has already started");
            }
            Start();
            break;
        case Op::Wait:
            Wait(c.seconds);
            break;
        case Op::Tap: {
            Element& e = Named(c.name);
            if (!IsShownOnScreen(e)) {
                Fail("tap " + c.name + ": the " + KindName(e) + " is not shown on screen");
            }
            if (std::string problem = CentreProblem(e, game_.scene->camera); !problem.empty()) {
                Fail("tap " + c.name + ": the centre of the " + KindName(e) + " is " + problem);
            }
            Tap(e);
            break;
        }
        case Op::Drag:
        case Op::DragDelete: {
            const SpotElements& from = game_.spots[c.from];
            if (from.piece == nullptr || !IsShownOnScreen(*from.piece)) {
                Fail(std::string(HeadlessScript::Word(c.op)) + ": there is no piece on spot " +
                     std::to_string(c.from));
            }
            const Element* target = c.op == Op::Drag ? game_.spots[c.to].spot : game_.deleteBtn;
            Drag(*from.piece, ScreenPoint(*target));
            break;
        }
        case Op::Scroll:
            Scroll(c.name, c.rows);
            break;
        case Op::Type:
            Type(c.name, c.text);
            break;
        case Op::Back:
            Back();
            break;
        case Op::Away:
            Away(c.seconds);
            break;
        case Op::Screenshot:
            TakeScreenshot(c.text);
            break;
        case Op::ExpectText: {
            Element& e = Named(c.name);
            const std::string* shown = nullptr;
            if (auto* t = dynamic_cast<Text*>(&e)) {
                shown = &t->text;
            } else if (auto* input = dynamic_cast<TextInput*>(&e)) {
                shown = &input->text;
            } else {
                Fail("expect-text " + c.name + ": the element is " + AKind(e) + ", not a text");
            }
            if (!IsShownOnScreen(e)) {
                Fail("expect-text " + c.name + ": the text is not shown on screen (it holds " +
                     Quoted(*shown) + ")");
            }
            if (*shown != c.text) {
                Fail("expect-text " + c.name + ": expected " + Quoted(c.text) + ", shows " + Quoted(*shown));
            }
            break;
        }
        case Op::ExpectVisible:
            if (!IsShownOnScreen(Named(c.name))) {
                Fail("expect-visible " + c.name + ": the element is not shown on screen");
            }
            break;
        case Op::ExpectHidden:
            if (IsShownOnScreen(Named(c.name))) {
                Fail("expect-hidden " + c.name + ": the element is shown on screen");
            }
            break;
        case Op::Ads:
            Ads(c.text);
            break;
        case Op::Dump:
            Dump(c.text);
            break;
        case Op::WaitRequests:
            WaitRequests();
            break;
        case Op::Quit:
            // The window's close, which the lifecycle turns into the quit notice.
            services_->app.HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
            if (!game_.scene->HasQuit()) {
                Fail("quit: the game did not hear the quit notice");
            }
            quit_ = true;
            break;
    }
}

void HeadlessRunner::SetClocks() {
    DateTime now = clockBase_.AddSeconds(static_cast<double>(framesSinceClockBase_) / 60.0);
    if (services_) {
        services_->clock.Set(now);
    }
}

void HeadlessRunner::Start() {
    DesktopApp& app = services_->app;
    // The loading scene stands while the game scene's work runs, as in the window (without drawing).
    GameSceneLoad::Sources sources;
    sources.pictures = &app.Pictures();
    sources.services.audio = services_->recording.get();
    sources.services.simulatedAds = &services_->platform.ads;
    GameSceneLoad start(sources);
    app.SetScene(start.loading.scene.get());
    start.loading.scene->Begin();
    while (start.Frame(FRAME_SECONDS)) {
    }
    game_ = std::move(start.game);
    app.SetScene(game_.scene.get());
    // The first frame sends the started notices, so the screen is complete when the script goes on.
    Frames(1);
}

void HeadlessRunner::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // An interrupt (Ctrl-C) arrives as a close of the game: it hears the quit notice and the run ends.
        if (!services_->app.PumpEvents()) {
            Fail("the run was interrupted");
        }
        ++framesSinceClockBase_;
        SetClocks();
        // Between frames, as in the window: the ad service moves on and its reports reach the game.
        services_->platform.ads.Advance(FRAME_SECONDS);
        // Answers that came in are handed to the game between frames.
        services_->platform.http.Poll();
        game_.scene->Frame(FRAME_SECONDS);
    }
}

void HeadlessRunner::Wait(double seconds) {
    // Counted over the whole script, so that many short waits add up to the same frames as one long one.
    waited_ += seconds;
    const auto target = static_cast<int64_t>(std::llround(waited_ * 60.0));
    const auto count = static_cast<int>(std::max<int64_t>(0, target - waitFrames_));
    waitFrames_ += count;
    Frames(count);
}

void HeadlessRunner::WaitRequests() {
    const HttpClient& http = services_->platform.http;
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::duration<double>(WAIT_REQUESTS_SECONDS);
    while (http.InFlight() > 0) {
        if (std::chrono::steady_clock::now() - start > limit) {
            Fail("wait-requests: " + std::to_string(http.InFlight()) + " requests still in flight after " +
                 std::to_string(static_cast<int>(WAIT_REQUESTS_SECONDS)) + " s");
        }
        // A frame for each frame's worth of real time, so that game time keeps pace with the network.
        std::this_thread::sleep_for(std::chrono::duration<double>(FRAME_SECONDS));
        Frames(1);
    }
}

Element& HeadlessRunner::Named(const std::string& name) const {
    Element* e = game_.scene->Find(name);
    if (e == nullptr) {
        Fail("no element is named " + Quoted(name));
    }
    return *e;
}

bool HeadlessRunner::IsShownOnScreen(const Element& element) const {
    return OnScreen::IsShown(element, game_.scene->camera);
}

Vector2 HeadlessRunner::ScreenPoint(const Element& element) const {
    return game_.scene->camera.WorldToScreen(element.WorldPosition());
}

void HeadlessRunner::Touch(uint32_t type, Vector2 logical) {
    // One finger on the screen, as SDL reports it: a position relative to the window's size. The whole
    // pointer path of the window (the touch translation, then the scene's input) carries it.
    DesktopApp& app = services_->app;
    const Letterbox& box = app.InputTranslator().GetLetterbox();
    const Vector2 output = box.LogicalToOutput(logical);
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = output.x / static_cast<float>(std::max(box.outputWidth, 1));
    e.tfinger.y = output.y / static_cast<float>(std::max(box.outputHeight, 1));
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    app.HandleEvent(e);
}

void HeadlessRunner::Tap(const Element& element) {
    const Vector2 p = ScreenPoint(element);
    Touch(SDL_FINGERDOWN, p);
    Frames(1);
    Touch(SDL_FINGERUP, p);
    Frames(1);
}

void HeadlessRunner::Drag(const Element& piece, Vector2 to) {
    const Vector2 from = ScreenPoint(piece);
    Touch(SDL_FINGERDOWN, from);
    Frames(1);
    for (int step = 1; step <= DRAG_STEPS; ++step) {
        const float t = static_cast<float>(step) / DRAG_STEPS;
        Touch(SDL_FINGERMOTION, from + (to - from) * t);
        Frames(1);
    }
    Touch(SDL_FINGERUP, to);
    Frames(1);
}

void HeadlessRunner::Scroll(const std::string& name, int rows) {
    const std::string what = "scroll " + name;
    Element& e = Named(name);
    auto* list = dynamic_cast<ScrollContainer*>(&e);
    if (list == nullptr) {
        Fail(what + ": the element is " + AKind(e) + ", not a scroll list");
    }
    if (!IsShownOnScreen(*list)) {
        Fail(what + ": the scroll list is not shown on screen");
    }
    const Element* first = nullptr;
    for (const Element* row : list->Rows()) {
        if (first == nullptr && row->IsActiveSelf()) {
            first = row;
        }
    }
    if (first == nullptr) {
        Fail(what + ": the list has no rows");
    }
    // The list stops at its ends, as under a finger.
    const float most = std::max(0.0f, list->ContentHeight() - list->size.y);
    const float target = std::clamp(
        list->ScrollOffset() + static_cast<float>(rows) * (first->size.y + list->spacing), 0.0f, most);

    // The finger moves within the part of the list on the screen, a tenth of it clear of either edge.
    const Camera& camera = game_.scene->camera;
    const Vector3 centre = list->WorldPosition();
    const float half = list->WorldSize().y / 2;
    const float top = std::max(camera.WorldToScreen({centre.x, centre.y + half, centre.z}).y, 0.0f);
    const float bottom = std::min(camera.WorldToScreen({centre.x, centre.y - half, centre.z}).y,
                                  camera.ViewSize().y * camera.pixelsPerUnit);
    const float margin = (bottom - top) / 10;
    const float reach = bottom - top - 2 * margin - game_.scene->input.tapSlop - 2;
    if (reach < 1) {
        Fail(what + ": too little of the list is on the screen to drag it");
    }
    const float x = camera.WorldToScreen(centre).x;
    // A finger moving up by one screen unit scrolls the rows one board unit down the list.
    const float closeEnough = 0.5f / camera.pixelsPerUnit;
    const float strokes = std::ceil(std::abs(target - list->ScrollOffset()) * camera.pixelsPerUnit / reach);
    for (int stroke = 0; std::abs(target - list->ScrollOffset()) > closeEnough; ++stroke) {
        if (static_cast<float>(stroke) > strokes + 1) {
            Fail(what + ": the list did not follow the finger");
        }
        const float before = list->ScrollOffset();
        const float pixels = std::clamp((target - before) * camera.pixelsPerUnit, -reach, reach);
        Stroke({x, pixels > 0 ? bottom - margin : top + margin}, -pixels);
        if (std::abs(list->ScrollOffset() - before) <= closeEnough) {
            Fail(what + ": the list did not move (something lies over it)");
        }
    }
}

void HeadlessRunner::Stroke(Vector2 from, float pixels) {
    // The first move beyond the tap slop picks the list up; only the moves after it scroll.
    const float pickUp = (game_.scene->input.tapSlop + 2) * (pixels < 0 ? -1.0f : 1.0f);
    const Vector2 start = from + Vector2{0, pickUp};
    Touch(SDL_FINGERDOWN, from);
    Frames(1);
    Touch(SDL_FINGERMOTION, start);
    Frames(1);
    for (int step = 1; step <= DRAG_STEPS; ++step) {
        Touch(SDL_FINGERMOTION, start + Vector2{0, pixels * static_cast<float>(step) / DRAG_STEPS});
        Frames(1);
    }
    Touch(SDL_FINGERUP, start + Vector2{0, pixels});
    Frames(1);
}

void HeadlessRunner::Type(const std::string& name, const std::string& text) {
    Element& e = Named(name);
    auto* field = dynamic_cast<TextInput*>(&e);
    if (field == nullptr) {
        Fail("type " + name + ": the element is " + AKind(e) + ", not a text input");
    }
    if (!IsShownOnScreen(*field)) {
        Fail("type " + name + ": the text input is not shown on screen");
    }
    Tap(*field);
    Input& input = game_.scene->input;
    if (input.FocusedTextInput() != field) {
        Fail("type " + name +
             ": the text input did not take the keyboard (something lies over it, or it is off)");
    }
    // The field's text is replaced, as when its whole text is selected on focus.
    for (int n = TextInput::CharacterCount(field->text); n > 0; --n) {
        input.Backspace();
    }
    input.TypeText(text);
    input.Submit();
    Frames(1);
}

void HeadlessRunner::Back() {
    // The Escape key as the window would deliver it, so the key's translation is part of the run.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    services_->app.HandleEvent(e);
    Frames(1);
}

void HeadlessRunner::Away(double seconds) {
    // Minimised and restored as a window is: the lifecycle turns these into the pause and resume notices.
    DesktopApp& app = services_->app;
    app.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    if (!game_.scene->IsPaused()) {
        Fail("away: the game did not go to the background");
    }
    clockBase_ = clockBase_.AddSeconds(seconds);
    SetClocks();
    app.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    if (game_.scene->IsPaused()) {
        Fail("away: the game did not come back from the background");
    }
    Frames(1);
}

void HeadlessRunner::Ads(const std::string& what) {
    SimulatedAds& ads = services_->platform.ads;
    if (what == "ready" || what == "unready") {
        ads.SetReadyOverride(what == "ready");
        return;
    }
    const AdResult result = what == "finish" ? AdResult::Finished
                            : what == "skip" ? AdResult::Skipped
                                             : AdResult::Failed;
    if (!ads.End(result)) {
        Fail("ads " + what + ": no ad is showing");
    }
    // The report reaches the game between frames, then a frame shows what it did.
    ads.Deliver();
    Frames(1);
}

void HeadlessRunner::TakeScreenshot(const std::string& path) {
    // A file that cannot be made at all is told with the system's reason.
    std::FILE* probe = std::fopen(path.c_str(), "ab");
    if (probe == nullptr) {
        Fail("screenshot: " + CannotWrite(path, SystemError(errno)));
    }
    std::fclose(probe);
    std::string error;
    if (!services_->app.SaveScreenshot(path, &error)) {
        // The picture's own message may already name the file.
        const std::string named = "Cannot write " + path + ": ";
        if (error.rfind(named, 0) == 0) {
            error.erase(0, named.size());
        }
        Fail("screenshot: " + CannotWrite(path, error));
    }
}

void HeadlessRunner::Dump(const std::string& path) {
    // Texts that are not UTF-8 (a log line, say) are written with replacement characters rather than
    // failing the whole dump.
    const std::string text =
        sections_.Collect().dump(2, ' ', false, DumpSections::Json::error_handler_t::replace) + "\n";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        Fail("dump: " + CannotWrite(path, SystemError(errno)));
    }
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    int error = errno;
    const bool closed = std::fclose(out) == 0;
    if (written && !closed) {
        error = errno;
    }
    if (!written || !closed) {
        Fail("dump: " + CannotWrite(path, SystemError(error)));
    }
}

}  // namespace quorvane
