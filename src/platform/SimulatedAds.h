#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/Ads.h"

namespace quorvane {

// A rewarded-ad service of our own for a machine without an ad network. It behaves like a network's: once
// initialised it loads an ad for a short while and then is ready; a load can fail (an error report, not
// ready, another try a little later); a shown ad runs for a fixed time with a skip that becomes available
// after a few seconds, and once it has run to its end the viewer closes it. After each ad the next one
// needs a moment to load.
//
// The game draws the shown ad itself (see Current), and its controls call Skip and Close. Time moves only
// in Advance, which the app calls between frames; the reports are queued and reach every listener there,
// in the order they arose, on the main thread. Every call the game makes is recorded (Calls).
class SimulatedAds : public Ads {
  public:
    struct Options {
        // Seconds of the first load after Initialize.
        double firstLoadSeconds = 2.0;
        // Seconds the next ad takes to load after one has been shown.
        double reloadSeconds = 4.0;
        // Seconds before a failed load is tried again.
        double retrySeconds = 5.0;
        // Chance in [0, 1] that a load fails.
        double loadFailureChance = 0.1;
        // Length of an ad, and the seconds after which it can be skipped.
        double adSeconds = 15.0;
        double skipAfterSeconds = 5.0;
        // Seed of the service's own random numbers (the game's are never drawn from).
        uint32_t seed = 1;
    };

    // Time sums of many frames fall a hair short of the whole: moments this close count as reached.
    static constexpr double TIME_SLACK = 1e-6;

    // The ad being shown.
    struct ShownAd {
        std::string placement;
        // Seconds since it started.
        double elapsed = 0;
        double duration = 0;
        double skipAfter = 0;

        bool CanSkip() const { return elapsed + TIME_SLACK >= skipAfter && !Ended(); }
        // Whether it has run to its end and waits to be closed.
        bool Ended() const { return elapsed + TIME_SLACK >= duration; }
        // Whole seconds left, counted up (15 at the start, 0 once ended).
        int SecondsLeft() const;
        // Whole seconds until the skip appears (0 once it is there).
        int SecondsToSkip() const;
    };

    static constexpr const char* LOAD_ERROR = "No ad could be loaded";
    static constexpr const char* NOT_READY_ERROR = "No ad is ready to be shown";
    static constexpr const char* SHOW_ERROR = "The ad stopped with an error";

    SimulatedAds();
    explicit SimulatedAds(Options options);

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() const override;
    bool IsReadyForLooks() const override;
    // Shows the ready ad; with none ready (or before Initialize) the ad fails at once: an error report and
    // a finish report with Failed. A show while an ad is showing is ignored.
    void Show(const std::string& placementId) override;
    void AddListener(AdListener* listener) override;
    void RemoveListener(AdListener* listener) override;

    // Moves the service's time on by `seconds`, then delivers the reports waiting.
    void Advance(double seconds);
    // Delivers the waiting reports now (the app does this between frames).
    void Deliver();

    // The ad being shown, or null.
    const ShownAd* Current() const { return shown_ ? &*shown_ : nullptr; }
    // The viewer skips the ad (only once the skip is available): Skipped. False when not possible.
    bool Skip();
    // The viewer closes an ad that has run to its end: Finished. False when not possible.
    bool Close();
    // Ends the ad being shown with `result` at once, whatever its time. False when no ad is showing.
    bool End(AdResult result);

    // From now on IsReady answers `ready` whatever the loading says; nullopt goes back to the loading's
    // own timing.
    void SetReadyOverride(std::optional<bool> ready);

    const std::vector<AdCall>& Calls() const { return calls_; }
    bool IsInitialized() const { return initialized_; }
    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }

  private:
    struct Report {
        enum class Kind { Ready, Error, Start, Finished } kind;
        std::string text;
        AdResult result = AdResult::Failed;
    };

    void StartLoading(double seconds);
    void FinishLoading();
    void EndShown(AdResult result);

    Options options_;
    std::mt19937 rng_;
    bool initialized_ = false;
    std::string gameId_;
    bool testMode_ = false;
    bool loaded_ = false;
    // Seconds until the load under way completes; unset when none is under way.
    std::optional<double> loadLeft_;
    std::optional<ShownAd> shown_;
    std::optional<bool> readyOverride_;
    std::vector<AdListener*> listeners_;
    std::vector<Report> queue_;
    mutable std::vector<AdCall> calls_;
};

}  // namespace quorvane
