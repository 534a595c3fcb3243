#pragma once

#include <utility>

#include "platform/NumberRegion.h"

namespace quorvane {

// A number region whose separators the test chooses: English until told otherwise.
class FixedNumberRegion : public NumberRegion {
  public:
    FixedNumberRegion() = default;
    explicit FixedNumberRegion(NumberSeparators chosen) : separators(std::move(chosen)) {}

    const NumberSeparators& Separators() const override { return separators; }

    NumberSeparators separators;
};

}  // namespace quorvane
