// What a drop does: the rows of the drop table, and every step of a merge.

#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/BoardManager.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/ParticleEffect.h"
#include "engine/Text.h"
#include "ui/NoteBanner.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

// Drives ChangePosition(from, to) directly and checks the lists, the views and the later effects
// of a drop. It returns true when the piece moved or swapped, and false both for a refusal and for
// a merge, so the lists have to tell those two apart. A merge changes the record at once, while
// the reveal comes after 0.5 seconds and the target takes drops again after 0.8, so the tests of
// those effects run frames between their checks. Values queued in platform.random decide whether a
// merge turns special, and a new highest tier skips that draw.
constexpr int TOP = -2;  // stands for the catalogue's top tier
// The box lists hold tiers, so 0 is a box with a tier 0 piece and cannot stand for no box.
constexpr int32_t NO_BOX = Data::EMPTY_SPOT;
constexpr int32_t TUTORIAL_OVER = TutorialManager::FINAL_STAGE;

// One drop and the state it must leave. Rows fill the fields by position, so a new field belongs
// at the end, with a default, or the values in the rows shift.
struct DropCase {
    const char* name;
    std::vector<int32_t> tiers;
    std::vector<bool> specials;
    int32_t stage;
    int from;
    int to;
    // What lies on the target besides a piece.
    int32_t boxOnTarget = NO_BOX;
    int32_t goldenBoxOnTarget = NO_BOX;
    // This and targetMerging are states of the target's view, not of the record, so they are set
    // once the game runs.
    bool targetDragged = false;
    bool targetMerging = false;
    bool expected = false;
    std::vector<int32_t> tiersAfter;
    std::vector<bool> specialsAfter;
    // Whether the note banner says that the pair cannot merge.
    bool topTierNote = false;
};

// The length must match the board's, since the result is compared with the whole list.
std::vector<bool> Specials(std::initializer_list<int> spots) {
    std::vector<bool> s(12, false);
    for (int spot : spots) {
        s[static_cast<size_t>(spot)] = true;
    }
    return s;
}

class DropRow : public BoardFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRow, DecidesAsTheTableSays) {
    DropCase c = GetParam();
    // The catalogue's length is known only once a scene is built, so the static rows cannot hold
    // the top tier themselves.
    const int32_t top = CatalogueLength() - 1;
    for (auto* list : {&c.tiers, &c.tiersAfter}) {
        for (int32_t& t : *list) {
            // The marker must differ from EMPTY_SPOT, or free spots would turn into top-tier
            // pieces.
            t = t == TOP ? top : t;
        }
    }
    StartWith([&](Data& d) {
        d.tiersOwned = c.tiers;
        d.specialsOwned = c.specials;
        d.tutorialStage = c.stage;
        d.highestTier = 20;
        d.boxesOnBoard[static_cast<size_t>(c.to)] = c.boxOnTarget;
        d.goldenBoxesOnBoard[static_cast<size_t>(c.to)] = c.goldenBoxOnTarget;
    });
    // The scene built for its length and the running one must agree, or the top tier put into the
    // row would be wrong.
    ASSERT_EQ(BoardManager::TierCount(), top + 1);
    Piece(c.to).isBeingDragged = c.targetDragged;
    Piece(c.to).isBeingMerged = c.targetMerging;

    EXPECT_EQ(Board().ChangePosition(c.from, c.to), c.expected);
    ASSERT_NE(NoteBanner::instance, nullptr);
    EXPECT_EQ(NoteBanner::instance->note->IsActiveSelf(), c.topTierNote);
    if (c.topTierNote) {
        EXPECT_EQ(NoteBanner::instance->noteTxt->text, BoardManager::TOP_TIER_NOTE);
    }
    EXPECT_EQ(D().tiersOwned, c.tiersAfter);
    EXPECT_EQ(D().specialsOwned, c.specialsAfter);
    // Views follow the lists: shown exactly where a piece is, showing its tier.
    for (int spot : {c.from, c.to}) {
        EXPECT_EQ(Piece(spot).tier, D().tiersOwned[static_cast<size_t>(spot)]) << "spot " << spot;
    }
}

