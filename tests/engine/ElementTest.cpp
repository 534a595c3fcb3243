/*
 * Checks the element tree: how places combine through parents, when an element counts as shown,
 * how it is found, copied and removed, and how a scrolling list lays out copies of a template row.
 * Most tests build a small tree under scene.Root(), change one property and read the derived value
 * straight away, without running a frame. AddChild hands back a plain pointer, which the tests go
 * on using even after Remove or RemoveRow has taken the element out of the tree.
 */
#include <gtest/gtest.h>

#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/ScrollContainer.h"
#include "engine/Text.h"

namespace quorvane {
namespace {

// Compares x and y only; z is not looked at. The tolerance absorbs the rounding that rotation
// brings in, where an exact comparison could fail.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
}

TEST(ElementTest, WorldPositionComposesParents) {
    Scene scene;
    Element* spot = scene.Root().AddChild<Element>("spot");
    spot->localPosition = {1, 2, 0};
    Element* holder = spot->AddChild<Element>("holder");
    holder->localPosition = {0.5f, -1, 0};
    Element* piece = holder->AddChild<Element>("piece");
    EXPECT_EQ(piece->WorldPosition(), (Vector3{1.5f, 1, 0}));

    spot->rotation = 90;
    spot->scale = 2;
    // The offset (0.5, -1) turned by 90 degrees counter-clockwise is (1, 0.5), and doubled it is
    // (2, 1), which is added to the parent's (1, 2).
    ExpectNear(holder->WorldPosition(), {1 + 2, 2 + 1, 0});
    // Setting a world position has to undo the parents' rotation and scale to find the local one;
    // reading it back proves the two directions agree.
    piece->SetWorldPosition({0, 0, 0});
    ExpectNear(piece->WorldPosition(), {0, 0, 0});
    piece->size = {1, 1};
    EXPECT_TRUE(piece->ContainsWorldPoint({0.9f, 0.9f, 0})) << "scaled twice: a 2 x 2 square";
    // The unit square doubled reaches 1 from its centre, so 1.1 is just outside. The quarter turn
    // leaves a square's outline unchanged.
    EXPECT_FALSE(piece->ContainsWorldPoint({1.1f, 0, 0}));
}

// While the scenes are still (a frame being drawn) places are worked out once and remembered; once that
// ends, a move is seen again at once, and the next still time works them out afresh.
TEST(ElementTest, PlacesAreRememberedOnlyWhileTheScenesAreStill) {
    Scene scene;
    Element* spot = scene.Root().AddChild<Element>("spot");
    spot->localPosition = {1, 2, 0};
    Element* piece = spot->AddChild<Element>("piece");
    piece->localPosition = {0.5f, 0, 0};
    {
        const Element::StillScenes still;
        // This read is what fills the memory; the move made below must then stay unseen until the
        // outer guard ends.
        EXPECT_EQ(piece->WorldPosition(), (Vector3{1.5f, 2, 0}));
        {
            // A nested one keeps what the outer one remembered.
            const Element::StillScenes inner;
            spot->localPosition = {9, 9, 0};
            EXPECT_EQ(piece->WorldPosition(), (Vector3{1.5f, 2, 0}));
        }
        // The inner guard has ended but the outer one has not, so the end of a nested guard must
        // not clear what is remembered.
        EXPECT_EQ(piece->WorldPosition(), (Vector3{1.5f, 2, 0}));
    }
    EXPECT_EQ(piece->WorldPosition(), (Vector3{9.5f, 9, 0}));
    spot->scale = 2;
    spot->rotation = 90;
    {
        const Element::StillScenes still;
        // The local offset (0.5, 0) turns to (0, 0.5) and doubles to (0, 1), added to (9, 9). A
        // place remembered from the earlier still time would give (1.5, 2).
        ExpectNear(piece->WorldPosition(), {9, 10, 0});
        EXPECT_EQ(piece->WorldScale(), 2.0f);
        EXPECT_EQ(piece->WorldRotation(), 90.0f);
    }
}

TEST(ElementTest, VisibilityNeedsEveryAncestorAndTheTree) {
    Scene scene;
    Element* panel = scene.Root().AddChild<Element>("panel");
    Element* label = panel->AddChild<Text>("label");
    EXPECT_TRUE(label->IsActiveInHierarchy());
    panel->SetActive(false);
    // An element's own flag is separate from its ancestors', so showing the panel again would
    // bring the label back without touching it.
    EXPECT_TRUE(label->IsActiveSelf());
    EXPECT_FALSE(label->IsActiveInHierarchy());
    Element loose("loose");
    EXPECT_FALSE(loose.IsActiveInHierarchy()) << "an element outside a scene's tree is not shown";
}

TEST(ElementTest, FindAndIndexAccess) {
    Scene scene;
    Element* holder = scene.Root().AddChild<Element>("holder");
    for (const char* n : {"a", "piece", "c", "box", "golden"}) {
        holder->AddChild<Image>(n);
    }
    holder->GetChild(2)->AddChild<Text>("piece");
    EXPECT_EQ(holder->GetChild(1)->name, "piece");
    EXPECT_EQ(holder->GetChild(3)->name, "box");
    EXPECT_EQ(holder->GetChild(5), nullptr);
    EXPECT_EQ(holder->GetChild(-1), nullptr);
    EXPECT_EQ(scene.Find("piece"), holder->GetChild(1)) << "depth first, earliest branch first";
    // The first "piece" is an Image, so the typed search has to pass over it and go on to the Text
    // nested under "c".
    EXPECT_EQ(scene.FindAs<Text>("piece"), holder->GetChild(2)->GetChild(0));
    EXPECT_EQ(scene.Find("none"), nullptr);
    holder->GetChild(4)->SetSiblingIndex(0);
    EXPECT_EQ(holder->GetChild(0)->name, "golden");
    // Moving "golden" from the last place to the first shifts the others up by one, so "box" goes
    // from index 3 to 4.
    EXPECT_EQ(holder->GetChild(4)->SiblingIndex(), 4);
}

TEST(ElementTest, CloneCopiesLooksNotBehaviour) {
    Scene scene;
    auto* row = scene.Root().AddChild<Panel>("row");
    row->size = {4, 1};
    auto* button = row->AddChild<Button>("buy");
    button->picture = "coin_button";
    button->interactable = false;
    int presses = 0;
    button->onClick.AddListener([&] { ++presses; });
    auto* bar = row->AddChild<Bar>("fill");
    bar->fillAmount = 0.5f;
    row->AddAnimator()->AddState("Pop", 0.4f);

    std::unique_ptr<Element> copy = row->Clone();
    ASSERT_EQ(copy->ChildCount(), 2);
    auto* b2 = dynamic_cast<Button*>(copy->GetChild(0));
    ASSERT_NE(b2, nullptr);
    EXPECT_EQ(b2->picture, "coin_button");
    EXPECT_FALSE(b2->interactable);
    EXPECT_EQ(b2->onClick.ListenerCount(), 0u);
    // The handler pointer refers to the button itself. Copied as it stands, it would send taps on
    // the copy to the original button.
    EXPECT_EQ(b2->tapHandler, static_cast<TapHandler*>(b2)) << "a copied button answers its own taps";
    EXPECT_EQ(dynamic_cast<Bar*>(copy->GetChild(1))->fillAmount, 0.5f);
    ASSERT_NE(copy->GetAnimator(), nullptr);
    EXPECT_TRUE(copy->GetAnimator()->HasState("Pop"));
    EXPECT_NE(copy->GetChild(0), row->GetChild(0));
    EXPECT_EQ(presses, 0);
}

TEST(ElementTest, RemovedElementStaysAliveAndHidden) {
    Scene scene;
    Element* list = scene.Root().AddChild<Element>("list");
    Element* row = list->AddChild<Element>("row");
    row->AddChild<Element>("label");
    row->Remove();
    EXPECT_EQ(list->ChildCount(), 0);
    EXPECT_EQ(scene.Find("row"), nullptr);
    // The pointer is still read after Remove, so taking an element out of its parent must not
    // destroy it at once.
    EXPECT_EQ(row->Parent(), nullptr);
    EXPECT_FALSE(row->IsActiveInHierarchy());
    EXPECT_EQ(row->GetChild(0)->name, "label") << "still readable after removal";
}

TEST(BarTest, FillIsClamped) {
    Bar bar;
    // NaN fails every ordered comparison, so a clamp has to treat it on purpose to arrive at 0.
    for (auto [set, shown] : {std::pair{-1.0f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}, {NAN, 0.0f}}) {
        bar.fillAmount = set;
        EXPECT_EQ(bar.Fill(), shown) << set;
    }
}

// Gives each test an empty list 3 units tall and a hidden template row 1 unit tall. The template
// stays in the scene as the pattern for AddRow, and the rows made from it must show in spite of
// its hidden state.
class RowsTest : public ::testing::Test {
  protected:
    RowsTest() {
        list = scene.Root().AddChild<ScrollContainer>("list");
        list->size = {5, 3};
        list->spacing = 0.5f;
        rowTemplate = scene.Root().AddChild<Panel>("TaskItem");
        rowTemplate->size = {5, 1};
        rowTemplate->AddChild<Text>("infoText")->text = "template";
        rowTemplate->SetActive(false);
    }
    std::vector<std::string> Names() {
        std::vector<std::string> n;
        for (Element* r : list->Rows()) {
            n.push_back(r->name);
        }
        return n;
    }
    Scene scene;
    ScrollContainer* list;
    Panel* rowTemplate;
};

TEST_F(RowsTest, RowsAreNumberedStackedAndRemovable) {
    for (int i = 0; i < 3; ++i) {
        Element* row = list->AddRow(*rowTemplate);
        EXPECT_TRUE(row->IsActiveInHierarchy()) << "rows show although the template is hidden";
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"TaskItem_0", "TaskItem_1", "TaskItem_2"}));
    // Three rows of 1 and two gaps of 0.5; no gap is added after the last row.
    EXPECT_EQ(list->ContentHeight(), 4.0f);
    // Viewport top is y = 1.5; rows are 1 tall with 0.5 between.
    EXPECT_NEAR(list->Rows()[0]->WorldPosition().y, 1.0f, 1e-5);
    // Positions are row centres: the first is at 1.5 - 0.5 = 1, and each further row is 1.5 lower,
    // giving 1 - 3 = -2.
    EXPECT_NEAR(list->Rows()[2]->WorldPosition().y, -2.0f, 1e-5);

    Element* middle = list->Rows()[1];
    middle->FindAs<Text>("infoText")->text = "Merge 30 times";
    list->RemoveRow(middle);
    EXPECT_EQ(Names(), (std::vector<std::string>{"TaskItem_0", "TaskItem_2"}));
    EXPECT_NEAR(list->Rows()[1]->WorldPosition().y, -0.5f, 1e-5) << "the gap closes";
    EXPECT_EQ(middle->FindAs<Text>("infoText")->text, "Merge 30 times");
    // Two rows are left, so a number taken from the row count would give a second "TaskItem_2".
    EXPECT_EQ(list->AddRow(*rowTemplate)->name, "TaskItem_3") << "names stay unique among the rows";
    // Each row has its own text child; writing to the middle row's text must not reach the
    // template.
    EXPECT_EQ(rowTemplate->FindAs<Text>("infoText")->text, "template");

    list->RemoveAllRows();
    EXPECT_TRUE(list->Rows().empty());
    EXPECT_EQ(list->AddRow(*rowTemplate)->name, "TaskItem_0") << "a rebuilt list counts from 0 again";
}

