#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace quorvane {

class Bar;
class Button;
class Element;
class RewardScreen;
class TasksManager;
class Text;

// One row of the tasks panel: a daily task or the current step of an achievement, its progress and, once
// it can be claimed, its claim button.
class TaskItem : public Component {
  public:
    // What the row counts.
    enum class Type { MergeDaily = 0, AdsDaily = 1, Achievement = 2 };

    Text* infoText = nullptr;
    // The gems the claim pays.
    Text* rewardAmountText = nullptr;
    // The progress as "12/30".
    Text* numberCompleted = nullptr;
    Bar* fillAmountImage = nullptr;
    // The claim button and its highlight, shown only while the row can be claimed.
    Button* redeemBtn = nullptr;
    Element* redeemGlare = nullptr;

    TasksManager* taskManager = nullptr;
    RewardScreen* rewardScreen = nullptr;
    Type type = Type::MergeDaily;
    int32_t rewardAmount = 0;
    // The achievement's tier index; 0 for the daily rows.
    int32_t tier = 0;

    // Fills the row; the progress shown is `currentCompleted` kept within 0 and `maxCompleted`.
    void SetUp(const std::string& infoTxt, int32_t currentCompleted, int32_t maxCompleted, int32_t reward,
               bool isRedeemable, TasksManager* taskMngr, Type typ, RewardScreen* rewardScrn,
               int32_t itemTier);
    // The claim button: marks the task or step claimed, pays its gems through the reward screen and
    // rebuilds the list and the alert; nothing when the task or step cannot be claimed now.
    void Claim();

    // The debug line of a claim refused because there is nothing to claim.
    static constexpr const char* NOTHING_LOG = "This task has nothing to claim";
};

}  // namespace quorvane
