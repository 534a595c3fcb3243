#pragma once

#include <string>

#include "engine/Component.h"

namespace quorvane {

class Text;

// A one-line section header (the task list has one per section).
class Banner : public Component {
  public:
    // The header's text.
    Text* infoTxt = nullptr;

    // Shows `info` as the header's text.
    void SetUp(const std::string& info);
};

}  // namespace quorvane
