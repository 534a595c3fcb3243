#pragma once

#include <cstdint>
#include <string>

namespace quorvane {

class Text;

// One row of the leaderboard panel: the place, the name and the earnings text.
class LeaderboardItem {
  public:
    Text* positionTxt = nullptr;
    Text* nameTxt = nullptr;
    Text* earnedTxt = nullptr;

    // Fills the row: the position as a decimal number, the name and the earnings text unchanged.
    void SetUp(int32_t position, const std::string& nickname, const std::string& earned);
};

}  // namespace quorvane
