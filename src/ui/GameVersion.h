#pragma once

#include <string>

namespace quorvane {

// The game's version text: the release number and the commit the build was made from, "0.1.0 (1a2b3c4d)".
class GameVersion {
  public:
    static std::string Text();
};

}  // namespace quorvane
