/*
 * Turns SDL events into notices by way of three flags. Handle sets visible_ itself and leaves
 * paused_ to Pause and Resume, which give a notice only when the state changes. Once quit_ is set,
 * no event gives a notice again, though visible_ still follows the window.
 */
#include "platform/desktop/Lifecycle.h"

namespace quorvane {

Lifecycle::Notice Lifecycle::Pause() {
    if (paused_ || quit_)
        return Notice::None;
    paused_ = true;
    return Notice::Pause;
}

Lifecycle::Notice Lifecycle::Resume() {
    if (!paused_ || quit_)
        return Notice::None;
    paused_ = false;
    return Notice::Resume;
}

Lifecycle::Notice Lifecycle::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            if (quit_)
                return Notice::None;
            quit_ = true;
            return Notice::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
        // Follows the event above in one switch to the background: the first gives Pause, this one
        // finds paused_ set and gives None.
        case SDL_APP_DIDENTERBACKGROUND:
            visible_ = false;
            return Pause();
        case SDL_APP_DIDENTERFOREGROUND:
            visible_ = true;
            return Resume();
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    visible_ = false;
                    return Pause();
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    visible_ = true;
                    return Resume();
                case SDL_WINDOWEVENT_CLOSE:
                    // SDL also sends SDL_QUIT when the last window closes; sharing quit_ keeps
                    // that to one notice.
                    if (quit_)
                        return Notice::None;
                    quit_ = true;
                    return Notice::Quit;
                default:
                    return Notice::None;
            }
        default:
            return Notice::None;
    }
}

}  // namespace quorvane
