#pragma once

namespace quorvane {

struct GameScene;
class InfoPanel;
class LoadProblemNotice;
class NoteBanner;
class ScreenManager;

// The navigation components of the game scene, as the wiring made them.
struct NavigationParts {
    ScreenManager* screenManager = nullptr;
    InfoPanel* infoPanel = nullptr;
    LoadProblemNotice* loadProblemNotice = nullptr;
    // The note low over the game where the rules stay silent.
    NoteBanner* noteBanner = nullptr;
};

// Creates the screen manager and the info banner, hands the screen manager the panels in navigation order,
// makes the bottom bar's buttons open their screens and every panel's close button go back, and adds the
// notice that tells the player of a save that could not be read.
NavigationParts WireNavigation(GameScene& g);

}  // namespace quorvane
