#pragma once

namespace quorvane {

class Scene;
class Element;

// A piece of game logic living in a scene. The scene creates it (Scene::AddComponent), owns it until the
// scene ends, and sends it its notices on the main thread:
//   Awake      once, when the scene begins (or at once when added to a running scene), in scene order;
//   OnEnable   right after Awake if active, and each time it becomes active again;
//   Start      once, in the first frame in which it is active, before its first Update;
//   Update     each frame while active (enabled and its element shown), in scene order;
//   OnDisable  each time it stops being active (disabled, or its element or an ancestor hidden);
//   OnApplicationPause / OnApplicationQuit  to every awake component, active or not, in scene order.
// "Active" means enabled and, when attached to an element, that element is visible in the tree.
class Component {
  public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Created: the scene's fields are set; find other components, set `instance`.
    virtual void Awake() {}
    // Before the first frame in which the component is active.
    virtual void Start() {}
    // The component became active (enabled, element shown).
    virtual void OnEnable() {}
    // The component stopped being active.
    virtual void OnDisable() {}
    // Once per frame while active; deltaTime is the frame's duration in seconds.
    virtual void Update(float deltaTime) { (void)deltaTime; }
    // The game goes to the background (true) or comes back (false).
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // The game is about to quit.
    virtual void OnApplicationQuit() {}

    // Switches the component on or off; sends OnEnable/OnDisable when its activity changes.
    void SetEnabled(bool value);
    // The component's own switch.
    bool IsEnabled() const { return enabled; }
    // Enabled, and its element (if any) visible in the tree.
    bool IsActiveAndEnabled() const;

    // The scene that owns this component; set before Awake.
    Scene* scene = nullptr;
    // The element this component is attached to, or null for a scene-wide component; set before Awake.
    Element* element = nullptr;

  private:
    friend class Scene;
    friend class Element;
    // Sends OnEnable or OnDisable if the activity differs from what the component was last told.
    void SyncActivity();

    bool enabled = true;
    bool awake = false;
    bool started = false;
    bool toldActive = false;
};

}  // namespace quorvane
