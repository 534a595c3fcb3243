// Feeds arbitrary bytes as the leaderboard service's answer to the game's reader of it. An answer is taken
// or refused, never a crash; what is taken keeps only what a row can show: at most the row's characters,
// well-formed UTF-8, no control or invisible character. Reading the answer again as JSON gives the same
// verdict.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Utf8.h"
#include "online/LeaderboardRecords.h"
#include "online/PlayerName.h"

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// The rule of every text a row of the leaderboard shows.
void CheckShown(const std::string& text) {
    Require(quorvane::Utf8::IsValid(text));
    Require(quorvane::Utf8::CharacterCount(text) <= quorvane::PlayerName::MAX_CHARACTERS);
    for (size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const size_t len = quorvane::Utf8::Decode(text, at, code);
        Require(len > 0 && !quorvane::Utf8::IsControl(code) && !quorvane::Utf8::IsInvisible(code));
        at += len;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto answer = quorvane::Leaderboard::Parse(text, error);
    if (!answer) {
        Require(!error.empty());
        return 0;
    }
    for (const quorvane::LeaderboardPlayer& p : answer->leaderboard) {
        CheckShown(p.name);
        CheckShown(p.earned);
    }
    CheckShown(answer->player.name);
    CheckShown(answer->player.earned);

    // The answer written out again reads back as the same records: what was kept is kept as it is.
    nlohmann::json again;
    again["leaderboard"] = nlohmann::json::array();
    for (const quorvane::LeaderboardPlayer& p : answer->leaderboard) {
        again["leaderboard"].push_back({{"name", p.name}, {"earned", p.earned}});
    }
    again["player"] = {{"name", answer->player.name},
                       {"ranking", answer->player.ranking},
                       {"earned", answer->player.earned}};
    const auto back = quorvane::Leaderboard::Parse(again.dump(), error);
    Require(back.has_value());
    Require(back->leaderboard.size() == answer->leaderboard.size());
    for (size_t i = 0; i < back->leaderboard.size(); ++i) {
        Require(back->leaderboard[i].name == answer->leaderboard[i].name);
        Require(back->leaderboard[i].earned == answer->leaderboard[i].earned);
    }
    Require(back->player.name == answer->player.name && back->player.earned == answer->player.earned &&
            back->player.ranking == answer->player.ranking);
    return 0;
}
