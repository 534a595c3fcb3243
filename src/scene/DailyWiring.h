#pragma once

#include <array>

namespace quorvane {

struct GameScene;
class Button;
class DailyCountdown;
class DailyIcon;
class DailyRewardItem;
class DailyRewardsPanel;
class Group;
class Text;

// The daily reward panel's components and the elements the wiring made for them.
struct DailyParts {
    DailyRewardsPanel* dailyRewardsPanel = nullptr;
    DailyIcon* dailyIcon = nullptr;
    // The seven day tiles, day 1 first: the component, the claim button and the gem amount printed on it.
    std::array<DailyRewardItem*, 7> items{};
    std::array<Button*, 7> tileButtons{};
    std::array<Text*, 7> tileAmounts{};
    // The double-by-ad button and its opacity group.
    Group* doubleAdGroup = nullptr;
    Button* doubleAdBtn = nullptr;
    // Once today is claimed, the time until the next day's reward.
    DailyCountdown* dailyCountdown = nullptr;
    Text* countdownTxt = nullptr;
};

// Fills the daily reward panel with its seven tiles and the double button, and puts the daily badge's
// component on the daily button. Runs after the shop and the rewards were wired.
DailyParts WireDaily(GameScene& g);

}  // namespace quorvane
