#include "app/ScriptNames.h"

#include "engine/Element.h"
#include "engine/Scene.h"
#include "online/LeaderboardManager.h"
#include "platform/DateTime.h"
#include "platform/SimulatedAds.h"
#include "platform/fake/FakePlatform.h"
#include "scene/GameSceneBuilder.h"

namespace quorvane {

namespace {

void AddNames(const Element& e, std::set<std::string>& names) {
    names.insert(e.name);
    for (int i = 0; i < e.ChildCount(); ++i) {
        AddNames(*e.GetChild(i), names);
    }
}

}  // namespace

ScriptNames ScriptNames::Collect() {
    ScriptNames names;
    // A new game's services, all in memory, installed while the scene is looked at.
    FakePlatform platform(*DateTime::ParseIso("2025-01-06 12:00:00"));
    {
        LoadingScene loading = GameSceneBuilder::BuildLoadingScene();
        AddNames(loading.scene->Root(), names.loading);
    }
    // The same parts as a scripted run, the full-screen ad among them; the scene goes before the services it
    // refers to.
    SimulatedAds ads;
    GameSceneBuilder::Services services;
    services.simulatedAds = &ads;
    GameScene game = GameSceneBuilder::BuildGameScene(services);
    game.scene->MakeCurrent();
    game.scene->Begin();
    game.scene->Frame(1.0f / 60.0f);
    AddNames(game.scene->Root(), names.game);
    return names;
}

bool ScriptNames::InGame(const std::string& name) const {
    return game.count(name) != 0 || LeaderboardManager::IsRowName(name);
}

}  // namespace quorvane
