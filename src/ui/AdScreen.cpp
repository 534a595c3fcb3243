/*
 * Follows the ad service by polling: each Update reads the current ad, raises or lowers the
 * covering layer through SetShowing, then writes the ad's state into whichever widgets are set.
 * Presses and the back key travel the other way, as Skip or Close calls on the service, so the
 * screen comes down only when an Update finds no current ad. SetShowing ties the music and the
 * promotion's clock to the change in showing_, not to each frame.
 */
#include "ui/AdScreen.h"

#include <cmath>

#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/Audio.h"
#include "platform/SimulatedAds.h"

namespace quorvane {

const std::vector<std::string>& AdScreen::Headlines() {
    static const std::vector<std::string> lines = {
        "QUORVANE TV SHOP", "From the first tube set...",    "...to screens from the stars",
        "Merge them all!",  "Bigger screens, bigger income",
    };
    return lines;
}

void AdScreen::Awake() {
    if (skipButton != nullptr) {
        skipButton->onClick.AddListener([this] {
            if (ads != nullptr) {
                ads->Skip();
            }
        });
    }
    if (closeButton != nullptr) {
        closeButton->onClick.AddListener([this] {
            if (ads != nullptr) {
                ads->Close();
            }
        });
    }
    SetShowing(false);
}

void AdScreen::SetShowing(bool showing) {
    // Applied even when the state is unchanged: showing_ starts false, so the call from Awake
    // would otherwise return before hiding a layer that the scene left active.
    if (screen != nullptr) {
        screen->SetActive(showing);
    }
    if (showing == showing_) {
        return;
    }
    showing_ = showing;
    if (music == nullptr) {
        return;
    }
    if (showing) {
        promotionTime_ = 0;
        pausedMusic_ = !music->IsPaused();
        music->SetPaused(true);
    } else if (pausedMusic_) {
        music->SetPaused(false);
        pausedMusic_ = false;
    }
}

void AdScreen::Update(float deltaTime) {
    const SimulatedAds::ShownAd* ad = ads != nullptr ? ads->Current() : nullptr;
    SetShowing(ad != nullptr);
    if (ad == nullptr) {
        return;
    }
    promotionTime_ += deltaTime;
    // The key is the ad's now: it skips when a skip is allowed and is lost to the game either way.
    if (scene != nullptr && scene->input.BackKeyDown()) {
        scene->input.TakeBackKey();
        // The ad pointer was fetched before this call, so the return keeps the code below from
        // reading it after the service has been told to skip.
        ads->Skip();
        return;
    }
    if (tag != nullptr) {
        tag->text = ads->TestMode() ? "TEST AD" : "AD";
    }
    if (countdown != nullptr) {
        countdown->text = ad->Ended() ? "Reward earned" : "Reward in " + std::to_string(ad->SecondsLeft());
    }
    if (progress != nullptr) {
        // A duration of zero or less cannot be divided by, so the bar shows full.
        progress->fillAmount = ad->duration > 0 ? static_cast<float>(ad->elapsed / ad->duration) : 1.0f;
    }
    if (skipHint != nullptr) {
        skipHint->SetActive(!ad->CanSkip() && !ad->Ended());
        skipHint->text = "Skip in " + std::to_string(ad->SecondsToSkip());
    }
    if (skipButton != nullptr) {
        skipButton->SetActive(ad->CanSkip());
    }
    if (closeButton != nullptr) {
        closeButton->SetActive(ad->Ended());
    }
    Animate(ad->elapsed, promotionTime_);
}

void AdScreen::Animate(double elapsed, double moving) {
    const auto& lines = Headlines();
    const auto line = static_cast<size_t>(elapsed / LINE_SECONDS) % lines.size();
    if (headline != nullptr) {
        headline->text = lines[line];
    }
    // The TVs bob in a row; one after the other steps forward, in time with the lines. They only move:
    // turning or rescaling pictures every frame would cost the software drawing far more than the board.
    const size_t count = tvs.size();
    for (size_t i = 0; i < count; ++i) {
        Image* tv = tvs[i];
        if (tv == nullptr) {
            continue;
        }
        const double phase = moving * 3.0 + static_cast<double>(i) * 1.3;
        const bool featured = i == line % count;
        const float spacing = 1.9f;
        // Centres the row on x = 0: three TVs stand at -1.9, 0 and 1.9. A null entry still keeps
        // its gap.
        const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * spacing;
        const float bob = 0.25f * static_cast<float>(std::sin(phase));
        tv->localPosition.x = x;
        tv->localPosition.y = bob + (featured ? 0.6f : 0.0f);
        tv->scale = featured ? 1.35f : 0.9f;
    }
}

}  // namespace quorvane
