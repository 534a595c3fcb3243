#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animator.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace quorvane {

class Scene;
class Component;
class DragHandler;
class TapHandler;

// What an element is, for the drawing code.
enum class ElementKind {
    Element,
    Panel,
    Image,
    Text,
    Bar,
    Group,
    Button,
    TextInput,
    ScrollContainer,
    ParticleEffect
};

// A rectangle in world space (board units), for clipping: centre and full size, never rotated.
struct WorldRect {
    Vector2 center;
    Vector2 size;

    // True when the point lies inside or on the edge.
    bool Contains(Vector3 p) const;
};

// A node of the scene's element tree. Positions and sizes are in board units; x grows to the right and
// y upwards. An element's position is its centre; its size spans size/2 to each side. The world
// transform composes the parents' positions, rotations and scales (with none of the last two, the world
// position is the sum of the local positions up the tree).
//
// The tree owns its elements. A removed element (Remove) leaves the tree but lives on, hidden, until the
// scene ends, so a pointer to it never dangles.
class Element {
  public:
    Element() = default;
    explicit Element(std::string name) : name(std::move(name)) {}
    virtual ~Element();
    Element& operator=(const Element&) = delete;

    // The kind of this element (derived classes say theirs).
    virtual ElementKind Kind() const { return ElementKind::Element; }

    // Name by which Find reaches it; clones of a row template get a numbered name.
    std::string name;
    // Position of the centre relative to the parent, board units (z is carried along, not drawn).
    Vector3 localPosition;
    // Width and height, board units.
    Vector2 size;
    // Turn in degrees, counter-clockwise, applied to the element and its children.
    float rotation = 0;
    // Uniform scale applied to the element and its children.
    float scale = 1;
    // Draw order of this element and its subtree when overrideSorting is set (higher draws on top).
    int sortingOrder = 0;
    // When false the element draws in its parent's order, after its earlier siblings.
    bool overrideSorting = false;
    // Whether a pointer over the element hits it (pictures, panels, buttons do by default; texts do not).
    bool raycastTarget = false;
    // Receives drags that start on this element or on a child without its own drag handler.
    DragHandler* dragHandler = nullptr;
    // Receives taps on this element or on a child without its own tap handler.
    TapHandler* tapHandler = nullptr;

    // --- visibility ---
    // Shows or hides the element; sends OnEnable/OnDisable to components whose activity changes.
    void SetActive(bool value);
    // The element's own shown flag.
    bool IsActiveSelf() const { return active; }
    // Shown, with every ancestor shown, and part of a scene's tree.
    bool IsActiveInHierarchy() const;

    // --- tree ---
    // The parent, or null for the root and for removed elements.
    Element* Parent() const { return parent; }
    // The scene whose tree holds this element (null until attached).
    Scene* GetScene() const { return scene; }
    // Number of children.
    int ChildCount() const { return static_cast<int>(children.size()); }
    // Child by index (0-based, in order); null when out of range.
    Element* GetChild(int index) const;
    // Index among the parent's children, -1 without a parent.
    int SiblingIndex() const;
    // Moves the element to another index among its siblings (clamped).
    void SetSiblingIndex(int index);
    // Creates a child of type T after the existing children and returns it.
    template <class T = Element, class... Args>
    T* AddChild(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Adopt(std::move(owned));
        return raw;
    }
    // Appends an element (for instance a clone) as the last child and returns it.
    Element* Adopt(std::unique_ptr<Element> child);
    // Takes the element out of the tree; it stays alive and hidden until the scene ends.
    void Remove();
    // First element named `childName` in this subtree (depth first, this element included), or null.
    Element* Find(std::string_view childName);
    // As Find, but only an element of type T.
    template <class T>
    T* FindAs(std::string_view childName) {
        return dynamic_cast<T*>(
            FindTyped(childName, [](Element* e) { return dynamic_cast<T*>(e) != nullptr; }));
    }
    // A direct child by name, or null.
    Element* FindChild(std::string_view childName) const;
    // A deep copy of this subtree: looks, layout and animation states; no handlers, listeners,
    // components or play records. The copy is not attached anywhere.
    std::unique_ptr<Element> Clone() const;

