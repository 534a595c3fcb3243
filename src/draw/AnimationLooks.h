#pragma once

#include <string_view>

#include "engine/Vector2.h"

namespace quorvane {

class Element;
class Animator;

// How an element looks at one moment of an animation: a change laid over its place in the tree,
// about the centre of the animated element. Offsets are board units (y upwards), rotation degrees
// counter-clockwise.
struct Pose {
    Vector2 offset;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    // Multiplies the see-through.
    float alpha = 1;
    // 0..1: how much white light is added on top (a flash).
    float flash = 0;
    // Multiplies the colours (1 as they are, below 1 darker).
    float shade = 1;

    bool IsIdentity() const {
        return offset == Vector2{} && scaleX == 1 && scaleY == 1 && rotation == 0 && alpha == 1 &&
               flash == 0 && shade == 1;
    }
};

// The motion behind the game's animation state names (AnimationNames). An element with an animation
// controller moves, with its subtree, as its current state says; a few parts inside it move on their own:
//   "Entry"     pops in from nothing with a small overshoot;
//   "Merge"     the children named "merge1" and "merge2" slide together from both sides during the
//               first 0.5 s (of 0.8 s), then the element flashes and squashes as the new piece appears;
//   "CoinsPop"  the child group named "CoinsPop" (the earning text) grows, rises by COINS_POP_RISE of
//               the element's height and fades; it is not drawn at other times; the element itself
//               gives a little pulse;
//   "OpenShake" shakes harder and harder;
//   "Floating"  bobs up and down and sways from side to side by 7 degrees (one bob per state length; loop
//               the state to keep it going);
//   "PanelOpen" a panel's window grows from a little smaller to its size as it fades in;
//   "PanelClose" shrinks a little as it fades out; an element whose controller defines "PanelClose" is
//               not drawn at other times;
//   "ShowInfo"  the banner slides in from above, stays, and fades out; an element whose controller
//               defines "ShowInfo" is not drawn at other times;
//   "Trashed"   shrinks, turns a little and fades out, as a piece dropped in the bin goes into it; an
//               element whose controller defines "Trashed" is not drawn at other times.
// Any other state leaves the element as it is. Progress is the controller's normalized time, so a
// state's length and its speed parameter ("Speed" for "CoinsPop") set the pace.
class AnimationLooks {
  public:
    // The share of "Merge" in which the two halves slide together (0.5 s of 0.8 s).
    static constexpr float MERGE_SLIDE_END = 0.625f;
    // How far the "CoinsPop" part rises, as a share of the animated element's height: little, so that a
    // pop stays inside its spot.
    static constexpr float COINS_POP_RISE = 0.12f;

    // The pose of the animated element itself, for a state at normalized time t (animated element
    // size in board units, for motions that scale with it). `looping` takes t's fraction.
    static Pose ForState(std::string_view state, float t, bool looping, Vector2 size);
    // The pose of a named part inside an animated element whose controller plays `state`, or the
    // identity when the name plays no part. `visible` is set to false for a part that is not drawn now.
    static Pose ForPart(std::string_view state, float t, bool playing, std::string_view partName,
                        Vector2 animatedSize, bool& visible);
    // Whether the drawing has a motion for this state (every other state leaves its element as it is).
    static bool HasLook(std::string_view state);
    // Whether an element carrying this controller is drawn at all now.
    static bool IsShown(const Animator& animator);
    // Whether a name is one of the parts above (so the drawing knows to look for its controller).
    static bool IsPart(std::string_view name);
};

}  // namespace quorvane
