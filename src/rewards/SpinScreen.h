#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "platform/Ads.h"
#include "ui/RewardedAdListener.h"

namespace quorvane {

class Element;
class Group;
class SpinRewardScreen;
class Text;

// The six rewards of the wheel.
enum class SpinReward { Coins2h = 0, Coins6h = 1, Gems = 2, GoldenBox = 3, Multiplier2 = 4, Multiplier5 = 5 };

// The spin wheel panel: a turn for 5 gems as often as gems allow, or for a rewarded ad up to three times a
// day. A turn lasts 4 seconds, eases in and out and stops on a sector drawn at random; the reward panel
// then announces and grants the sector's reward. Navigation reads isStarted so that nothing closes the
// wheel while it turns.
class SpinScreen : public Component, public RewardedAdListener {
  public:
    // The screen key of the panel.
    static constexpr const char* SCREEN = "spin";
    // The rewarded-ad placement of the spin-for-ad button.
    static constexpr std::string_view spinPlacementId = AdPlacement::SPIN;
    // What a gem spin costs.
    static constexpr int32_t GEM_SPIN_PRICE = 5;
    // Ad spins a day.
    static constexpr int32_t AD_SPINS_PER_DAY = 3;
    // How long a turn lasts, seconds.
    static constexpr float TURN_SECONDS = 4.0f;
    // Full clockwise turns before the wheel stops, in degrees.
    static constexpr float FULL_TURNS_DEGREES = 1800.0f;
    // The opacity of the spin-for-ad button at the daily limit.
    static constexpr float SPENT_AD_BUTTON_ALPHA = 0.4f;
    // The debug line of an ad spin refused because today's ad spins are used up.
    static constexpr const char* NO_AD_SPINS_LOG = "No ad spins are left today";

    SpinScreen() : RewardedAdListener(spinPlacementId) {}

    // True while the wheel turns.
    bool isStarted = false;
    // The sector angles a turn draws from, degrees.
    std::array<float, 6> _sectorsAngles{60, 120, 180, 240, 300, 360};
    // The wheel angle at which the current turn ends, degrees (negative: the wheel turns clockwise).
    float _finalAngle = 0;
    // The wheel angle at which the current turn begins: the rest angle of the last turn.
    float _startAngle = 0;
    // Seconds since the current turn began.
    float _currentLerpRotationTime = 0;

    // The wheel picture that turns; may be null.
    Element* Circle = nullptr;
    // The sectors' marks on the wheel, kept upright as it turns so that they read at every angle.
    std::vector<Element*> uprightMarks;
    // The panel's back button, hidden while the wheel turns; may be null.
    Element* BackBtn = nullptr;
    // The spin-for-ad button's group, dimmed at the daily limit; may be null.
    Group* spinForAdGroup = nullptr;
    // The ad spins left, "(N/3)"; may be null.
    Text* spinsAvailable = nullptr;
    // Shown at the daily limit; may be null.
    Element* comeBackTxt = nullptr;
    // Announces and grants the reward; may be null (then nothing is granted).
    SpinRewardScreen* spinRewardScreen = nullptr;

    // Shows the ad spins left and registers for the ad service's reports (once per run).
    void Start() override;
    // Advances a turn.
    void Update(float deltaTime) override;

    // The spin-for-gems button.
    void OnClickSpin();
    // The spin-for-ad button.
    void OnClickSpinForAd();
    // Starts a turn on a sector drawn at random.
    void TurnWheel();
    // Shows the ad spins left today and dims the ad button at the limit.
    void RefreshAvailableSpins();
    // Hands the reward of the rest angle to the reward panel.
    void GiveAwardByAngle();

    // The eased share 0..1 of a turn after `seconds` of it.
    static float Ease(float seconds);
    // The rest angle of a turn that ends at `finalAngle`: its remainder by 360, with the sign of
    // `finalAngle`.
    static float RestAngle(float finalAngle);
    // The reward of a rest angle (truncated to whole degrees); nothing for an angle off the sectors.
    static std::optional<SpinReward> RewardAt(float restAngle);

  protected:
    // An ad spin: counts it for today, stamps it and turns the wheel; nothing once today's ad spins are used
    // up.
    bool GrantAdReward() override;

  private:
    void ShowWheelAt(float angle);
};

}  // namespace quorvane
