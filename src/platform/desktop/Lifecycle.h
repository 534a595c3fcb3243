#pragma once

#include <SDL.h>

namespace quorvane {

// Reads the window's and the system's lifecycle events and says what they mean for the game, each
// notice once: going to the background (the window minimised or hidden, or the system sending the app
// away) pauses; coming back (restored, shown, or back in the foreground) resumes; closing quits.
// Losing the keyboard focus is not a pause: on a desktop the game stays in sight beside other windows.
class Lifecycle {
  public:
    enum class Notice { None, Pause, Resume, Quit };

    // The notice an event gives, if any; a second pause before a resume gives none.
    Notice Handle(const SDL_Event& event);

    // Whether the game is in the background.
    bool IsPaused() const { return paused_; }
    // Whether the window can be seen, so that drawing is worth it.
    bool IsVisible() const { return visible_; }
    // Whether the quit notice has been given.
    bool QuitRequested() const { return quit_; }

  private:
    Notice Pause();
    Notice Resume();

    bool paused_ = false;
    bool visible_ = true;
    bool quit_ = false;
};

}  // namespace quorvane
