#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane {

// The request body sent to the leaderboard service.
struct PlayerRequest {
    std::string name;
    double earned = 0;
    std::string key;

    // The JSON text, members in this order.
    std::string ToJson() const;
};

// One listed player of an answer.
struct LeaderboardPlayer {
    std::string name;
    std::string earned;
};

// The requesting player's own entry.
struct Player {
    std::string name;
    int32_t ranking = 0;
    std::string earned;
};

// The service's answer.
struct Leaderboard {
    std::vector<LeaderboardPlayer> leaderboard;
    Player player;

    // The answer read from JSON text; nullopt, with `error` set, when the text is not JSON, lacks
    // `leaderboard` or `player`, or holds a member of the wrong type. Each text is kept as a row shows
    // it (PlayerName::ForRow).
    static std::optional<Leaderboard> Parse(const std::string& text, std::string& error);
};

}  // namespace quorvane
