#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"

namespace quorvane {

class Image;
class ScreenManager;
class Text;

// The announcement of a newly reached object (key "newobject") or of a newly made special object
// (key "newspecial"): the scene has one of each. Attached to its panel, it tells when the panel closes.
class NewObjectScreen : public Component {
  public:
    // The screen key of the new-object announcement.
    static constexpr const char* NEW_OBJECT_SCREEN = "newobject";
    // The screen key of the new-special announcement.
    static constexpr const char* NEW_SPECIAL_SCREEN = "newspecial";

    // Navigation; may be null.
    ScreenManager* screenManager = nullptr;
    // The announced object's picture.
    Image* objectImage = nullptr;
    // The announced object's name; may be null.
    Text* objectNameTxt = nullptr;
    // Told each time the announcement's panel is closed (hidden after being shown).
    Event<> onClosed;

    // The panel was hidden.
    void OnDisable() override;

    // Announces the object of `tier` as new.
    void SetUp(int32_t tier);
    // Announces the special object of `tier`.
    void SetUpSpecial(int32_t tier);

  private:
    void Show(const char* screen, int32_t tier);
};

}  // namespace quorvane
