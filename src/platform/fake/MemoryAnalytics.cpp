/*
 * Appends events to a public list and rescans it for each count, so clearing the list resets the
 * counts.
 */
#include "platform/fake/MemoryAnalytics.h"

#include <string>

namespace quorvane {

void MemoryAnalytics::CustomEvent(std::string_view name, std::string_view parameter, int32_t value) {
    // Copies the text, as the views may not outlive the call.
    events.push_back(AnalyticsEvent{std::string(name), std::string(parameter), value});
}

int MemoryAnalytics::Count(std::string_view name) const {
    int n = 0;
    for (const AnalyticsEvent& e : events) {
        if (e.name == name) {
            ++n;
        }
    }
    return n;
}

}  // namespace quorvane
