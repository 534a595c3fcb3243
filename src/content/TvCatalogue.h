#pragma once

#include <string>
#include <vector>

#include "content/ObjectInfo.h"

namespace quorvane {

// The game's object catalogue: television sets of rising tiers, from a crystal-radio box to a star.
class TvCatalogue {
  public:
    // How many tiers the game has.
    static constexpr int COUNT = 40;
    // The longest display name that still fits a shop row.
    static constexpr std::size_t MAX_NAME_LENGTH = 16;

    // One entry per tier, index = tier: label "tier_07", display name, picture "tv_7".
    static std::vector<ObjectInfo> Entries();
    // The name of a tier's picture.
    static std::string PictureName(int tier);
};

}  // namespace quorvane
