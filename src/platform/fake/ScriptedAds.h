#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Ads.h"

namespace quorvane {

// An ad service for tests: the test chooses whether an ad is ready and how the ad being shown ends. Every
// call the game makes is recorded in order. Reports go to the listeners at once, in registration order.
class ScriptedAds : public Ads {
  public:
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() const override;
    // IsReady's answer, not recorded.
    bool IsReadyForLooks() const override { return ready_; }
    // Starts showing the placement's ad (whether or not one is ready) and reports its start.
    void Show(const std::string& placementId) override;
    void AddListener(AdListener* listener) override;
    void RemoveListener(AdListener* listener) override;

    // What IsReady answers from now on; not ready at first.
    void SetReady(bool ready) { ready_ = ready; }
    // Ends the ad being shown with `result`, reporting it to every listener. False, and nothing reported,
    // when no ad is showing.
    bool Finish(AdResult result);
    // Reports a load error to every listener.
    void ReportError(const std::string& message);

    // The placement of the ad being shown, if any.
    const std::optional<std::string>& Showing() const { return showing_; }
    // Every call the game made, in order.
    const std::vector<AdCall>& Calls() const { return calls_; }
    // How many calls of that operation ("show", "isReady", ...) were made.
    int Count(const std::string& operation) const;
    const std::vector<AdListener*>& Listeners() const { return listeners_; }

    // The arguments of the last Initialize.
    std::string gameId;
    bool testMode = false;

  private:
    bool ready_ = false;
    std::optional<std::string> showing_;
    std::vector<AdListener*> listeners_;
    mutable std::vector<AdCall> calls_;
};

}  // namespace quorvane
