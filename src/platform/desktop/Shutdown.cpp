/*
 * Records the first stop signal in a flag that RequestedBy reads, and keeps a single save function
 * that each SaveBeforeAnyExit call replaces.
 */
#include "platform/desktop/Shutdown.h"

#include <signal.h>

#include <cstdlib>
#include <utility>

namespace quorvane {

namespace {

// Of type volatile sig_atomic_t because a signal handler may write it while the main code is
// running.
volatile sig_atomic_t requestedBy = 0;

// The first signal wins: a SIGTERM after a SIGINT leaves SIGINT recorded.
void OnStopSignal(int signal) {
    // Only the flag: the loop does the rest on the main thread, outside the handler.
    if (requestedBy == 0) {
        requestedBy = signal;
    }
}

std::function<void()>& PendingSave() {
    static std::function<void()> save;
    return save;
}

void RunPendingSave() {
    std::function<void()> save = std::exchange(PendingSave(), nullptr);
    if (save) {
        save();
    }
}

}  // namespace

void Shutdown::CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction previous {};
        // Passing no new action only reads the current one, so an ignored SIGHUP can be seen
        // before it would be replaced.
        sigaction(signal, nullptr, &previous);
        if (signal == SIGHUP && previous.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(signal, &action, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

int Shutdown::RequestedBy() {
    return requestedBy;
}

void Shutdown::SaveBeforeAnyExit(std::function<void()> save) {
    static const bool registered = std::atexit(RunPendingSave) == 0;
    (void)registered;
    PendingSave() = std::move(save);
}

}  // namespace quorvane