    // --- components ---

    // --- animation ---
    // Gives the element an animation controller (once; later calls return the same one).
    Animator* AddAnimator();
    // The element's animation controller, or null.
    Animator* GetAnimator() const { return animator.get(); }

    // --- space ---
    // While one lives (a frame being drawn, on the thread that runs the scenes), no element anywhere moves,
    // turns, scales or changes its parent: each one's place in the world is worked out once and remembered
    // until it ends, instead of again from the root for every question asked of it.
    class StillScenes {
      public:
        StillScenes();
        ~StillScenes();
        StillScenes(const StillScenes&) = delete;
        StillScenes& operator=(const StillScenes&) = delete;

      private:
        uint64_t outer_;
    };
    // World position of the centre.
    Vector3 WorldPosition() const;
    // Moves the element so that its centre is at `world`.
    void SetWorldPosition(Vector3 world);
    // Accumulated turn in degrees.
    float WorldRotation() const;
    // Accumulated scale.
    float WorldScale() const;
    // Size in world units (size times world scale).
    Vector2 WorldSize() const { return size * WorldScale(); }
    // Whether a world point lies on the element's rectangle (rotation included).
    bool ContainsWorldPoint(Vector3 p) const;
    // The intersection of the clipping rectangles of the ancestors (scroll containers), if any.
    std::optional<WorldRect> ClipRect() const;

    // --- groups and layering ---
    // Product of the opacities of this element's group ancestors (itself included).
    float EffectiveAlpha() const;
    // False when any group ancestor (itself included) is not interactable.
    bool IsInteractableInHierarchy() const;
    // False when any group ancestor (itself included) lets pointers through.
    bool BlocksRaycastsInHierarchy() const;
    // The order this element draws in: its own or its nearest overriding ancestor's sortingOrder, else 0.
    int EffectiveSortingOrder() const;
    // Whether this element clips its descendants to its rectangle (scroll containers do).
    virtual bool ClipsChildren() const { return false; }

  protected:
    // Copies the element's own values (not its tree links, handlers or components).
    Element(const Element& other);
    // Copy of this element alone; each kind returns its own type.
    virtual std::unique_ptr<Element> CloneSelf() const {
        return std::unique_ptr<Element>(new Element(*this));
    }
    // Called on a finished clone with the original, to re-point references into the copied subtree.
    virtual void AfterClone(const Element& original) { (void)original; }

  private:
    friend class Scene;
    friend class Component;
    // Where the element lies in the world: its centre, accumulated turn and scale.
    struct Place {
        Vector3 position;
        float rotation = 0;
        float scale = 1;
    };
    static Place PlaceOf(const Element* element);
    // The StillScenes in force (0: none), and the place remembered under it.
    static uint64_t stillSince_;
    mutable uint64_t placeSeen_ = 0;
    mutable Place place_;
    template <class F>
    Element* FindTyped(std::string_view childName, F accept);
    void SetSceneRecursive(Scene* s);
    void SyncComponentsRecursive();

    bool active = true;
    bool isRoot = false;
    Element* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Element>> children;
    std::vector<Component*> components;
    std::unique_ptr<Animator> animator;
};

// Shows or hides a part the scene may not have built: a missing element, or a component without one, is
// left alone, so that a scene built without some part still runs.
void SetShown(Element* element, bool shown);
void SetShown(const Component* component, bool shown);

template <class F>
Element* Element::FindTyped(std::string_view childName, F accept) {
    if (name == childName && accept(this)) {
        return this;
    }
    for (auto& c : children) {
        if (Element* found = c->FindTyped(childName, accept)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace quorvane
