#include "platform/desktop/FramePacer.h"

#include <algorithm>

namespace quorvane {

void FramePacer::SetFrameRate(int framesPerSecond) {
    frameRate_ = framesPerSecond > 0 ? framesPerSecond : DEFAULT_FRAME_RATE;
}

double FramePacer::BeginFrame(double now) {
    double duration = Period();
    if (started_) {
        duration = std::clamp(now - lastStart_, 0.0, MAX_FRAME_SECONDS);
        deadline_ += Period();
        // More than a frame late: start the deadlines again rather than rushing frames out.
        if (now - deadline_ > Period())
            deadline_ = now + Period();
    } else {
        started_ = true;
        deadline_ = now + Period();
    }
    lastStart_ = now;
    return duration;
}

double FramePacer::WaitAfterFrame(double now) {
    return started_ ? std::max(0.0, deadline_ - now) : 0.0;
}

}  // namespace quorvane
