/*
 * Tests addresses by their scheme and bytes alone; nothing is opened or looked up here.
 */
#include "platform/LinkHandler.h"

#include <algorithm>
#include <cctype>

namespace quorvane {

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWith(const std::string& text, const char* prefix) {
    const std::string p(prefix);
    if (text.size() < p.size())
        return false;
    return std::equal(p.begin(), p.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

}  // namespace

bool LinkHandler::IsOpenable(const std::string& url) {
    // The cast keeps bytes from 0x80 up from counting as negative, and so as blanks, where char is
    // signed.
    const bool clean = std::none_of(
        url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
    // A bare scheme opens nothing.
    const bool web =
        (StartsWith(url, "https://") && url.size() > 8) || (StartsWith(url, "http://") && url.size() > 7);
    const bool mail = IsMail(url) && url.size() > 7;
    return clean && (web || mail);
}

bool LinkHandler::IsMail(const std::string& url) {
    return StartsWith(url, "mailto:");
}

}  // namespace quorvane
