/*
 * Checks the message banner on a bare scene: ShowInfo is a static call that finds the current
 * banner through InfoPanel::instance, sets its text and starts the "ShowInfo" animation from the
 * beginning. The fixture wires text and animator before the scene begins, while the last test
 * builds its own scene so that it can call ShowInfo before a banner exists and after it is
 * destroyed.
 */
#include "ui/InfoPanel.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace quorvane {
namespace {

class Banner : public ::testing::Test {
  protected:
    void SetUp() override {
        // Raised so that the frames of one and two seconds below count in full instead of being
        // cut to a shorter step.
        scene.maximumDeltaTime = 10;
        text = scene.Root().AddChild<Text>("infoText");
        banner = scene.AddComponent<InfoPanel>();
        banner->infoTxt = text;
        banner->anim = text->AddAnimator();
        banner->anim->AddState("ShowInfo", 2.5f);
        scene.Begin();
    }
    Scene scene;
    Text* text = nullptr;
    InfoPanel* banner = nullptr;
};

TEST_F(Banner, ShowsTheMessageAndPlaysTheBanner) {
    InfoPanel::ShowInfo("No empty spots");
    EXPECT_EQ(text->text, "No empty spots");
    EXPECT_EQ(banner->anim->CurrentState(), "ShowInfo");
    EXPECT_TRUE(banner->anim->IsPlaying());
}

TEST_F(Banner, ASecondMessageReplacesTheFirstAndRestartsTheBanner) {
    InfoPanel::ShowInfo("Not enough gems");
    scene.Frame(1.0f);
    InfoPanel::ShowInfo("Failed to load the ad");
    EXPECT_EQ(text->text, "Failed to load the ad");
    EXPECT_EQ(banner->anim->PlayCount("ShowInfo"), 2);
    EXPECT_DOUBLE_EQ(banner->anim->StateStartTime(), 1.0);
    EXPECT_FLOAT_EQ(banner->anim->NormalizedTime(), 0);
    // The same message again still plays again.
    scene.Frame(2.0f);
    // The second banner started at 1.0 and the clock is now at 3.0, so 2.0 of its 2.5 seconds have
    // passed: the repeat interrupts a banner that is still playing.
    InfoPanel::ShowInfo("Failed to load the ad");
    EXPECT_EQ(banner->anim->PlayCount("ShowInfo"), 3);
    EXPECT_TRUE(banner->anim->IsPlaying());
}

// A message given while no banner exists is not kept for a banner made later, and a banner whose scene
// has ended is forgotten rather than written to.
TEST(InfoPanel, WithoutABannerAMessageGoesNowhere) {
    ASSERT_EQ(InfoPanel::instance, nullptr);
    InfoPanel::ShowInfo("No empty spots");

    auto scene = std::make_unique<Scene>();
    Text* text = scene->Root().AddChild<Text>("infoText");
    InfoPanel* banner = scene->AddComponent<InfoPanel>();
    banner->infoTxt = text;
    banner->anim = text->AddAnimator();
    banner->anim->AddState("ShowInfo", 2.5f);
    scene->Begin();
    ASSERT_EQ(InfoPanel::instance, banner);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(banner->anim->PlayCount("ShowInfo"), 0);

    // Destroying the scene also destroys the text and the banner, so from here on the test looks
    // at the static pointer alone.
    scene.reset();
    EXPECT_EQ(InfoPanel::instance, nullptr);
    InfoPanel::ShowInfo("Not enough gems");
    EXPECT_EQ(InfoPanel::instance, nullptr);
}

}  // namespace
}  // namespace quorvane
