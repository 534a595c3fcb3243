#pragma once

namespace quorvane {

// How much of each frame background loading may take.
enum class LoadingPriority { Low, Normal, High };

// A scene being loaded in the background.
class AsyncSceneLoad {
  public:
    virtual ~AsyncSceneLoad() = default;
    // 0 to 1: the work done; it stops at 0.9 until the loaded scene has taken over.
    virtual float Progress() const = 0;
    // The loaded scene has taken over.
    virtual bool IsDone() const = 0;
};

// Loads the build's scenes (0 the loading scene, 1 the game scene) in the background, between frames or
// off the main thread; the platform switches to a scene once it has loaded.
class SceneLoading {
  public:
    virtual ~SceneLoading() = default;
    virtual void SetBackgroundLoadingPriority(LoadingPriority priority) = 0;
    // Starts loading the scene of that index; null for an index the build has no scene for. The load
    // lives as long as this service.
    virtual AsyncSceneLoad* LoadSceneAsync(int sceneIndex) = 0;
};

}  // namespace quorvane
