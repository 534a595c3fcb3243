/*
 * Ties one gem text to the manager's list of counters: enabling registers it and draws the count,
 * disabling or destroying takes it out again. In between, the manager pushes amounts in through
 * Refresh, including the partial ones of a running count.
 */
#include "earnings/GemTextUpdater.h"

#include <string>

#include "earnings/GemsDisplayManager.h"
#include "engine/Text.h"
#include "state/DataManager.h"

namespace quorvane {

// The list holds raw pointers, so a counter must leave it before it dies, even if OnDisable did
// not run.
GemTextUpdater::~GemTextUpdater() {
    if (GemsDisplayManager::instance != nullptr) {
        GemsDisplayManager::instance->Unregister(this);
    }
}

void GemTextUpdater::OnEnable() {
    if (GemsDisplayManager::instance != nullptr) {
        GemsDisplayManager::instance->Register(this);
    }
    // A counter that appears while gems are pending shows the full count at once.
    if (DataManager::instance != nullptr) {
        Refresh(DataManager::GetGems());
    }
}

void GemTextUpdater::OnDisable() {
    if (GemsDisplayManager::instance != nullptr) {
        GemsDisplayManager::instance->Unregister(this);
    }
}

void GemTextUpdater::Refresh(int32_t amount) {
    if (gemsTxt == nullptr) {
        return;
    }
    const bool unlimited = DataManager::instance != nullptr && DataManager::instance->data.unlimitedMoney;
    gemsTxt->text = unlimited ? "UNLIMITED" : std::to_string(amount);
}

void GemTextUpdater::Refresh() {
    Refresh(DataManager::GetGems());
}

}  // namespace quorvane
