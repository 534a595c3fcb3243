#pragma once

#include <string>

namespace quorvane {

// One tier of the catalogue.
struct ObjectInfo {
    std::string name;          // label of the entry in the scene data; the game never reads it
    std::string objectName;    // the tier's display name
    std::string objectSprite;  // the name of the tier's picture
};

}  // namespace quorvane
