/*
 * Works through an ordered list of steps with one index, which moves on only when the current step
 * reports that it finished. LoadSceneAsync sets the flag that RunSlice waits for, and each slice
 * then advances the index until its time is used or a step has to wait. RunToEnd sets the flag
 * itself and ignores the clock.
 */
#include "app/SlicedSceneLoad.h"

#include <chrono>

namespace quorvane {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SlicedSceneLoad::SlicedSceneLoad(Clock now) : now_(now ? std::move(now) : Clock(&SteadySeconds)) {}

void SlicedSceneLoad::AddStep(std::string name, Step step) {
    steps_.push_back({std::move(name), std::move(step)});
}

void SlicedSceneLoad::SetBackgroundLoadingPriority(LoadingPriority priority) {
    switch (priority) {
        case LoadingPriority::Low:
            sliceSeconds_ = LOW_SLICE_SECONDS;
            break;
        case LoadingPriority::Normal:
            sliceSeconds_ = NORMAL_SLICE_SECONDS;
            break;
        case LoadingPriority::High:
            sliceSeconds_ = HIGH_SLICE_SECONDS;
            break;
    }
}

AsyncSceneLoad* SlicedSceneLoad::LoadSceneAsync(int sceneIndex) {
    if (sceneIndex != GAME_SCENE) {
        return nullptr;
    }
    started_ = true;
    return this;
}

bool SlicedSceneLoad::RunStep() {
    // An empty step function counts as finished.
    if (!steps_[next_].step || steps_[next_].step()) {
        ++next_;
        return true;
    }
    return false;
}

void SlicedSceneLoad::RunSlice() {
    if (!started_) {
        return;
    }
    // The clock is read after a step, so a 0.008 second slice whose first step takes 0.020 ends at
    // 0.020.
    const double end = now_() + sliceSeconds_;
    // A step that has not finished waits for something outside (the sounds made in the background): the
    // rest of the frame goes to the loading scene.
    while (next_ < steps_.size() && RunStep() && now_() < end) {
    }
}

void SlicedSceneLoad::RunToEnd() {
    started_ = true;
    // An unfinished step is called again at once, so this returns only when each step has
    // finished.
    while (next_ < steps_.size()) {
        RunStep();
    }
}

float SlicedSceneLoad::Progress() const {
    if (IsDone()) {
        return 1.0f;
    }
    if (steps_.empty()) {
        return 0.0f;
    }
    // With 3 of 4 steps finished this gives 0.675.
    return 0.9f * static_cast<float>(next_) / static_cast<float>(steps_.size());
}

bool SlicedSceneLoad::IsDone() const {
    return started_ && next_ >= steps_.size();
}

const std::string& SlicedSceneLoad::CurrentStep() const {
    static const std::string none;
    return started_ && next_ < steps_.size() ? steps_[next_].name : none;
}

}  // namespace quorvane
