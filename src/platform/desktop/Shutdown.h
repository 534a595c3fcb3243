#pragma once

#include <functional>

namespace quorvane {

// Every way the system tells the game to stop ends in the game's own quit, which saves: SIGTERM (a kill or
// a shutdown), SIGINT (Ctrl-C) and SIGHUP (a closed terminal or a logout) only raise a flag that the frame
// loop turns into the quit notice between frames; an exit from deep inside a library (a lost display
// connection ends the process through exit()) runs the save given here first.
class Shutdown {
  public:
    // Installs the handlers. A hang-up already ignored when the game started (nohup) stays ignored. A
    // broken pipe on stderr no longer ends the game: the write fails and the game goes on.
    static void CatchStopSignals();
    // The signal that asked the game to stop, or 0.
    static int RequestedBy();
    // Runs `save` if the process exits before SaveBeforeAnyExit(nullptr) is called; it is run at most once.
    static void SaveBeforeAnyExit(std::function<void()> save);
};

}  // namespace quorvane
