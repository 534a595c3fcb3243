#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

class Element;

// An element's animation controller. The scene defines its states (name, length, looping, the float
// parameter that scales its speed) and which trigger leads to which state. The game plays states by
// name, fires triggers and sets float parameters; the controller keeps the current state with its
// progress for the drawing, and a record of the calls for the game and for tests.
class Animator {
  public:
    // One state the scene defines.
    struct State {
        std::string name;
        // Length at speed 1, seconds (0 = instant).
        float duration = 0;
        bool loop = false;
        // Float parameter multiplying the speed ("" = speed 1).
        std::string speedParameter;
    };
    // One call, as recorded.
    struct Record {
        enum class Kind { Play, Trigger, Float };
        Kind kind = Kind::Play;
        // State, trigger or parameter name.
        std::string name;
        // The parameter's value (Float only).
        float value = 0;
        // Game time of the call.
        double time = 0;
    };
    // How many recent calls the record keeps; counts are kept for all calls.
    static constexpr std::size_t HISTORY_LIMIT = 256;

    explicit Animator(const Element* owner) : owner(owner) {}

    // Defines (or redefines) a state.
    void AddState(std::string name, float duration, bool loop = false, std::string speedParameter = "");
    // Firing `trigger` plays `state`.
    void AddTransition(std::string trigger, std::string state);
    // Takes over another controller's states, transitions and parameter values (not its record).
    void CopyDefinitions(const Animator& other);
    // Whether the scene defined a state of this name.
    bool HasState(std::string_view name) const;
    // The definition of a state, or null.
    const State* FindState(std::string_view name) const;
    // The names of the states the scene defined, in name order.
    std::vector<std::string_view> StateNames() const;

    // Plays a state from its start (also when it is already playing). A state that is not defined
    // plays as an instant one.
    void Play(std::string_view state);
    // Fires a trigger: plays the state its transition leads to, else the state of the same name, else
    // only records it.
    void SetTrigger(std::string_view trigger);
    // Sets a float parameter.
    void SetFloat(std::string_view parameter, float value);
    // Sets a float parameter by its identifier (StringToHash); identifiers never named to this
    // controller (by a SetFloat with the name, or as a state's speed parameter) are ignored.
    void SetFloat(int id, float value);
    // A float parameter's value (0 if never set).
    float GetFloat(std::string_view parameter) const;
    // The identifier of a parameter name (stable, FNV-1a).
    static int StringToHash(std::string_view name);

    // The state playing now ("" before the first play).
    const std::string& CurrentState() const { return current; }
    // Progress of the current state in lengths: 0 at its start, 1 at its end; stays at 1 for a finished
    // state, and keeps growing for a looping one (the drawing takes the fraction).
    float NormalizedTime() const;
    // Whether the current state is still running (looping, or not yet at its end).
    bool IsPlaying() const;
    // Game time at which the current state was played.
    double StateStartTime() const { return startTime; }

    // The recent calls, oldest first.
    const std::deque<Record>& History() const { return history; }
    // How often a state was played (by Play or a trigger).
    int PlayCount(std::string_view state) const;
    // How often a trigger was fired.
    int TriggerCount(std::string_view trigger) const;
    // The last call of a kind with that name, or null if none is left in the record.
    const Record* LastRecord(Record::Kind kind, std::string_view name) const;

  private:
    double Now() const;
    float Speed() const;
    void Fold();
    void Remember(Record::Kind kind, std::string_view name, float value);
    void Enter(std::string_view state);

    const Element* owner;
    std::map<std::string, State, std::less<>> states;
    std::map<std::string, std::string, std::less<>> transitions;
    std::map<std::string, float, std::less<>> floats;
    std::map<int, std::string> knownIds;
    std::map<std::string, int, std::less<>> playCounts;
    std::map<std::string, int, std::less<>> triggerCounts;
    std::deque<Record> history;
    std::string current;
    double startTime = 0;
    // Progress reached at `foldTime`, so that a speed change keeps what was played so far.
    float foldedProgress = 0;
    double foldTime = 0;
};

}  // namespace quorvane
