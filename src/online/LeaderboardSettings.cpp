/*
 * Collects the secret, the suffix and the service address, checks the first two, and builds the
 * address that requests go to. Load looks up each setting in turn and stops at the first one that
 * is absent, unreadable or malformed, leaving the reason in `error`. The address is optional: when
 * absent it stays empty, and RemoteUri passes the empty text on.
 */
#include "online/LeaderboardSettings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/FileReader.h"

namespace quorvane {

namespace {

constexpr uint64_t MAX_FILE_BYTES = 4096;

// A value set directly, else the content of the file named by the file variable. `what` names the
// setting in messages.
std::optional<std::string> ReadSetting(const LeaderboardSettings::Lookup& lookup, const char* variable,
                                       const char* fileVariable, const char* what, std::string& error) {
    // A direct value wins and is returned as it stands: the file variable is not looked up and no
    // line break is trimmed.
    if (auto value = lookup(variable)) {
        return value;
    }
    const auto path = lookup(fileVariable);
    if (!path) {
        error =
            std::string("the leaderboard ") + what + " is not set (" + variable + " or " + fileVariable + ")";
        return std::nullopt;
    }
    // A secret is short; a file far longer is not one, and a pipe or a device named here is never waited on.
    FileReader::Result read = FileReader::Read(*path, {MAX_FILE_BYTES, false});
    if (!read.Ok()) {
        error = std::string("cannot read the leaderboard ") + what + " file " + *path + ": " + read.reason;
        return std::nullopt;
    }
    std::string content = std::move(read.content);
    // A text file often ends in a line break, which would make a 63-character secret 64 long and
    // fail the check. Spaces are not trimmed, so a trailing one still fails.
    while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) {
        content.pop_back();
    }
    return content;
}

}  // namespace

std::optional<std::string> LeaderboardSettings::FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset, which lets ReadSetting go on to the file
    // variable.
    if (value == nullptr || value[0] == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<LeaderboardSettings> LeaderboardSettings::Load(std::string& error, const Lookup& lookup) {
    // An empty function object tests false, and the environment is used instead. Either branch
    // yields a temporary, which the reference keeps alive until Load returns.
    const Lookup& find = lookup ? lookup : Lookup(&FromEnvironment);
    LeaderboardSettings settings;
    auto secret = ReadSetting(find, SECRET_VARIABLE, SECRET_FILE_VARIABLE, "secret", error);
    if (!secret) {
        return std::nullopt;
    }
    if (!IsValidSecret(*secret)) {
        error = "the leaderboard secret must be 63 printable ASCII characters without spaces";
        return std::nullopt;
    }
    auto suffix = ReadSetting(find, SUFFIX_VARIABLE, SUFFIX_FILE_VARIABLE, "suffix", error);
    if (!suffix) {
        return std::nullopt;
    }
    if (!IsValidSuffix(*suffix)) {
        error = "the leaderboard suffix must be four lower-case ASCII letters";
        return std::nullopt;
    }
    settings.secret = std::move(*secret);
    settings.suffix = std::move(*suffix);
    settings.url = find(URL_VARIABLE).value_or("");
    return settings;
}

std::string LeaderboardSettings::RemoteUri(std::string_view url) {
    if (url.empty()) {
        return "";
    }
    while (!url.empty() && url.back() == '/') {
        url.remove_suffix(1);
    }
    // The trailing slashes are already gone from `url`, so the path is compared without its own
    // last one. A bare address, one with a slash and one already ending in the path therefore all
    // give the same result, with the path added once.
    const std::string_view path = SCORES_PATH.substr(0, SCORES_PATH.size() - 1);
    if (url.size() >= path.size() && url.substr(url.size() - path.size()) == path) {
        url.remove_suffix(path.size());
    }
    return std::string(url) + std::string(SCORES_PATH);
}

bool LeaderboardSettings::IsValidSecret(std::string_view secret) {
    // Bytes from 0x80 up fail whether char is signed or not: as negative values they fall below
    // the space, as positive ones they exceed 0x7F.
    return secret.size() == 63 &&
           std::all_of(secret.begin(), secret.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

bool LeaderboardSettings::IsValidSuffix(std::string_view suffix) {
    return suffix.size() == 4 &&
           std::all_of(suffix.begin(), suffix.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace quorvane
