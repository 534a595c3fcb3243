#pragma once

#include <set>
#include <string>

namespace quorvane {

// The element names a script can reach, found by making the game scene once on a platform held in memory
// and running its first frame (the shop's rows are made then), with nothing read from or written to the
// data dir. The loading screen's names are kept apart: `start` passes that screen at once. The rows of the
// leaderboard exist only once an answer lists them; their names are known by their form.
struct ScriptNames {
    std::set<std::string> game;
    std::set<std::string> loading;

    static ScriptNames Collect();
    // Whether a script may name `name` in the game scene: a name the scene has at its first frame, or one
    // the scene makes later from an answer (the leaderboard's rows).
    bool InGame(const std::string& name) const;
};

}  // namespace quorvane
