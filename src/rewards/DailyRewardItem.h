#pragma once

#include <string>

#include "engine/Component.h"

namespace quorvane {

class Button;
class Element;
class Group;
class Image;

// One day's tile of the daily reward panel, in one of three looks: claimed, claimable or waiting.
class DailyRewardItem : public Component {
  public:
    // Opacity of a claimed tile.
    static constexpr float REDEEMED_ALPHA = 0.5f;

    // The tile's opacity group, its claim button and its background picture.
    Group* group = nullptr;
    Button* claimButton = nullptr;
    Image* background = nullptr;
    // The "CLAIM" sign over the tile, shown only while it can be claimed; may be null.
    Element* claimSign = nullptr;
    // The background pictures of a tile that cannot be claimed now and of the claimable one.
    std::string normalBg;
    std::string redeemableBg;

    // Claimed: faded, the button off, the plain background.
    void SetRedeemed();
    // Claimable: opaque, the button on, the highlighted background.
    void SetRedeemable();
    // Waiting: opaque, the button off, the plain background.
    void SetNormal();

  private:
    void SetLook(float alpha, bool claimable, const std::string& bg);
};

}  // namespace quorvane
