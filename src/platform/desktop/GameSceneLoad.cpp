/*
 * Builds the game scene in steps behind a loading scene. The constructor queues the steps in the
 * order they depend on each other, and each Frame call runs the loading scene, then one slice of
 * the steps, until Ready.
 */
#include "platform/desktop/GameSceneLoad.h"

#include <string>

#include "board/TvCatalogue.h"
#include "engine/Scene.h"
#include "render/PictureRegistry.h"
#include "ui/SceneLoader.h"

namespace quorvane {

GameSceneLoad::GameSceneLoad(Sources sources, SlicedSceneLoad::Clock clock)
    : load(std::move(clock)), loading(GameSceneBuilder::BuildLoadingScene(&load)) {
    if (PictureRegistry* pictures = sources.pictures) {
        for (int tier = 0; tier < TvCatalogue::COUNT; ++tier) {
            const std::string name = TvCatalogue::PictureName(tier);
            // The name is captured by copy, since the step runs after this loop's variable is
            // gone.
            load.AddStep("paint " + name, [pictures, name] {
                pictures->Texture(name);
                return true;
            });
        }
    }
    if (sources.soundsReady) {
        load.AddStep("make the sounds", std::move(sources.soundsReady));
    }
    // The step keeps `this`, so the object must not move before it has run.
    load.AddStep("build the game scene", [this, services = sources.services] {
        game = GameSceneBuilder::BuildGameScene(services);
        return true;
    });
    // The created notices: the state manager reads the save.
    load.AddStep("read the save", [this] {
        // Needs the scene made by the step before.
        game.scene->Begin();
        return true;
    });
}

bool GameSceneLoad::Ready() const {
    return loading.sceneLoader == nullptr || loading.sceneLoader->Finished();
}

bool GameSceneLoad::Frame(float deltaTime) {
    loading.scene->Frame(deltaTime);
    if (Ready()) {
        return false;
    }
    load.RunSlice();
    return true;
}

}  // namespace quorvane
