#include "draw/OnScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Element.h"
#include "engine/ParticleEffect.h"

namespace quorvane {

namespace {

// How far beyond its place on screen an element may still change a pixel (logical pixels): drawing
// clips to whole pixels and smooths the edges of what it stretches.
constexpr float EDGE_PIXELS = 4;
constexpr float UNBOUNDED = std::numeric_limits<float>::infinity();

Vector2 Flat(Vector3 v) {
    return {v.x, v.y};
}

// The nearest animation controller above an element (not its own).
const Element* AnimatedAncestor(const Element& element) {
    for (const Element* e = element.Parent(); e != nullptr; e = e->Parent()) {
        if (e->GetAnimator())
            return e;
    }
    return nullptr;
}

void Add(OnScreen::Showing& s, const Pose& pose, Vector2 center) {
    s.map = Affine::Of(pose, center).After(s.map);
    s.scaleX *= pose.scaleX;
    s.scaleY *= pose.scaleY;
    s.rotation += pose.rotation;
    s.alpha *= pose.alpha;
    s.flash = std::max(s.flash, pose.flash);
    s.shade *= pose.shade;
}

// The look a button gives itself and what lies on it: pressed while held, darker while off.
Pose ButtonPose(const Element& e) {
    Pose pose;
    if (e.Kind() != ElementKind::Button) {
        return pose;
    }
    const auto& button = static_cast<const Button&>(e);
    if (button.IsHeld()) {
        pose.scaleX = pose.scaleY = Button::PRESSED_SCALE;
        pose.shade = Button::PRESSED_SHADE;
    } else if (!button.IsInteractable()) {
        pose.shade = Button::OFF_SHADE;
    }
    return pose;
}

// Half the width and height of what the element can cover, upright, in board units, about its posed
// centre.
Vector2 Reach(const Element& element, const OnScreen::Showing& s) {
    const Vector2 size = s.worldSize;
    float hw = std::abs(size.x * s.scaleX) / 2, hh = std::abs(size.y * s.scaleY) / 2;
    switch (element.Kind()) {
        case ElementKind::Text:
        case ElementKind::TextInput:
            // A text is shrunk to its box's width, and to a little over its height; a text without a box
            // runs as long as it is.
            hw = size.x == 0 ? UNBOUNDED : hw;
            hh = size.y == 0 ? UNBOUNDED : hh * 1.25f;
            break;
        case ElementKind::ParticleEffect: {
            // Thrown out to the radius, then falling a little; each particle turned as it flies.
            const auto& effect = static_cast<const ParticleEffect&>(element);
            const float scale = std::abs(effect.WorldScale());
            const float radius = effect.radius * scale;
            const float particle = (effect.size.x > 0 ? effect.size.x * scale : 0.18f) * 1.2f *
                                   std::max(std::abs(s.scaleX), std::abs(s.scaleY)) *
                                   std::numbers::sqrt2_v<float>;
            return {radius + particle / 2, 1.35f * radius + particle / 2};
        }
        default:
            break;
    }
    if (std::isinf(hw) || std::isinf(hh))
        return {UNBOUNDED, UNBOUNDED};
    const float degrees = s.worldRotation + s.rotation;
    if (degrees == 0)
        return {hw, hh};
    const float turn = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::abs(std::cos(turn)), n = std::abs(std::sin(turn));
    return {hw * c + hh * n, hw * n + hh * c};
}

bool Overlaps(Vector2 center, Vector2 reach, Vector2 otherCenter, Vector2 otherSize) {
    return std::abs(center.x - otherCenter.x) <= reach.x + otherSize.x / 2 &&
           std::abs(center.y - otherCenter.y) <= reach.y + otherSize.y / 2;
}

}  // namespace

OnScreen::Showing OnScreen::Of(const Element& element, const Camera& camera) {
    Showing s;
    if (!element.IsActiveInHierarchy()) {
        s.reason = "it or an element above it is not active";
        return s;
    }
    // Inner poses first: an element moves with its own animation, then with each animated ancestor's.
    for (const Element* e = &element; e != nullptr; e = e->Parent()) {
        if (AnimationLooks::IsPart(e->name)) {
            if (const Element* owner = AnimatedAncestor(*e)) {
                const Animator& a = *owner->GetAnimator();
                bool visible = true;
                const Pose pose = AnimationLooks::ForPart(a.CurrentState(), a.NormalizedTime(), a.IsPlaying(),
                                                          e->name, owner->WorldSize(), visible);
                if (!visible) {
                    s.reason = "its animation shows it only while it plays";
                    return s;
                }
                if (!pose.IsIdentity())
                    Add(s, pose, Flat(e->WorldPosition()));
            }
        }
        if (const Animator* a = e->GetAnimator()) {
            if (!AnimationLooks::IsShown(*a)) {
                s.reason = "its animation shows it only while it plays";
                return s;
            }
            if (!a->CurrentState().empty()) {
                const Animator::State* state = a->FindState(a->CurrentState());
                const Pose pose = AnimationLooks::ForState(a->CurrentState(), a->NormalizedTime(),
                                                           state && state->loop, e->WorldSize());
                if (!pose.IsIdentity())
                    Add(s, pose, Flat(e->WorldPosition()));
            }
        }
        if (const Pose pose = ButtonPose(*e); !pose.IsIdentity()) {
            Add(s, pose, Flat(e->WorldPosition()));
        }
    }
    s.shade = std::clamp(s.shade, 0.0f, 1.0f);
    s.alpha = element.EffectiveAlpha() * std::clamp(s.alpha, 0.0f, 1.0f);
    s.flash = std::clamp(s.flash, 0.0f, 1.0f);
    if (s.alpha <= 0 && s.flash <= 0) {
        s.reason = "it is faded out";
        return s;
    }
    s.center = s.map.Apply(Flat(element.WorldPosition()));
    s.worldSize = element.WorldSize();
    s.worldRotation = element.WorldRotation();
    const float edge = EDGE_PIXELS / camera.pixelsPerUnit;
    const Vector2 reach = Reach(element, s) + Vector2{edge, edge};
    if (!Overlaps(s.center, reach, Flat(camera.position), camera.ViewSize())) {
        s.reason = "it lies off the screen";
        return s;
    }
    s.clip = element.ClipRect();
    if (s.clip && !Overlaps(s.center, reach, s.clip->center, s.clip->size)) {
        s.reason = "it is scrolled out of its list";
        return s;
    }
    s.shown = true;
    return s;
}

}  // namespace quorvane
