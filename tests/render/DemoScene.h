/*
 * Builds a fixed tree of elements in the constructor, so that a DemoScene is ready to draw as soon
 * as it exists. Elements are made by AddChild on their parent and placed relative to it, and the
 * ones a test may want to change or animate are also kept in the pointer members. Pictures are
 * given by name only. Scene::Begin runs last, over the finished tree.
 */
#pragma once

#include <string>

#include "engine/Animator.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextInput.h"

namespace quorvane {

// A scene in the shape of the game's main screen: a header with counters, a board of spots holding
// pieces and boxes, a buy button, a progress bar, a banner and a burst of coins. The drawing tests
// draw it; every kind of element and every named animation appears in it.
struct DemoScene {
    Scene scene;
    // These pointers lead into the tree under scene and are not deleted here, so they must not be
    // used once the scene is gone. The constructor sets each of them.
    Text* coins = nullptr;
    Bar* bar = nullptr;
    Button* buy = nullptr;
    Element* holder = nullptr;  // spot 0's holder, with its animation controller
    Element* box = nullptr;     // the box on spot 5
    Element* banner = nullptr;
    ParticleEffect* burst = nullptr;

    static constexpr Color PANEL{0.2f, 0.23f, 0.38f, 1};

    DemoScene() {
        Element& root = scene.Root();
        // Sized 10.8 by 19.2, a 9:16 portrait shape; the header, 10.2 wide, and the board, 10
        // wide, both fit within its width. It has a colour but no picture.
        auto* back = root.AddChild<Image>("background");
        back->size = {10.8f, 19.2f};
        back->color = {0.32f, 0.52f, 0.82f, 1};

        auto* header = root.AddChild<Image>("header");
        header->picture = "rounded";
        header->color = PANEL;
        header->size = {10.2f, 1.4f};
        header->localPosition = {0, 8.6f, 0};
        auto* coin = header->AddChild<Image>("coinIcon");
        coin->picture = "coin";
        coin->size = {1, 1};
        coin->localPosition = {-4.3f, 0, 0};
        coins = header->AddChild<Text>("coins");
        coins->text = "12.5K";
        coins->fontSize = 0.7f;
        coins->bold = true;
        coins->size = {3, 1};
        coins->alignment = TextAlignment::Left;
        coins->localPosition = {-2.2f, 0, 0};
        auto* gem = header->AddChild<Image>("gemIcon");
        gem->picture = "gem";
        gem->size = {0.9f, 0.9f};
        gem->localPosition = {2.3f, 0, 0};
        auto* gems = header->AddChild<Text>("gems");
        gems->text = "20";
        gems->fontSize = 0.7f;
        gems->size = {2, 1};
        gems->localPosition = {3.7f, 0, 0};

        auto* board = root.AddChild<Image>("board");
        board->picture = "rounded";
        board->color = {1, 1, 1, 0.25f};
        board->size = {10, 13};
        board->localPosition = {0, 0.6f, 0};
        // Three columns and four rows, filled row by row: i % 3 gives x as -3.3, 0 or 3.3, and i /
        // 3 gives y from 4.8 down to -4.8 in steps of 3.2. Spot 5 is column 2 of row 1, at (3.3,
        // 1.6) on the board.
        for (int i = 0; i < 12; ++i) {
            auto* spot = board->AddChild<Element>("spot" + std::to_string(i));
            spot->localPosition = {-3.3f + 3.3f * static_cast<float>(i % 3),
                                   4.8f - 3.2f * static_cast<float>(i / 3), 0};
            auto* spotHolder = spot->AddChild<Element>("holder");
            spotHolder->size = {2.6f, 2.6f};
            // The animator has to be added before GetAnimator is used, as its result is followed
            // without a null check. Each holder gets the same three states, even those without a
            // piece, and none of them is started here.
            spotHolder->AddAnimator();
            spotHolder->GetAnimator()->AddState("Entry", 0.35f);
            spotHolder->GetAnimator()->AddState("Merge", 0.8f);
            spotHolder->GetAnimator()->AddState("CoinsPop", 1.0f, false, "Speed");
            auto* plate = spotHolder->AddChild<Image>("plate");
            plate->picture = "circle";
            plate->color = {1, 1, 1, 0.35f};
            plate->size = {2.6f, 2.6f};
            // Leaves out spots 3, 7 and 11 by the remainder and spot 5 by name, so eight spots get
            // a piece. Spots 5 and 7 are given boxes further down, while 3 and 11 show nothing but
            // their plate.
            if (i % 4 != 3 && i != 5) {
                auto* piece = spotHolder->AddChild<Image>("piece");
                // Odd spots get the gem; of those with a piece these are only 1 and 9. The badge
                // shows i + 1, so spot 9 reads 10, the one label here with two digits.
                piece->picture = i % 2 ? "gem" : "coin";
                piece->size = {2, 2};
                auto* badge = spotHolder->AddChild<Image>("badge");
                badge->picture = "circle";
                badge->color = {0.9f, 0.25f, 0.35f, 1};
                badge->size = {0.7f, 0.7f};
                badge->localPosition = {0.9f, 0.9f, 0};
                auto* tier = badge->AddChild<Text>("tier");
                tier->text = std::to_string(i + 1);
                tier->fontSize = 0.45f;
                tier->bold = true;
                tier->size = {0.7f, 0.7f};
                // Bears the same name as the holder's CoinsPop state, so renaming one means
                // checking the other. It exists only on spots with a piece.
                auto* pop = spotHolder->AddChild<Group>("CoinsPop");
                auto* popCoin = pop->AddChild<Image>("popCoin");
                popCoin->picture = "coin";
                popCoin->size = {0.5f, 0.5f};
                popCoin->localPosition = {-0.7f, 0, 0};
                auto* earning = pop->AddChild<Text>("earning");
                earning->text = "+22.5";
                earning->fontSize = 0.45f;
                earning->bold = true;
                earning->size = {1.4f, 0.6f};
                earning->localPosition = {0.2f, 0, 0};
            }
            if (i == 0)
                holder = spotHolder;
            if (i == 5) {
                box = spotHolder->AddChild<Image>("box");
                // The member is a plain Element pointer, so the cast is needed to reach picture.
                // It is valid because the line above created an Image; changing that type means
                // changing the cast.
                static_cast<Image*>(box)->picture = "box";
                box->size = {2.2f, 2.2f};
                box->AddAnimator();
                box->GetAnimator()->AddState("Entry", 0.35f);
                box->GetAnimator()->AddState("OpenShake", 0.5f);
            }
            if (i == 7) {
                auto* golden = spotHolder->AddChild<Image>("goldenBox");
                golden->picture = "goldenBox";
                golden->size = {2.2f, 2.2f};
                golden->AddAnimator()->AddState("Floating", 2.0f, true);
                // The only animation started here, so a test that wants any other state in motion
                // has to play it itself.
                golden->GetAnimator()->Play("Floating");
            }
        }

        // Filled to 0.6, neither empty nor full, so that both the fill colour and the back colour
        // have a part to show.
        bar = root.AddChild<Bar>("boost");
        bar->picture = "rounded";
        bar->backColor = {0, 0, 0, 0.35f};
        bar->fillColor = {0.35f, 0.9f, 0.45f, 1};
        bar->fillAmount = 0.6f;
        bar->size = {6, 0.5f};
        bar->localPosition = {0, -6.6f, 0};

        buy = root.AddChild<Button>("buy");
        buy->picture = "rounded";
        buy->color = {0.98f, 0.66f, 0.15f, 1};
        buy->size = {5, 1.4f};
        buy->localPosition = {0, -8.1f, 0};
        auto* label = buy->AddChild<Text>("label");
        label->text = "BUY 100";
        label->fontSize = 0.6f;
        label->bold = true;
        label->size = {4.6f, 1.2f};

        auto* name = root.AddChild<TextInput>("name");
        name->picture = "rounded";
        name->placeholder = "Your name";
        name->size = {4, 0.8f};
        name->localPosition = {-2.8f, 7.2f, 0};

        banner = root.AddChild<Image>("banner");
        static_cast<Image*>(banner)->picture = "rounded";
        static_cast<Image*>(banner)->color = {0.1f, 0.1f, 0.15f, 0.9f};
        banner->size = {8, 1};
        banner->localPosition = {0, 5.8f, 0};
        // ShowInfo is added but not played, so the banner stays as placed here until a test starts
        // it.
        banner->AddAnimator()->AddState("ShowInfo", 2.5f);
        auto* info = banner->AddChild<Text>("info");
        info->text = "No empty spots";
        info->fontSize = 0.5f;
        info->size = {7.6f, 0.9f};

        burst = root.AddChild<ParticleEffect>("coinParticles");
        burst->picture = "coin";
        burst->size = {0.35f, 0.35f};
        burst->radius = 1.6f;
        burst->localPosition = {3.3f, 0.8f, 0};
        // The one element here with a sorting order of its own; the others keep their defaults.
        burst->overrideSorting = true;
        burst->sortingOrder = 5;
        // Must stay last: by now the whole tree, its animators and their states are in place and
        // the pointer members are set. An element added below this line would not be there when
        // the scene begins.
        scene.Begin();
    }
};

}  // namespace quorvane
