#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The settings the game and the leaderboard service share: the secret and the suffix of the request
// key, and the game's service address. Each comes from a variable, or from a file a variable names.
struct LeaderboardSettings {
    static constexpr const char* SECRET_VARIABLE = "QUORVANE_LEADERBOARD_SECRET";
    static constexpr const char* SECRET_FILE_VARIABLE = "QUORVANE_LEADERBOARD_SECRET_FILE";
    static constexpr const char* SUFFIX_VARIABLE = "QUORVANE_LEADERBOARD_SUFFIX";
    static constexpr const char* SUFFIX_FILE_VARIABLE = "QUORVANE_LEADERBOARD_SUFFIX_FILE";
    static constexpr const char* URL_VARIABLE = "QUORVANE_LEADERBOARD_URL";

    // Looks a variable up; nullopt when it is unset. Empty values count as unset.
    using Lookup = std::function<std::optional<std::string>(const char* name)>;

    std::string secret;
    std::string suffix;
    // The base address, without "/leaderboard/2/"; empty when not set.
    std::string url;

    // The settings from `lookup` (the process environment by default). A value set directly wins over
    // a file; a file's content is taken without its trailing line break. Fills `error` and returns
    // nullopt when the secret or the suffix is missing, unreadable or malformed; the message never
    // holds the secret.
    static std::optional<LeaderboardSettings> Load(std::string& error, const Lookup& lookup = {});
    // The process environment as a Lookup.
    static std::optional<std::string> FromEnvironment(const char* name);

    // 63 printable ASCII characters without spaces.
    static bool IsValidSecret(std::string_view secret);
    // Four lower-case ASCII letters.
    static bool IsValidSuffix(std::string_view suffix);
};

}  // namespace quorvane
