/*
 * Steps a real Scene through whole frames and checks where tweened elements stand, when completion
 * callbacks fire and what the easing curves give at their ends. Each test of the fixture has its
 * own scene, and Run advances it at 60 frames per second, so a duration in seconds turns into a
 * known number of frames.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"

namespace quorvane {
namespace {

constexpr float DT = 1.0f / 60;

class TweensTest : public ::testing::Test {
  protected:
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.Frame(DT);
        }
    }
    Scene scene;
};

TEST_F(TweensTest, MovesLinearlyAndLandsExactlyInTheLastFrame) {
    Element* holder = scene.Root().AddChild<Element>("holder");
    holder->localPosition = {1, 1, 0};
    Element* piece = holder->AddChild<Element>("piece");
    piece->localPosition = {2, 0, 0};  // world (3, 1)
    int completions = 0;
    std::uint64_t landed = 0;
    scene.tweens.Move(piece, {1, 1, 0}, 0.2f, Ease::Linear, [&] {
        ++completions;
        landed = scene.frameCount;
    });
    // Six of the 12 frames that 0.2 s lasts: world x is halfway from 3 to 1.
    Run(6);
    EXPECT_NEAR(piece->WorldPosition().x, 2.0f, 1e-4);
    EXPECT_TRUE(scene.tweens.IsTweening(piece));
    Run(6);
    EXPECT_EQ(piece->WorldPosition(), (Vector3{1, 1, 0}));
    EXPECT_EQ(piece->localPosition, (Vector3{0, 0, 0})) << "a world target is reached through the parent";
    EXPECT_EQ(landed, 12u) << "0.2 s at 60 frames per second";
    Run(5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(scene.tweens.IsTweening(piece));
}

TEST_F(TweensTest, NewTweenReplacesTheRunningOne) {
    Element* e = scene.Root().AddChild<Element>("e");
    bool firstDone = false;
    bool secondDone = false;
    scene.tweens.Move(e, {10, 0, 0}, 1.0f, Ease::Linear, [&] { firstDone = true; });
    Run(30);
    ASSERT_NEAR(e->localPosition.x, 5.0f, 1e-3);
    // Starts near x = 5 and needs 6 frames. The 60 that follow would also finish the first tween,
    // which had 30 left, if it still ran.
    scene.tweens.Move(e, {5, 6, 0}, 0.1f, Ease::Linear, [&] { secondDone = true; });
    Run(60);
    EXPECT_EQ(e->localPosition, (Vector3{5, 6, 0}));
    EXPECT_FALSE(firstDone);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(scene.tweens.RunningCount(), 0u);
}

TEST_F(TweensTest, KillStopsInPlaceOrCompletes) {
    Element* a = scene.Root().AddChild<Element>("a");
    Element* b = scene.Root().AddChild<Element>("b");
    int done = 0;
    scene.tweens.MoveLocal(a, {1, 0, 0}, 1.0f, Ease::OutQuad, [&] { ++done; });
    scene.tweens.MoveLocal(b, {1, 0, 0}, 1.0f, Ease::OutQuad, [&] { ++done; });
    Run(30);
    float x = a->localPosition.x;
    EXPECT_NEAR(x, 0.75f, 1e-3) << "out-quad covers three quarters in half the time";
    scene.tweens.Kill(a);
    // With true, b jumps to its target and its callback runs. The callback of a never does, so
    // done ends at 1.
    scene.tweens.Kill(b, true);
    Run(60);
    EXPECT_EQ(a->localPosition.x, x);
    EXPECT_EQ(b->localPosition.x, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST(EaseTest, EndsAreFixed) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad}) {
        EXPECT_EQ(Tweens::Apply(e, 0), 0);
        EXPECT_EQ(Tweens::Apply(e, 1), 1);
        // Input past 1 gives 1, so an overshoot in time is no overshoot in place.
        EXPECT_EQ(Tweens::Apply(e, 2), 1);
    }
    EXPECT_FLOAT_EQ(Tweens::Apply(Ease::InOutQuad, 0.5f), 0.5f);
}

}  // namespace
}  // namespace quorvane
