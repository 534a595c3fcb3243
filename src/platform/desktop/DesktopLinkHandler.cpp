/*
 * Starts xdg-open as a child process for a link and learns later how it went. OpenURL turns down
 * at once what it can tell at once; a started child goes into openers_, which Poll walks without
 * blocking. A late failure therefore surfaces only if Poll keeps being called.
 */
#include "platform/desktop/DesktopLinkHandler.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/desktop/ProgramRunner.h"

namespace quorvane {

namespace {

constexpr const char* OPENER = "xdg-open";

}  // namespace

void DesktopLinkHandler::Warn(const std::string& line) const {
    if (log_ != nullptr) {
        log_->Warning(line);
    }
}

bool DesktopLinkHandler::OpenURL(const std::string& url, Failed failed) {
    if (!IsOpenable(url)) {
        Warn("Not opening a link that is neither a web nor a mail address: " + url);
        return false;
    }
    std::string folders = options_.path;
    if (folders.empty()) {
        const char* env = std::getenv("PATH");
        // An unset PATH becomes an empty string, since a std::string must not be built from null.
        folders = env != nullptr ? env : "";
    }
    const std::string opener = ProgramRunner::FindOnPath(OPENER, folders);
    if (opener.empty()) {
        Warn("Cannot open the link " + url + ": there is no " + OPENER +
             " on the PATH to hand it to the desktop's browser or mail program");
        return false;
    }
    const int pid = ProgramRunner::Start({opener, url});
    if (pid == ProgramRunner::NOT_RUN) {
        Warn("Cannot open the link " + url + ": " + opener + " could not be started");
        return false;
    }
    // From here a failure is told through the callback; a false return above drops it uncalled, so
    // the caller never hears of one failure twice.
    openers_.push_back({pid, url, std::move(failed), std::chrono::steady_clock::now() + options_.watch});
    return true;
}

void DesktopLinkHandler::Poll() {
    const auto now = std::chrono::steady_clock::now();
    std::vector<Failed> toRun;
    for (auto it = openers_.begin(); it != openers_.end();) {
        int status = 0;
        if (!ProgramRunner::Ended(it->pid, status)) {
            // Past its watch an opener is left alone; it is still collected when it ends.
            if (now >= it->watchedUntil) {
                it->failed = nullptr;
            }
            ++it;
            continue;
        }
        // The cleared callback also silences the warning. With a 5000 ms watch, status 3 after 4 s
        // is reported; after 6 s it is not, if a Poll past the deadline saw the opener still
        // running.
        if (status != 0 && it->failed) {
            Warn("Cannot open the link " + it->url + ": " + OPENER +
                 (status == ProgramRunner::NOT_RUN ? std::string(" did not end normally")
                                                   : " ended with status " + std::to_string(status)) +
                 (status == 3 || status == 4 ? " (no browser or mail program takes it)" : ""));
            toRun.push_back(std::move(it->failed));
        }
        // erase gives the next element, so this path must not advance the iterator again.
        it = openers_.erase(it);
    }
    // Run after the bookkeeping, so that a handler opening another link changes nothing being walked.
    for (Failed& f : toRun) {
        f();
    }
}

}  // namespace quorvane
