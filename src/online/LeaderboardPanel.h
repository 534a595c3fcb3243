#pragma once

#include "engine/Component.h"

namespace quorvane {

class LeaderboardManager;

// Sits on the leaderboard panel: each time the panel opens, the rows are rebuilt from the last answer
// received, so an answer that came while the panel was closed shows at once.
class LeaderboardPanel : public Component {
  public:
    LeaderboardManager* leaderboardManager = nullptr;

    void OnEnable() override;
};

}  // namespace quorvane
