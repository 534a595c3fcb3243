#pragma once

#include <optional>

#include "draw/Affine.h"
#include "draw/AnimationLooks.h"
#include "engine/Element.h"

namespace quorvane {

class Camera;

// The one rule for what the screen shows, which the drawing and the script runner's checks both follow.
// An element is shown when it and everything above it are active, no animation controller on it or above
// it hides it now (a controller with "ShowInfo" outside that state, a "CoinsPop" part outside its pop),
// its groups' opacity and its animations leave something to see, and what it covers reaches into the
// screen and into every scroll container around it. A button held down, and one that cannot be pressed,
// give themselves and what lies on them the look of that (see Button).
class OnScreen {
  public:
    // How an element shows now.
    struct Showing {
        bool shown = false;
        // Why not, for messages ("" when shown).
        const char* reason = "";
        // The poses of its own animation and its animated ancestors', composed (board units, y upwards).
        Affine map;
        float scaleX = 1;
        float scaleY = 1;
        // Degrees counter-clockwise, added to the element's own turn.
        float rotation = 0;
        // Its groups' opacity times its animations' see-through (0..1), and the animations' flash (0..1).
        float alpha = 1;
        float flash = 0;
        // What its colours are multiplied by (0..1): a button held down or off darkens what lies on it.
        float shade = 1;
        // Where its centre is drawn, after the poses (board units).
        Vector2 center;
        // Its own size and turn in the world, before the poses.
        Vector2 worldSize;
        float worldRotation = 0;
        // The clipping of the scroll containers around it, if any.
        std::optional<WorldRect> clip;
    };

    static Showing Of(const Element& element, const Camera& camera);
    static bool IsShown(const Element& element, const Camera& camera) { return Of(element, camera).shown; }
};

}  // namespace quorvane
