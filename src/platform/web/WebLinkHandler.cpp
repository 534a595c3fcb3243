#include "platform/web/WebLinkHandler.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

namespace quorvane {

namespace {

bool StartsWith(const std::string& text, const char* prefix) {
    const std::string p(prefix);
    if (text.size() < p.size())
        return false;
    return std::equal(p.begin(), p.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

}  // namespace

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

bool WebLinkHandler::OpenURL(const std::string& url) {
    // Control characters and spaces never belong in an address we hand over.
    const bool clean = !url.empty() && std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F;
    });
    if (clean && (StartsWith(url, "https://") || StartsWith(url, "http://")))
        return quorvane_open_tab(url.c_str()) != 0;
    if (clean && StartsWith(url, "mailto:"))
        return quorvane_open_mail(url.c_str()) != 0;
    if (log_)
        log_->Warning("Not opening a link that is neither a web nor a mail address: " + url);
    return false;
}

}  // namespace quorvane
