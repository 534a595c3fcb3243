// The board rebuilt from the saved record at start.

#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace quorvane::test {
namespace {

// Checks the board that the game rebuilds at start from the saved record. The tests start the
// scene with no record, with a shaped one, or with the one an earlier run saved on quitting, then
// compare the pieces and boxes shown with the record's lists. StartGame itself runs one frame, so
// times measured after it are already one frame along.
class Restart : public BoardFixture {};

TEST_F(Restart, ANewGameShowsTwelveEmptySpots) {
    StartGame();  // nothing saved: a new game
    ASSERT_EQ(Board().objectsOnBoard.size(), 12u);
    ASSERT_EQ(Board().parkingSpots.size(), 12u);
    EXPECT_EQ(D().tutorialStage, 0);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(Piece(i).element->IsActiveSelf()) << i;
        EXPECT_EQ(Piece(i).tier, Data::EMPTY_SPOT) << i;
        EXPECT_EQ(Piece(i).objectPos, i);
        EXPECT_FALSE(Box(i).element->IsActiveSelf()) << i;
        EXPECT_FALSE(GoldenBox(i).element->IsActiveSelf()) << i;
        EXPECT_EQ(Board().parkingSpots[static_cast<size_t>(i)], game.spots[static_cast<size_t>(i)].spot);
    }
    // The board works on the record's own lists.
    EXPECT_EQ(Board().tiersOnBoard, &D().tiersOwned);
    EXPECT_EQ(Board().specialsOnBoard, &D().specialsOwned);
    EXPECT_FLOAT_EQ(Board().autoDropBoxTimer, 20.0f - FRAME);
}

TEST_F(Restart, TheCatalogueOwnerAsksFor60FramesAndTheRecordHasOneEntryPerTier) {
    StartGame();
    ASSERT_NE(ObjectsManager::instance, nullptr);
    EXPECT_EQ(S().targetFrameRate, 60);
    const auto tiers = ObjectsManager::instance->objects.size();
    EXPECT_GE(tiers, 30u);
    EXPECT_LE(tiers, 47u);
    EXPECT_EQ(static_cast<size_t>(BoardManager::TierCount()), tiers);
    ASSERT_TRUE(D().tierAmountGotCount.has_value());
    EXPECT_EQ(D().tierAmountGotCount->size(), tiers);
}

TEST_F(Restart, ASavedGameShowsItsPiecesSpecialsAndBoxesWithFullCountdowns) {
    StartWith([](Data& d) {
        d.tiersOwned = Tiers({{5, 3}, {6, 8}});
        d.specialsOwned[6] = true;
        d.boxesOnBoard[2] = 1;
        d.goldenBoxesOnBoard[9] = 2;
    });
    EXPECT_TRUE(Piece(5).element->IsActiveSelf());
    // The label counts from 1 while stored tiers and picture names count from 0: tier 3 in spot 5
    // reads 4 but draws tv_3.
    EXPECT_EQ(Piece(5).tierTxt->text, "4");
    EXPECT_EQ(Piece(5).imageSprite->picture, "tv_3");
    EXPECT_FALSE(Piece(5).specialGlare->IsActiveSelf());
    EXPECT_TRUE(Piece(6).isSpecial);
    EXPECT_TRUE(Piece(6).specialGlare->IsActiveSelf());
    EXPECT_EQ(Piece(6).roundImage->color, Piece(6).roundGoldTint);
    EXPECT_TRUE(Box(2).element->IsActiveSelf());
    EXPECT_TRUE(GoldenBox(9).element->IsActiveSelf());
    // Armed without their drop-in, each with its whole countdown.
    EXPECT_EQ(Box(2).anim->PlayCount("Entry"), 0);
    EXPECT_EQ(Box(2).spotIndex, 2);
    EXPECT_EQ(GoldenBox(9).spotIndex, 9);
    // With the frame from the start, the boxes have now waited 10 s less one frame. The next run
    // takes them to 10.5 s and three frames, by when their tiers must be in the list of pieces.
    Run(10.0 - 2 * FRAME);
    EXPECT_TRUE(Box(2).startedCountdown);
    Run(0.5 + 4 * FRAME);
    EXPECT_EQ(D().tiersOwned[2], 1);
    EXPECT_EQ(D().tiersOwned[9], 2);
}

TEST_F(Restart, BoxesRestartTheirWholeCountdownAfterAQuitAndARestart) {
    StartWith([](Data& d) { d.boxesOnBoard[4] = 0; });
    Run(8.0);
    S().Quit();  // saves the record with the box still closed
    // The old scene goes before the next is built. StartGame then loads the record that Quit
    // saved; StartWith would write a fresh one over it.
    game = GameScene{};
    StartGame();
    EXPECT_EQ(D().boxesOnBoard[4], 0);
    // 8 s before the quit and 9 s here make 17 s, well past one countdown, so a box still closed
    // shows that the first 8 s were not carried over. The last 1.6 s bring this run to 10.6 s,
    // enough to open it.
    Run(9.0);
    EXPECT_EQ(D().tiersOwned[4], Data::EMPTY_SPOT);
    EXPECT_TRUE(Box(4).element->IsActiveSelf());
    Run(1.6);
    EXPECT_EQ(D().tiersOwned[4], 0);
}

}  // namespace
}  // namespace quorvane::test
