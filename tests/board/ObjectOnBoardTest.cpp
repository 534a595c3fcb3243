// The piece view: its coin pops, its looks, and the drag from pick-up to drop.

#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardFixture.h"
#include "economy/Constants.h"
#include "engine/Animator.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Text.h"

namespace quorvane::test {
namespace {

struct PopCase {
    const char* name;
    float doubleSeconds;
    float quintupleSeconds;
    int32_t multiplier;
    bool special;
    double amount;
    const char* text;
    float speed;
};

class CoinPop : public BoardFixture, public ::testing::WithParamInterface<PopCase> {};

TEST_P(CoinPop, PaysItsAmountAtItsIntervalAtItsSpeed) {
    const PopCase& c = GetParam();
    StartWith([&](Data& d) {
        d.tiersOwned[0] = 0;
        d.specialsOwned[0] = c.special;
        d.doubleRewardDuration = c.doubleSeconds;
        d.quintupleRewardDuration = c.quintupleSeconds;
    });
    ASSERT_EQ(Utils::GetMultiplier(DataManager::GetDoubleDuration(), DataManager::GetQuintupleDuration()),
              c.multiplier);
    ObjectOnBoard& piece = Piece(0);
    piece.secondsSinceEarning = 0;
    const float interval = Constants::EARNINGS_RATE / static_cast<float>(c.multiplier);
    constexpr float step = 1.0f / 64;

    std::vector<double> popTimes;
    std::vector<double> gains;
    double coins = D().coins;
    double t = 0;
    while (popTimes.size() < 4) {
        Frame(step);
        t += step;
        if (D().coins != coins) {
            popTimes.push_back(t);
            gains.push_back(D().coins - coins);
            coins = D().coins;
        }
        ASSERT_LT(t, 20.0) << "no pops";
    }
    for (size_t i = 0; i < popTimes.size(); ++i) {
        EXPECT_DOUBLE_EQ(gains[i], c.amount) << "pop " << i;
        const double since = i == 0 ? popTimes[0] : popTimes[i] - popTimes[i - 1];
        // The first frame whose total passes the interval pops; the overshoot is dropped.
        EXPECT_GT(since, interval - 1e-4) << "pop " << i;
        EXPECT_LE(since, interval + step + 1e-4) << "pop " << i;
    }
    EXPECT_EQ(piece.earningTxt->text, c.text);
    EXPECT_EQ(piece.anim->CurrentState(), "CoinsPop");
    EXPECT_FLOAT_EQ(piece.anim->GetFloat("Speed"), c.speed);
    EXPECT_EQ(piece.coinParticles->PlayCount(), 4);
    EXPECT_EQ(Played("coin"), 4);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, CoinPop,
                         ::testing::Values(PopCase{"NoBoost", 0, 0, 1, false, 22.5, "+23", 1},
                                           PopCase{"Double", 1000, 0, 2, false, 22.5, "+23", 1},
                                           PopCase{"Quintuple", 0, 1000, 5, false, 22.5, "+23", 2},
                                           PopCase{"Both", 1000, 1000, 10, false, 22.5, "+23", 3},
                                           PopCase{"SpecialNoBoost", 0, 0, 1, true, 112.5, "+113", 1},
                                           PopCase{"SpecialBoth", 1000, 1000, 10, true, 112.5, "+113", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

class PieceView : public BoardFixture {};

TEST_F(PieceView, PopAmountGrowsBy21PerTierInSinglePrecision) {
    EXPECT_DOUBLE_EQ(ObjectOnBoard::PopAmount(0, false), 22.5);
    EXPECT_DOUBLE_EQ(ObjectOnBoard::PopAmount(0, true), 112.5);
    // 15 x 2.1^3 in floats, then x1.5 in doubles.
    const float perPop = 15.0f * Utils::PowF(2.1f, 3.0f);
    EXPECT_DOUBLE_EQ(ObjectOnBoard::PopAmount(3, false), static_cast<double>(perPop) * 1.5);
}

TEST_F(PieceView, FirstWaitIsDrawnOncePerViewUpToTheInterval) {
    StartWith([](Data& d) {
        d.tiersOwned[3] = 1;
        d.doubleRewardDuration = 1000;
    });
    auto firstWaits = [this] {
        return std::count_if(platform.random.draws.begin(), platform.random.draws.end(), [](const auto& d) {
            return d.isFloat && d.min == 0 && std::abs(d.max - 1.5) < 1e-6;
        });
    };
    EXPECT_EQ(firstWaits(), 1);
    EXPECT_GE(Piece(3).secondsSinceEarning, 0.0f);
    EXPECT_LE(Piece(3).secondsSinceEarning, 1.5f + 2.0f / 60);
    // The view shows another piece later: its timer runs on, nothing new is drawn.
    Board().DeleteObject(3);
    Frame();
    Piece(3).SetUp(2, false);
    D().tiersOwned[3] = 2;
    Frame();
    EXPECT_EQ(firstWaits(), 1);
    // A view shown for the first time draws its own.
    Board().BuyNewObject(0, false);
    Frame();
    EXPECT_EQ(firstWaits(), 2);
}

TEST_F(PieceView, HiddenViewsDoNotPop) {
    StartWith([](Data& d) {
        d.tiersOwned = Tiers({{0, 4}, {1, 4}});
        d.highestTier = 6;
    });
    const double coins = D().coins;
    Board().ChangePosition(0, 1);
    // The merge target restarts its timer and stays hidden for half a second, when its timer stands
    // still: its first pop comes 3 s after it reappears.
    Run(3.4);
    EXPECT_EQ(D().coins, coins);
    Run(0.2);
    EXPECT_GT(D().coins, coins);
}

TEST_F(PieceView, SetUpAndDisableDressTheView) {
    StartWith([](Data& d) {
        d.tiersOwned = Tiers({{5, 3}, {6, 3}});
        d.specialsOwned[6] = true;
    });
    ObjectOnBoard& normal = Piece(5);
    EXPECT_TRUE(normal.element->IsActiveSelf());
    EXPECT_EQ(normal.tierTxt->text, "4");
    EXPECT_TRUE(normal.tierTxt->Parent()->IsActiveSelf());
    EXPECT_EQ(normal.imageSprite->picture, "tv_3");
    EXPECT_EQ(normal.transparentImage->picture, "tv_3");
    EXPECT_TRUE(normal.transparentImage->IsActiveSelf());
    EXPECT_FALSE(normal.specialGlare->IsActiveSelf());
    EXPECT_EQ(normal.roundImage->picture, normal.roundDefault);
    EXPECT_EQ(normal.roundImage->color, normal.roundDefaultTint);
    ObjectOnBoard& special = Piece(6);
    EXPECT_TRUE(special.isSpecial);
    EXPECT_TRUE(special.specialGlare->IsActiveSelf());
    EXPECT_EQ(special.roundImage->color, special.roundGoldTint);

    special.DisableObject();
    EXPECT_FALSE(special.element->IsActiveSelf());
    EXPECT_FALSE(special.transparentImage->IsActiveSelf());
    EXPECT_FALSE(special.tierTxt->Parent()->IsActiveSelf());
    EXPECT_EQ(special.tier, Data::EMPTY_SPOT);
    EXPECT_FALSE(special.isSpecial);
    special.EnableObject();
    EXPECT_TRUE(special.element->IsActiveSelf());
    EXPECT_TRUE(special.transparentImage->IsActiveSelf());
}

class PieceDrag : public BoardFixture {
  protected:
    void SetUp() override {
        StartWith([](Data& d) { d.tiersOwned = Tiers({{0, 2}, {1, 5}, {4, 2}}); });
    }
    Vector3 Off(int spot, float dx, float dy) { return SpotPosition(spot) + Vector3{dx, dy, 0}; }
};

TEST_F(PieceDrag, ThePieceFollowsTheFingerKeepingWhereItWasGrabbed) {
    const Vector3 rest = Piece(0).Position();
    const Vector3 grab = rest + Vector3{0.4f, -0.3f, 0};
    S().input.PointerDown(0, Screen(grab));
    S().input.PointerMove(0, Screen(grab + Vector3{1.0f, 0, 0}));
    S().input.PointerMove(0, Screen(grab + Vector3{1.5f, 2.0f, 0}));
    EXPECT_TRUE(Piece(0).isBeingDragged);
    EXPECT_EQ(Piece(0).canvas->sortingOrder, ObjectOnBoard::ORDER_DRAGGED);
    EXPECT_NEAR(Piece(0).Position().x, rest.x + 1.5f, 1e-4);
    EXPECT_NEAR(Piece(0).Position().y, rest.y + 2.0f, 1e-4);
    // The coin timer keeps running during a drag.
    const float before = Piece(0).secondsSinceEarning;
    Frame();
    EXPECT_NE(Piece(0).secondsSinceEarning, before);
    S().input.PointerUp(0, Screen(grab + Vector3{1.5f, 2.0f, 0}));
    EXPECT_FALSE(Piece(0).isBeingDragged);
    EXPECT_EQ(Piece(0).canvas->sortingOrder, ObjectOnBoard::ORDER_REST);
}

TEST_F(PieceDrag, AReleaseWithinTheSnapDistanceOfAFreeSpotMovesThePiece) {
    Drag(0, Off(7, 0.5f, 0));
    EXPECT_EQ(D().tiersOwned, Tiers({{7, 2}, {1, 5}, {4, 2}}));
    EXPECT_FALSE(Piece(0).element->IsActiveSelf());
    // The moved piece settles from the release point onto its spot in 0.2 s.
    EXPECT_NEAR(Piece(7).Position().x, Off(7, 0.5f, 0).x, 1e-3);
    Run(0.2 + FRAME);
    EXPECT_NEAR(Piece(7).Position().x, SpotPosition(7).x, 1e-4);
    EXPECT_NEAR(Piece(7).Position().y, SpotPosition(7).y, 1e-4);
}

TEST_F(PieceDrag, AReleaseFarFromEverySpotSlidesBackIn02Seconds) {
    const Vector3 rest = Piece(0).Position();
    const Vector3 away = Off(7, 0.7f, 0);
    Drag(0, away);
    EXPECT_EQ(D().tiersOwned, Tiers({{0, 2}, {1, 5}, {4, 2}}));
    EXPECT_NEAR(Piece(0).Position().x, away.x, 1e-3);
    Run(0.1);
    EXPECT_GT(std::abs(Piece(0).Position().x - rest.x), 0.1f);
    Run(0.1 + FRAME);
    EXPECT_NEAR(Piece(0).Position().x, rest.x, 1e-4);
    EXPECT_NEAR(Piece(0).Position().y, rest.y, 1e-4);
}

TEST_F(PieceDrag, AReleaseOnTheDeleteTargetRemovesThePieceWithoutASlide) {
    const Vector3 target = game.deleteBtn->WorldPosition() + Vector3{0.2f, 0.1f, 0};
    Drag(0, target);
    EXPECT_EQ(D().tiersOwned, Tiers({{1, 5}, {4, 2}}));
    EXPECT_FALSE(Piece(0).element->IsActiveSelf());
    Run(0.3);
    EXPECT_NEAR(Piece(0).Position().x, target.x, 1e-3);
}

TEST_F(PieceDrag, AReleaseJustOutsideTheDeleteTargetKeepsThePiece) {
    Drag(0, game.deleteBtn->WorldPosition() + Vector3{0.31f, 0, 0});
    EXPECT_EQ(D().tiersOwned, Tiers({{0, 2}, {1, 5}, {4, 2}}));
}

TEST_F(PieceDrag, ADropOntoTheTwinMergesAndTheHiddenViewGoesHome) {
    Drag(0, SpotPosition(4));
    EXPECT_EQ(D().tiersOwned, Tiers({{1, 5}, {4, 3}}));
    Run(0.2 + FRAME);
    EXPECT_NEAR(Piece(0).Position().x, Piece(0).RestingPosition().x, 1e-4);
}

// The dropped piece settles into the target spot from the release point in 0.1 s, while the displaced
// piece travels from the target spot to the source spot in 0.2 s.
TEST_F(PieceDrag, ASwapSettlesTheDroppedPieceQuicklyAndSendsTheOtherAcross) {
    const Vector3 release = Off(1, 0.4f, 0.3f);
    Drag(0, release);
    ASSERT_EQ(D().tiersOwned, Tiers({{0, 5}, {1, 2}, {4, 2}}));
    EXPECT_NEAR(Piece(1).Position().x, release.x, 1e-3);
    EXPECT_NEAR(Piece(1).Position().y, release.y, 1e-3);
    EXPECT_NEAR(Piece(0).Position().x, SpotPosition(1).x, 1e-3);
    Run(0.1 + FRAME);
    EXPECT_NEAR(Piece(1).Position().x, SpotPosition(1).x, 1e-4);
    EXPECT_NEAR(Piece(1).Position().y, SpotPosition(1).y, 1e-4);
    const float across = SpotPosition(1).x - SpotPosition(0).x;
    EXPECT_GT(Piece(0).Position().x - SpotPosition(0).x, 0.2f * across);
    EXPECT_LT(Piece(0).Position().x - SpotPosition(0).x, 0.8f * across);
    Run(0.1);
    EXPECT_NEAR(Piece(0).Position().x, SpotPosition(0).x, 1e-4);
    EXPECT_NEAR(Piece(0).Position().y, SpotPosition(0).y, 1e-4);
}

// The end of a merge puts the piece back to its resting draw order, but not under a finger that has
// already picked it up again.
TEST_F(PieceDrag, APiecePickedUpDuringItsRevealStaysOnTopUntilLetGo) {
    D().highestTier = 10;  // no announcement over the board
    Drag(0, SpotPosition(4));
    Run(0.5 + FRAME);
    ASSERT_EQ(Piece(4).canvas->sortingOrder, ObjectOnBoard::ORDER_REVEAL);
    Press(4);
    MoveTo(Off(4, 0, -1.4f));
    Run(0.3);
    EXPECT_FALSE(Piece(4).isBeingMerged);
    EXPECT_EQ(Piece(4).canvas->sortingOrder, ObjectOnBoard::ORDER_DRAGGED);
    Release(Off(4, 0, -1.4f));
    EXPECT_EQ(Piece(4).canvas->sortingOrder, ObjectOnBoard::ORDER_REST);
    EXPECT_EQ(D().tiersOwned, Tiers({{1, 5}, {4, 3}}));
}

TEST_F(PieceDrag, PickingUpASlidingPieceStopsTheSlide) {
    Drag(0, Off(7, 0.7f, 0));
    Frame();
    const Vector3 now = Piece(0).Position();
    S().input.PointerDown(0, Screen(now));
    S().input.PointerMove(0, Screen(now + Vector3{0, -1, 0}));
    Run(0.3);
    EXPECT_NEAR(Piece(0).Position().y, now.y - 1, 1e-3);
    S().input.PointerUp(0, Screen(now + Vector3{0, -1, 0}));
}

TEST_F(PieceDrag, APieceStillHeldTakesNoDropFromAnotherFinger) {
    // Finger 0 holds the piece of spot 4; finger 1 drops its twin from spot 0 onto spot 4.
    Press(4, 0);
    MoveTo(Off(4, 0.4f, 0.4f), 0);
    ASSERT_TRUE(Piece(4).isBeingDragged);
    Drag(0, SpotPosition(4), 1);
    EXPECT_EQ(D().tiersOwned, Tiers({{0, 2}, {1, 5}, {4, 2}}));
    Release(Off(4, 0.4f, 0.4f), 0);
}

// A release in reach of two anchors: a merge on the first empties the source, and the second is never
// offered a drop from the empty spot (it would swap the second spot's piece into it).
TEST_F(PieceDrag, AfterAMergeNoFurtherSpotIsOffered) {
    Board().DeleteObject(1);
    D().tiersOwned[5] = 0;
    Piece(5).SetUp(0, false);
    // Anchors of spots 4 and 5 half a unit apart, the release between them.
    game.spots[5].spot->SetWorldPosition(SpotPosition(4) + Vector3{0.5f, 0, 0});
    Drag(0, SpotPosition(4) + Vector3{0.25f, 0, 0});
    EXPECT_EQ(D().tiersOwned, Tiers({{4, 3}, {5, 0}}));
}

// The delete target in reach of a spot's anchor: a move there, or a swap, ends the release.
TEST_F(PieceDrag, AMoveOrSwapNextToTheDeleteTargetDeletesNothing) {
    game.deleteBtn->SetWorldPosition(SpotPosition(7) + Vector3{0.2f, 0, 0});
    Drag(0, SpotPosition(7) + Vector3{0.1f, 0, 0});
    EXPECT_EQ(D().tiersOwned, Tiers({{7, 2}, {1, 5}, {4, 2}}));

    game.deleteBtn->SetWorldPosition(SpotPosition(1) + Vector3{0.2f, 0, 0});
    Run(0.3);
    Drag(7, SpotPosition(1) + Vector3{0.1f, 0, 0});
    EXPECT_EQ(D().tiersOwned, Tiers({{7, 5}, {1, 2}, {4, 2}}));
}

}  // namespace
}  // namespace quorvane::test
