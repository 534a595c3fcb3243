/*
 * Redraws the ranking on enabling, provided a manager is set and holds an answer.
 */
#include "online/LeaderboardPanel.h"

#include "online/LeaderboardManager.h"

namespace quorvane {

void LeaderboardPanel::OnEnable() {
    if (leaderboardManager != nullptr && leaderboardManager->currentLeaderboard) {
        leaderboardManager->UpdateUI();
    }
}

}  // namespace quorvane
