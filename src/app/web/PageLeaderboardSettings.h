#pragma once

#include <optional>
#include <string>

#include "online/LeaderboardSettings.h"

namespace quorvane {

// The leaderboard settings a page is served with: the text of its settings file (lines NAME=value, as in
// the desktop's leaderboard.conf), without the settings that name files (a page has only its own text).
class PageLeaderboardSettings {
  public:
    // The settings from `text`; the address defaults to `defaultUrl` (the page's own origin). Fills `error`
    // and returns nullopt when the secret or the suffix is missing or malformed; `error` never holds the
    // secret.
    static std::optional<LeaderboardSettings> Parse(const std::string& text, const std::string& defaultUrl,
                                                    std::string& error);
};

}  // namespace quorvane
