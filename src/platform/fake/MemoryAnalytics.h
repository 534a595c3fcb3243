#pragma once

#include <string_view>
#include <vector>

#include "platform/Analytics.h"

namespace quorvane {

// An analytics service that keeps every event in memory, in the order sent, for tests to look at.
class MemoryAnalytics : public Analytics {
  public:
    void CustomEvent(std::string_view name, std::string_view parameter, int32_t value) override;

    // How many events of this name were sent.
    int Count(std::string_view name) const;

    std::vector<AnalyticsEvent> events;
};

}  // namespace quorvane
