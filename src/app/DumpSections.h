#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace quorvane {

struct GameScene;
struct LogLine;

// The named parts of the runner's dump, in the order they are written. Each part is asked for its value
// when a dump is made; a part added under a name already there takes that name's place.
class DumpSections {
  public:
    using Json = nlohmann::ordered_json;
    using Source = std::function<Json()>;

    // Adds a part, or replaces the part of that name where it stands.
    void Add(const std::string& name, Source source);
    // Whether a part of that name is there.
    bool Has(const std::string& name) const;
    // The names, in order.
    std::vector<std::string> Names() const;
    // One object holding every part's value under its name.
    Json Collect() const;

    // What the game's parts are read from beyond the game's own instances: the banner's text (null before
    // the game runs), the latest log lines, the effects played, the game scene. Each may be unset.
    struct GameSources {
        std::function<const std::string*()> infoText;
        std::function<std::vector<LogLine>()> logLines;
        std::function<std::vector<std::string>()> playedEffects;
        std::function<const GameScene*()> game;
    };
    // The game's parts: data, currentScreen, previousScreen, info, log, sounds, and those of the parts
    // of the game that report to the runner (analytics, notifications, ads, as they exist).
    static void AddGameSections(DumpSections& sections, GameSources sources);

  private:
    std::vector<std::pair<std::string, Source>> sections_;
};

}  // namespace quorvane
