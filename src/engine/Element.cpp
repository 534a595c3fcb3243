/*
 * Keeps the element tree and answers questions about where its elements lie and whether they show.
 * Parents own their children, while the parent and scene links are plain back pointers set on
 * adoption. World positions, turns, scales and clipping all rest on PlaceOf, which composes
 * transforms from the root down and can remember them while a StillScenes lives. Showing, adopting
 * and removing change the flag or links first and then walk the subtree, because components work
 * out their activity from the tree as it stands at that moment.
 */
#include "engine/Element.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Group.h"
#include "engine/Scene.h"

namespace quorvane {

namespace {

// Turns x and y counter-clockwise about the origin and leaves z alone: (1, 0) by 90 degrees gives
// (0, 1). The zero case skips the trigonometry for unrotated elements.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) {
        return v;
    }
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// The cast is unchecked, so a class may report ElementKind::Group only if it really derives from
// Group.
const Group* AsGroup(const Element* e) {
    return e->Kind() == ElementKind::Group ? static_cast<const Group*>(e) : nullptr;
}

}  // namespace

uint64_t Element::stillSince_ = 0;

namespace {
// Counted up before use, so the first number handed out is 1 and 0 stays free to mean "none". A
// fresh number makes every older remembered place stale without visiting the elements.
uint64_t stillCount = 0;
}  // namespace

Element::StillScenes::StillScenes() : outer_(stillSince_) {
    // Nested ones keep the outer one's places.
    if (stillSince_ == 0)
        stillSince_ = ++stillCount;
}

// A nested one puts back the same number, so remembering goes on; the outermost puts back 0 and
// ends it.
Element::StillScenes::~StillScenes() {
    stillSince_ = outer_;
}

// Scales the local offset by the parent's scale, turns it by the parent's rotation, then adds the
// parent's position. With a parent at (2, 0), turned 90 and scaled 2, a child at local (1, 0) goes
// to (2, 0), then (0, 2), and lands at (2, 2). Null gives the identity place, which ends the
// recursion.
Element::Place Element::PlaceOf(const Element* e) {
    if (e == nullptr) {
        return {};
    }
    if (stillSince_ != 0 && e->placeSeen_ == stillSince_) {
        return e->place_;
    }
    Place p = PlaceOf(e->Parent());
    Vector3 local = e->localPosition;
    Vector3 offset = Rotate({local.x * p.scale, local.y * p.scale, local.z}, p.rotation);
    const Place mine{p.position + offset, p.rotation + e->rotation, p.scale * e->scale};
    if (stillSince_ != 0) {
        e->placeSeen_ = stillSince_;
        e->place_ = mine;
    }
    return mine;
}

bool WorldRect::Contains(Vector3 p) const {
    return std::abs(p.x - center.x) <= size.x / 2 && std::abs(p.y - center.y) <= size.y / 2;
}

// Members not listed take their defaults, so the copy starts without parent, scene, handlers or a
// remembered place. The animator is built anew because it is bound to its own element.
Element::Element(const Element& other)
    : name(other.name),
      localPosition(other.localPosition),
      size(other.size),
      rotation(other.rotation),
      scale(other.scale),
      sortingOrder(other.sortingOrder),
      overrideSorting(other.overrideSorting),
      raycastTarget(other.raycastTarget),
      active(other.active) {
    if (other.animator) {
        animator = std::make_unique<Animator>(this);
        animator->CopyDefinitions(*other.animator);
    }
}

Element::~Element() = default;

void Element::SetActive(bool value) {
    if (active == value) {
        return;
    }
    active = value;
    SyncComponentsRecursive();
}

// Only reaching the root counts as shown: a removed or not yet attached subtree runs out of
// parents first and is hidden, whatever its flags say.
bool Element::IsActiveInHierarchy() const {
    for (const Element* e = this; e != nullptr; e = e->parent) {
        if (!e->active) {
            return false;
        }
        if (e->isRoot) {
            return true;
        }
    }
    return false;
}

Element* Element::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children[static_cast<std::size_t>(index)].get();
}

