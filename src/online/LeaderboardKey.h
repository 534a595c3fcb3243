#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// The pieces of a leaderboard request that the game and the leaderboard service must compute alike:
// the rounding of the earnings sent, their fixed-point text and the request key.
class LeaderboardKey {
  public:
    // Earnings as sent: times 10, rounded to the nearest integer with ties to even, divided by 10; a
    // value of 10^16 or more (and NaN or an infinity) is returned unchanged.
    static double RoundEarned(double earnings);
    // `earned` as fixed-point text with exactly one decimal, a point, no grouping and no exponent
    // ("1234.6", "0.0").
    static std::string EarnedText(double earned);
    // The request key: Encode(Name + UID + the number of characters of Earned + suffix, key).
    static std::string GenerateKey(std::string_view UID, std::string_view Name, std::string_view Earned,
                                   std::string_view key, std::string_view suffix);
    // HMAC-SHA1 of `input` under `strKey`, both taken as 7-bit ASCII (any other character becomes "?"),
    // as 40 lower-case hexadecimal digits.
    static std::string Encode(std::string_view input, std::string_view strKey);
    // The 7-bit ASCII form of UTF-8 text: every character outside ASCII, and every byte that is not part
    // of a well-formed character, becomes "?".
    static std::string ToAscii(std::string_view text);
    // Two keys compared in time that does not depend on where they differ.
    static bool KeysEqual(std::string_view a, std::string_view b);
};

}  // namespace quorvane
