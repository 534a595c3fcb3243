#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Input.h"
#include "engine/Scheduler.h"
#include "engine/Tweens.h"

namespace quorvane {

// One scene: its components in scene order, its element tree, camera, input, timed sequences and
// tweens, and the game clock. The app (or a test) builds it, calls Begin, then Frame once per frame
// and Pause/Quit on the app's lifecycle; input arrives between frames.
//
// A frame (Frame(deltaTime)):
//   1. the clock advances: time += deltaTime (clamped to 0..maximumDeltaTime), frameCount + 1;
//   2. Start for every active component not yet started, in scene order;
//   3. Update for every active, started component, in scene order;
//   4. sequences and repeating timers, then tweens;
//   5. the back key's press is forgotten.
// Components added during a frame are Awake at once and start in the next frame.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene whose Input is Input::instance; the first scene created becomes current.
    static Scene* current;
    // Makes this scene current (the app does so when it switches scenes).
    void MakeCurrent();

    // Seconds of game time since the scene began (sum of the frames' durations).
    double time = 0;
    // Duration of the frame running now, seconds.
    float deltaTime = 0;
    // Frames run so far.
    std::uint64_t frameCount = 0;
    // Longest frame the clock accepts, so a long stall (a return from the background) does not jump.
    float maximumDeltaTime = 1.0f / 3.0f;
    // The frame rate the scene asks the platform for (-1 = the platform's choice).
    int targetFrameRate = -1;

    // The root of the element tree: the logical screen, centred on the camera.
    Element& Root() { return *root; }
    // Main camera: screen pixels to board units.
    Camera camera;
    // Pointer, back key and text typing.
    Input input;
    // Timed sequences and repeating timers.
    Scheduler scheduler;
    // Tweens.
    Tweens tweens;

    // Creates a component of type T in scene order, optionally attached to an element (it is then active
    // only while the element is visible). Before Begin it waits for Begin's Awake; later it is Awake at once.
    template <class T, class... Args>
    T* AddComponent(Element* element, Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Register(std::move(owned), element);
        return raw;
    }
    // Creates a scene-wide component.
    template <class T>
    T* AddComponent() {
        return AddComponent<T>(nullptr);
    }
    // The first component of type T in scene order, or null.
    template <class T>
    T* FindComponent() const {
        for (auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    // Every component of type T, in scene order.
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                found.push_back(t);
            }
        }
        return found;
    }

    // Sends Awake (and OnEnable to the active ones) to all components created so far, in order.
    // Frame calls it if the app did not.
    void Begin();
    // Whether Begin ran.
    bool IsBegun() const { return begun; }
    // Runs one frame of `seconds`.
    void Frame(float seconds);
    // The app goes to the background (true) or returns (false); repeated calls with the same value
    // are ignored. Every awake component hears it, in scene order.
    void Pause(bool paused);
    // Whether the app is in the background.
    bool IsPaused() const { return paused; }
    // The app quits: every awake component hears OnApplicationQuit once, in scene order.
    void Quit();
    // Whether Quit ran.
    bool HasQuit() const { return quit; }

    // A new timed sequence (see SequenceBuilder).
    SequenceBuilder Sequence(const void* owner = nullptr) { return scheduler.Sequence(owner); }

    // First element named so in the tree (depth first), or null.
    Element* Find(std::string_view name) { return root->Find(name); }
    // First element of type T named so, or null.
    template <class T>
    T* FindAs(std::string_view name) {
        return root->FindAs<T>(name);
    }

    // The visible elements from back to front: tree order, stably sorted by draw order.
    std::vector<Element*> DrawList() const;
    // The topmost element under a screen point that catches pointers: shown, a raycast target, not
    // under a group that lets pointers through, and inside its ancestors' clipping; null if none.
    // Non-interactable elements are still hit (they swallow the pointer without reacting).
    Element* HitTest(Vector2 screen) const;

  private:
    friend class Element;
    void Register(std::unique_ptr<Component> component, Element* element);
    void AwakeComponent(Component& c);
    void Park(std::unique_ptr<Element> removed);

    std::unique_ptr<Element> root;
    std::vector<std::unique_ptr<Element>> removed;
    std::vector<std::unique_ptr<Component>> components;
    bool begun = false;
    bool paused = false;
    bool quit = false;
};

}  // namespace quorvane
