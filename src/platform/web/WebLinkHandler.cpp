#include "platform/web/WebLinkHandler.h"

#include <emscripten.h>

#include "platform/Log.h"

namespace quorvane {

// The page's side is JavaScript, laid out by hand.
// clang-format off
EM_JS(int, quorvane_open_tab, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    // With noopener the browser gives no window back even when it opened one.
    return 1;
});

EM_JS(int, quorvane_open_mail, (const char* url), {
    window.location.href = UTF8ToString(url);
    return 1;
});
// clang-format on

bool WebLinkHandler::OpenURL(const std::string& url, Failed failed) {
    // The page is not told whether the browser opened anything.
    (void)failed;
    if (IsOpenable(url))
        return IsMail(url) ? quorvane_open_mail(url.c_str()) != 0 : quorvane_open_tab(url.c_str()) != 0;
    if (log_)
        log_->Warning("Not opening a link that is neither a web nor a mail address: " + url);
    return false;
}

}  // namespace quorvane
