/*
 * Starts a background load of the game scene and copies its progress to the bar and text on each
 * Update until it is done. Start has to come first because it sets load_; with no loader, or a
 * null load, finished_ is set and polling ends.
 */
#include "ui/SceneLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/Bar.h"
#include "engine/Text.h"
#include "platform/SceneLoading.h"

namespace quorvane {

SceneLoader::Shown SceneLoader::ShownFor(float progress, bool done) {
    if (done) {
        return {1.0f, "100%"};
    }
    // NaN reads as nothing done yet.
    const float p = std::isnan(progress) ? 0.0f : std::clamp(progress / 0.9f, 0.0f, 1.0f);
    // A progress of 0.45 gives p = 0.5 and "50%"; 0.9 already reads "100%" although the load is
    // not done yet.
    return {p, std::to_string(static_cast<int>(std::lround(p * 100.0f))) + "%"};
}

void SceneLoader::Start() {
    if (sceneLoading == nullptr) {
        finished_ = true;
        return;
    }
    sceneLoading->SetBackgroundLoadingPriority(LoadingPriority::Low);
    load_ = sceneLoading->LoadSceneAsync(GAME_SCENE);
}

void SceneLoader::Update(float deltaTime) {
    (void)deltaTime;
    if (!finished_) {
        Show();
    }
}

void SceneLoader::Show() {
    if (load_ == nullptr) {
        finished_ = true;
        return;
    }
    const Shown shown = ShownFor(load_->Progress(), load_->IsDone());
    if (loaderFill != nullptr) {
        loaderFill->fillAmount = shown.fill;
    }
    if (loaderPercentTxt != nullptr) {
        loaderPercentTxt->text = shown.text;
    }
    finished_ = load_->IsDone();
}

}  // namespace quorvane
