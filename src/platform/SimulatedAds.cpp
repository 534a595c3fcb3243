/*
 * Plays the part of an ad network with a load countdown, a shown ad and a queue of reports.
 * Initialize starts the first load; Advance counts it down, and FinishLoading draws whether it
 * succeeds or is tried again. While an ad is shown only its own time moves. Skip, Close and End
 * finish it through EndShown, which starts the next load. What happened goes into queue_, and
 * listeners hear of it only in Deliver, so none is called from inside Show or Skip.
 */
#include "platform/SimulatedAds.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quorvane {

// Rounds up, so 14.2 of 15 seconds leaves 1. Without the slack, a remainder of rounding noise at
// the very end would also show as 1.
int SimulatedAds::ShownAd::SecondsLeft() const {
    return static_cast<int>(std::ceil(std::max(0.0, duration - elapsed - TIME_SLACK)));
}

int SimulatedAds::ShownAd::SecondsToSkip() const {
    return static_cast<int>(std::ceil(std::max(0.0, skipAfter - elapsed - TIME_SLACK)));
}

SimulatedAds::SimulatedAds() : SimulatedAds(Options{}) {}

SimulatedAds::SimulatedAds(Options options) : options_(options), rng_(options.seed) {}

// A repeated call is recorded but keeps the first game id and leaves the load under way alone.
void SimulatedAds::Initialize(const std::string& gameId, bool testMode) {
    calls_.push_back({"initialize", ""});
    if (initialized_) {
        return;
    }
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    StartLoading(options_.firstLoadSeconds);
}

bool SimulatedAds::IsReady() const {
    calls_.push_back({"isReady", ""});
    return IsReadyForLooks();
}

// Leaves no entry in calls_, unlike IsReady. A shown ad wins over the override: the answer is then
// false even if the override says true.
bool SimulatedAds::IsReadyForLooks() const {
    if (shown_) {
        return false;
    }
    return readyOverride_ ? *readyOverride_ : loaded_;
}

void SimulatedAds::Show(const std::string& placementId) {
    calls_.push_back({"show", placementId});
    if (shown_) {
        return;
    }
    const bool ready = readyOverride_ ? *readyOverride_ : loaded_;
    if (!initialized_ || !ready) {
        // The error goes in before the finish, so a listener knows the cause when the failed
        // result arrives.
        queue_.push_back({Report::Kind::Error, NOT_READY_ERROR});
        queue_.push_back({Report::Kind::Finished, placementId, AdResult::Failed});
        return;
    }
    loaded_ = false;
    // With the override set, a show can succeed while a load is still counting down; that load is
    // dropped, and EndShown starts a fresh one.
    loadLeft_.reset();
    shown_ = ShownAd{placementId, 0, options_.adSeconds, options_.skipAfterSeconds};
    queue_.push_back({Report::Kind::Start, placementId});
}

void SimulatedAds::AddListener(AdListener* listener) {
    calls_.push_back({"addListener", ""});
    if (listener != nullptr &&
        std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void SimulatedAds::RemoveListener(AdListener* listener) {
    calls_.push_back({"removeListener", ""});
    std::erase(listeners_, listener);
}

void SimulatedAds::StartLoading(double seconds) {
    loaded_ = false;
    loadLeft_ = seconds;
}

void SimulatedAds::FinishLoading() {
    loadLeft_.reset();
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    // The draw lies in [0, 1), so a chance of 0 never fails and a chance of 1 always does.
    if (draw(rng_) < options_.loadFailureChance) {
        queue_.push_back({Report::Kind::Error, LOAD_ERROR});
        StartLoading(options_.retrySeconds);
        return;
    }
    loaded_ = true;
    queue_.push_back({Report::Kind::Ready, ""});
}

void SimulatedAds::Advance(double seconds) {
    seconds = std::max(0.0, seconds);
    if (shown_) {
        // The shown ad holds at its end until the viewer closes it.
        shown_->elapsed = std::min(shown_->duration, shown_->elapsed + seconds);
    } else if (loadLeft_) {
        *loadLeft_ -= seconds;
        // One call completes at most one load, and time beyond it is not carried over: advancing 3
        // seconds with 2 left drops the third.
        if (*loadLeft_ <= TIME_SLACK) {
            FinishLoading();
        }
    }
    Deliver();
}

void SimulatedAds::Deliver() {
    // A listener may cause further reports (a show from within a finish): those wait for the next turn.
    std::vector<Report> reports = std::move(queue_);
    queue_.clear();
    for (const Report& r : reports) {
        for (AdListener* listener : listeners_) {
            switch (r.kind) {
                case Report::Kind::Ready:
                    listener->OnAdReady(r.text);
                    break;
                case Report::Kind::Error:
                    listener->OnAdError(r.text);
                    break;
                case Report::Kind::Start:
                    listener->OnAdStart(r.text);
                    break;
                case Report::Kind::Finished:
                    listener->OnAdFinished(r.text, r.result);
                    break;
            }
        }
    }
}

// Callers have checked that an ad is showing; its placement is copied into the report before the
// ad is cleared.
void SimulatedAds::EndShown(AdResult result) {
    queue_.push_back({Report::Kind::Finished, shown_->placement, result});
    shown_.reset();
    StartLoading(options_.reloadSeconds);
}

bool SimulatedAds::Skip() {
    if (!shown_ || !shown_->CanSkip()) {
        return false;
    }
    EndShown(AdResult::Skipped);
    return true;
}

bool SimulatedAds::Close() {
    if (!shown_ || !shown_->Ended()) {
        return false;
    }
    EndShown(AdResult::Finished);
    return true;
}

bool SimulatedAds::End(AdResult result) {
    if (!shown_) {
        return false;
    }
    if (result == AdResult::Failed) {
        queue_.push_back({Report::Kind::Error, SHOW_ERROR});
    }
    EndShown(result);
    return true;
}

void SimulatedAds::SetReadyOverride(std::optional<bool> ready) {
    readyOverride_ = ready;
}

}  // namespace quorvane
