#pragma once

#include <string>

#include "engine/Component.h"

namespace quorvane {

class Animator;
class Text;

// The message banner: tells the player why something did not happen. Each message replaces the one
// before at once and plays the banner's "ShowInfo" from its start; there is no queue.
class InfoPanel : public Component {
  public:
    // The one banner of the game scene; set when it is created.
    static InfoPanel* instance;

    Text* infoTxt = nullptr;
    // The banner's animation player; its "ShowInfo" state presents the banner.
    Animator* anim = nullptr;

    ~InfoPanel() override;

    // Sets instance (the created notice).
    void Awake() override;

    // Shows a message on the banner; does nothing before the banner exists.
    static void ShowInfo(const std::string& info);
};

}  // namespace quorvane
