#pragma once

namespace quorvane {

struct GameScene;
class CurrencyDisplay;
class EarningsManager;
class GemTextUpdater;
class GemsDisplayManager;
class OfflineEarningPanel;
class Text;
class Button;

// The earnings components of the game scene, as the wiring made them.
struct EarningsParts {
    EarningsManager* earningsManager = nullptr;
    GemsDisplayManager* gemsDisplayManager = nullptr;
    CurrencyDisplay* coinDisplay = nullptr;
    GemTextUpdater* gemCounter = nullptr;
    OfflineEarningPanel* offlinePanel = nullptr;
    // The offline panel's amount, the amount an ad would add, its collect control and its ad button.
    Text* offlineAmountTxt = nullptr;
    Text* offlineWatchAdAmountTxt = nullptr;
    Text* offlineAwayTxt = nullptr;
    Text* offlineCapTxt = nullptr;
    Button* offlineCollectBtn = nullptr;
    // The offer of three times the amount for an ad.
    Button* offlineAdBtn = nullptr;
};

// Creates the earnings manager, the coin and gem counters of the top bar and the offline panel's content
// on the game scene's elements, in scene order. Runs after the state manager and the board were added.
EarningsParts WireEarnings(GameScene& g);

}  // namespace quorvane
