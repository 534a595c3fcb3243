#pragma once

namespace quorvane {

struct GameScene;
class AdButtonLooks;
class AdScreen;
class InitializeAdsScript;
class SimulatedAds;

// The ad components of the game scene, as the wiring made them.
struct AdsParts {
    InitializeAdsScript* initializeAds = nullptr;
    // The game's drawing of the simulated service's ads; null when the platform's service draws its own.
    AdScreen* adScreen = nullptr;
    // The waiting look of the panels' ad buttons while no ad is ready.
    AdButtonLooks* adButtonLooks = nullptr;
};

// Creates the component that starts the ad service and, for a simulated service, the full-screen ad
// layer over everything with the component that shows it. Runs before the game's other parts are wired,
// so that the ad screen takes the back key before they read it and the service starts before any part
// asks it for an ad.
AdsParts WireAds(GameScene& g, SimulatedAds* simulated);

// Gives every panel's ad button its waiting look (a turning ring in place of its ad picture while no ad
// is ready). Runs once the panels that hold them were wired.
AdButtonLooks* WireAdButtonLooks(GameScene& g);

}  // namespace quorvane