TEST_F(RowsTest, ScrollPositionIsClampedAndNormalized) {
    for (int i = 0; i < 4; ++i) {
        list->AddRow(*rowTemplate);
    }
    // 4 rows + 3 gaps = 5.5 tall in a 3 tall viewport: 2.5 to scroll.
    list->SetNormalizedPosition(1);
    EXPECT_FLOAT_EQ(list->ScrollOffset(), 2.5f);
    // Unscrolled, the fourth row's centre is at 1 - 4.5 = -3.5; scrolling by 2.5 lifts it to -1,
    // with its lower edge on the viewport's at -1.5.
    EXPECT_NEAR(list->Rows()[3]->WorldPosition().y, -1.0f, 1e-5) << "the last row sits at the bottom";
    list->SetScrollOffset(-3);
    EXPECT_EQ(list->NormalizedPosition(), 0);
    list->SetScrollOffset(1.25f);
    EXPECT_FLOAT_EQ(list->NormalizedPosition(), 0.5f);
    list->RemoveAllRows();
    // The offset was 1.25 before the rows went, so removing them has to clamp it again.
    EXPECT_EQ(list->ScrollOffset(), 0) << "an empty list cannot stay scrolled";
}

TEST_F(RowsTest, CloneOfAListKeepsItsOwnContent) {
    list->AddRow(*rowTemplate);
    std::unique_ptr<Element> copy = list->Clone();
    auto* copied = dynamic_cast<ScrollContainer*>(copy.get());
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->Rows().size(), 1u);
    EXPECT_NE(copied->Content(), list->Content());
    // A list refers to one of its own children as its content. The copy must refer to its own
    // child, or rows added to it would land in the original list.
    EXPECT_EQ(copied->Content()->Parent(), copied);
}

}  // namespace
}  // namespace quorvane
