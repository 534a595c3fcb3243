#pragma once

#include <memory>
#include <vector>

#include "board/BoardManager.h"
#include "common/TestPlatform.h"
#include "earnings/EarningsManager.h"
#include "earnings/OfflineEarningPanel.h"
#include "economy/Utils.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "state/DataManager.h"
#include "state/Serializer.h"

namespace quorvane {

// Binds the board's views to the loaded record, as the board does when it is created.
class BindBoard : public Component {
  public:
    BoardManager* board = nullptr;
    void Awake() override {
        BoardManager::instance = board;
        board->tiersOnBoard = &DataManager::instance->data.tiersOwned;
        board->specialsOnBoard = &DataManager::instance->data.specialsOwned;
    }
};

// A game scene cut down to the earnings parts: the state loaded from a stored record, the board's views,
// the earnings manager and the offline panel with its two texts. Frames are free-sized (no clamp).
class EarningsScene {
  public:
    explicit EarningsScene(bool withPanel = true) {
        scene.maximumDeltaTime = 100;
        dataManager = scene.AddComponent<DataManager>();
        scene.AddComponent<BindBoard>()->board = &board;
        earnings = scene.AddComponent<EarningsManager>();
        if (withPanel) {
            panel = scene.Root().AddChild<Panel>("offlineEarningsPanel");
            amountTxt = panel->AddChild<Text>("amount");
            watchAdTxt = panel->AddChild<Text>("watchAd");
            panel->SetActive(false);
            offline = scene.AddComponent<OfflineEarningPanel>(panel);
            offline->amountTxt = amountTxt;
            offline->watchAdAmountTxt = watchAdTxt;
            offline->earningManager = earnings;
            earnings->offlinePanel = offline;
        }
    }
    ~EarningsScene() {
        BoardManager::instance = nullptr;
        DataManager::instance = nullptr;
    }

    // Stores the record an earlier run left at the clock's now (a whole second), then moves the clock on
    // by `secondsAgo` (back, when negative), to the microsecond.
    void StoreRecord(Data d, double secondsAgo) {
        d.lastOnline = platform.clock.Now().ToStamp();
        platform.preferences.SetString("save", Serializer::Encode(d));
        platform.preferences.Flush();
        platform.clock.Advance(secondsAgo);
    }
    // A record with one tier-0 piece on spot 0: 7.5 coins a second.
    static Data OnePiece(float doubleSeconds = 0, float quintupleSeconds = 0) {
        Data d;
        d.tiersOwned.assign(Data::SPOT_COUNT, Data::EMPTY_SPOT);
        d.tiersOwned[0] = 0;
        d.doubleRewardDuration = doubleSeconds;
        d.quintupleRewardDuration = quintupleSeconds;
        return d;
    }

    // Creates the components and runs the first frame (the started notices).
    void Start() {
        scene.Begin();
        scene.Frame(0);
    }
    Data& data() { return dataManager->data; }

    TestPlatform platform;
    BoardManager board;
    Scene scene;
    DataManager* dataManager = nullptr;
    EarningsManager* earnings = nullptr;
    Panel* panel = nullptr;
    Text* amountTxt = nullptr;
    Text* watchAdTxt = nullptr;
    OfflineEarningPanel* offline = nullptr;
};

}  // namespace quorvane
