#pragma once

#include <string>

#include "engine/Component.h"

namespace quorvane {

// Starts the rewarded-ad service once, when the game scene starts, before any feature asks for an ad.
class InitializeAdsScript : public Component {
  public:
    // The game's identifier at the ad service, fixed per build.
    static constexpr const char* BUILD_GAME_ID = "5120734";
    // Whether this build asks the service for test ads.
    static constexpr bool BUILD_TEST_MODE = false;

    // Seven decimal digits; the build's identifier unless the scene sets another.
    std::string gameId = BUILD_GAME_ID;
    bool testMode = BUILD_TEST_MODE;

    void Start() override;
};

}  // namespace quorvane