int Element::SiblingIndex() const {
    if (parent == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < parent->children.size(); ++i) {
        if (parent->children[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index is the final one, counted after the element has been taken out: in A, B, C, moving A
// to 2 leaves B, C and then inserts at the end, giving B, C, A.
void Element::SetSiblingIndex(int index) {
    int from = SiblingIndex();
    if (from < 0) {
        return;
    }
    auto& list = parent->children;
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(owned));
}

// Links and scene are set before the components are told, so their OnEnable already sees the
// subtree in place.
Element* Element::Adopt(std::unique_ptr<Element> child) {
    if (!child) {
        return nullptr;
    }
    Element* raw = child.get();
    raw->parent = this;
    children.push_back(std::move(child));
    raw->SetSceneRecursive(scene);
    raw->SyncComponentsRecursive();
    return raw;
}

void Element::Remove() {
    if (parent == nullptr || isRoot) {
        return;
    }
    auto& list = parent->children;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    if (it == list.end()) {
        return;
    }
    // Ownership moves to a local first, which keeps this element alive through the erase and the
    // notices below.
    std::unique_ptr<Element> owned = std::move(*it);
    list.erase(it);
    // Cutting the link makes the whole subtree count as hidden, so the walk that follows sends
    // OnDisable to the components that were active.
    parent = nullptr;
    SyncComponentsRecursive();
    if (scene != nullptr) {
        // Kept alive so that components, tweens and pointers that still hold it never dangle.
        scene->Park(std::move(owned));
    }
    // Outside a scene the subtree goes with `owned`; nothing may touch `this` from here on.
}

Element* Element::Find(std::string_view childName) {
    return FindTyped(childName, [](Element*) { return true; });
}

Element* Element::FindChild(std::string_view childName) const {
    for (auto& c : children) {
        if (c->name == childName) {
            return c.get();
        }
    }
    return nullptr;
}

std::unique_ptr<Element> Element::Clone() const {
    std::unique_ptr<Element> copy = CloneSelf();
    for (auto& c : children) {
        copy->Adopt(c->Clone());
    }
    // Runs once the children are copied, so references can be looked up in the new subtree; nested
    // copies have had their own call by then.
    copy->AfterClone(*this);
    return copy;
}

Animator* Element::AddAnimator() {
    if (!animator) {
        animator = std::make_unique<Animator>(this);
    }
    return animator.get();
}

Vector3 Element::WorldPosition() const {
    return PlaceOf(this).position;
}

// Undoes PlaceOf: subtracts the parent's position, turns back, then divides by its scale. Under a
// parent scaled to 0 no offset can be recovered, so local x and y become 0. z is only shifted, as
// PlaceOf never scales it.
void Element::SetWorldPosition(Vector3 world) {
    Place p = PlaceOf(parent);
    Vector3 d = Rotate(world - p.position, -p.rotation);
    float k = p.scale != 0 ? 1.0f / p.scale : 0.0f;
    localPosition = {d.x * k, d.y * k, world.z - p.position.z};
}

float Element::WorldRotation() const {
    return PlaceOf(this).rotation;
}

float Element::WorldScale() const {
    return PlaceOf(this).scale;
}

// Turns the point back into the element's own axes, so a plain half-size test is enough. The
// absolute scale keeps the extents positive when the scale is negative; edges count as inside.
bool Element::ContainsWorldPoint(Vector3 p) const {
    Place w = PlaceOf(this);
    Vector3 d = Rotate(p - w.position, -w.rotation);
    return std::abs(d.x) <= size.x * std::abs(w.scale) / 2 && std::abs(d.y) <= size.y * std::abs(w.scale) / 2;
}

// Starts at the parent, since an element's own clipping affects only its descendants. No value
// means nothing clips, whereas a zero width or height means the ancestors' rectangles do not
// overlap. Spans -2..2 and 1..5 meet in 1..2, giving centre 1.5 and width 1.
std::optional<WorldRect> Element::ClipRect() const {
    std::optional<WorldRect> clip;
    for (const Element* e = parent; e != nullptr; e = e->parent) {
        if (!e->ClipsChildren()) {
            continue;
        }
        Place w = PlaceOf(e);
        WorldRect r{{w.position.x, w.position.y}, e->size * std::abs(w.scale)};
        if (!clip) {
            clip = r;
            continue;
        }
        float left = std::max(clip->center.x - clip->size.x / 2, r.center.x - r.size.x / 2);
        float right = std::min(clip->center.x + clip->size.x / 2, r.center.x + r.size.x / 2);
        float bottom = std::max(clip->center.y - clip->size.y / 2, r.center.y - r.size.y / 2);
        float top = std::min(clip->center.y + clip->size.y / 2, r.center.y + r.size.y / 2);
        float width = std::max(0.0f, right - left);
        float height = std::max(0.0f, top - bottom);
        clip = WorldRect{{(left + right) / 2, (bottom + top) / 2}, {width, height}};
    }
    return clip;
}

float Element::EffectiveAlpha() const {
    float alpha = 1;
    for (const Element* e = this; e != nullptr; e = e->parent) {
        if (const Group* g = AsGroup(e)) {
            // Clamped per group, so an alpha above 1 cannot make up for a fainter ancestor: 2 and
            // 0.5 give 0.5.
            alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        }
    }
    return alpha;
}

bool Element::IsInteractableInHierarchy() const {
    for (const Element* e = this; e != nullptr; e = e->parent) {
        if (const Group* g = AsGroup(e); g != nullptr && !g->interactable) {
            return false;
        }
    }
    return true;
}

bool Element::BlocksRaycastsInHierarchy() const {
    for (const Element* e = this; e != nullptr; e = e->parent) {
        if (const Group* g = AsGroup(e); g != nullptr && !g->blocksRaycasts) {
            return false;
        }
    }
    return true;
}

// The nearest override wins outright; orders further up are not added to it.
int Element::EffectiveSortingOrder() const {
    for (const Element* e = this; e != nullptr; e = e->parent) {
        if (e->overrideSorting) {
            return e->sortingOrder;
        }
    }
    return 0;
}

void Element::SetSceneRecursive(Scene* s) {
    scene = s;
    for (auto& c : children) {
        c->SetSceneRecursive(s);
    }
}

// Safe to repeat, since a component whose activity has not changed since it was last told hears
// nothing.
void Element::SyncComponentsRecursive() {
    // Indexes, not iterators: a notice may add components or children while we walk.
    for (std::size_t i = 0; i < components.size(); ++i) {
        components[i]->SyncActivity();
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->SyncComponentsRecursive();
    }
}

void SetShown(Element* element, bool shown) {
    if (element != nullptr) {
        element->SetActive(shown);
    }
}

void SetShown(const Component* component, bool shown) {
    if (component != nullptr) {
        SetShown(component->element, shown);
    }
}

}  // namespace quorvane
