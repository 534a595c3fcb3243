/*
 * Clears the stored problem after passing it to the banner, so a later Start has nothing to show.
 */
#include "ui/LoadProblemNotice.h"

#include "state/DataManager.h"
#include "ui/InfoPanel.h"

namespace quorvane {

void LoadProblemNotice::Start() {
    if (dataManager == nullptr || !dataManager->loadProblem) {
        return;
    }
    InfoPanel::ShowInfo(*dataManager->loadProblem);
    dataManager->loadProblem.reset();
}

}  // namespace quorvane
