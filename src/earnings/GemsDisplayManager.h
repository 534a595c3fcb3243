#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace quorvane {

class GemTextUpdater;

// Keeps the visible gem counters and the gems they hold back: gems won are counted in once the reward
// panel closes, gems spent show at once.
class GemsDisplayManager : public Component {
  public:
    // The one gem display manager of the game scene; set when it is created.
    static GemsDisplayManager* instance;

    // The gem counters currently visible.
    std::vector<GemTextUpdater*> gemsDisplays;
    // Gems already in the state but not yet shown.
    double pendingAmount = 0;
    // A gem count is running.
    bool gemsLerping = false;
    // Length of the count, seconds.
    float duration = 1.5f;
    // Game clock when the count started.
    float startTime = 0;
    // pendingAmount when the count started.
    double startAmount = 0;

    ~GemsDisplayManager() override;

    // Sets instance and takes the state's gem changes (the created notice).
    void Awake() override;
    // Shows the full gem count on every counter (the started notice).
    void Start() override;
    // Advances the gem count.
    void Update(float deltaTime) override;

    // Holds gems back from the counters.
    void AddPendingGems(double amount);
    // Starts counting the pending gems in.
    void StartLerping();
    // Every counter shows the full gem count, pending or not.
    void RefreshAll();
    // A counter became visible.
    void Register(GemTextUpdater* display);
    // A counter was hidden.
    void Unregister(GemTextUpdater* display);

  private:
    float GameClock() const;
};

}  // namespace quorvane
