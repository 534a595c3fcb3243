// The tutorial's stages and the hint hand.

#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "engine/Text.h"

namespace quorvane::test {
namespace {

// Checks how the hint hand picks and points out a matching pair, and how the tutorial moves from
// the buy step through the merge step to its end. The pair search is called directly on a table of
// boards, while the hand and the stages are driven by buying, merging and deleting pieces and by
// running frames. The two meet in the merge step: entering it makes the hand due on the next
// frame, and a merge there ends the tutorial. Timings sit a frame or two either side of each
// limit.
struct PairCase {
    const char* name;
    std::vector<int32_t> tiers;
    std::vector<int> specialSpots;
    int first;  // -1: no pair
    int second;
};

constexpr int32_t TOP = -2;  // stands for the catalogue's top tier

// Each case is a board shape with the two spots the search must return, in that order.
class PairFinder : public BoardFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairFinder, FindsTheLowestPieceWithAPartnerAndItsLowestPartner) {
    // A copy, because the loop below rewrites tiers and GetParam returns a const reference. The
    // loop replaces -2 wherever it stands, so a case cannot use that number for anything else.
    PairCase c = GetParam();
    for (int32_t& t : c.tiers) {
        t = t == TOP ? CatalogueLength() - 1 : t;
    }
    StartWith([&](Data& d) {
        d.tiersOwned = c.tiers;
        for (int s : c.specialSpots) {
            d.specialsOwned[static_cast<size_t>(s)] = true;
        }
    });
    const auto [a, b] = Hand().GetSameBoardObject();
    // A case without a pair needs both results null; its second spot is not looked at.
    if (c.first == -1) {
        EXPECT_EQ(a, nullptr);
        EXPECT_EQ(b, nullptr);
        return;
    }
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->objectPos, c.first);
    EXPECT_EQ(b->objectPos, c.second);
}

