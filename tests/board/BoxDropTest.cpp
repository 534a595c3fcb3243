// Boxes: the 20-second drop, golden boxes waiting for a free spot, the countdown, the tap and the shake.

#include <gtest/gtest.h>

#include <string>

#include "board/BoardFixture.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace quorvane::test {
namespace {

int CountNot(const std::vector<int32_t>& list, int32_t value) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [value](int32_t v) { return v != value; }));
}

class BoxDrop : public BoardFixture, public ::testing::WithParamInterface<int32_t> {};

// The drop timer runs in every stage; only once the tutorial is over does a box drop when it runs out.
TEST_P(BoxDrop, NormalBoxesDropEvery20SecondsOnlyAfterTheTutorial) {
    const int32_t stage = GetParam();
    StartWith([stage](Data& d) { d.tutorialStage = stage; });
    // A second in whole quarter-seconds, so that the timer's steps are exact.
    Run(19.75 - FRAME, 0.25f);
    EXPECT_EQ(CountNot(D().boxesOnBoard, Data::EMPTY_SPOT), 0);
    Run(0.5, 0.25f);  // the timer goes below 0 at 20 s plus one step
    EXPECT_EQ(CountNot(D().boxesOnBoard, Data::EMPTY_SPOT), stage >= TutorialManager::FINAL_STAGE ? 1 : 0);
    EXPECT_FLOAT_EQ(Board().autoDropBoxTimer, 20.0f - 0.25f);
    // The first box has opened meanwhile: count what the drops brought, boxes and pieces.
    Run(20.0 - 0.25, 0.25f);
    EXPECT_EQ(CountNot(D().boxesOnBoard, Data::EMPTY_SPOT) + CountNot(D().tiersOwned, Data::EMPTY_SPOT),
              stage >= TutorialManager::FINAL_STAGE ? 1 : 0);
    Run(0.25, 0.25f);
    EXPECT_EQ(CountNot(D().boxesOnBoard, Data::EMPTY_SPOT) + CountNot(D().tiersOwned, Data::EMPTY_SPOT),
              stage >= TutorialManager::FINAL_STAGE ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, BoxDrop, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return std::string("TutorialStage").append(std::to_string(info.param));
                         });

class Boxes : public BoardFixture {};

TEST_F(Boxes, ADroppedBoxLandsWithItsAnimationAndSoundOnAFreeSpot) {
    StartWith([](Data& d) { d.highestTier = 4; });
    Board().SpawnNewBox();
    const auto it = std::find_if(D().boxesOnBoard.begin(), D().boxesOnBoard.end(),
                                 [](int32_t t) { return t != Data::EMPTY_SPOT; });
    ASSERT_NE(it, D().boxesOnBoard.end());
    const int spot = static_cast<int>(it - D().boxesOnBoard.begin());
    // Highest tier 4: the table gives 1, the box holds tier 0.
    EXPECT_EQ(*it, 0);
    EXPECT_TRUE(Box(spot).element->IsActiveSelf());
    EXPECT_TRUE(Box(spot).startedCountdown);
    EXPECT_EQ(Box(spot).spotIndex, spot);
    EXPECT_EQ(Box(spot).anim->PlayCount("Entry"), 1);
    // The landing sound follows 0.35 s later.
    Run(0.35 - FRAME);
    EXPECT_EQ(Played("boxDrop"), 0);
    Run(2 * FRAME);
    EXPECT_EQ(Played("boxDrop"), 1);
}

TEST_F(Boxes, TheBoxDropsOnlyOnFreeSpotsAndNotAtAllOnAFullBoard) {
    StartWith([](Data& d) {
        for (int i = 0; i < 11; ++i) {
            d.tiersOwned[static_cast<size_t>(i)] = i % 3;
        }
        d.goldenBoxesOnBoard[11] = Data::EMPTY_SPOT;
    });
    EXPECT_EQ(Board().GetEmptySpot(), 11);
    EXPECT_EQ(Board().GetRandomEmptySpot(), 11);
    Board().SpawnNewBox();
    EXPECT_NE(D().boxesOnBoard[11], Data::EMPTY_SPOT);
    EXPECT_EQ(Board().GetEmptySpot(), BoardManager::NO_SPOT);
    EXPECT_EQ(Board().GetRandomEmptySpot(), BoardManager::NO_SPOT);
    const auto boxes = D().boxesOnBoard;
    Board().SpawnNewBox();
    EXPECT_EQ(D().boxesOnBoard, boxes);
    EXPECT_EQ(Played("boxDrop"), 0);
}

