#pragma once

namespace quorvane {

struct GameScene;
class Element;
class ScrollContainer;
class TasksManager;

// The tasks components of the game scene, and the elements the wiring made for them.
struct TasksParts {
    TasksManager* tasksManager = nullptr;
    // The tasks panel's scrolled list and its (hidden) row templates.
    ScrollContainer* tasksList = nullptr;
    Element* taskItemTemplate = nullptr;
    Element* bannerTemplate = nullptr;
    Element* comeBackTemplate = nullptr;
};

// Fills the tasks panel with its scrolled list and row templates and creates the tasks manager, which
// builds the rows when the game starts and each time the panel opens.
TasksParts WireTasks(GameScene& g);

}  // namespace quorvane
