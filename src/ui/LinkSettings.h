#pragma once

#include <functional>
#include <string>

namespace quorvane {

class Log;

// The addresses the settings panel opens: the privacy policy, the terms of service and the mailbox that
// receives feedback. Each can be set in the environment (QUORVANE_PRIVACY_URL, QUORVANE_TERMS_URL,
// QUORVANE_FEEDBACK_EMAIL); a value that is not a plain web or mail address keeps the default.
struct LinkSettings {
    static constexpr const char* DEFAULT_PRIVACY_URL = "https://quorvane.example/privacy";
    static constexpr const char* DEFAULT_TERMS_URL = "https://quorvane.example/terms";
    static constexpr const char* DEFAULT_FEEDBACK_EMAIL = "feedback@quorvane.example";

    std::string privacyUrl = DEFAULT_PRIVACY_URL;
    std::string termsUrl = DEFAULT_TERMS_URL;
    std::string feedbackEmail = DEFAULT_FEEDBACK_EMAIL;

    // Reads a variable; null when it is not set.
    using Lookup = std::function<const char*(const char*)>;
    // The settings from the environment (or `lookup`); a rejected value leaves one warning in `log`.
    static LinkSettings FromEnvironment(const Lookup& lookup = nullptr, Log* log = nullptr);

    // An http or https address of visible ASCII characters, with a host.
    static bool IsWebAddress(const std::string& url);
    // A mailbox "name@host" whose characters cannot add parts of their own to a mail link (no "?", "&",
    // "#", "%", blanks or controls).
    static bool IsMailAddress(const std::string& address);
};

}  // namespace quorvane
