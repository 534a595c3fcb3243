#include "draw/OnScreen.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/ScrollContainer.h"
#include "render/RenderTarget.h"
#include "render/SceneRenderer.h"

namespace quorvane {
namespace {

// One state an element can be in, and whether the screen shows it then. The screen is 10.8 x 19.2 board
// units about the origin.
struct ShowCase {
    std::string name;
    // Puts the element under test into the scene (its picture is a plain red square) and returns it.
    std::function<Element*(Scene&)> make;
    bool shown;
};

void PrintTo(const ShowCase& c, std::ostream* os) {
    *os << c.name;
}

Image* Square(Element& parent, Vector3 position = {}, Vector2 size = {1, 1}) {
    auto* image = parent.AddChild<Image>("subject");
    image->color = {1, 0, 0, 1};
    image->size = size;
    image->localPosition = position;
    return image;
}

void Run(Scene& scene, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
        scene.Frame(1.0f / 60);
}

// An element with a controller that defines the banner's "ShowInfo".
Image* Banner(Scene& scene) {
    Image* banner = Square(scene.Root(), {}, {4, 1});
    banner->AddAnimator();
    banner->GetAnimator()->AddState("ShowInfo", 2.5f);
    return banner;
}

// The coin that rises from a piece while its controller plays "CoinsPop".
Image* CoinsPop(Scene& scene) {
    auto* piece = scene.Root().AddChild<Element>("piece");
    piece->size = {2, 2};
    piece->AddAnimator();
    piece->GetAnimator()->AddState("CoinsPop", 1.0f);
    auto* pop = piece->AddChild<Element>("CoinsPop");
    return Square(*pop);
}

ScrollContainer* List(Scene& scene) {
    auto* list = scene.Root().AddChild<ScrollContainer>("list");
    list->size = {4, 2};
    list->color = {0, 0, 0, 0};
    return list;
}

const ShowCase CASES[] = {
    {"APlainPicture", [](Scene& s) { return Square(s.Root()); }, true},
    {"SwitchedOff",
     [](Scene& s) {
         Image* e = Square(s.Root());
         e->SetActive(false);
         return e;
     },
     false},
    {"UnderASwitchedOffParent",
     [](Scene& s) {
         auto* parent = s.Root().AddChild<Element>("parent");
         parent->SetActive(false);
         return Square(*parent);
     },
     false},
    {"InAClearGroup",
     [](Scene& s) {
         auto* group = s.Root().AddChild<Group>("group");
         group->alpha = 0;
         return Square(*group);
     },
     false},
    {"InAHalfClearGroup",
     [](Scene& s) {
         auto* group = s.Root().AddChild<Group>("group");
         group->alpha = 0.5f;
         return Square(*group);
     },
     true},
    {"ABannerWhileNotShowing", [](Scene& s) { return Banner(s); }, false},
    {"ABannerInItsFirstFrameStillClear",
     [](Scene& s) {
         Image* banner = Banner(s);
         banner->GetAnimator()->Play("ShowInfo");
         return banner;
     },
     false},
    {"ABannerWhileShowing",
     [](Scene& s) {
         Image* banner = Banner(s);
         banner->GetAnimator()->Play("ShowInfo");
         Run(s, 1);
         return banner;
     },
     true},
    {"ABannerAfterShowing",
     [](Scene& s) {
         Image* banner = Banner(s);
         banner->GetAnimator()->Play("ShowInfo");
         Run(s, 3);
         return banner;
     },
     false},
    {"ACoinPopAtRest", [](Scene& s) { return CoinsPop(s); }, false},
    {"ACoinPopWhilePopping",
     [](Scene& s) {
         Image* coin = CoinsPop(s);
         coin->Parent()->Parent()->GetAnimator()->Play("CoinsPop");
         Run(s, 0.3f);
         return coin;
     },
     true},
    {"OffTheScreen",
     [](Scene& s) {
         return Square(s.Root(), {20, 0, 0});
     },
     false},
    {"HalfOnTheScreen",
     [](Scene& s) {
         return Square(s.Root(), {5.6f, 0, 0});
     },
     true},
    {"TurnedSoThatACornerReachesTheScreen",
     [](Scene& s) {
         // Upright it would lie just beside the screen's right edge.
         Image* e = Square(s.Root(), {6, 0, 0}, {0.2f, 4});
         e->rotation = 45;
         return e;
     },
     true},
    {"ScrolledOutOfItsList",
     [](Scene& s) {
         return Square(*List(s), {0, -3, 0});
     },
     false},
    {"PartlyInsideItsList",
     [](Scene& s) {
         return Square(*List(s), {0, -1.2f, 0});
     },
     true},
};

class OnScreenTest : public ::testing::TestWithParam<ShowCase> {
  protected:
    // How many pixels of the drawn screen differ from the empty screen's background.
    int PixelsDrawn(const Scene& scene) {
        renderer.Draw(scene);
        SDL_Surface* s = target.Surface();
        auto pixel = [s](int x, int y) {
            uint32_t v = 0;
            std::memcpy(&v, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
            return v;
        };
        int count = 0;
        for (int y = 0; y < s->h; ++y) {
            for (int x = 0; x < s->w; ++x)
                count += pixel(x, y) != background_ ? 1 : 0;
        }
        return count;
    }

    void SetUp() override {
        ASSERT_TRUE(target.IsReady()) << target.Error();
        Scene empty;
        renderer.Draw(empty);
        std::memcpy(&background_, target.Surface()->pixels, 4);
    }

    OffscreenTarget target{216, 384};
    SceneRenderer renderer{target.Renderer()};
    uint32_t background_ = 0;
};

// The rule decides as the case says, and the drawing follows it: it draws the element exactly when the
// rule shows it.
TEST_P(OnScreenTest, TheScreenShowsWhatTheRuleSays) {
    Scene scene;
    Element* element = GetParam().make(scene);
    const OnScreen::Showing showing = OnScreen::Of(*element, scene.camera);
    EXPECT_EQ(showing.shown, GetParam().shown) << showing.reason;
    EXPECT_EQ(showing.shown, *showing.reason == '\0');
    if (GetParam().shown) {
        EXPECT_GT(PixelsDrawn(scene), 0) << "the rule shows it, so it is drawn";
    } else {
        EXPECT_EQ(PixelsDrawn(scene), 0)
            << "the rule hides it (" << showing.reason << "), so nothing is drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(States, OnScreenTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

// What lies on a button takes its looks: shrunk about the button's centre and darker while a finger holds
// it, darker while it is off, as it is otherwise.
TEST(OnScreenButtonLooks, WhatLiesOnAButtonIsPressedAndOffWithIt) {
    Scene scene;
    auto* button = scene.Root().AddChild<Button>("button");
    button->size = {2, 1};
    button->localPosition = {1, 2, 0};
    Image* label = Square(*button, {0.5f, 0, 0}, {0.5f, 0.5f});
    const OnScreen::Showing still = OnScreen::Of(*label, scene.camera);
    EXPECT_FLOAT_EQ(still.shade, 1);
    EXPECT_FLOAT_EQ(still.scaleX, 1);

    button->OnHold(true);
    const OnScreen::Showing held = OnScreen::Of(*label, scene.camera);
    EXPECT_FLOAT_EQ(held.shade, Button::PRESSED_SHADE);
    EXPECT_FLOAT_EQ(held.scaleX, Button::PRESSED_SCALE);
    EXPECT_NEAR(held.center.x, 1 + 0.5f * Button::PRESSED_SCALE, 1e-5f) << "drawn nearer the button's centre";
    EXPECT_FLOAT_EQ(OnScreen::Of(*button, scene.camera).scaleY, Button::PRESSED_SCALE);

    button->OnHold(false);
    button->interactable = false;
    const OnScreen::Showing off = OnScreen::Of(*label, scene.camera);
    EXPECT_FLOAT_EQ(off.shade, Button::OFF_SHADE);
    EXPECT_FLOAT_EQ(off.scaleX, 1);
    button->OnHold(true);
    EXPECT_FLOAT_EQ(OnScreen::Of(*label, scene.camera).scaleX, 1) << "a button that is off is never held";
}

}  // namespace
}  // namespace quorvane
