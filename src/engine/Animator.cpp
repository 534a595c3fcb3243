/*
 * Tracks one current state and works out its progress on demand from the scene's clock, so nothing
 * has to be updated per frame. Play and SetTrigger start states through Enter, which resets the
 * time marks. Progress is what Fold has banked plus the time since then at the present speed, so
 * the speed must not change before Fold has run. Calls also go into a bounded history, while the
 * play and trigger counts live in maps that are not trimmed.
 */
#include "engine/Animator.h"

#include <algorithm>

#include "engine/Element.h"
#include "engine/Scene.h"

namespace quorvane {

// Unsigned arithmetic lets the product wrap, and unsigned char keeps bytes above 127 from being
// sign-extended. The resulting int may be negative.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::AddState(std::string name, float duration, bool loop, std::string speedParameter) {
    if (!speedParameter.empty()) {
        // Registering the parameter here lets SetFloat by identifier work before it was ever set
        // by name.
        knownIds[StringToHash(speedParameter)] = speedParameter;
    }
    // The key is copied first because the name is moved into the State on the next line.
    std::string key = name;
    states[key] = State{std::move(name), duration, loop, std::move(speedParameter)};
}

void Animator::AddTransition(std::string trigger, std::string state) {
    transitions[std::move(trigger)] = std::move(state);
}

// Replaces this controller's own definitions entirely rather than merging them. The current state,
// its progress, the counts and the history stay as they are.
void Animator::CopyDefinitions(const Animator& other) {
    states = other.states;
    transitions = other.transitions;
    floats = other.floats;
    knownIds = other.knownIds;
}

bool Animator::HasState(std::string_view name) const {
    return states.find(name) != states.end();
}

const Animator::State* Animator::FindState(std::string_view name) const {
    auto it = states.find(name);
    return it != states.end() ? &it->second : nullptr;
}

// The views point into the map's keys, so they must not be kept across CopyDefinitions, which
// replaces the map.
std::vector<std::string_view> Animator::StateNames() const {
    std::vector<std::string_view> names;
    names.reserve(states.size());
    for (const auto& [name, state] : states) {
        names.emplace_back(name);
    }
    return names;
}

// Without an owner or a scene the clock reads 0.
double Animator::Now() const {
    Scene* s = owner != nullptr ? owner->GetScene() : nullptr;
    return s != nullptr ? s->time : 0.0;
}

void Animator::Remember(Record::Kind kind, std::string_view name, float value) {
    history.push_back(Record{kind, std::string(name), value, Now()});
    if (history.size() > HISTORY_LIMIT) {
        history.pop_front();
    }
}

// Banked progress and foldTime are reset together with startTime; otherwise the new state would
// begin with progress left from the previous one.
void Animator::Enter(std::string_view state) {
    current = std::string(state);
    startTime = Now();
    foldTime = startTime;
    foldedProgress = 0;
    auto it = playCounts.find(state);
    if (it == playCounts.end()) {
        playCounts.emplace(std::string(state), 1);
    } else {
        ++it->second;
    }
    Remember(Record::Kind::Play, state, 0);
}

void Animator::Play(std::string_view state) {
    Enter(state);
}

void Animator::SetTrigger(std::string_view trigger) {
    auto tc = triggerCounts.find(trigger);
    if (tc == triggerCounts.end()) {
        triggerCounts.emplace(std::string(trigger), 1);
    } else {
        ++tc->second;
    }
    // Recorded before the state is entered, so the history shows the trigger ahead of the play it
    // causes.
    Remember(Record::Kind::Trigger, trigger, 0);
    if (auto t = transitions.find(trigger); t != transitions.end()) {
        std::string target = t->second;
        Enter(target);
    } else if (HasState(trigger)) {
        Enter(trigger);
    }
}

float Animator::Speed() const {
    const State* s = FindState(current);
    if (s == nullptr || s->speedParameter.empty()) {
        return 1;
    }
    // A negative parameter counts as 0, which holds the state still instead of running it
    // backwards.
    auto it = floats.find(s->speedParameter);
    // A speed never set plays at 1, not frozen at 0.
    return it != floats.end() ? std::max(0.0f, it->second) : 1.0f;
}

// Banks progress at the old speed. With a length of 2 s, one second at speed 1 banks 0.5; at speed
// 2 the remaining half then takes 0.5 s.
void Animator::Fold() {
    const State* s = FindState(current);
    double now = Now();
    if (s != nullptr && s->duration > 0) {
        foldedProgress += static_cast<float>((now - foldTime) * Speed() / s->duration);
    }
    foldTime = now;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    // Fold has to run before the new value is stored, because Speed reads it from floats. Other
    // parameters do not affect the running state's progress.
    if (const State* s = FindState(current); s != nullptr && s->speedParameter == parameter) {
        Fold();
    }
    floats[std::string(parameter)] = value;
    knownIds[StringToHash(parameter)] = std::string(parameter);
    Remember(Record::Kind::Float, parameter, value);
}

void Animator::SetFloat(int id, float value) {
    auto it = knownIds.find(id);
    if (it == knownIds.end()) {
        return;
    }
    // A copy is needed because the call overwrites this same map entry and still reads the name
    // afterwards.
    std::string name = it->second;
    SetFloat(name, value);
}

float Animator::GetFloat(std::string_view parameter) const {
    auto it = floats.find(parameter);
    return it != floats.end() ? it->second : 0.0f;
}

// Gives 0 before the first play and 1 for an undefined or zero-length state, which also avoids
// dividing by zero.
float Animator::NormalizedTime() const {
    if (current.empty()) {
        return 0;
    }
    const State* s = FindState(current);
    if (s == nullptr || s->duration <= 0) {
        return 1;
    }
    float p = foldedProgress + static_cast<float>((Now() - foldTime) * Speed() / s->duration);
    return s->loop ? p : std::min(p, 1.0f);
}

// A looping state counts as running whatever its length, and a non-looping one held at speed 0
// before its end keeps counting as running.
bool Animator::IsPlaying() const {
    if (current.empty()) {
        return false;
    }
    const State* s = FindState(current);
    return (s != nullptr && s->loop) || NormalizedTime() < 1.0f;
}

int Animator::PlayCount(std::string_view state) const {
    auto it = playCounts.find(state);
    return it != playCounts.end() ? it->second : 0;
}

int Animator::TriggerCount(std::string_view trigger) const {
    auto it = triggerCounts.find(trigger);
    return it != triggerCounts.end() ? it->second : 0;
}

// Searches from the newest call backwards. The returned pointer is good only until newer calls
// push that record out of the history.
const Animator::Record* Animator::LastRecord(Record::Kind kind, std::string_view name) const {
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (it->kind == kind && it->name == name) {
            return &*it;
        }
    }
    return nullptr;
}

}  // namespace quorvane
