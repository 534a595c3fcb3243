#pragma once

#include <functional>
#include <string>
#include <vector>

#include "draw/Letterbox.h"
#include "platform/Log.h"

namespace quorvane {

struct GameScene;

// What the page's tests read of the game, in the test builds only (QUORVANE_WEB_TEST_HOOK): the page gets
// window.quorvaneTest with
//   state()    the headless runner's dump of the game (data, screens, banner, log, ads, ...) and the
//              stage of the start ("starting", "loading", "playing", "over") and the pictures shown;
//   where(n)   the element named n: whether it is shown and its centre in the page's CSS pixels;
//   texts()    the rectangles of the canvas's pixels [x0, y0, x1, y1] the texts shown may cover (for
//              comparing the page's picture with the desktop's, whose font rasteriser differs).
class WebTestHook {
  public:
    struct Sources {
        std::function<std::string()> stage;
        std::function<const GameScene*()> game;
        std::function<const Letterbox*()> letterbox;
        std::function<std::vector<LogLine>()> logLines;
        std::function<long long()> picturesShown;
    };
    static void Install(Sources sources);
};

}  // namespace quorvane
