#include "scene/BoardWiring.h"
#include "scene/SceneParts.h"

#include <string>

#include "board/BoardManager.h"
#include "board/BoxOnBoard.h"
#include "board/HelpingHand.h"
#include "board/ObjectOnBoard.h"
#include "board/TutorialManager.h"
#include "engine/AnimationNames.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "scene/GameSceneBuilder.h"
#include "scene/Palette.h"

namespace quorvane {

namespace {

using namespace scene_parts;
using namespace palette;

// Over the pieces (dragged ones draw at 5), under the panels (10).
constexpr int TUTORIAL_ORDER = 8;
// Over the pieces at rest, under their tier badges (which draw BADGE_LIFT above them) and the dragged ones.
constexpr int HAND_ORDER = ObjectOnBoard::ORDER_REST + 1;

// The tutorial's texts.
constexpr const char* BUY_STAGE_TEXT = "Tap the buy button to get two TVs";
constexpr const char* MERGE_STAGE_TEXT = "Drag a TV onto its twin to merge them";

// Over the dragged pieces (5), under the tutorial.
constexpr int TRASHED_ORDER = 6;
// How much the delete target grows while a dragged piece is over it.
constexpr float DELETE_READY_SCALE = 1.18f;

// The delete target answers a piece held over it: it grows and lights up, ready to take it.
void ShowDeleteTargetReady(BoardManager& board, Image& target) {
    Image* bin = &target;
    board.onDeleteTargetHovered.AddListener([bin](bool ready) {
        bin->color = ready ? DELETE_READY : DELETE;
        bin->scale = ready ? DELETE_READY_SCALE : 1.0f;
    });
}

// A piece dropped on the delete target is already gone from the board; a copy of its looks goes from
// where it was let go into the target, shrinking and fading ("Trashed").
void ShowPieceTrashed(Scene& scene, Element& root, BoardManager& board, const Element& target) {
    const float size = GameSceneBuilder::SPOT_SIZE * 0.86f;
    auto* ghost = Add<Group>(root, "deleteGhost", {0, 0, 0}, {size, size});
    ghost->overrideSorting = true;
    ghost->sortingOrder = TRASHED_ORDER;
    ghost->blocksRaycasts = false;
    Image* rim = AddDecoration(*ghost, "deleteGhost.rim", "ring", RIM, {0, 0, 0}, {size, size});
    Image* picture =
        AddDecoration(*ghost, "deleteGhost.picture", "", WHITE, {0, 0, 0}, {size * 0.8f, size * 0.8f});
    Animator* animator = ghost->AddAnimator();
    animator->AddState(AnimationNames::TRASHED, GameSceneBuilder::TRASHED_SECONDS);
    ghost->SetActive(false);
    const BoardManager* from = &board;
    board.onDroppedInBin.AddListener(
        [&scene, &target, from, ghost, rim, picture, animator](int32_t spot, Vector3 at) {
            const ObjectOnBoard* piece = from->objectsOnBoard[static_cast<size_t>(spot)];
            if (piece->imageSprite != nullptr) {
                picture->picture = piece->imageSprite->picture;
            }
            if (piece->roundImage != nullptr) {
                rim->picture = piece->roundImage->picture;
                rim->color = piece->roundImage->color;
            }
            ghost->SetWorldPosition(at);
            ghost->SetActive(true);
            animator->Play(AnimationNames::TRASHED);
            scene.tweens.Move(ghost, target.WorldPosition(), GameSceneBuilder::TRASHED_SECONDS,
                              Ease::InOutQuad, [ghost] { ghost->SetActive(false); });
        });
}

// A layer over the board that never takes a pointer meant for what lies under it.
Group* AddOverlayLayer(Element& root, const std::string& name, int order) {
    auto* layer = Add<Group>(root, name, {0, 0, 0}, {10.8f, 19.2f});
    layer->overrideSorting = true;
    layer->sortingOrder = order;
    layer->blocksRaycasts = false;
    return layer;
}

// Where a tutorial step's text goes: above the board, over the level pill (which a new game does not
// need yet), so that it never hides a spot.
constexpr Vector3 STAGE_TEXT_AT{0, 6.95f, 0};
constexpr Vector2 STAGE_PILL_SIZE{9.4f, 1.2f};

// One tutorial step's overlay: a line of text on a pill.
Group* AddStageOverlay(Element& layer, const std::string& name, const char* text, Text*& label) {
    auto* stage = Add<Group>(layer, name, {0, 0, 0}, {10.8f, 19.2f});
    auto* pill = Add<Group>(*stage, name + ".pill", STAGE_TEXT_AT, STAGE_PILL_SIZE);
    AddDecoration(*pill, name + ".background", "rounded", TUTORIAL_PILL, {0, 0, 0}, STAGE_PILL_SIZE);
    label = Add<Text>(*pill, name + ".text", {0, 0, 0}, {9.0f, 0.8f});
    label->text = text;
    label->fontSize = 0.46f;
    label->bold = true;
    label->color = WHITE;
    stage->SetActive(false);
    return stage;
}

}  // namespace

BoardParts WireBoard(GameScene& g) {
    Scene& scene = *g.scene;
    Element& root = scene.Root();
    BoardParts parts;

    BoardManager* board = scene.AddComponent<BoardManager>();
    parts.boardManager = board;
    board->boardLayout = g.boardLayout;
    board->deleteBtn = g.deleteBtn;
    if (g.deleteBtn != nullptr) {
        ShowDeleteTargetReady(*board, *g.deleteBtn);
    }

    for (size_t i = 0; i < g.spots.size(); ++i) {
        const SpotElements& s = g.spots[i];
        auto* piece = scene.AddComponent<ObjectOnBoard>(s.piece);
        piece->objectPos = static_cast<int32_t>(i);
        piece->canvas = s.piece;
        piece->anim = s.animator;
        piece->coinParticles = s.coinParticles;
        piece->mergeParticles = s.mergeParticles;
        piece->helpingHandSpot = s.helpingHandSpot;
        piece->imageSprite = s.picture;
        piece->transparentImage = s.transparentImage;
        piece->specialGlare = s.specialGlare;
        piece->merge1 = s.merge1;
        piece->merge2 = s.merge2;
        piece->roundImage = s.rim;
        piece->earningTxt = s.coinPopText;
        piece->tierTxt = s.tierText;
        s.piece->dragHandler = piece;
        parts.pieces[i] = piece;

        auto addBox = [&scene](Button* view, Element* countdown, Text* countdownTxt) {
            auto* box = scene.AddComponent<BoxOnBoard>(view);
            box->anim = view->GetAnimator();
            box->countdown = countdown;
            box->countdownTxt = countdownTxt;
            view->onClick.AddListener([box] { box->OpenBox(); });
            return box;
        };
        parts.boxes[i] = addBox(s.box, s.boxCountdown, s.boxCountdownTxt);
        parts.goldenBoxes[i] = addBox(s.goldenBox, s.goldenBoxCountdown, s.goldenBoxCountdownTxt);
        board->spots.push_back(BoardSpot{s, piece, parts.boxes[i], parts.goldenBoxes[i]});
    }

    if (g.deleteBtn != nullptr) {
        ShowPieceTrashed(scene, root, *board, *g.deleteBtn);
    }

    // The hand, over the pieces it points at.
    Group* handLayer = AddOverlayLayer(root, "hintLayer", HAND_ORDER);
    auto* hand = Add<Group>(*handLayer, "helpingHand", {0, 0, 0}, {0.9f, 0.9f});
    AddDecoration(*hand, "helpingHand.halo", "ring", GOLD, {0, 0, 0}, {0.75f, 0.75f});
    // The picture's fingertip (near its top left) rests on the point the hand shows.
    AddDecoration(*hand, "helpingHand.finger", "hand", WHITE, {0.06f, -0.62f, 0}, {1.4f, 1.4f});
    hand->SetActive(false);
    parts.hand = hand;

    parts.helpingHand = scene.AddComponent<HelpingHand>();
    parts.helpingHand->boardManager = board;
    parts.helpingHand->helpingHand = hand;
    board->helpingHand = parts.helpingHand;

    // The tutorial's overlays sit just above the buy button, over the board's bottom row.
    Group* tutorialLayer = AddOverlayLayer(root, "tutorialLayer", TUTORIAL_ORDER);
    parts.buyStage = AddStageOverlay(*tutorialLayer, "buyStage", BUY_STAGE_TEXT, parts.buyStageText);
    parts.mergeStage = AddStageOverlay(*tutorialLayer, "mergeStage", MERGE_STAGE_TEXT, parts.mergeStageText);
    if (g.mainBuyBtn != nullptr) {
        // A gold frame around the buy button while the buy step runs.
        AddDecoration(*parts.buyStage, "buyStage.frame", "roundedOutline", GOLD, g.mainBuyBtn->localPosition,
                      g.mainBuyBtn->size + Vector2{0.3f, 0.3f});
    }

    parts.tutorialManager = scene.AddComponent<TutorialManager>();
    parts.tutorialManager->helpingHand = parts.helpingHand;
    parts.tutorialManager->buyStage = parts.buyStage;
    parts.tutorialManager->mergeStage = parts.mergeStage;
    board->tutorialManager = parts.tutorialManager;
    // The buy step's control: each piece bought while it runs moves the tutorial on, so that the second
    // piece bought leads to the merge step with a pair on the board.
    TutorialManager* tutorial = parts.tutorialManager;
    board->onObjectBought.AddListener([tutorial](int32_t) { tutorial->OnObjectBought(); });

    return parts;
}

}  // namespace quorvane