TEST_F(Boxes, PendingGoldenBoxesDropOnePerFrameAsSpotsFreeUp) {
    StartWith([](Data& d) {
        for (int i = 0; i < 11; ++i) {
            d.tiersOwned[static_cast<size_t>(i)] = 5;
        }
        d.highestTier = 4;
        d.tutorialStage = 0;  // golden boxes drop in every stage
        d.pendingGoldenBoxes = 3;
    });
    // The first frame dropped one onto the one free spot; the other two wait.
    EXPECT_EQ(D().pendingGoldenBoxes, 2);
    EXPECT_EQ(D().goldenBoxesOnBoard[11], 1);  // one tier above a normal box
    EXPECT_EQ(GoldenBox(11).anim->PlayCount("Entry"), 1);
    Run(1.0);
    EXPECT_EQ(D().pendingGoldenBoxes, 2);

    Board().DeleteObject(3);
    Board().DeleteObject(4);
    Frame();
    EXPECT_EQ(D().pendingGoldenBoxes, 1);
    Frame();
    EXPECT_EQ(D().pendingGoldenBoxes, 0);
    EXPECT_NE(D().goldenBoxesOnBoard[3], Data::EMPTY_SPOT);
    EXPECT_NE(D().goldenBoxesOnBoard[4], Data::EMPTY_SPOT);
    // Golden boxes land without a sound.
    Run(1.0);
    EXPECT_EQ(Played("boxDrop"), 0);
}

TEST_F(Boxes, ANormalAndAGoldenBoxCanDropInTheSameFrame) {
    StartWith([](Data& d) { d.pendingGoldenBoxes = 1; });
    Frame();  // the first frame already dropped the golden one
    D().pendingGoldenBoxes = 1;
    Board().autoDropBoxTimer = FRAME / 2;
    Frame();
    ASSERT_EQ(CountNot(D().boxesOnBoard, Data::EMPTY_SPOT), 1);
    ASSERT_EQ(CountNot(D().goldenBoxesOnBoard, Data::EMPTY_SPOT), 2);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(D().boxesOnBoard[static_cast<size_t>(i)] != Data::EMPTY_SPOT &&
                     D().goldenBoxesOnBoard[static_cast<size_t>(i)] != Data::EMPTY_SPOT);
    }
}

TEST_F(Boxes, ABoxLeftAloneOpensAfterItsCountdownAndTheShake) {
    StartWith([](Data& d) { d.highestTier = 4; });
    Board().SpawnNewBox();
    const int spot = static_cast<int>(std::find(D().boxesOnBoard.begin(), D().boxesOnBoard.end(), 0) -
                                      D().boxesOnBoard.begin());
    // The box's badge counts the whole seconds left, rounded up.
    ASSERT_NE(Box(spot).countdownTxt, nullptr);
    EXPECT_TRUE(Box(spot).countdown->IsActiveInHierarchy());
    EXPECT_EQ(Box(spot).countdownTxt->text, "10");
    Run(0.25, 0.25f);
    EXPECT_EQ(Box(spot).countdownTxt->text, "10");
    Run(2.75, 0.25f);
    EXPECT_EQ(Box(spot).countdownTxt->text, "7");
    Run(7.0, 0.25f);
    EXPECT_TRUE(Box(spot).startedCountdown);
    EXPECT_EQ(Box(spot).countdownTxt->text, "1");
    Run(0.25, 0.25f);  // the countdown runs out
    EXPECT_FALSE(Box(spot).startedCountdown);
    EXPECT_FALSE(Box(spot).countdown->IsActiveSelf()) << "a shaking box has nothing left to count";
    EXPECT_EQ(Box(spot).anim->CurrentState(), "OpenShake");
    EXPECT_EQ(D().tiersOwned[static_cast<size_t>(spot)], Data::EMPTY_SPOT);
    Run(0.25, 0.25f);
    EXPECT_EQ(D().tiersOwned[static_cast<size_t>(spot)], Data::EMPTY_SPOT);
    Run(0.25, 0.25f);  // half a second after the countdown ended
    EXPECT_EQ(D().tiersOwned[static_cast<size_t>(spot)], 0);
    EXPECT_EQ(D().boxesOnBoard[static_cast<size_t>(spot)], Data::EMPTY_SPOT);
    EXPECT_FALSE(Box(spot).element->IsActiveSelf());
    EXPECT_TRUE(Piece(spot).element->IsActiveSelf());
    EXPECT_EQ(Piece(spot).imageSprite->picture, ObjectOnBoard::CataloguePicture(0));
    EXPECT_EQ(Piece(spot).tierTxt->text, "1");
    EXPECT_EQ(Board().animators[static_cast<size_t>(spot)]->TriggerCount("Entry"), 1);
    EXPECT_EQ(Played("boxOpen"), 1);
    // Opening counts nothing.
    EXPECT_EQ(D().mergedToday, 0);
    EXPECT_EQ((*D().tierAmountGotCount)[0], 0);
}

