#pragma once

#include <utility>

#include "engine/Component.h"

namespace quorvane {

class BoardManager;
class Element;
class ObjectOnBoard;

// The hint hand: points from one piece to another of the same tier. After a refresh it waits 20 seconds;
// then, while the pair still matches, it glides from the first piece to the second over 2 seconds and
// starts again every 2.5 seconds. In the tutorial's merge step it shows at once.
class HelpingHand : public Component {
  public:
    BoardManager* boardManager = nullptr;
    // The hand picture.
    Element* helpingHand = nullptr;
    // The current pair: the hand moves from the first to the second.
    ObjectOnBoard* boardObject1 = nullptr;
    ObjectOnBoard* boardObject2 = nullptr;
    // Seconds until the hand is next shown or the pair next tested.
    float ShowHandCooldown = 0;

    // The wait after a refresh, seconds.
    static constexpr float WAIT_SECONDS = 20.0f;
    // One glide from the first piece to the second, seconds.
    static constexpr float GLIDE_SECONDS = 2.0f;
    // The time from one glide's start to the next, seconds.
    static constexpr float CYCLE_SECONDS = 2.5f;

    // Counts down; shows the hand over its pair, or looks for another pair.
    void Update(float deltaTime) override;

    // Hides the hand, finds a new pair and waits 20 seconds.
    void RefreshBoardObjects();
    // Hides the hand, finds a new pair and shows the hand on the next frame if there is one.
    void SetTutorialHand();
    // The lowest-indexed piece that has a partner of its tier, with its lowest-indexed partner; neither
    // special. Two empty entries when there is none.
    std::pair<ObjectOnBoard*, ObjectOnBoard*> GetSameBoardObject() const;

  private:
    void HideHand();
};

}  // namespace quorvane
