#pragma once

#include "engine/Component.h"

namespace quorvane {

// The tasks and achievements panel.
class TasksManager : public Component {
  public:
    // The one tasks manager of the game scene; set when it is created.
    static inline TasksManager* instance = nullptr;

    ~TasksManager() override {
        if (instance == this) {
            instance = nullptr;
        }
    }
    // Sets instance (the created notice).
    void Awake() override { instance = this; }
    // Shows the alert badge exactly when something can be claimed; called after every merge and finished
    // ad. The tasks and their badge arrive with the tasks panel; until then there is nothing to show.
    void RefreshAlert() {}
    // Rebuilds the task and achievement rows from the state; navigation calls it when the panel opens.
    // The rows arrive with the tasks panel itself; until then there is nothing to rebuild.
    void RefreshTasks() {}
};

}  // namespace quorvane
