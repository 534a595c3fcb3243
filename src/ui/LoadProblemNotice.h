#pragma once

#include "engine/Component.h"

namespace quorvane {

class DataManager;

// Tells the player once, through the banner, that the stored save could not be read when the game
// started; the state manager keeps that problem until it is told.
class LoadProblemNotice : public Component {
  public:
    // The state manager whose load problem is told.
    DataManager* dataManager = nullptr;

    // Shows the problem on the banner and forgets it, so that it is told only once.
    void Start() override;
};

}  // namespace quorvane
