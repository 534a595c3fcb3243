#pragma once

#include <string>

#include "engine/Component.h"

namespace quorvane {

class OfflineEarningPanel;

// Pays the coins the board earned while the game was away (at start and on every return), stamps and
// saves the state when the game goes to the background, and owns the coins the coin counter holds back
// until a reward panel closes, counting them in afterwards.
class EarningsManager : public Component {
  public:
    // Absences longer than this many seconds are announced on the offline panel.
    static constexpr double OFFLINE_PANEL_MIN_SECONDS = 60.0;
    // Step of the full-absence estimate, seconds.
    static constexpr float EXPECTED_STEP_SECONDS = 4.0f;

    // A count-in is running.
    bool coinsLerping = false;
    // Coins already in the state that the coin counter does not show yet.
    double pendingAmount = 0;
    // Length of the count-in, seconds.
    float duration = 2.0f;
    // Game clock when the count-in started.
    float startTime = 0;
    // pendingAmount when the count-in started.
    double startAmount = 0;
    // The panel that announces an absence's coins; may be null (nothing is announced).
    OfflineEarningPanel* offlinePanel = nullptr;

    // Pays the absence since the last stamp (the started notice).
    void Start() override;
    // Advances the count-in.
    void Update(float deltaTime) override;
    // Stamps and saves on the way to the background; pays the absence on return.
    void OnApplicationPause(bool paused) override;

    // Coins for an absence of `timeOfflineSeconds`, capped at three hours; uses up the record's boost
    // times along the way, as they would have run down.
    double GetAmountEarned(double timeOfflineSeconds);
    // Coins a full three-hour absence would pay with the board and boosts as they stand; changes nothing.
    double GetAmountEarnedMax() const;
    // Starts counting the pending coins in.
    void LerpCoins();
    // Replaces the pending coins.
    void SetPendingCoins(double amount);
    // Adds to the pending coins.
    void AddPendingCoins(double amount);
    // Forgets the pending coins.
    void ResetPendingAmount();

    // The absence's payment: what start-up and every return run.
    void PayOfflineEarnings();
    // A number of seconds or coins for the debug log: shortest round-trip form, "." as the point.
    static std::string LogNumber(double value);

  private:
    float GameClock() const;
};

}  // namespace quorvane
