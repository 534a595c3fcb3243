#pragma once

#include <array>

namespace quorvane {

struct GameScene;
class BoardManager;
class BoxOnBoard;
class Element;
class Group;
class HelpingHand;
class ObjectOnBoard;
class Text;
class TutorialManager;

// The board's components and the elements the wiring made for them.
struct BoardParts {
    BoardManager* boardManager = nullptr;
    // Per spot: the piece view, the box view and the golden box view.
    std::array<ObjectOnBoard*, 12> pieces{};
    std::array<BoxOnBoard*, 12> boxes{};
    std::array<BoxOnBoard*, 12> goldenBoxes{};
    HelpingHand* helpingHand = nullptr;
    TutorialManager* tutorialManager = nullptr;
    // The hint hand's picture.
    Element* hand = nullptr;
    // The tutorial's overlays and their texts.
    Group* buyStage = nullptr;
    Text* buyStageText = nullptr;
    Group* mergeStage = nullptr;
    Text* mergeStageText = nullptr;
};

// Creates the board, its piece and box views, the hint hand and the tutorial on the game scene's board
// elements, in scene order (the board right after the state and the catalogue), with the tutorial's
// overlays and the hand picture. The board is handed its spots' elements and views. Its references to
// parts of the game wired later (navigation, the shop's announcements, feature unlocks, the present
// panel) are set when the builder links the parts.
BoardParts WireBoard(GameScene& g);

}  // namespace quorvane
