#include "app/ScriptNames.h"

#include "engine/Element.h"
#include "engine/Scene.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"
#include "platform/SeededRandom.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryAnalytics.h"
#include "platform/fake/MemoryLog.h"
#include "platform/fake/MemoryPreferenceStore.h"
#include "scene/GameSceneBuilder.h"

namespace quorvane {

namespace {

void AddNames(const Element& e, std::set<std::string>& names) {
    names.insert(e.name);
    for (int i = 0; i < e.ChildCount(); ++i) {
        AddNames(*e.GetChild(i), names);
    }
}

// A new game's services, all in memory, installed while the scene is looked at.
struct MemoryPlatform {
    ManualClock clock{*DateTime::ParseIso("2025-01-06 12:00:00")};
    MemoryPreferenceStore store;
    SeededRandom random{1};
    MemoryLog log;
    MemoryAnalytics analytics;
    Platform platform;
    Platform* previous = Platform::instance;

    MemoryPlatform() {
        platform.preferences = &store;
        platform.clock = &clock;
        platform.deviceClock = &clock;
        platform.random = &random;
        platform.log = &log;
        platform.analytics = &analytics;
        Platform::instance = &platform;
    }
    ~MemoryPlatform() { Platform::instance = previous; }
    MemoryPlatform(const MemoryPlatform&) = delete;
    MemoryPlatform& operator=(const MemoryPlatform&) = delete;
};

}  // namespace

ScriptNames ScriptNames::Collect() {
    ScriptNames names;
    MemoryPlatform platform;
    {
        LoadingScene loading = GameSceneBuilder::BuildLoadingScene();
        AddNames(loading.scene->Root(), names.loading);
    }
    // The scene goes before the services it refers to.
    GameScene game = GameSceneBuilder::BuildGameScene(GameSceneBuilder::Services{});
    game.scene->MakeCurrent();
    game.scene->Begin();
    game.scene->Frame(1.0f / 60.0f);
    AddNames(game.scene->Root(), names.game);
    return names;
}

}  // namespace quorvane
