#include "app/GameSceneLoad.h"

#include <set>
#include <string>
#include <vector>

#include "content/TvCatalogue.h"
#include "draw/OnScreen.h"
#include "engine/Bar.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "render/PictureRegistry.h"
#include "ui/SceneLoader.h"

namespace quorvane {

namespace {

// The pictures of the elements a scene shows now, each once, in the scene's order.
std::vector<std::string> ShownPictures(Scene& scene) {
    std::vector<std::string> names;
    std::set<std::string> seen;
    std::vector<const Element*> left{&scene.Root()};
    while (!left.empty()) {
        const Element* e = left.back();
        left.pop_back();
        const std::string* picture = nullptr;
        if (const auto* image = dynamic_cast<const Image*>(e))
            picture = &image->picture;
        else if (const auto* bar = dynamic_cast<const Bar*>(e))
            picture = &bar->picture;
        else if (const auto* effect = dynamic_cast<const ParticleEffect*>(e))
            picture = &effect->picture;
        if (picture && !picture->empty() && !seen.count(*picture) && OnScreen::IsShown(*e, scene.camera)) {
            seen.insert(*picture);
            names.push_back(*picture);
        }
        for (int i = e->ChildCount() - 1; i >= 0; --i)
            left.push_back(e->GetChild(i));
    }
    return names;
}

}  // namespace

GameSceneLoad::GameSceneLoad(Sources sources, SlicedSceneLoad::Clock clock)
    : load(std::move(clock)), loading(GameSceneBuilder::BuildLoadingScene(&load)) {
    PictureRegistry* pictures = sources.pictures;
    std::vector<std::string> tvs;
    for (int tier = 0; pictures && tier < TvCatalogue::COUNT; ++tier)
        tvs.push_back(TvCatalogue::PictureName(tier));
    load.AddStep("build the game scene", [this, pictures, tvs, services = sources.services] {
        // The televisions are painted on threads of their own from the first slice (after the loading
        // scene's first frame), while the scene is built; each step below only waits for its picture, or
        // paints it if no thread has begun.
        if (pictures)
            pictures->PaintAhead(tvs);
        game = GameSceneBuilder::BuildGameScene(services);
        return true;
    });
    // The created notices: the state manager reads the save.
    load.AddStep("read the save", [this] {
        game.scene->Begin();
        return true;
    });
    if (pictures) {
        // What the game's first frame shows beyond the televisions (its icons, the coin and gem, the panels'
        // frames), painted alongside them.
        load.AddStep("paint what the game shows first", [this, pictures] {
            const std::vector<std::string> shown = ShownPictures(*game.scene);
            pictures->PaintAhead(shown);
            for (const std::string& name : shown)
                pictures->Texture(name);
            return true;
        });
        for (const std::string& name : tvs) {
            load.AddStep("paint " + name, [pictures, name] {
                pictures->Texture(name);
                return true;
            });
        }
    }
    // The sounds come on a thread of their own: waited for last, so that the work above runs meanwhile.
    if (sources.soundsReady) {
        load.AddStep("make the sounds", std::move(sources.soundsReady));
    }
}

bool GameSceneLoad::Ready() const {
    return loading.sceneLoader == nullptr || loading.sceneLoader->Finished();
}

bool GameSceneLoad::Frame(float deltaTime) {
    if (!ShowFrame(deltaTime)) {
        return false;
    }
    Work();
    return true;
}

bool GameSceneLoad::ShowFrame(float deltaTime) {
    loading.scene->Frame(deltaTime);
    return !Ready();
}

void GameSceneLoad::Work() {
    load.RunSlice();
}

}  // namespace quorvane
