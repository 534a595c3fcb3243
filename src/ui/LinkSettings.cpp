/*
 * Builds the link settings from their defaults and lets a variable replace one only after its
 * check passes. FromEnvironment sends each variable through Take, which leaves the field untouched
 * when the value is missing, empty or rejected. The checks compare explicit ASCII ranges, so their
 * answer does not depend on the locale.
 */
#include "ui/LinkSettings.h"

#include <cstdlib>
#include <string_view>

#include "platform/Log.h"

namespace quorvane {

namespace {

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

void Take(const LinkSettings::Lookup& lookup, const char* name, bool (*valid)(const std::string&),
          std::string& into, Log* log) {
    const char* value = lookup(name);
    if (value == nullptr || *value == '\0') {
        return;
    }
    if (valid(value)) {
        into = value;
    } else if (log != nullptr) {
        // The warning gives the variable's name and the value kept, not the rejected text.
        log->Warning(std::string(name) + " is not a usable address; keeping " + into);
    }
}

}  // namespace

LinkSettings LinkSettings::FromEnvironment(const Lookup& lookup, Log* log) {
    // An empty std::function tests false, so the default argument selects the process environment.
    const Lookup get = lookup ? lookup : Lookup([](const char* name) { return std::getenv(name); });
    LinkSettings s;
    Take(get, "QUORVANE_PRIVACY_URL", &IsWebAddress, s.privacyUrl, log);
    Take(get, "QUORVANE_TERMS_URL", &IsWebAddress, s.termsUrl, log);
    Take(get, "QUORVANE_FEEDBACK_EMAIL", &IsMailAddress, s.feedbackEmail, log);
    return s;
}

bool LinkSettings::IsWebAddress(const std::string& url) {
    std::string_view rest;
    for (std::string_view scheme : {"https://", "http://"}) {
        // The address must be longer than the scheme, so a bare scheme leaves rest empty and is
        // refused below.
        if (url.size() > scheme.size() && url.compare(0, scheme.size(), scheme) == 0) {
            rest = std::string_view(url).substr(scheme.size());
        }
    }
    if (rest.empty() || !IsAsciiLetterOrDigit(rest.front())) {
        return false;
    }
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned, the second test catches them.
        if (c <= ' ' || c >= 0x7f) {
            return false;
        }
    }
    return true;
}

bool LinkSettings::IsMailAddress(const std::string& address) {
    const size_t at = address.find('@');
    // Requires exactly one "@" with at least one character on each side.
    if (at == std::string::npos || at == 0 || at + 1 >= address.size() ||
        address.find('@', at + 1) != std::string::npos) {
        return false;
    }
    constexpr std::string_view LOCAL_EXTRA = ".!$'*+-/=^_`{|}~";
    for (size_t i = 0; i < at; ++i) {
        const char c = address[i];
        if (!IsAsciiLetterOrDigit(c) && LOCAL_EXTRA.find(c) == std::string_view::npos) {
            return false;
        }
    }
    for (size_t i = at + 1; i < address.size(); ++i) {
        const char c = address[i];
        if (!IsAsciiLetterOrDigit(c) && c != '.' && c != '-') {
            return false;
        }
    }
    return true;
}

}  // namespace quorvane
