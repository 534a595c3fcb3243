#pragma once

#include <functional>
#include <vector>

namespace quorvane {

// A list of callbacks run in the order they were added (a button's press, a text input's end of edit).
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    // Adds a callback after the ones already there.
    void AddListener(Listener listener) { listeners.push_back(std::move(listener)); }
    // How many callbacks are registered.
    std::size_t ListenerCount() const { return listeners.size(); }
    // Runs the callbacks; those added or removed by a callback take effect from the next call.
    void Invoke(Args... args) const {
        auto copy = listeners;
        for (auto& l : copy) {
            if (l) {
                l(args...);
            }
        }
    }

  private:
    std::vector<Listener> listeners;
};

}  // namespace quorvane
