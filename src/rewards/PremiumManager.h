#pragma once

#include <string>

#include "engine/Component.h"

namespace quorvane {

class RewardScreen;
class ScreenManager;

// The daily bonus: 20 gems and 10 golden boxes once a calendar day, tested once a run. The test waits
// until start-up has finished and the player is on the board: a welcome-back panel (and its ad offer) is
// dealt with first, and a new player first learns to buy and merge, so that ten golden boxes do not
// crowd the first lesson's board. The reward screen then announces the gems.
class PremiumManager : public Component {
  public:
    // How long the board must stay clear (no panel open, the tutorial over) before the test runs.
    static constexpr float CALM_SECONDS = 1.0f;
    // The debug line when the bonus is tested and was paid today already.
    static constexpr const char* PAID_LOG = "The daily bonus is already paid today";

    // Announces the gems.
    RewardScreen* rewardScreen = nullptr;
    // Tells whether a panel is open; null: the bonus does not wait for one.
    ScreenManager* screenManager = nullptr;

    // Runs the bonus test once, when no panel has been open and the tutorial has been over for
    // CALM_SECONDS.
    void Update(float deltaTime) override;

    // Pays the bonus if it was not paid today.
    void CheckDailyBonuses();

    // Whether the test has run in this run.
    bool Checked() const { return checked_; }
    // What the reward screen says of the bonus, under the gems: why they came and where the boxes go.
    static std::string Reason();

  private:
    bool PanelOpen() const;
    bool checked_ = false;
    float calmSeconds_ = 0;
};

}  // namespace quorvane
