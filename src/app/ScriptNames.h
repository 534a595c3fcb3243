#pragma once

#include <set>
#include <string>

namespace quorvane {

// The element names a script can reach, found by making the game scene once on a platform held in memory
// and running its first frame (the shop's rows are made then), with nothing read from or written to the
// data dir. The loading screen's names are kept apart: `start` passes that screen at once.
struct ScriptNames {
    std::set<std::string> game;
    std::set<std::string> loading;

    static ScriptNames Collect();
};

}  // namespace quorvane
