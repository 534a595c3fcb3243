/*
 * Builds a new game's record and, from it, the blank one; Blank resets just the fields whose
 * defaults are not zero, so a new non-zero default needs a reset there too.
 */
#include "state/Data.h"

namespace quorvane {

Data::Data()
    : tiersOwned(SPOT_COUNT, EMPTY_SPOT),
      specialsOwned(SPOT_COUNT, false),
      tiersBought(std::vector<int32_t>(DEFAULT_TIER_COUNT, 0)),
      boxesOnBoard(SPOT_COUNT, EMPTY_SPOT),
      goldenBoxesOnBoard(SPOT_COUNT, EMPTY_SPOT) {}

Data Data::Blank() {
    Data d;
    d.coins = 0;
    d.gems = 0;
    d.tiersOwned.clear();
    d.specialsOwned.clear();
    d.tiersBought.reset();
    d.boxesOnBoard.clear();
    d.goldenBoxesOnBoard.clear();
    d.soundOn = false;
    d.musicOn = false;
    return d;
}

}  // namespace quorvane