// The order of spots decides, not the tier or how close the partner is. In
// LaterPairFirstPieceWins, tier 0 in spots 3 and 5 is both lower and complete sooner, but spot 1
// comes first and has its twin in spot 9, so the answer is 1 and 9. A special piece is passed over
// as a partner without ending the search: with spot 4 special, spot 0 pairs with 6.
INSTANTIATE_TEST_SUITE_P(
    Boards, PairFinder,
    ::testing::Values(PairCase{"AlternatingTiers", Tiers({{0, 2}, {1, 1}, {2, 2}, {3, 1}}), {}, 0, 2},
                      PairCase{"LaterPairFirstPieceWins", Tiers({{1, 4}, {3, 0}, {5, 0}, {9, 4}}), {}, 1, 9},
                      PairCase{"LowestPartnerOfThree", Tiers({{2, 3}, {7, 3}, {11, 3}}), {}, 2, 7},
                      PairCase{"OnlyPairHasASpecial", Tiers({{0, 1}, {4, 1}, {6, 2}}), {4}, -1, -1},
                      PairCase{"SpecialSkippedForTheNextPartner", Tiers({{0, 1}, {4, 1}, {6, 1}}), {4}, 0, 6},
                      PairCase{"TopTierPairIsHinted", Tiers({{3, TOP}, {8, TOP}}), {}, 3, 8},
                      PairCase{"NoTwoAlike", Tiers({{0, 0}, {1, 1}, {2, 2}}), {}, -1, -1},
                      PairCase{"EmptyBoard", Tiers({}), {}, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

class HintHand : public BoardFixture {
  protected:
    Element& HandPicture() { return *Hand().helpingHand; }
    Vector3 HandSpot(int spot) { return Piece(spot).helpingHandSpot->WorldPosition(); }
};

TEST_F(HintHand, InTheMergeStepItShowsOnTheNextFrameAndGlidesToThePartner) {
    StartWith([](Data& d) {
        // The tier 5 pair is there to be merged. Once it is gone, the tier 0 pieces in spots 4 and
        // 9 are the pair left for the hand to find.
        d.tiersOwned = Tiers({{0, 5}, {1, 5}, {4, 0}, {9, 0}});
        d.tutorialStage = 1;
        d.highestTier = 6;
    });
    // The merge that ends the buy step leads to the merge step: the hand is due at once.
    Board().ChangePosition(0, 1);
    ASSERT_EQ(D().tutorialStage, 2);
    // The merge changes the stage within the call, but the hand waits for a frame to appear.
    EXPECT_FALSE(HandPicture().IsActiveSelf());
    Frame();
    ASSERT_TRUE(HandPicture().IsActiveSelf());
    EXPECT_EQ(Hand().boardObject1, &Piece(4));
    EXPECT_EQ(Hand().boardObject2, &Piece(9));
    // The glide: 2 s from the piece of spot 4 to the piece of spot 9.
    const Vector3 from = HandSpot(4);
    const Vector3 to = HandSpot(9);
    EXPECT_NEAR(HandPicture().WorldPosition().x, from.x, 1e-4);
    EXPECT_NEAR(HandPicture().WorldPosition().y, from.y, 1e-4);
    // Half of the 2 s glide, so the hand should be midway; the wide tolerance allows for the frame
    // steps.
    Run(1.0);
    EXPECT_NEAR(HandPicture().WorldPosition().y, (from.y + to.y) / 2, 0.1);
    Run(1.0 + 1.0 / 60);
    EXPECT_NEAR(HandPicture().WorldPosition().y, to.y, 1e-4);
    // 2.5 s after the glide began it starts again from the first piece.
    Run(0.5 - 2.0 / 60);
    // The glide began 2.5 s less one frame ago, so the hand still rests on the partner. Two more
    // frames take it one frame past the restart, which is why the check against the first piece is
    // looser than the earlier ones.
    EXPECT_NEAR(HandPicture().WorldPosition().y, to.y, 1e-4);
    Run(2.0 / 60);
    EXPECT_NEAR(HandPicture().WorldPosition().y, from.y, 0.05);
}

TEST_F(HintHand, AfterTheTutorialItWaits20SecondsAfterAMerge) {
    StartWith([](Data& d) {
        d.tiersOwned = Tiers({{0, 5}, {1, 5}, {4, 0}, {9, 0}});
        d.highestTier = 6;
    });
    Board().ChangePosition(0, 1);
    EXPECT_FLOAT_EQ(Hand().ShowHandCooldown, 20.0f);
    // Two frames short of the 20 s wait the hand must be hidden; three frames more put the time
    // one frame past it.
    Run(20.0 - 2.0 / 60);
    EXPECT_FALSE(HandPicture().IsActiveSelf());
    Run(3.0 / 60);
    EXPECT_TRUE(HandPicture().IsActiveSelf());
    EXPECT_EQ(Hand().boardObject1, &Piece(4));
}

TEST_F(HintHand, APairThatNoLongerMatchesHidesTheHandAndWaitsAgain) {
    StartWith([](Data& d) {
        d.tiersOwned = Tiers({{4, 0}, {9, 0}});
        d.tutorialStage = 2;
    });
    Hand().SetTutorialHand();
    Frame();
    ASSERT_TRUE(HandPicture().IsActiveSelf());
    Board().DeleteObject(9);
    // The pair is broken at once, but the hand is followed until its glide would start again, 2.5
    // s after it began, plus two frames of margin.
    Run(2.5 + 2.0 / 60);
    EXPECT_FALSE(HandPicture().IsActiveSelf());
    EXPECT_EQ(Hand().boardObject1, nullptr);
    // A new 20 s wait may already have lost a few frames, so the check is a lower bound rather
    // than an exact value.
    EXPECT_GT(Hand().ShowHandCooldown, 19.0f);
}

TEST_F(HintHand, APairWithASpecialPieceShowsNoHand) {
    StartWith([](Data& d) {
        d.tiersOwned = Tiers({{4, 0}, {9, 0}});
        d.specialsOwned[9] = true;
        d.tutorialStage = 2;
    });
    Hand().SetTutorialHand();
    // Longer than the ordinary 20 s wait, so neither the tutorial's immediate hint nor a later one
    // may bring the hand out.
    Run(25.0);
    EXPECT_FALSE(HandPicture().IsActiveSelf());
}

// A component the tutorial switches off, counting its frames.
class Probe : public Component {
  public:
    void Update(float) override { ++frames; }
    int frames = 0;
};

class TutorialStages : public BoardFixture {
  protected:
    // A null element counts as not shown.
    bool Shown(Element* e) { return e != nullptr && e->IsActiveSelf(); }
    // Starts the game with a probe among the components the tutorial switches off.
    void StartWithProbe(const std::function<void(Data&)>& shape) {
        Save(shape);
        // The callback runs after the scene is built and before it begins, so the probe is in the
        // list by the time the tutorial starts and switches the listed components off.
        StartGame([this] {
            probe = S().AddComponent<Probe>();
            S().FindComponent<TutorialManager>()->scriptsToDisable.push_back(probe);
        });
    }
    // Set by StartWithProbe alone; it stays null in tests that start with StartWith.
    Probe* probe = nullptr;
};

TEST_F(TutorialStages, ANewGameShowsTheBuyStepWithItsTextAndSwitchesTheListedPartsOff) {
    StartWithProbe([](Data& d) { d.tutorialStage = 0; });
    EXPECT_TRUE(Shown(Tutorial().buyStage));
    EXPECT_FALSE(Shown(Tutorial().mergeStage));
    auto* text = dynamic_cast<Text*>(Tutorial().buyStage->Find("buyStage.text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Tap the buy button to get two TVs");
    for (Component* c : Tutorial().scriptsToDisable) {
        EXPECT_FALSE(c->IsEnabled());
        // The hand must stay out of the list, since it has to keep running to point out the pair
        // in the merge step.
        EXPECT_NE(c, static_cast<Component*>(&Hand()));
    }
    Run(1.0);
    EXPECT_EQ(probe->frames, 0);
    EXPECT_TRUE(Hand().IsEnabled());
}

TEST_F(TutorialStages, TwoPiecesBoughtLeadToTheMergeStepAndItsMergeEndsTheTutorial) {
    StartWithProbe([](Data& d) { d.tutorialStage = 0; });
    Board().BuyNewObject(0, false);
    EXPECT_EQ(D().tutorialStage, 1);
    // The buy step covers stages 0 and 1: the first piece advances the stage but leaves the
    // overlay up, and the second swaps it for the merge step's.
    EXPECT_TRUE(Shown(Tutorial().buyStage));
    Board().BuyNewObject(0, false);
    EXPECT_EQ(D().tutorialStage, 2);
    EXPECT_FALSE(Shown(Tutorial().buyStage));
    ASSERT_TRUE(Shown(Tutorial().mergeStage));
    auto* text = dynamic_cast<Text*>(Tutorial().mergeStage->Find("mergeStage.text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Drag a TV onto its twin to merge them");
    // The hand points the pair out on the next frame.
    Frame();
    EXPECT_TRUE(Hand().helpingHand->IsActiveSelf());
    EXPECT_EQ(Hand().boardObject1, &Piece(0));
    EXPECT_EQ(Hand().boardObject2, &Piece(1));
    // Still switched off in the merge step; on once it is over.
    EXPECT_FALSE(probe->IsEnabled());
    // More pieces bought in the merge step do not skip it.
    Board().BuyNewObject(0, false);
    EXPECT_EQ(D().tutorialStage, 2);

    Board().ChangePosition(0, 1);
    EXPECT_EQ(D().tutorialStage, TutorialManager::FINAL_STAGE);
    EXPECT_FALSE(Shown(Tutorial().buyStage));
    EXPECT_FALSE(Shown(Tutorial().mergeStage));
    for (Component* c : Tutorial().scriptsToDisable) {
        EXPECT_TRUE(c->IsEnabled());
    }
    Frame();
    // No frame runs between the merge and this one, so a count of exactly 1 shows that the probe
    // missed all the earlier frames and was switched on by the merge itself.
    EXPECT_EQ(probe->frames, 1);
}

TEST_F(TutorialStages, DuringTheTutorialPiecesDoNotMoveOntoFreeSpots) {
    StartWith([](Data& d) {
        d.tutorialStage = 1;
        d.tiersOwned[0] = 0;
    });
    EXPECT_FALSE(Board().ChangePosition(0, 6));
    // The refused move must also leave the record as it was, with the piece still in spot 0.
    EXPECT_EQ(D().tiersOwned, Tiers({{0, 0}}));
}

TEST_F(TutorialStages, NextStageAfterTheEndChangesNothing) {
    StartWithProbe([](Data& d) { d.tutorialStage = TutorialManager::FINAL_STAGE; });
    Tutorial().GoToNextStage();
    EXPECT_EQ(D().tutorialStage, TutorialManager::FINAL_STAGE);
    EXPECT_FALSE(Shown(Tutorial().buyStage));
    EXPECT_FALSE(Shown(Tutorial().mergeStage));
    EXPECT_TRUE(probe->IsEnabled());
}

// The step's overlay and the hand come back at once; the components keep what the scene gave them.
TEST_F(TutorialStages, AGameRestartedInTheMergeStepShowsItsOverlayAndHandAndItsNextMergeEndsIt) {
    StartWithProbe([](Data& d) {
        d.tutorialStage = 2;
        d.tiersOwned = Tiers({{2, 0}, {3, 0}});
    });
    EXPECT_FALSE(Shown(Tutorial().buyStage));
    EXPECT_TRUE(Shown(Tutorial().mergeStage));
    EXPECT_TRUE(Hand().helpingHand->IsActiveSelf()) << "the hand points at the pair from the first frame";
    EXPECT_EQ(Hand().boardObject1, &Piece(2));
    EXPECT_EQ(Hand().boardObject2, &Piece(3));
    EXPECT_TRUE(probe->IsEnabled());
    Board().ChangePosition(2, 3);
    EXPECT_EQ(D().tutorialStage, TutorialManager::FINAL_STAGE);
}

}  // namespace
}  // namespace quorvane::test
