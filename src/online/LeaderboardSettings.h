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
    // The service's address as set: the base address, or the base address with "/leaderboard/2/"
    // (see RemoteUri); empty when not set.
    std::string url;

    // The path under which the service takes scores.
    static constexpr std::string_view SCORES_PATH = "/leaderboard/2/";
    // The address the device identifier is added to: `url` ending in "/leaderboard/2/", whether `url` is
    // the base address or already ends in that path (with or without its last "/"); "" when `url` is
    // empty.
    static std::string RemoteUri(std::string_view url);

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
