/*
 * Turns a state name and a progress value into a pose by arithmetic alone, keeping nothing between
 * calls. ForState finds the state's function in LOOKS, brings the time into 0..1 and calls it;
 * ForPart works out the separate motion of the named parts inside an animated element. A look
 * starts from an identity Pose and changes only the fields it needs. PanelClose and Trashed are
 * back at identity at t = 1, so it is IsShown that keeps the faded element from reappearing once
 * playing stops.
 */
#include "draw/AnimationLooks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/AnimationNames.h"
#include "engine/Animator.h"

namespace quorvane {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

float Clamp01(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}
float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}
float EaseIn(float t) {
    return t * t;
}
// Overshoots to about 1.1 before settling at 1.
float EaseOutBack(float t) {
    // c3 = c1 + 1 makes the curve start at exactly 0: at t = 0, u = -1 and 1 - c3 + c1 = 0.
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

Pose EntryLook(float t, Vector2) {
    Pose pose;
    if (t < 1) {
        // Rounding near t = 0 may dip below 0, and a negative scale would mirror the element.
        const float s = std::max(0.0f, EaseOutBack(t));
        pose.scaleX = pose.scaleY = s;
        pose.alpha = Clamp01(t * 4);
    }
    return pose;
}

Pose MergeLook(float t, Vector2) {
    Pose pose;
    if (t < AnimationLooks::MERGE_SLIDE_END) {
        const float u = t / AnimationLooks::MERGE_SLIDE_END;
        // Half a sine wave, 0 at both ends of the slide; halfway the element is 1.06 wide and 0.94
        // high.
        const float squash = 0.06f * std::sin(PI * u);
        pose.scaleX = 1 + squash;
        pose.scaleY = 1 - squash;
    } else if (t < 1) {
        // v restarts at 0 when the halves meet, so scale jumps to 1.14 and flash to 0.55 there.
        // Both die away with (1 - v) squared: at t = 0.8125, v = 0.5 gives scale 1.035.
        const float v = (t - AnimationLooks::MERGE_SLIDE_END) / (1 - AnimationLooks::MERGE_SLIDE_END);
        const float pop = 1 + 0.14f * (1 - v) * (1 - v);
        const float wobble = 0.08f * std::sin(2 * PI * v) * (1 - v);
        pose.scaleX = pop * (1 + wobble);
        pose.scaleY = pop * (1 - wobble);
        pose.flash = 0.55f * (1 - v) * (1 - v);
    }
    return pose;
}

Pose CoinsPopLook(float t, Vector2) {
    Pose pose;
    if (t < 0.3f) {
        const float bump = 0.05f * std::sin(PI * t / 0.3f);
        pose.scaleX = pose.scaleY = 1 + bump;
    }
    return pose;
}

Pose OpenShakeLook(float t, Vector2 size) {
    Pose pose;
    if (t < 1) {
        const float strength = 0.4f + 0.6f * t;
        // Whole numbers of cycles (6 and 9) bring turn and shift back to 0 at t = 1; only the 1.12
        // scale drops back at once.
        pose.rotation = 10.0f * strength * std::sin(2 * PI * 6 * t);
        pose.offset.x = 0.04f * size.y * strength * std::sin(2 * PI * 9 * t);
        pose.scaleX = pose.scaleY = 1 + 0.12f * t * t;
    }
    return pose;
}

Pose FloatingLook(float t, Vector2 size) {
    Pose pose;
    // One full cycle per unit of t lets a loop join without a jump. The 0.5 floor keeps very flat
    // elements bobbing visibly.
    pose.offset.y = 0.08f * std::max(size.y, 0.5f) * std::sin(2 * PI * t);
    pose.rotation = -7.0f * std::sin(2 * PI * t);
    return pose;
}

Pose PanelOpenLook(float t, Vector2) {
    Pose pose;
    if (t < 1) {
        const float u = EaseOut(t);
        pose.scaleX = pose.scaleY = 0.88f + 0.12f * u;
        pose.alpha = u;
    }
    return pose;
}

Pose PanelCloseLook(float t, Vector2) {
    Pose pose;
    if (t < 1) {
        const float u = EaseIn(t);
        pose.scaleX = pose.scaleY = 1 - 0.12f * u;
        pose.alpha = 1 - u;
    }
    return pose;
}

Pose ShowInfoLook(float t, Vector2 size) {
    constexpr float IN = 0.12f, OUT = 0.85f;
    Pose pose;
    if (t < IN) {
        const float u = EaseOut(t / IN);
        // Positive y is up, so the banner starts 0.6 of its height above its place and comes down.
        pose.offset.y = 0.6f * size.y * (1 - u);
        pose.alpha = u;
    } else if (t > OUT) {
        const float u = (t - OUT) / (1 - OUT);
        pose.offset.y = 0.15f * size.y * EaseIn(u);
        pose.alpha = 1 - u;
    }
    return pose;
}

Pose TrashedLook(float t, Vector2) {
    Pose pose;
    if (t < 1) {
        const float u = EaseIn(t);
        pose.scaleX = pose.scaleY = 1 - 0.8f * u;
        // Opaque until t = 0.4, then a straight fade: t = 0.7 gives 0.5.
        pose.alpha = t < 0.4f ? 1.0f : 1 - (t - 0.4f) / 0.6f;
        pose.rotation = -25.0f * u;
    }
    return pose;
}

// The motion of each state, at its progress t and the animated element's size.
struct StateLook {
    std::string_view state;
    Pose (*look)(float t, Vector2 size);
};

constexpr StateLook LOOKS[] = {
    {AnimationNames::ENTRY, EntryLook},
    {AnimationNames::MERGE, MergeLook},
    {AnimationNames::COINS_POP, CoinsPopLook},
    {AnimationNames::OPEN_SHAKE, OpenShakeLook},
    {AnimationNames::FLOATING, FloatingLook},
    {AnimationNames::PANEL_OPEN, PanelOpenLook},
    {AnimationNames::PANEL_CLOSE, PanelCloseLook},
    {AnimationNames::SHOW_INFO, ShowInfoLook},
    {AnimationNames::TRASHED, TrashedLook},
};

const StateLook* FindLook(std::string_view state) {
    for (const StateLook& entry : LOOKS) {
        if (entry.state == state) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

Pose AnimationLooks::ForState(std::string_view state, float t, bool looping, Vector2 size) {
    const StateLook* entry = FindLook(state);
    if (entry == nullptr) {
        return Pose{};
    }
    if (looping) {
        // Keeps only the fraction, so 2.25 becomes 0.25; a state that doesn't loop holds its t = 1
        // pose instead.
        t -= std::floor(t);
    } else {
        t = Clamp01(t);
    }
    return entry->look(t, size);
}

bool AnimationLooks::HasLook(std::string_view state) {
    return FindLook(state) != nullptr;
}

Pose AnimationLooks::ForPart(std::string_view state, float t, bool playing, std::string_view partName,
                             Vector2 animatedSize, bool& visible) {
    Pose pose;
    visible = true;
    if (partName == AnimationNames::COINS_POP_PART) {
        if (state != AnimationNames::COINS_POP || !playing) {
            visible = false;
            return pose;
        }
        t = Clamp01(t);
        pose.offset.y = COINS_POP_RISE * animatedSize.y * EaseOut(t);
        // Grows from 0.6 during the first fifth, passing 1 slightly before settling.
        const float grow = 0.6f + 0.4f * EaseOutBack(Clamp01(t / 0.2f));
        pose.scaleX = pose.scaleY = grow;
        pose.alpha = t < 0.1f ? t / 0.1f : t > 0.6f ? 1 - (t - 0.6f) / 0.4f : 1.0f;
        return pose;
    }
    if ((partName == AnimationNames::MERGE_LEFT || partName == AnimationNames::MERGE_RIGHT) &&
        state == AnimationNames::MERGE && playing) {
        const float u = Clamp01(t / MERGE_SLIDE_END);
        const float side = partName == AnimationNames::MERGE_LEFT ? -1.0f : 1.0f;
        // Each half starts 0.32 of the width out on its own side and speeds up towards the centre:
        // 0.24 at u = 0.5, 0 at u = 1. Afterwards u stays 1, so the halves rest there at 0.85
        // scale.
        pose.offset.x = side * 0.32f * animatedSize.x * (1 - EaseIn(u));
        pose.rotation = -side * 12.0f * (1 - u) * std::sin(2 * PI * 2 * u);
        pose.scaleX = pose.scaleY = 1 - 0.15f * u;
    }
    return pose;
}

bool AnimationLooks::IsShown(const Animator& animator) {
    for (const char* state :
         {AnimationNames::SHOW_INFO, AnimationNames::PANEL_CLOSE, AnimationNames::TRASHED}) {
        // The first listed state the controller defines decides alone, even while the controller
        // plays some other state.
        if (animator.HasState(state))
            return animator.CurrentState() == state && animator.IsPlaying();
    }
    return true;
}

// Must list the names ForPart handles: OnScreen asks ForPart only about names accepted here.
bool AnimationLooks::IsPart(std::string_view name) {
    return name == AnimationNames::MERGE_LEFT || name == AnimationNames::MERGE_RIGHT ||
           name == AnimationNames::COINS_POP_PART;
}

}  // namespace quorvane
