/*
 * Joins the page's listeners to the game. The exported functions at the end turn the listeners'
 * calls into events on the one WebPage, where they queue until the game calls Take; Hidden and
 * Leaving also run the urgent callback at once. In the other direction, the static methods ask the
 * page for its size, visibility and time or have it change its view.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

#include <cstdlib>

namespace quorvane {

WebPage& WebPage::Get() {
    static WebPage page;
    return page;
}

std::vector<WebPage::Event> WebPage::Take() {
    std::vector<Event> taken;
    taken.swap(events_);
    return taken;
}

// The page's side is JavaScript, laid out by hand.
// clang-format off
EM_JS(int, quorvane_picture_width, (), { return Module.quorvanePage.PictureWidth(); });
EM_JS(int, quorvane_picture_height, (), { return Module.quorvanePage.PictureHeight(); });
EM_JS(int, quorvane_page_visible, (), { return document.visibilityState === "visible" ? 1 : 0; });
EM_JS(double, quorvane_page_now, (), { return performance.now() / 1000; });
EM_JS(void, quorvane_toggle_full_screen, (), { Module.quorvanePage.ToggleFullScreen(); });
EM_JS(void, quorvane_hide_loading_view, (), { Module.quorvanePage.HideLoadingView(); });
// clang-format on

std::string WebPage::Adopt(char* text) {
    // Null gives an empty string. The text is released with free, so it must come from the
    // module's malloc.
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

void WebPage::PictureSize(int& width, int& height) {
    width = quorvane_picture_width();
    height = quorvane_picture_height();
}

bool WebPage::Visible() {
    return quorvane_page_visible() != 0;
}

double WebPage::Now() {
    return quorvane_page_now();
}

void WebPage::ToggleFullScreen() {
    quorvane_toggle_full_screen();
}

void WebPage::HideLoadingView() {
    quorvane_hide_loading_view();
}

}  // namespace quorvane

// Called by the page's listeners.
extern "C" {

EMSCRIPTEN_KEEPALIVE void quorvane_page_event(int kind, int pointer, float x, float y) {
    using Kind = quorvane::WebPage::Event::Kind;
    // The page sends kinds as plain numbers, from 0 for PointerDown to 11 for Resized, so the
    // enum's order must match the page's. A kind added after Resized would be dropped here.
    if (kind < 0 || kind > static_cast<int>(Kind::Resized))
        return;
    quorvane::WebPage::Event event;
    event.kind = static_cast<Kind>(kind);
    event.pointer = pointer;
    event.x = x;
    event.y = y;
    quorvane::WebPage& page = quorvane::WebPage::Get();
    // Queued before Urgent runs, so the callback can already find the event with Take.
    page.Add(std::move(event));
    if (kind == static_cast<int>(Kind::Hidden) || kind == static_cast<int>(Kind::Leaving))
        page.Urgent();
}

EMSCRIPTEN_KEEPALIVE void quorvane_page_text(const char* utf8) {
    quorvane::WebPage::Event event;
    event.kind = quorvane::WebPage::Event::Kind::Text;
    event.text = utf8 ? utf8 : "";
    quorvane::WebPage::Get().Add(std::move(event));
}
}
