#include "online/LeaderboardRecords.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "online/PlayerName.h"

namespace quorvane {

namespace {

using Json = nlohmann::json;

// The member `name` of `object` as a row shows it; false when it is missing or not a string. Only what a
// row can show is kept, so no text of the service, however long or odd, reaches the layout.
bool TextMember(const Json& object, const char* name, std::string& out) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_string()) {
        return false;
    }
    out = PlayerName::ForRow(it->get_ref<const std::string&>());
    return true;
}

// Guards the later conversion to int32_t. Unsigned values are tested on their own because the
// largest do not fit the int64_t read below. 2147483647 passes; 2147483648 and 1.0 fail.
bool IsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    }
    if (!value.is_number_integer()) {
        return false;
    }
    const auto v = value.get<int64_t>();
    return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max();
}

}  // namespace

std::string PlayerRequest::ToJson() const {
    // ordered_json keeps the order of insertion; plain json would sort the members as earned, key,
    // name.
    nlohmann::ordered_json j;
    j["name"] = name;
    j["earned"] = earned;
    j["key"] = key;
    // Names that are not UTF-8 are sent with their bad bytes replaced, never refused here.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<Leaderboard> Leaderboard::Parse(const std::string& text, std::string& error) {
    // The false argument turns parse exceptions off, so bad text yields a discarded value instead.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    auto list = j.find("leaderboard");
    auto player = j.find("player");
    if (list == j.end() || player == j.end()) {
        error = "the answer lacks \"leaderboard\" or \"player\"";
        return std::nullopt;
    }
    if (!list->is_array() || !player->is_object()) {
        error = "\"leaderboard\" must be a list and \"player\" an object";
        return std::nullopt;
    }
    Leaderboard result;
    // One malformed entry rejects the whole answer, while an empty list is accepted.
    for (const Json& entry : *list) {
        LeaderboardPlayer p;
        if (!entry.is_object() || !TextMember(entry, "name", p.name) ||
            !TextMember(entry, "earned", p.earned)) {
            error = "a listed player needs a text \"name\" and \"earned\"";
            return std::nullopt;
        }
        result.leaderboard.push_back(std::move(p));
    }
    // May be end(), so the check below tests that before IsInt32 reads through it.
    auto ranking = player->find("ranking");
    if (!TextMember(*player, "name", result.player.name) ||
        !TextMember(*player, "earned", result.player.earned) || ranking == player->end() ||
        !IsInt32(*ranking)) {
        error = "\"player\" needs a text \"name\" and \"earned\" and a 32-bit integer \"ranking\"";
        return std::nullopt;
    }
    result.player.ranking = ranking->get<int32_t>();
    return result;
}

}  // namespace quorvane
