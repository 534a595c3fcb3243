// What the leaderboard panel shows of the player: their name once, on their listed row when the answer
// lists them and on the own row otherwise; the climbing message inside the window, clear of the rest.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "common/GameFixture.h"
#include "common/WorldRect.h"
#include "common/RandomSecret.h"
#include "draw/OnScreen.h"
#include "engine/Image.h"
#include "engine/ScrollContainer.h"
#include "engine/Text.h"
#include "online/LeaderboardManager.h"
#include "online/LeaderboardSettings.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

class LeaderboardPanelLayout : public GameFixture {
  protected:
    LeaderboardSettings settings;

    LeaderboardPanelLayout() {
        settings.secret = RandomSecret();
        settings.suffix = "qrvx";
        settings.url = "https://ranks.example/";
        platform.platform.leaderboard = &settings;
    }

    // The panel open on an answer that ranks the player `ranking` among `listed` players, of whom the one
    // at the player's place is named `atPlace`.
    void ShowAnswer(int index, int ranking, int listed, const std::string& atPlace = "Tester") {
        Json list = Json::array();
        for (int i = 1; i <= listed; ++i) {
            list.push_back({{"name", i == ranking ? atPlace : "P" + std::to_string(i)}, {"earned", "9K"}});
        }
        platform.http.Answer(static_cast<size_t>(index),
                             Json{{"leaderboard", list},
                                  {"player", {{"name", "Tester"}, {"ranking", ranking}, {"earned", "1.2K"}}}}
                                 .dump());
        platform.http.Poll();
        Frame();
    }

    void Open() {
        StartWith();
        ScreenManager::instance->GoToScreen("leaderboard");
        for (int i = 0; i < 12; ++i) {
            Frame();
        }
        ASSERT_EQ(platform.http.requests.size(), 1u);
    }

    // The texts shown on screen that read `text`.
    std::vector<const Text*> Shown(const Element& from, const std::string& text) {
        std::vector<const Text*> found;
        if (const auto* t = dynamic_cast<const Text*>(&from);
            t != nullptr && t->text == text && OnScreen::IsShown(*t, S().camera)) {
            found.push_back(t);
        }
        for (int i = 0; i < from.ChildCount(); ++i) {
            for (const Text* t : Shown(*from.GetChild(i), text)) {
                found.push_back(t);
            }
        }
        return found;
    }
};

TEST_F(LeaderboardPanelLayout, AListedPlayerIsShownOnceOnTheirGoldRow) {
    Open();
    ShowAnswer(0, 2, 5);
    const std::vector<const Text*> names = Shown(S().Root(), "Tester");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->name, "leaderboard.row2.name");
    EXPECT_FALSE(OnScreen::IsShown(*LeaderboardManager::instance->ownRow, S().camera));
    const auto* row = dynamic_cast<const Image*>(names[0]->Parent());
    ASSERT_NE(row, nullptr);
    const auto* other = dynamic_cast<const Image*>(S().Find("leaderboard.row1"));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(row->color, other->color) << "the player's row stands out";
    // The own row still follows the answer, for when it shows again.
    EXPECT_EQ(LeaderboardManager::instance->ownPlayerItem.positionTxt->text, "2");
}

TEST_F(LeaderboardPanelLayout, APlayerBelowTheListIsShownOnceOnTheOwnRow) {
    Open();
    ShowAnswer(0, 120, 5);
    const std::vector<const Text*> names = Shown(S().Root(), "Tester");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->name, "leaderboardOwnName");
}

// Another player of the same name at the player's place is not taken for the player, nor is a place
// that the list does not reach.
TEST(LeaderboardListedPlace, IsThePlayersOwnPlaceUnderTheirOwnName) {
    Leaderboard board;
    board.player.name = "Tester";
    for (const char* name : {"A", "Tester", "B"}) {
        board.leaderboard.push_back({name, "1K"});
    }
    board.player.ranking = 2;
    EXPECT_EQ(LeaderboardManager::ListedPlace(board), 2);
    board.player.ranking = 3;
    EXPECT_EQ(LeaderboardManager::ListedPlace(board), 0);
    for (int ranking : {0, -1, 4, 1000}) {
        board.player.ranking = ranking;
        EXPECT_EQ(LeaderboardManager::ListedPlace(board), 0) << ranking;
    }
}

TEST_F(LeaderboardPanelLayout, TheClimbingMessageLiesInsideTheWindowClearOfTheRest) {
    Open();
    ShowAnswer(0, 120, 5);
    for (int i = 0; i < 60 * 60; ++i) {
        platform.http.Poll();
        Frame();
    }
    ASSERT_EQ(platform.http.requests.size(), 2u);
    ShowAnswer(1, 100, 5);
    const Text* message = LeaderboardManager::instance->passedPlayersText;
    ASSERT_EQ(message->text, "You passed 20 players this session");
    ASSERT_TRUE(OnScreen::IsShown(*message, S().camera));
    const WorldRect box = WorldRect::Of(*message);
    EXPECT_TRUE(box.Inside(WorldRect::Of(*game.WindowByKey("leaderboard")), 0.3f));
    // At its line height the whole message fits its box, so it is drawn at full size.
    EXPECT_GT(box.right - box.left, 0.6f * message->fontSize * static_cast<float>(message->text.size()));
    for (const char* other :
         {"leaderboardPositionTxt", "leaderboardPositionLabel", "leaderboardOwnRow", "leaderboardList"}) {
        EXPECT_FALSE(box.Overlaps(WorldRect::Of(*S().Find(other)))) << other;
    }
}

}  // namespace
}  // namespace quorvane::test
