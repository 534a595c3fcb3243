#pragma once

#include <functional>

#include "app/SlicedSceneLoad.h"
#include "scene/GameSceneBuilder.h"

namespace quorvane {

class PictureRegistry;

// The start of the game: the loading scene on screen while the game scene's work is done in slices
// between its frames (the sounds made, the scene built, the save read), and the pictures of the game's
// first frame are painted on threads of their own and made into textures.
class GameSceneLoad {
  public:
    struct Sources {
        // Where the TV pictures and those the game scene shows first are painted ahead of their first use;
        // null paints none ahead.
        PictureRegistry* pictures = nullptr;
        // Called until it returns true: the sounds are ready (or none can be heard). Null: no sounds to
        // wait for.
        std::function<bool()> soundsReady;
        // What the game scene is built with.
        GameSceneBuilder::Services services;
    };

    explicit GameSceneLoad(Sources sources, SlicedSceneLoad::Clock clock = nullptr);
    GameSceneLoad(const GameSceneLoad&) = delete;
    GameSceneLoad& operator=(const GameSceneLoad&) = delete;

    // One frame of the loading scene, then one slice of the work; false once the loader has shown the
    // load done (the game scene, begun, can take over).
    bool Frame(float deltaTime);
    // The two halves of Frame, for a caller that draws the loading scene's frame before the work's slice:
    // the frame (false once the loader has shown the load done), and the slice.
    bool ShowFrame(float deltaTime);
    void Work();
    // Whether the game scene is ready to take over.
    bool Ready() const;

    SlicedSceneLoad load;
    LoadingScene loading;
    // Built and begun by the work; empty until then.
    GameScene game;
};

}  // namespace quorvane
