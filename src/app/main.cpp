// quorvane: the game in its window, or driven headlessly by a script.
//
//   quorvane [--data-dir DIR]
//   quorvane --headless --script FILE [--seed N] [--data-dir DIR]

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/DesktopApp.h"
#include "app/GameSceneLoad.h"
#include "app/HeadlessRunner.h"
#include "app/LeaderboardSettingsFile.h"
#include "art/GamePictures.h"
#include "engine/Bar.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/FileReader.h"
#include "platform/desktop/DataDir.h"
#include "platform/desktop/DataFolderLock.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/Shutdown.h"
#include "scene/GameSceneBuilder.h"

namespace quorvane {
namespace {

// A script is a few kilobytes of lines; a file far larger is no script.
constexpr uint64_t MAX_SCRIPT_BYTES = 16u << 20;

constexpr const char* USAGE =
    "usage: quorvane [--data-dir DIR]\n"
    "       quorvane --headless --script FILE [--seed N] [--data-dir DIR]\n"
    "\n"
    "Without --headless the game opens its window and plays. With --headless it runs the script FILE\n"
    "without a window (docs/headless.md lists the commands, docs/elements.md the names a script can use)\n"
    "and exits with 0 when every command ran and every expectation held, else with 1 and one line on\n"
    "stderr saying which line failed.\n"
    "--seed sets the headless run's random numbers (default 1).\n"
    "\n"
    "The data dir is --data-dir DIR, else $QUORVANE_DATA_DIR, else $XDG_DATA_HOME/quorvane,\n"
    "else ~/.local/share/quorvane.\n";

struct Arguments {
    bool headless = false;
    std::optional<std::string> script;
    uint32_t seed = 1;
    bool help = false;
};

// Reads the arguments left once --data-dir is taken out; the error says what is wrong.
std::optional<Arguments> ParseArguments(const std::vector<std::string>& args, std::string& error) {
    Arguments a;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* option) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = std::string(option) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--script") {
            a.script = value("--script");
            if (!a.script) {
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            auto text = value("--seed");
            if (!text) {
                return std::nullopt;
            }
            auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), a.seed);
            if (ec != std::errc() || end != text->data() + text->size()) {
                error = "--seed takes a whole number from 0 to 4294967295, not \"" + *text + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (a.headless && !a.script) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    if (!a.headless && a.script) {
        error = "--script runs only with --headless";
        return std::nullopt;
    }
    return a;
}

int RunHeadless(const std::string& dataDir, const Arguments& args) {
    FileReader::Result read = FileReader::Read(*args.script, {MAX_SCRIPT_BYTES, false});
    if (!read.Ok()) {
        std::cerr << read.error << "\n";
        return 1;
    }
    const std::string script = std::move(read.content);
    HeadlessRunner::Options options;
    options.dataDir = dataDir;
    options.seed = args.seed;
    HeadlessRunner runner(options);
    std::string failure;
    int status = runner.Run(script, failure);
    if (status != 0) {
        std::cerr << failure << "\n";
    }
    return status;
}

// Runs the loading scene until the game scene is ready, drawing it at most once per frame of the screen
// while the work runs flat out between (each frame drawn before the work's slice, so that the first is up
// before any of the work); false when the window was closed first.
bool LoadGameScene(DesktopApp& app, GameSceneLoad& start) {
    using Clock = std::chrono::steady_clock;
    constexpr auto FRAME = std::chrono::microseconds(16667);
    auto last = Clock::now();
    auto lastDrawn = Clock::time_point{};
    bool loading = true;
    while (loading) {
        if (!app.PumpEvents()) {
            return false;
        }
        const auto now = Clock::now();
        const float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        loading = start.ShowFrame(seconds);
        if ((!loading || now - lastDrawn >= FRAME) && app.Draw()) {
            app.Present();
            lastDrawn = now;
        }
        if (loading)
            start.Work();
    }
    return true;
}

int RunWindow(const std::string& dataDir) {
    std::string leaderboardProblem;
    const std::optional<LeaderboardSettings> leaderboard =
        LeaderboardSettingsFile::Load(dataDir, leaderboardProblem);
    // The platform first: the scenes use it from their first notice to their last.
    DesktopPlatform::Options platformOptions;
    platformOptions.dataDir = dataDir;
    platformOptions.deliverNotifications = true;
    platformOptions.leaderboard = leaderboard ? &*leaderboard : nullptr;
    DesktopPlatform platform(platformOptions);
    FileLog& log = platform.log;
    log.Info("Data dir: " + dataDir + "; random seed " + std::to_string(platform.random.Seed()));
    if (!leaderboard) {
        log.Info("The leaderboard is off: " + leaderboardProblem);
    }

    DesktopApp::Options options;
    options.title = "Quorvane";
    options.placementDir = dataDir;
    DesktopApp app(options);
    if (!app.Init()) {
        log.Warning("The game cannot start: " + app.Error());
        DesktopApp::ShowError("The game cannot start: " + app.Error());
        return 1;
    }
    GamePictures::Register(app.Pictures());

    // The loading scene is on screen while the game scene's work goes on between its frames.
    GameSceneLoad::Sources sources;
    sources.pictures = &app.Pictures();
    if (SdlAudio* audio = app.Audio()) {
        // Without a sound device nothing is heard anyway: the game need not wait for the silent one.
        sources.soundsReady = [audio] { return audio->Update() || audio->NoSoundDevice(); };
    }
    sources.services.audio = app.Audio();
    sources.services.simulatedAds = &platform.ads;
    GameSceneLoad start(sources);
    app.SetScene(start.loading.scene.get());
    start.loading.scene->Begin();
    if (!LoadGameScene(app, start)) {
        // Closed while loading: a game scene already begun still saves.
        if (start.game.scene && start.game.scene->IsBegun() && !start.game.scene->HasQuit()) {
            start.game.scene->Quit();
        }
        app.SetScene(nullptr);
        return 0;
    }
    GameScene game = std::move(start.game);
    app.SetScene(game.scene.get());
    // A process ended from inside a library (a lost display connection exits) still saves on its way out.
    Shutdown::SaveBeforeAnyExit([&game] {
        if (!game.scene->HasQuit()) {
            game.scene->Quit();
        }
    });
    // The ad service's time moves between frames, where its reports reach the game.
    int status = app.Run([&platform](float seconds) { platform.ads.Advance(seconds); });
    Shutdown::SaveBeforeAnyExit(nullptr);
    // A close that did not come through the window (the loop ended otherwise) still saves.
    if (!game.scene->HasQuit()) {
        game.scene->Quit();
    }
    app.SetScene(nullptr);
    return status;
}

// A headless run reports every failure as one line and status 1, so that what drives it reads one line;
// the window's command line answers a mistake with the usage and status 2.
int UsageError(bool headless, const std::string& error) {
    if (headless) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cerr << error << "\n\n" << USAGE;
    return 2;
}

// A start-up failure: one line on stderr and status 1; in the window, a message box says it too.
int StartFailure(bool headless, const std::string& error) {
    std::cerr << error << "\n";
    if (!headless) {
        DesktopApp::ShowError(error);
    }
    return 1;
}

int Main(int argc, char** argv) {
    Shutdown::CatchStopSignals();
    std::vector<std::string> all(argv, argv + argc);
    const bool headless = std::find(all.begin(), all.end(), "--headless") != all.end();
    DataDir::Argument dataDirArg = DataDir::TakeArgument(argc, argv);
    if (!dataDirArg.error.empty()) {
        return UsageError(headless, dataDirArg.error);
    }
    std::vector<std::string> rest(argv, argv + argc);
    std::string error;
    std::optional<Arguments> args = ParseArguments(rest, error);
    if (!args) {
        return UsageError(headless, error);
    }
    if (args->help) {
        std::cout << USAGE;
        return 0;
    }
    DataDir::Result dir = DataDir::Prepare(dataDirArg.dir);
    if (!dir.Ok()) {
        return StartFailure(args->headless, dir.error);
    }
    // Taken before any file is touched: a second game on the folder changes nothing.
    DataFolderLock lock(dir.path);
    if (!lock.Held()) {
        return StartFailure(args->headless, lock.Error());
    }
    return args->headless ? RunHeadless(dir.path, *args) : RunWindow(dir.path);
}

}  // namespace
}  // namespace quorvane

int main(int argc, char** argv) {
    return quorvane::Main(argc, argv);
}
