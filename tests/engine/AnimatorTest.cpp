/*
 * Drives animators and particle effects through a real Scene and checks what they report after a
 * known number of frames. The fixture builds one animator on an element; a test then plays a state
 * or sets a trigger or parameter, steps the clock with Run, and reads back progress, counts and
 * records. Time moves only through scene.Frame, so the expected progress follows from frame
 * lengths and state durations.
 */
#include <gtest/gtest.h>

#include "engine/ParticleEffect.h"
#include "engine/Scene.h"

namespace quorvane {
namespace {

class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        holder = scene.Root().AddChild<Element>("holder");
        anim = holder->AddAnimator();
        anim->AddState("Merge", 0.8f);
        anim->AddState("CoinsPop", 1.0f, false, "Speed");
        anim->AddState("Entry", 0.5f);
        anim->AddState("Idle", 2.0f, true);
        // The trigger and the state it plays share one name here. No transition is added for
        // "Wave", which the trigger test relies on.
        anim->AddTransition("Entry", "Entry");
    }
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just
        // under 24 for 0.4 s is not cut to 23.
        int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) {
            scene.Frame(1.0f / 60);
        }
    }
    Scene scene;
    Element* holder;
    Animator* anim;
};

TEST_F(AnimatorTest, PlayRestartsAndIsRecordedWithItsTime) {
    Run(1);
    anim->Play("Merge");
    Run(0.4f);
    EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-3);
    EXPECT_TRUE(anim->IsPlaying());
    anim->Play("Merge");
    EXPECT_EQ(anim->NormalizedTime(), 0) << "playing the running state starts it over";
    Run(1);
    EXPECT_EQ(anim->NormalizedTime(), 1);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->CurrentState(), "Merge");
    EXPECT_EQ(anim->PlayCount("Merge"), 2);
    const Animator::Record* last = anim->LastRecord(Animator::Record::Kind::Play, "Merge");
    ASSERT_NE(last, nullptr);
    // Play was called at 1.0 s and again at 1.4 s; the lookup has to return the newer record.
    EXPECT_NEAR(last->time, 1.4, 1e-4);
}

TEST_F(AnimatorTest, SpeedParameterScalesProgressFromWhenItIsSet) {
    static const int SPEED = Animator::StringToHash("Speed");
    anim->Play("CoinsPop");
    Run(0.25f);
    EXPECT_NEAR(anim->NormalizedTime(), 0.25f, 1e-3) << "a speed never set plays at 1";
    anim->SetFloat(SPEED, 3);
    Run(0.2f);
    // 0.25 s at speed 1 plus 0.2 s at speed 3 is 0.25 + 0.6. Progress made before the change is
    // not rescaled.
    EXPECT_NEAR(anim->NormalizedTime(), 0.85f, 1e-3);
    EXPECT_EQ(anim->GetFloat("Speed"), 3);
    anim->SetFloat(Animator::StringToHash("Unknown"), 7);
    EXPECT_EQ(anim->GetFloat("Unknown"), 0) << "an identifier never named is ignored";
    const Animator::Record* f = anim->LastRecord(Animator::Record::Kind::Float, "Speed");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->value, 3);
}

TEST_F(AnimatorTest, TriggersPlayTheirStateOrAreOnlyRecorded) {
    anim->SetTrigger("Entry");
    EXPECT_EQ(anim->CurrentState(), "Entry");
    anim->SetTrigger("Wave");
    EXPECT_EQ(anim->CurrentState(), "Entry");
    EXPECT_EQ(anim->TriggerCount("Entry"), 1);
    EXPECT_EQ(anim->TriggerCount("Wave"), 1);
    EXPECT_EQ(anim->PlayCount("Entry"), 1);
    // "Entry" leaves a trigger record followed by a play record, "Wave" a trigger record alone.
    ASSERT_EQ(anim->History().size(), 3u);
    EXPECT_EQ(anim->History()[1].kind, Animator::Record::Kind::Play);
}

TEST_F(AnimatorTest, LoopingStateKeepsPlayingAndRecordIsBounded) {
    anim->Play("Idle");
    Run(5);
    EXPECT_TRUE(anim->IsPlaying());
    // 5 s over a 2 s loop: the value goes on counting passes instead of wrapping to 0.5.
    EXPECT_NEAR(anim->NormalizedTime(), 2.5f, 1e-3);
    for (int i = 0; i < 1000; ++i) {
        anim->Play("CoinsPop");
    }
    EXPECT_EQ(anim->History().size(), Animator::HISTORY_LIMIT);
    // The count is not derived from the history, so it stays exact after old records, the one for
    // "Idle" among them, have been dropped.
    EXPECT_EQ(anim->PlayCount("CoinsPop"), 1000);
    EXPECT_EQ(anim->LastRecord(Animator::Record::Kind::Play, "Idle"), nullptr);
}

TEST(ParticleEffectTest, PlaysAreCountedAndShownForTheirDuration) {
    Scene scene;
    auto* coins = scene.Root().AddChild<ParticleEffect>("coinParticles");
    coins->duration = 0.5f;
    EXPECT_FALSE(coins->IsPlaying());
    scene.Frame(0.1f);
    coins->Play();
    EXPECT_TRUE(coins->IsPlaying());
    for (int i = 0; i < 3; ++i) {
        scene.Frame(0.1f);
    }
    EXPECT_NEAR(coins->Progress(), 0.6f, 1e-4);
    coins->Play();
    for (int i = 0; i < 5; ++i) {
        scene.Frame(0.1f);
    }
    EXPECT_FALSE(coins->IsPlaying());
    EXPECT_EQ(coins->PlayCount(), 2);
    // The clock stood at 0.1 s for the first play and, three frames later, at 0.4 s for the
    // second.
    EXPECT_NEAR(coins->LastPlayTime(), 0.4, 1e-6);
}

}  // namespace
}  // namespace quorvane
