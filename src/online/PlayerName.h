#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// What a player's name on the leaderboard may be, for the game's name field and saved name and for the
// leaderboard service's check of each request alike: 1 to 32 characters of UTF-8, not only blanks, with
// no control character (C0, DEL, C1) and no invisible or format character (zero widths, direction
// marks and overrides, the soft hyphen, the byte order mark, ...).
class PlayerName {
  public:
    // Most characters (code points) of a name.
    static constexpr size_t MAX_CHARACTERS = 32;

    // Why `name` cannot be a player's name, as a clause that follows "the name " ("is empty", "holds a
    // control character", ...); "" when it can be one.
    static std::string Problem(std::string_view name);
    // Whether `name` can be a player's name.
    static bool IsValid(std::string_view name) { return Problem(name).empty(); }
    // What a row of the leaderboard shows of a text from outside: one line of at most MAX_CHARACTERS
    // characters, without control or invisible characters.
    static std::string ForRow(std::string_view text);
};

}  // namespace quorvane
