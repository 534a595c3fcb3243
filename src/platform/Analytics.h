#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

// One custom analytics event with its single whole-number parameter.
struct AnalyticsEvent {
    std::string name;
    std::string parameter;
    int32_t value = 0;

    bool operator==(const AnalyticsEvent&) const = default;
};

// The analytics service: custom events, each carrying one integer parameter. Sending never fails
// towards the game: a service that cannot deliver an event drops it.
class Analytics {
  public:
    virtual ~Analytics() = default;
    // Sends the event `name` with `parameter` = `value`.
    virtual void CustomEvent(std::string_view name, std::string_view parameter, int32_t value) = 0;
};

}  // namespace quorvane
