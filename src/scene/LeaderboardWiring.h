#pragma once

namespace quorvane {

struct GameScene;
class Element;
class LeaderboardManager;
class LeaderboardPanel;
class ScrollContainer;

// The leaderboard components of the game scene, and the elements the wiring made for them.
struct LeaderboardParts {
    LeaderboardManager* leaderboardManager = nullptr;
    // Tells the manager when the panel opens.
    LeaderboardPanel* panel = nullptr;
    ScrollContainer* leaderboardList = nullptr;
    Element* rowTemplate = nullptr;
};

// Fills the leaderboard panel with its three views (list, loading, error) and creates the leaderboard
// manager, which starts sending requests when the game starts.
LeaderboardParts WireLeaderboard(GameScene& g);

}  // namespace quorvane
