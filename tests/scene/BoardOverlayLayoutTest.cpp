// Where the texts laid over the board go: a coin pop's text stays inside its own tile and off the tier
// badge while it rises; the tutorial's texts leave every spot in sight.

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "board/SpotElements.h"
#include "common/TestPlatform.h"
#include "draw/AnimationLooks.h"
#include "engine/AnimationNames.h"
#include "engine/Button.h"
#include "engine/Element.h"
#include "engine/Group.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "scene/GameSceneBuilder.h"

namespace quorvane {
namespace {

struct Box {
    float left, bottom, right, top;

    bool Inside(const Box& outer) const {
        return left >= outer.left && right <= outer.right && bottom >= outer.bottom && top <= outer.top;
    }
    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

std::string Describe(const Box& b) {
    return "[" + std::to_string(b.left) + ", " + std::to_string(b.right) + "] x [" +
           std::to_string(b.bottom) + ", " + std::to_string(b.top) + "]";
}

// A pose's change of a point: scaled about `center`, then moved.
Vector2 Apply(const Pose& pose, Vector2 center, Vector2 p) {
    return {center.x + (p.x - center.x) * pose.scaleX + pose.offset.x,
            center.y + (p.y - center.y) * pose.scaleY + pose.offset.y};
}

Vector2 Flat(const Vector3& v) {
    return {v.x, v.y};
}

// The element's rectangle as drawn at a moment of the holder's animation: the part's own pose first
// (when the element lies in the animated part), then the holder's.
Box Drawn(const Element& e, const Pose& part, const Element* partElement, const Pose& holder,
          const Element& holderElement) {
    const Vector2 c = Flat(e.WorldPosition());
    const Vector2 half{e.WorldSize().x / 2, e.WorldSize().y / 2};
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vector2 corner : {Vector2{c.x - half.x, c.y - half.y}, Vector2{c.x + half.x, c.y + half.y}}) {
        Vector2 p = corner;
        if (partElement != nullptr) {
            p = Apply(part, Flat(partElement->WorldPosition()), p);
        }
        p = Apply(holder, Flat(holderElement.WorldPosition()), p);
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.bottom = std::min(box.bottom, p.y);
        box.top = std::max(box.top, p.y);
    }
    return box;
}

TEST(CoinPopLayout, ThePopTextStaysInItsTileAndOffTheTierBadgeAllTheWayUp) {
    TestPlatform platform;
    GameScene game = GameSceneBuilder::BuildGameScene({});
    for (size_t i = 0; i < game.spots.size(); ++i) {
        const SpotElements& s = game.spots[i];
        SCOPED_TRACE("spot " + std::to_string(i));
        const Vector2 holderSize = s.holder->WorldSize();
        ASSERT_EQ(s.coinPop->name, AnimationNames::COINS_POP_PART);
        // The text's outline reaches as far as copies of it moved along the diagonals by its width: such
        // copies stand for it here.
        std::vector<const Text*> texts{s.coinPopText};
        ASSERT_GT(s.coinPopText->outline, 0.0f);
        const float reach = s.coinPopText->outline * std::numbers::sqrt2_v<float> / 2;
        for (const Vector3 at :
             {Vector3{reach, reach, 0}, {-reach, reach, 0}, {reach, -reach, 0}, {-reach, -reach, 0}}) {
            auto* edge = s.coinPop->AddChild<Text>(s.coinPopText->name + ".outlineReach");
            edge->size = s.coinPopText->size;
            edge->localPosition = s.coinPopText->localPosition + at;
            texts.push_back(edge);
        }
        for (int step = 0; step <= 20; ++step) {
            const float t = static_cast<float>(step) / 20;
            SCOPED_TRACE("at " + std::to_string(t) + " of the pop");
            bool visible = false;
            const Pose part =
                AnimationLooks::ForPart("CoinsPop", t, true, s.coinPop->name, holderSize, visible);
            ASSERT_TRUE(visible);
            const Pose holder = AnimationLooks::ForState("CoinsPop", t, false, holderSize);
            const Box tile = Drawn(*s.background, part, nullptr, Pose{}, *s.holder);
            const Box badge = Drawn(*s.tierBadge, part, nullptr, holder, *s.holder);
            for (const Text* text : texts) {
                const Box drawn = Drawn(*text, part, s.coinPop, holder, *s.holder);
                EXPECT_TRUE(drawn.Inside(tile))
                    << text->name << " " << Describe(drawn) << " leaves " << Describe(tile);
                EXPECT_FALSE(drawn.Overlaps(badge))
                    << text->name << " " << Describe(drawn) << " covers " << Describe(badge);
            }
        }
    }
}

// The pop starts over the piece's top half and ends higher up: it still rises.
TEST(CoinPopLayout, ThePopRisesFromTheTopOfThePiece) {
    TestPlatform platform;
    GameScene game = GameSceneBuilder::BuildGameScene({});
    const SpotElements& s = game.spots[4];
    bool visible = false;
    const Vector2 size = s.holder->WorldSize();
    const Pose start = AnimationLooks::ForPart("CoinsPop", 0, true, s.coinPop->name, size, visible);
    const Pose end = AnimationLooks::ForPart("CoinsPop", 1, true, s.coinPop->name, size, visible);
    const float pieceCentre = s.piece->WorldPosition().y;
    const float popStart = s.coinPop->WorldPosition().y + start.offset.y;
    EXPECT_GT(popStart, pieceCentre);
    EXPECT_GT(end.offset.y, start.offset.y + 0.2f);
}

// A tutorial step's text never hides a spot, the bottom row included, nor the buy button it points to.
TEST(TutorialTextLayout, TheStepTextsLeaveEverySpotAndTheBuyButtonInSight) {
    TestPlatform platform;
    GameScene game = GameSceneBuilder::BuildGameScene({});
    for (Group* stage : {game.board.buyStage, game.board.mergeStage}) {
        ASSERT_NE(stage, nullptr);
        const Element* pill = stage->FindChild(stage->name + ".pill");
        ASSERT_NE(pill, nullptr) << stage->name;
        const Box text = Drawn(*pill, Pose{}, nullptr, Pose{}, *pill);
        for (size_t i = 0; i < game.spots.size(); ++i) {
            const Box tile = Drawn(*game.spots[i].background, Pose{}, nullptr, Pose{}, *pill);
            EXPECT_FALSE(text.Overlaps(tile)) << stage->name << " covers spot " << i;
        }
        EXPECT_FALSE(text.Overlaps(Drawn(*game.mainBuyBtn, Pose{}, nullptr, Pose{}, *pill))) << stage->name;
        EXPECT_TRUE(text.Inside({-5.4f, -9.6f, 5.4f, 9.6f})) << stage->name << " leaves the screen";
    }
}

}  // namespace
}  // namespace quorvane
