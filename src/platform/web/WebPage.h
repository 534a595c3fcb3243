#pragma once

#include <functional>
#include <string>
#include <vector>

namespace quorvane {

// What the page tells the game, gathered between frames: pointers (mouse and fingers alike, in pixels of
// the canvas's picture), the back key (Escape, the browser's back gesture), typed text, the page hidden and
// shown again, the page going away, and its size changing. The page's listeners are ours (js/page.js).
class WebPage {
  public:
    struct Event {
        enum class Kind {
            PointerDown,
            PointerMove,
            PointerUp,
            PointerCancel,
            Back,
            Text,
            Backspace,
            Submit,
            Hidden,
            Shown,
            Leaving,
            Resized,
        };
        Kind kind = Kind::Resized;
        // The game's pointer: 0 the mouse, 1 and on the fingers.
        int pointer = 0;
        // Picture pixels.
        float x = 0, y = 0;
        std::string text;
    };

    // The page's one instance (the listeners call into it).
    static WebPage& Get();

    // The events since the last call, in order.
    std::vector<Event> Take();
    void Add(Event event) { events_.push_back(std::move(event)); }
    // Called at once, inside the page's own event, when the page is hidden or goes away: the page may never
    // get another frame, so what must be saved is saved there and then.
    void SetUrgent(std::function<void()> urgent) { urgent_ = std::move(urgent); }
    void Urgent() {
        if (urgent_)
            urgent_();
    }

    // The size the canvas's picture should have now: the page's viewport in device pixels.
    static void PictureSize(int& width, int& height);
    // Whether the page is in view.
    static bool Visible();
    // Seconds on the page's monotonic clock.
    static double Now();
    // Takes the page to full screen, or back (only within a player's gesture does the browser allow it).
    static void ToggleFullScreen();
    // The text of a string the page made for the game (Module.quorvaneNewString), which is freed.
    static std::string Adopt(char* text);
    // Hides the page's own loading view (the game's loader is on screen from now on).
    static void HideLoadingView();

  private:
    std::vector<Event> events_;
    std::function<void()> urgent_;
};

}  // namespace quorvane
