#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace quorvane {

void FramePacer::SetFrameRate(int framesPerSecond) {
    frameRate_ = framesPerSecond > 0 ? framesPerSecond : DEFAULT_FRAME_RATE;
}

double FramePacer::BeginFrame(double now) {
    double duration = Period();
    steps_ = 1;
    if (started_) {
        duration = std::clamp(now - lastStart_, 0.0, MAX_FRAME_SECONDS);
        // A frame at rest that waited its longer period runs the periods it waited as steps of their own.
        if (atRest_)
            steps_ = std::clamp(static_cast<int>(std::lround(duration / Period())), 1, REST_STEPS);
        atRest_ = now - lastInput_ >= REST_AFTER_SECONDS;
        const double period = atRest_ ? Period() * REST_STEPS : Period();
        deadline_ += period;
        // More than a frame late: start the deadlines again rather than rushing frames out.
        if (now - deadline_ > period)
            deadline_ = now + period;
    } else {
        started_ = true;
        atRest_ = false;
        lastInput_ = now;
        deadline_ = now + Period();
    }
    lastStart_ = now;
    return duration;
}

void FramePacer::NoteInput(double now) {
    lastInput_ = now;
    if (!atRest_)
        return;
    atRest_ = false;
    deadline_ = std::min(deadline_, lastStart_ + Period());
}

double FramePacer::WaitAfterFrame(double now) {
    return started_ ? std::max(0.0, deadline_ - now) : 0.0;
}

void FramePacer::WaitForDeadline(const std::function<double()>& now,
                                 const std::function<bool(int)>& wait) const {
    if (!started_)
        return;
    for (;;) {
        const double left = deadline_ - now();
        if (left <= 0)
            return;
        // Whole milliseconds, rounded up: waking a little late costs nothing (the next deadline stays
        // where it was), waking early would only mean waiting again.
        if (!wait(std::max(1, static_cast<int>(std::ceil(left * 1000.0)))))
            return;
    }
}

}  // namespace quorvane
