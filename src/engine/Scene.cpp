/*
 * Runs one scene: it keeps the element tree and the components, moves game time on and finds the
 * element under a pointer. Register takes ownership of a component, Begin wakes those already
 * there, and Frame then starts and updates the active ones before it advances timed jobs and
 * tweens to the same time. Drawing and pointer hits share one order, which DrawList builds from
 * the tree and HitTest reads backwards.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

Scene* Scene::current = nullptr;

Scene::Scene() : input(*this), scheduler(time, frameCount), tweens(time) {
    root = std::make_unique<Element>("Root");
    root->isRoot = true;
    root->scene = this;
    Vector2 view = camera.ViewSize();
    root->size = view;
    // A scene built while another is current does not replace it until MakeCurrent is called.
    if (current == nullptr) {
        MakeCurrent();
    }
}

Scene::~Scene() {
    if (current == this) {
        current = nullptr;
    }
    if (Input::instance == &input) {
        Input::instance = nullptr;
    }
}

void Scene::MakeCurrent() {
    current = this;
    Input::instance = &input;
}

void Scene::Register(std::unique_ptr<Component> component, Element* element) {
    Component* c = component.get();
    c->scene = this;
    c->element = element;
    if (element != nullptr) {
        element->components.push_back(c);
    }
    components.push_back(std::move(component));
    if (begun) {
        AwakeComponent(*c);
    }
}

void Scene::AwakeComponent(Component& c) {
    if (c.awake) {
        return;
    }
    // Set before Awake runs, so a nested call for the same component returns at once.
    c.awake = true;
    c.Awake();
    c.SyncActivity();
}

void Scene::Begin() {
    if (begun) {
        return;
    }
    begun = true;
    // Components that an Awake creates are woken at once by Register; the index walk skips them.
    for (std::size_t i = 0; i < components.size(); ++i) {
        AwakeComponent(*components[i]);
    }
}

void Scene::Frame(float seconds) {
    Begin();
    // A non-finite or negative step counts as 0 and a long one is cut: with a maximum of 0.1, a
    // stall of 2 seconds moves game time by 0.1.
    float dt = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, std::max(0.0f, maximumDeltaTime)) : 0.0f;
    deltaTime = dt;
    time += dt;
    ++frameCount;
    input.BeginFrame();
    // Components created during this frame wait for the next one.
    std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *components[i];
        if (c.awake && !c.started && c.IsActiveAndEnabled()) {
            c.started = true;
            c.Start();
        }
    }
    // A second pass, so that each Start due this frame has run before the first Update.
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = *components[i];
        if (c.started && c.IsActiveAndEnabled()) {
            c.Update(dt);
        }
    }
    scheduler.Advance(time, frameCount);
    tweens.Advance(time);
    input.EndFrame();
}

void Scene::Pause(bool value) {
    if (value == paused) {
        return;
    }
    paused = value;
    if (paused) {
        // Fingers lifted while the game is away never report their release; end their drags first so
        // that what the save records is what the player sees.
        std::vector<int> ids;
        // The ids are copied first because PointerCancel erases from this map.
        for (auto& [id, p] : input.pointers) {
            ids.push_back(id);
        }
        for (int id : ids) {
            input.PointerCancel(id);
        }
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i]->awake) {
            components[i]->OnApplicationPause(paused);
        }
    }
}

void Scene::Quit() {
    if (quit) {
        return;
    }
    quit = true;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (components[i]->awake) {
            components[i]->OnApplicationQuit();
        }
    }
}

void Scene::Park(std::unique_ptr<Element> element) {
    removed.push_back(std::move(element));
}

namespace {

// A hidden element drops its whole subtree. Children inherit the order: under a parent at 5, a
// plain child gets 5, while one overriding with 2 draws beneath its parent.
void Collect(Element* e, int order, std::vector<std::pair<int, Element*>>& out) {
    if (!e->IsActiveSelf()) {
        return;
    }
    int mine = e->overrideSorting ? e->sortingOrder : order;
    out.emplace_back(mine, e);
    for (int i = 0; i < e->ChildCount(); ++i) {
        Collect(e->GetChild(i), mine, out);
    }
}

}  // namespace

std::vector<Element*> Scene::DrawList() const {
    std::vector<std::pair<int, Element*>> tagged;
    Collect(root.get(), 0, tagged);
    // Equal orders must keep their tree sequence, parent before child and earlier sibling before
    // later, hence the stable sort.
    std::stable_sort(tagged.begin(), tagged.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Element*> list;
    list.reserve(tagged.size());
    for (auto& [order, e] : tagged) {
        list.push_back(e);
    }
    return list;
}

Element* Scene::HitTest(Vector2 screen) const {
    Vector3 world = camera.ScreenToWorld(screen);
    std::vector<Element*> list = DrawList();
    // From the last drawn to the first, so the first match is the topmost.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Element* e = *it;
        if (!e->raycastTarget || !e->ContainsWorldPoint(world) || !e->BlocksRaycastsInHierarchy()) {
            continue;
        }
        // The part of an element outside its clipping ancestors cannot be hit.
        if (auto clip = e->ClipRect(); clip && !clip->Contains(world)) {
            continue;
        }
        return e;
    }
    return nullptr;
}

}  // namespace quorvane
