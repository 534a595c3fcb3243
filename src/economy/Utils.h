#pragma once

#include <cstdint>
#include <string>

#include "economy/NumberFormat.h"
#include "engine/Vector3.h"

namespace quorvane {

// The economy's formulas (prices, income, multiplier, dropping tiers) over the game state, and the
// texts of coin amounts and boost times. No state of its own beyond the cached number region.
class Utils {
  public:
    // base^exponent correctly rounded to single precision.
    static float PowF(float base, float exponent);

    // Coin price of the next piece of `tier`; rises with every piece of that tier bought.
    static double GetObjectPrice(int32_t tier);
    // Gem price of a piece of `tier`.
    static int32_t GetObjectPriceGems(int32_t tier);
    // Coins per second of one piece, before the premium factor and boosts.
    static double GetObjectIncome(int32_t tier, bool special);
    // Board income per second without boosts.
    static double GetCoinsPerSecond();
    // Board income per second with the running boosts.
    static double GetCoinsPerSecondWithMultiplier();
    // Board income per second as if these boost times were running.
    static double GetCoinsPerSecondWithMultiplier(float doubleDuration, float quintupleDuration);
    // Income multiplier of the running boosts: 1, 2, 5 or 10.
    static int32_t GetMultiplier();
    // Income multiplier for the given boost times: 1, 2, 5 or 10.
    static int32_t GetMultiplier(float doubleDuration, float quintupleDuration);
    // Tier of a normal box dropped now.
    static int32_t GetDroppingObjectTier();
    // Tier of a golden box dropped now.
    static int32_t GetDroppingGoldenObjectTier();

    // A coin amount for the screen: whole below 10000, else two decimals and a suffix ("12.35K").
    static std::string FormatedNumber(double number);
    // FormatedNumber of the stored coins, unlimited money not applied.
    static std::string FormatedCoins();
    // A boost time as minutes and seconds, "mm:ss"; minutes are not wrapped into hours.
    static std::string FormatedTime(float duration);
    // The same position with its depth set to 0.
    static Vector3 VectorFormated(Vector3 vector);

    // The separators on-screen numbers use: read from the environment on first use, then kept.
    static const NumberFormat& GetNumberRegion();
    // Replaces the separators on-screen numbers use (settings, tests).
    static void SetNumberRegion(const NumberFormat& format);
    // Forgets the kept separators, so that the next use reads the environment again.
    static void ResetNumberRegion();

  private:
    // Sum of the pieces' income over spots 0 to 11.
    static double GetBoardIncome();
};

}  // namespace quorvane
