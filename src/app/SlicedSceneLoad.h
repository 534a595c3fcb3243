#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/SceneLoading.h"

namespace quorvane {

// Loads the game scene between frames: its work is a list of steps, run in order in slices of the
// frame's time, so the loading scene keeps drawing while the work goes on. Progress is the share of
// steps finished, up to 0.9; the load is done once the last step has finished.
class SlicedSceneLoad : public SceneLoading, public AsyncSceneLoad {
  public:
    // A monotonic time in seconds.
    using Clock = std::function<double()>;
    // A piece of the work; it is called again in later slices until it returns true.
    using Step = std::function<bool()>;

    // The time one slice may take at each priority, seconds (a slice runs at least one step).
    static constexpr double LOW_SLICE_SECONDS = 0.008;
    static constexpr double NORMAL_SLICE_SECONDS = 0.012;
    static constexpr double HIGH_SLICE_SECONDS = 0.025;

    explicit SlicedSceneLoad(Clock now = nullptr);

    // The one scene it loads: the game scene.
    static constexpr int GAME_SCENE = 1;

    // Adds a step after those already there.
    void AddStep(std::string name, Step step);

    void SetBackgroundLoadingPriority(LoadingPriority priority) override;
    AsyncSceneLoad* LoadSceneAsync(int sceneIndex) override;

    // Runs steps until the slice's time is used (or the work is done); nothing before LoadSceneAsync.
    void RunSlice();
    // Runs every step left at once.
    void RunToEnd();

    float Progress() const override;
    bool IsDone() const override;
    // The step running now, "" when done or not started.
    const std::string& CurrentStep() const;

  private:
    struct Named {
        std::string name;
        Step step;
    };
    // Runs the current step once; true when it finished.
    bool RunStep();

    Clock now_;
    std::vector<Named> steps_;
    std::size_t next_ = 0;
    bool started_ = false;
    double sliceSeconds_ = NORMAL_SLICE_SECONDS;
};

}  // namespace quorvane