// In the row with two top-tier pieces the tiers look the same before and after; the special flag
// moving from spot 0 to 5 shows the swap. The merging row expects false although 2 and 2 become a
// 3 on spot 5 and spot 0 is emptied.
INSTANTIATE_TEST_SUITE_P(
    Rows, DropRow,
    ::testing::Values(
        DropCase{"FreeTargetDuringTutorialRefused", Tiers({{0, 2}}), Specials({}), 2, 0, 5, NO_BOX, NO_BOX,
                 false, false, false, Tiers({{0, 2}}), Specials({})},
        DropCase{"FreeTargetAfterTutorialMoves", Tiers({{0, 2}}), Specials({0}), TUTORIAL_OVER, 0, 5, NO_BOX,
                 NO_BOX, false, false, true, Tiers({{5, 2}}), Specials({5})},
        DropCase{"TargetBeingDraggedRefused", Tiers({{0, 2}, {5, 2}}), Specials({}), TUTORIAL_OVER, 0, 5,
                 NO_BOX, NO_BOX, true, false, false, Tiers({{0, 2}, {5, 2}}), Specials({})},
        DropCase{"OwnSpotRefused", Tiers({{0, 2}}), Specials({}), TUTORIAL_OVER, 0, 0, NO_BOX, NO_BOX, false,
                 false, false, Tiers({{0, 2}}), Specials({})},
        DropCase{"TargetMergingRefused", Tiers({{0, 2}, {5, 2}}), Specials({}), TUTORIAL_OVER, 0, 5, NO_BOX,
                 NO_BOX, false, true, false, Tiers({{0, 2}, {5, 2}}), Specials({})},
        DropCase{"BoxOnTargetRefused", Tiers({{0, 2}}), Specials({}), TUTORIAL_OVER, 0, 5, 1, NO_BOX, false,
                 false, false, Tiers({{0, 2}}), Specials({})},
        DropCase{"GoldenBoxOnTargetRefused", Tiers({{0, 2}}), Specials({}), TUTORIAL_OVER, 0, 5, NO_BOX, 1,
                 false, false, false, Tiers({{0, 2}}), Specials({})},
        DropCase{"SameTierMerges", Tiers({{0, 2}, {5, 2}}), Specials({}), TUTORIAL_OVER, 0, 5, NO_BOX, NO_BOX,
                 false, false, false, Tiers({{5, 3}}), Specials({})},
        DropCase{"TopTierPairSwaps", Tiers({{0, TOP}, {5, TOP}}), Specials({0}), TUTORIAL_OVER, 0, 5, NO_BOX,
                 NO_BOX, false, false, true, Tiers({{0, TOP}, {5, TOP}}), Specials({5}), true},
        DropCase{"DifferentTiersSwapWithTheirFlags", Tiers({{0, 5}, {5, 2}}), Specials({0}), TUTORIAL_OVER, 0,
                 5, NO_BOX, NO_BOX, false, false, true, Tiers({{0, 2}, {5, 5}}), Specials({5})},
        // A spot that no longer holds a piece has nothing to drop, whatever lies on the target.
        DropCase{"EmptySourceOntoPieceDoesNothing", Tiers({{5, 2}}), Specials({}), TUTORIAL_OVER, 0, 5,
                 NO_BOX, NO_BOX, false, false, false, Tiers({{5, 2}}), Specials({})},
        DropCase{"EmptySourceOntoFreeSpotDoesNothing", Tiers({}), Specials({}), TUTORIAL_OVER, 0, 5, NO_BOX,
                 NO_BOX, false, false, false, Tiers({}), Specials({})}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// Special flags of a merge: special only when both pieces were.
struct SpecialMergeCase {
    const char* name;
    bool sourceSpecial;
    bool targetSpecial;
    bool resultSpecial;
};

class SpecialMerge : public BoardFixture, public ::testing::WithParamInterface<SpecialMergeCase> {};

TEST_P(SpecialMerge, KeepsTheFlagOnlyWhenBothWereSpecial) {
    const auto& c = GetParam();
    StartWith([&](Data& d) {
        d.tiersOwned = Tiers({{0, 1}, {5, 1}});
        d.specialsOwned[0] = c.sourceSpecial;
        d.specialsOwned[5] = c.targetSpecial;
        // The merge makes tier 2, below the highest, so the chance draw takes place and the queued
        // 50 keeps it from adding a flag.
        d.highestTier = 6;
    });
    platform.random.QueueInt(50);  // no chance special
    Board().ChangePosition(0, 5);
    EXPECT_EQ(D().specialsOwned[5], c.resultSpecial);
    EXPECT_FALSE(D().specialsOwned[0]);
    // The record has the flag at once; the view is checked after the full 0.8 seconds of the
    // merge, when its reveal is over.
    Run(0.8);
    EXPECT_EQ(Piece(5).isSpecial, c.resultSpecial);
    EXPECT_EQ(Piece(5).specialGlare->IsActiveSelf(), c.resultSpecial);
}

INSTANTIATE_TEST_SUITE_P(Flags, SpecialMerge,
                         ::testing::Values(SpecialMergeCase{"BothSpecial", true, true, true},
                                           SpecialMergeCase{"SourceOnly", true, false, false},
                                           SpecialMergeCase{"TargetOnly", false, true, false},
                                           SpecialMergeCase{"Neither", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class Merge : public BoardFixture {};

TEST_F(Merge, NewHighestTierCountsAnnouncesAndSendsTheEventOnce) {
    StartWith([](Data& d) { d.tiersOwned = Tiers({{0, 0}, {1, 0}}); });
    const int drawsBefore = static_cast<int>(platform.random.draws.size());

    EXPECT_FALSE(Board().ChangePosition(0, 1));

    EXPECT_EQ(D().highestTier, 1);
    EXPECT_EQ(D().tiersOwned, Tiers({{1, 1}}));
    EXPECT_EQ(D().mergedToday, 1);
    // Counted under the tier that the merge made, not the one it used up.
    EXPECT_EQ((*D().tierAmountGotCount)[1], 1);
    ASSERT_EQ(analytics.events.size(), 1u);
    // The event counts levels from one, so tier 1 is sent as 2.
    EXPECT_EQ(analytics.events[0], (AnalyticsEvent{"level_complete", "level_index", 2}));
    // A new highest tier never draws for the special chance.
    EXPECT_EQ(static_cast<int>(platform.random.draws.size()), drawsBefore);

    // The announcement comes half a second later, not before.
    Panel* announcement = game.ScreenByKey("newobject");
    ASSERT_NE(announcement, nullptr);
    // Stops two frames short of the half second, and the next run ends one frame past it, so
    // rounding to whole frames cannot blur the result.
    Run(0.5 - 2 * FRAME);
    EXPECT_FALSE(announcement->IsActiveSelf());
    Run(3 * FRAME);
    ASSERT_NE(Board().newObjectScreen, nullptr);
    EXPECT_TRUE(announcement->IsActiveSelf());
    ASSERT_NE(ScreenManager::instance, nullptr);
    EXPECT_EQ(ScreenManager::instance->currentScreen, "newobject");
}

TEST_F(Merge, ReachedTierSendsNoEventAndMayTurnSpecialAfterTheTutorial) {
    StartWith([](Data& d) {
        d.tiersOwned = Tiers({{0, 2}, {1, 2}, {2, 2}, {3, 2}});
        // Both merges make tier 3, below 5, so there is no new highest tier and each draws for the
        // special chance.
        d.highestTier = 5;
    });
    platform.random.QueueInt(0);  // inside the 1 % chance
    Board().ChangePosition(0, 1);
    ASSERT_EQ(platform.random.draws.size() > 0, true);
    // The newest draw is the merge's: a whole number with the bounds 0 and 100, of which 0 hits
    // and 1 misses.
    const auto& draw = platform.random.draws.back();
    EXPECT_FALSE(draw.isFloat);
    EXPECT_EQ(draw.min, 0);
    EXPECT_EQ(draw.max, 100);
    EXPECT_TRUE(D().specialsOwned[1]);
    EXPECT_EQ(analytics.events.size(), 0u);
    EXPECT_EQ(D().highestTier, 5);

    platform.random.QueueInt(1);  // just outside it
    Board().ChangePosition(2, 3);
    EXPECT_FALSE(D().specialsOwned[3]);

    // The special piece is announced half a second after its merge, and shows its special look.
    Run(0.5 + 2 * FRAME);
    EXPECT_TRUE(Piece(1).isSpecial);
    EXPECT_TRUE(Piece(1).specialGlare->IsActiveSelf());
    EXPECT_EQ(Piece(1).roundImage->picture, Piece(1).roundGold);
    ASSERT_NE(Board().specialPhoneScreen, nullptr);
    EXPECT_TRUE(game.ScreenByKey("newspecial")->IsActiveSelf());
    EXPECT_FALSE(game.ScreenByKey("newobject")->IsActiveSelf());
}

TEST_F(Merge, DuringTheBuyStepTheDrawIsMadeButNeverTurnsSpecial) {
    StartWith([](Data& d) {
        d.tiersOwned = Tiers({{0, 2}, {1, 2}});
        d.highestTier = 5;
        d.tutorialStage = 1;
    });
    const size_t before = platform.random.draws.size();
    // A hit is queued, so it is the tutorial stage alone that keeps the flag off.
    platform.random.QueueInt(0);
    Board().ChangePosition(0, 1);
    EXPECT_EQ(platform.random.draws.size(), before + 1);
    EXPECT_FALSE(D().specialsOwned[1]);
    EXPECT_EQ(D().tutorialStage, 2);
}

TEST_F(Merge, TheMergeThatEndsTheTutorialCanTurnSpecial) {
    StartWith([](Data& d) {
        d.tiersOwned = Tiers({{0, 2}, {1, 2}});
        d.highestTier = 5;
        d.tutorialStage = 2;
    });
    // The same hit counts here: the merge first moves the stage from 2 to the final one, and the
    // chance is judged by the stage after that. Judging it earlier would leave the piece normal.
    platform.random.QueueInt(0);
    Board().ChangePosition(0, 1);
    EXPECT_EQ(D().tutorialStage, TutorialManager::FINAL_STAGE);
    EXPECT_TRUE(D().specialsOwned[1]);
}

TEST_F(Merge, TargetShowsItsMergeThenRevealsTheNewPieceOnTime) {
    StartWith([](Data& d) {
        d.tiersOwned = Tiers({{0, 3}, {4, 3}});
        d.highestTier = 6;
    });
    ObjectOnBoard& target = Piece(4);
    const std::string oldPicture = ObjectOnBoard::CataloguePicture(3);
    const std::string newPicture = ObjectOnBoard::CataloguePicture(4);
    Board().ChangePosition(0, 4);

    // The source is gone; the target hides, leaving its see-through image of the old tier and the two
    // merge halves of the old tier sliding together.
    EXPECT_FALSE(Piece(0).element->IsActiveSelf());
    EXPECT_EQ(Piece(0).tier, Data::EMPTY_SPOT);
    EXPECT_FALSE(target.element->IsActiveSelf());
    EXPECT_TRUE(target.transparentImage->IsActiveSelf());
    EXPECT_EQ(target.transparentImage->picture, oldPicture);
    EXPECT_EQ(target.merge1->picture, oldPicture);
    EXPECT_EQ(target.merge2->picture, oldPicture);
    EXPECT_TRUE(target.merge1->Parent()->IsActiveSelf());
    EXPECT_EQ(target.anim->CurrentState(), "Merge");
    EXPECT_TRUE(target.isBeingMerged);
    EXPECT_EQ(target.secondsSinceEarning, 0.0f);
    EXPECT_EQ(Played("merge"), 0);

    // The clock stands one frame before the reveal here, and one frame after it once the next two
    // have run.
    Run(0.5 - FRAME);
    EXPECT_FALSE(target.element->IsActiveSelf());
    Run(2 * FRAME);
    // Revealed: the new tier, drawn over its neighbours, with its sound and sparkle.
    EXPECT_TRUE(target.element->IsActiveSelf());
    EXPECT_FALSE(target.merge1->Parent()->IsActiveSelf());
    EXPECT_EQ(target.imageSprite->picture, newPicture);
    // Shown tiers count from one, so tier 4 reads 5.
    EXPECT_EQ(target.tierTxt->text, "5");
    EXPECT_EQ(target.canvas->sortingOrder, ObjectOnBoard::ORDER_REVEAL);
    EXPECT_EQ(target.mergeParticles->PlayCount(), 1);
    EXPECT_EQ(Played("merge"), 1);
    // Visible again, yet still closed to drops until 0.8 seconds have passed.
    EXPECT_TRUE(target.isBeingMerged);

    // 0.5 seconds and one frame have passed, so this ends one frame before 0.8 and the next two
    // frames end one after.
    Run(0.3 - 2 * FRAME);
    EXPECT_TRUE(target.isBeingMerged);
    Run(2 * FRAME);
    EXPECT_FALSE(target.isBeingMerged);
    EXPECT_EQ(target.canvas->sortingOrder, ObjectOnBoard::ORDER_REST);
}

TEST_F(Merge, APieceWhoseMergeStartedLessThan08SecondsAgoTakesNoDrop) {
    StartWith([](Data& d) {
        d.tiersOwned = Tiers({{0, 3}, {1, 3}, {2, 4}});
        d.highestTier = 6;
    });
    Board().ChangePosition(0, 1);
    Run(0.7);
    // Refusal and merge both return false; the lists show the difference. At 0.7 seconds spots 1
    // and 2 keep their tier 4 pieces, at 0.85 they become a tier 5 on spot 1.
    EXPECT_FALSE(Board().ChangePosition(2, 1));
    EXPECT_EQ(D().tiersOwned, Tiers({{1, 4}, {2, 4}}));
    Run(0.15);
    EXPECT_FALSE(Board().ChangePosition(2, 1));  // now a merge
    EXPECT_EQ(D().tiersOwned, Tiers({{1, 5}}));
}

TEST_F(Merge, DeletingASpecialPieceLeavesTheSpotNormalForTheNextPiece) {
    StartWith([](Data& d) {
        d.tiersOwned = Tiers({{0, 0}, {1, 3}});
        d.specialsOwned[0] = true;
        d.coins = 1e6;
    });
    Board().DeleteObject(0);
    EXPECT_EQ(D().tiersOwned[0], Data::EMPTY_SPOT);
    // The flag is stored by spot, so if it stayed set the piece bought next would come out
    // special.
    EXPECT_FALSE(D().specialsOwned[0]);
    EXPECT_FALSE(Piece(0).element->IsActiveSelf());
    const double coins = D().coins;
    // Spot 0 is the lowest free one, so the new piece lands just where the special one was.
    Board().BuyNewObject(0, false);
    EXPECT_EQ(D().tiersOwned[0], 0);
    EXPECT_FALSE(D().specialsOwned[0]);
    EXPECT_FALSE(Piece(0).isSpecial);
    // Nothing was refunded by the deletion: only the price was taken.
    EXPECT_LT(D().coins, coins);
}

}  // namespace
}  // namespace quorvane::test
