#pragma once

#include <vector>

#include "engine/Component.h"

namespace quorvane {

class Element;
class Text;

// The announcement of a newly unlocked feature: its icon and a line of text.
class NewFeatureUnlockedScreen : public Component {
  public:
    // The announcement's own panel; the element the component is attached to when left null.
    Element* panel = nullptr;
    // One picture per feature id (0 spin wheel, 1 daily rewards, 2 tasks).
    std::vector<Element*> featureIcons;
    // The announcement's text.
    Text* infoTxt = nullptr;

    // Takes the attached element as the panel when none was set.
    void Awake() override;
    // Shows the panel with the icon and text of feature `id`.
    void SetUp(int id);

    // The text announcing feature `id`, or null for an id outside 0..2.
    static const char* InfoText(int id);
};

}  // namespace quorvane
