#pragma once

#include <string>

#include "engine/Component.h"

namespace quorvane {

class AsyncSceneLoad;
class Bar;
class SceneLoading;
class Text;

// The loading scene's one component: loads the game scene in the background and shows how far it got
// as a filling bar and a percentage.
class SceneLoader : public Component {
  public:
    // The index of the game scene among the build's scenes.
    static constexpr int GAME_SCENE = 1;

    Bar* loaderFill = nullptr;
    Text* loaderPercentTxt = nullptr;
    // The platform's scene loading.
    SceneLoading* sceneLoading = nullptr;

    // What the bar and the text show for a reported load.
    struct Shown {
        float fill = 0;
        std::string text;
        bool operator==(const Shown&) const = default;
    };
    // A load not done shows progress / 0.9 clamped to 0..1, as a whole percentage; a done one "100%".
    static Shown ShownFor(float progress, bool done);

    // Lowers the loading priority and starts loading the game scene.
    void Start() override;
    // Shows the progress each frame, from the first, until the load is done.
    void Update(float deltaTime) override;

    // The progress is no longer followed: the load is done (or could not start).
    bool Finished() const { return finished_; }

  private:
    void Show();

    AsyncSceneLoad* load_ = nullptr;
    bool finished_ = false;
};

}  // namespace quorvane
