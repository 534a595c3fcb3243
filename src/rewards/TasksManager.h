#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "economy/Constants.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "rewards/TaskItem.h"

namespace quorvane {

class Element;
class RewardScreen;
class ScrollContainer;

// The tasks and achievements panel: two daily tasks and a ladder of achievements, each claimed for gems,
// and the alert badge that shows whenever something can be claimed.
class TasksManager : public Component {
  public:
    // The one tasks manager of the game scene; set when it is created.
    static inline TasksManager* instance = nullptr;

    // Names of the row template's parts, by which each row's copy is found.
    static constexpr const char* INFO_TXT = "InfoTxt";
    static constexpr const char* REWARD_TXT = "RewardTxt";
    static constexpr const char* NUMBER_TXT = "NumberTxt";
    static constexpr const char* FILL_BAR = "FillBar";
    static constexpr const char* CLAIM_BTN = "ClaimBtn";
    static constexpr const char* CLAIM_GLARE = "ClaimGlare";
    // The text part of the section banner template.
    static constexpr const char* BANNER_TXT = "BannerTxt";
    // The section banners' texts.
    static constexpr const char* DAILY_BANNER = "DAILY TASKS";
    static constexpr const char* ACHIEVEMENTS_BANNER = "ACHIEVEMENTS";

    // The list the rows are made in.
    ScrollContainer* content = nullptr;
    // The row templates: a task row, a section banner, and the row shown once both daily tasks are claimed.
    Element* taskItemTemplate = nullptr;
    Element* bannerTemplate = nullptr;
    Element* comeBackTemplate = nullptr;
    // Announces a claimed reward.
    RewardScreen* rewardScreen = nullptr;
    // The alert badge on the tasks button.
    Element* alertPopUp = nullptr;
    // The task rows shown by the last rebuild, in list order.
    std::vector<TaskItem*> taskItems;
    // Told of each task row once it is set up: copies of the template keep its looks but not its
    // listeners, so the scene hangs its own controls (the click of the claim button) on each row here.
    Event<TaskItem*> onRowCreated;

    ~TasksManager() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
    // Sets instance (the created notice).
    void Awake() override { instance = this; }
    // Builds the list and sets the alert badge.
    void Start() override;

    // Rebuilds the task and achievement rows from the state; navigation calls it when the panel opens.
    void RefreshTasks();
    // Shows the alert badge exactly when something can be claimed; called after every merge, finished ad
    // and claim.
    void RefreshAlert();
    // Whether `merged` objects of tier index `tier` complete that tier's current achievement step.
    static bool isAchievementRedeemable(int32_t merged, int32_t tier);
    // Whether a row of that kind can be claimed now: a daily task done today and not yet claimed, or the
    // current step of tier index `tier` complete.
    static bool IsClaimable(TaskItem::Type type, int32_t tier);
    // Whether a daily task or any achievement step can be claimed now; logs "DAILY" or "ADS" when a
    // daily task is the reason.
    static bool isAnyAchievementRedeemable();
    // The name of the row of an achievement level as the player sees it ("tasks.level4").
    static std::string AchievementRowName(int32_t level);

  private:
    // A copy of `rowTemplate` at the end of the list, named `name`, its parts named after it.
    Element* AddRow(const Element* rowTemplate, const std::string& name);
    Element* AddBanner(const std::string& name, const std::string& text);
    TaskItem* AddTask(const std::string& name);
    // Makes every row the list can hold, in list order.
    void BuildRows();
    void ShowTask(TaskItem* item, bool shown);

    bool rowsBuilt = false;
    Element* dailyBanner = nullptr;
    TaskItem* mergeTask = nullptr;
    TaskItem* adsTask = nullptr;
    Element* comeBackRow = nullptr;
    Element* achievementsBanner = nullptr;
    // One per level of the ladder, in its order.
    std::array<TaskItem*, std::tuple_size_v<decltype(Constants::TASKS_LEVELS)>> achievementTasks{};
};

}  // namespace quorvane
