#pragma once

#include <optional>
#include <string>

#include "online/LeaderboardSettings.h"

namespace quorvane {

// The data dir's leaderboard settings file: lines NAME=value with the names of the variables, which win
// over it. The app reads it before it makes the platform and hands the platform what it found.
class LeaderboardSettingsFile {
  public:
    static constexpr const char* NAME = "leaderboard.conf";

    // The leaderboard settings from the environment, then the settings file in `dataDir`; nullopt with
    // `error` saying why (never holding the secret) when they are missing or malformed.
    static std::optional<LeaderboardSettings> Load(const std::string& dataDir, std::string& error);
};

}  // namespace quorvane
