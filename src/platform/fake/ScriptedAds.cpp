/*
 * Acts out an ad's life on command: the game's calls are logged in calls_, Show puts a placement
 * in showing_ and Finish takes it out, each telling the listeners before it returns.
 */
#include "platform/fake/ScriptedAds.h"

#include <algorithm>

namespace quorvane {

void ScriptedAds::Initialize(const std::string& id, bool test) {
    calls_.push_back({"initialize", ""});
    gameId = id;
    testMode = test;
}

bool ScriptedAds::IsReady() const {
    calls_.push_back({"isReady", ""});
    return ready_;
}

void ScriptedAds::Show(const std::string& placementId) {
    calls_.push_back({"show", placementId});
    // A second Show before Finish replaces the placement, and the first one gets no finish report.
    showing_ = placementId;
    for (AdListener* listener : listeners_) {
        listener->OnAdStart(placementId);
    }
}

void ScriptedAds::AddListener(AdListener* listener) {
    calls_.push_back({"addListener", ""});
    listeners_.push_back(listener);
}

void ScriptedAds::RemoveListener(AdListener* listener) {
    calls_.push_back({"removeListener", ""});
    // Erases every entry equal to the pointer, so a listener added twice is gone after one call.
    std::erase(listeners_, listener);
}

bool ScriptedAds::Finish(AdResult result) {
    if (!showing_) {
        return false;
    }
    // Copied and cleared before the reports, so a listener that calls Show from OnAdFinished keeps
    // its new placement.
    const std::string placement = *showing_;
    showing_.reset();
    for (AdListener* listener : listeners_) {
        listener->OnAdFinished(placement, result);
    }
    return true;
}

void ScriptedAds::ReportError(const std::string& message) {
    for (AdListener* listener : listeners_) {
        listener->OnAdError(message);
    }
}

int ScriptedAds::Count(const std::string& operation) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const AdCall& c) { return c.operation == operation; }));
}

}  // namespace quorvane
