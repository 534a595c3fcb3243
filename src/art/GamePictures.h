#pragma once

namespace quorvane {

class PictureBook;

// The game scene's own pictures beyond the drawing layer's built-in ones: the icons of its buttons, white
// so that an element's colour tints them.
//   "iconShop", "iconSpin", "iconDaily", "iconTasks", "iconLeaderboard", "iconSettings", "iconBoost",
//   "iconTrash"; and the catalogue's televisions ("tv_0", "tv_1", ...).
class GamePictures {
  public:
    static constexpr int ICON_SIZE = 128;

    // Registers every picture above.
    static void Register(PictureBook& pictures);
};

}  // namespace quorvane