TEST_F(Boxes, ATappedBoxOpensHalfASecondAfterTheTapAndOnlyOnce) {
    StartWith([](Data& d) { d.goldenBoxesOnBoard[6] = 2; });
    Button* view = game.spots[6].goldenBox;
    ASSERT_TRUE(view->Press());
    Run(0.25);
    ASSERT_TRUE(view->Press());  // during the shake
    EXPECT_EQ(GoldenBox(6).anim->PlayCount("OpenShake"), 1);
    Run(0.25 + FRAME);
    EXPECT_EQ(D().tiersOwned[6], 2);
    EXPECT_EQ(D().goldenBoxesOnBoard[6], Data::EMPTY_SPOT);
    EXPECT_EQ(Played("boxOpen"), 1);
    // Nothing more happens afterwards, though a second open was asked for.
    Run(1.0);
    EXPECT_EQ(Played("boxOpen"), 1);
    EXPECT_EQ(D().tiersOwned[6], 2);
}

TEST_F(Boxes, ATapJustAfterTheCountdownEndedDoesNotOpenTheBoxTwice) {
    StartWith([](Data& d) { d.boxesOnBoard[2] = 0; });
    Run(10.0, 0.25f);
    Run(0.25, 0.25f);  // the countdown ran out in this frame
    ASSERT_FALSE(Box(2).startedCountdown);
    Box(2).OpenBox();  // what the tap does
    Run(0.5 + FRAME);
    EXPECT_EQ(D().tiersOwned[2], 0);
    // A box bought or dropped onto the spot later must not be opened by a stale request either.
    Board().DeleteObject(2);
    D().boxesOnBoard[2] = 1;
    Box(2).element->SetActive(true);
    Box(2).SetUp(2, true);
    Run(1.0);
    EXPECT_EQ(D().boxesOnBoard[2], 1);
    EXPECT_EQ(Played("boxOpen"), 1);
}

TEST_F(Boxes, OpeningASpotWithoutABoxChangesNothing) {
    StartWith([](Data& d) { d.tiersOwned[4] = 7; });
    Board().OpenBox(4);
    Board().OpenBox(5);
    EXPECT_EQ(D().tiersOwned, Tiers({{4, 7}}));
    EXPECT_EQ(Played("boxOpen"), 0);
}

TEST_F(Boxes, ABoxDroppedBeforeARiseOpensIntoItsStoredTier) {
    StartWith([](Data& d) { d.highestTier = 4; });
    Board().SpawnNewBox();
    D().highestTier = 12;
    Run(10.6);
    EXPECT_EQ(CountNot(D().tiersOwned, Data::EMPTY_SPOT), 1);
    EXPECT_NE(std::find(D().tiersOwned.begin(), D().tiersOwned.end(), 0), D().tiersOwned.end());
}

}  // namespace
}  // namespace quorvane::test
