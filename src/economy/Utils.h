#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Vector3.h"
#include "platform/NumberRegion.h"

namespace quorvane {

// The economy's formulas (prices, income, multiplier, dropping tiers) and the texts of coin amounts and
// boost times. Each formula is handed its inputs by its caller (the record's counts, the board's lists,
// the boost times); only the on-screen number text reads the platform's number region. No state of its
// own.
class Utils {
  public:
    // A per-spot list's mark of a spot with no piece.
    static constexpr int32_t EMPTY_SPOT = -1;

    // base^exponent correctly rounded to single precision.
    static float PowF(float base, float exponent);

    // Coin price of the next piece of `tier` once `bought` pieces of it were bought.
    static double GetObjectPrice(int32_t tier, int32_t bought);
    // Gem price of a piece of `tier`.
    static int32_t GetObjectPriceGems(int32_t tier);
    // Coins per second of one piece, before the premium factor and boosts.
    static double GetObjectIncome(int32_t tier, bool special);
    // Sum of the pieces' income over the spots in order: -1 is an empty spot, and a spot past the end of
    // `specials` holds no special piece.
    static double GetBoardIncome(const std::vector<int32_t>& tiers, const std::vector<bool>& specials);
    // Income per second of these spots without boosts.
    static double GetCoinsPerSecond(const std::vector<int32_t>& tiers, const std::vector<bool>& specials);
    // Income per second of these spots with these boost times running.
    static double GetCoinsPerSecondWithMultiplier(const std::vector<int32_t>& tiers,
                                                  const std::vector<bool>& specials, float doubleDuration,
                                                  float quintupleDuration);
    // Income multiplier for the given boost times: 1, 2, 5 or 10.
    static int32_t GetMultiplier(float doubleDuration, float quintupleDuration);
    // Tier of a normal box dropped when the highest tier reached is `highestTier`.
    static int32_t GetDroppingObjectTier(int32_t highestTier);
    // Tier of a golden box dropped when the highest tier reached is `highestTier`.
    static int32_t GetDroppingGoldenObjectTier(int32_t highestTier);

    // A coin amount written with these separators: whole below 10000, else two decimals and a suffix
    // ("12.35K").
    static std::string FormatedNumber(double number, const NumberSeparators& separators);
    // A coin amount for the screen, in the player's region (the platform's number region; English
    // without one).
    static std::string FormatedNumber(double number);
    // A boost time as minutes and seconds, "mm:ss"; minutes are not wrapped into hours.
    static std::string FormatedTime(float duration);
    // A longer time as whole hours and minutes, "4h 53m", or minutes alone under an hour ("5m"); seconds are
    // cut, a negative time reads as none.
    static std::string HoursAndMinutes(double seconds);
    // The same position with its depth set to 0.
    static Vector3 VectorFormated(Vector3 vector);
};

}  // namespace quorvane
