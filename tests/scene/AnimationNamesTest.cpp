// The animation states the scenes define are the ones the drawing moves: a state it has no motion for
// would play and show nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/TestPlatform.h"
#include "draw/AnimationLooks.h"
#include "engine/AnimationNames.h"
#include "engine/Animator.h"
#include "engine/Element.h"
#include "engine/Scene.h"
#include "scene/GameSceneBuilder.h"

namespace quorvane {
namespace {

// Every state of every controller in the element's subtree, as "element: state".
void CollectStates(const Element& element, std::vector<std::pair<std::string, std::string>>& out) {
    if (const Animator* animator = element.GetAnimator()) {
        for (std::string_view state : animator->StateNames()) {
            out.emplace_back(element.name, std::string(state));
        }
    }
    for (int i = 0; i < element.ChildCount(); ++i) {
        CollectStates(*element.GetChild(i), out);
    }
}

TEST(AnimationNames, EveryNamedStateHasItsMotion) {
    for (std::string_view state : AnimationNames::STATES) {
        EXPECT_TRUE(AnimationLooks::HasLook(state)) << state;
    }
    EXPECT_FALSE(AnimationLooks::HasLook("NoSuchState"));
    EXPECT_FALSE(AnimationLooks::HasLook(AnimationNames::SPEED)) << "a parameter is no state";
}

TEST(AnimationNames, EveryStateTheScenesDefineIsNamedAndDrawn) {
    TestPlatform platform;
    GameScene game = GameSceneBuilder::BuildGameScene({});
    LoadingScene loading = GameSceneBuilder::BuildLoadingScene();
    std::vector<std::pair<std::string, std::string>> states;
    CollectStates(game.scene->Root(), states);
    CollectStates(loading.scene->Root(), states);
    ASSERT_FALSE(states.empty());
    std::vector<std::string> seen;
    for (const auto& [element, state] : states) {
        const bool named = std::find(AnimationNames::STATES.begin(), AnimationNames::STATES.end(), state) !=
                           AnimationNames::STATES.end();
        EXPECT_TRUE(named) << element << ": " << state;
        EXPECT_TRUE(AnimationLooks::HasLook(state)) << element << ": " << state;
        seen.push_back(state);
    }
    // Each named state is one the scenes use, so the list holds nothing left over.
    for (std::string_view state : AnimationNames::STATES) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), state), seen.end()) << state;
    }
}

}  // namespace
}  // namespace quorvane
