#pragma once

#include <type_traits>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace quorvane {

// Carries a game object that is not itself a scene component (it has the notices' operations but not
// the base class) through the scene's notices, so that it takes its place in scene order. The object
// lives as long as the scene.
template <class T>
class HostedObject : public Component {
  public:
    T object;

    void Awake() override {
        if constexpr (requires(T & t) { t.Awake(); }) {
            object.Awake();
        }
    }
    void Start() override {
        if constexpr (requires(T & t) { t.Start(); }) {
            object.Start();
        }
    }
    void Update(float deltaTime) override {
        if constexpr (requires(T & t) { t.Update(deltaTime); }) {
            object.Update(deltaTime);
        } else {
            (void)deltaTime;
        }
    }
    void OnApplicationPause(bool paused) override {
        if constexpr (requires(T & t) { t.OnApplicationPause(paused); }) {
            object.OnApplicationPause(paused);
        } else {
            (void)paused;
        }
    }
    void OnApplicationQuit() override {
        if constexpr (requires(T & t) { t.OnApplicationQuit(); }) {
            object.OnApplicationQuit();
        }
    }
};

// Adds T to the scene in scene order: as itself when it is a component, else carried by a HostedObject.
template <class T>
T* AddSceneObject(Scene& scene) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return scene.AddComponent<T>();
    } else {
        return &scene.AddComponent<HostedObject<T>>()->object;
    }
}

}  // namespace quorvane
