/*
 * Collects steps and waits in call order and hands the whole list to the scheduler on Start.
 */
#include "engine/SequenceBuilder.h"

#include <algorithm>

#include "engine/Scheduler.h"

namespace quorvane {

SequenceBuilder& SequenceBuilder::Then(std::function<void()> step) {
    items.push_back(Item{std::move(step), 0, false});
    return *this;
}

SequenceBuilder& SequenceBuilder::Wait(float seconds) {
    // NaN and negative waits are no waits.
    items.push_back(Item{{}, seconds > 0 ? seconds : 0.0f, false});
    return *this;
}

SequenceBuilder& SequenceBuilder::WaitFrame() {
    items.push_back(Item{{}, 0, true});
    return *this;
}

Handle SequenceBuilder::Start() {
    // The list is moved out, so starting the builder again runs only what was added since.
    auto taken = std::move(items);
    items.clear();
    return scheduler->StartSequence(owner, std::move(taken));
}

}  // namespace quorvane
