/*
 * Moves elements in straight lines on game time. Starting a tween records the element's position
 * and the clock, and Advance works out each place from the elapsed time instead of adding up frame
 * steps, so errors do not build up. Ended tweens are only marked at first and erased at the end of
 * Advance, which lets callbacks start or kill tweens while the list is being walked.
 */
#include "engine/Tweens.h"

#include <algorithm>

#include "engine/Element.h"

namespace quorvane {

namespace {
// Absorbs rounding in summed frame times, which could otherwise delay a tween's end by a frame.
constexpr double TIME_SLACK = 1e-6;
}  // namespace

float Tweens::Apply(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::Linear:
            break;
    }
    return t;
}

Handle Tweens::Move(Element* element, Vector3 worldTarget, float duration, Ease ease,
                    std::function<void()> onComplete) {
    return Start(element, worldTarget, false, duration, ease, std::move(onComplete));
}

Handle Tweens::MoveLocal(Element* element, Vector3 localTarget, float duration, Ease ease,
                         std::function<void()> onComplete) {
    return Start(element, localTarget, true, duration, ease, std::move(onComplete));
}

Handle Tweens::Start(Element* element, Vector3 target, bool local, float duration, Ease ease,
                     std::function<void()> onComplete) {
    if (element == nullptr) {
        return {};
    }
    // An element has one running tween at most. The older one stops where it is, without its
    // onComplete, and the new one starts from that place.
    for (auto& t : tweens) {
        if (t->element == element) {
            t->state->stopped = true;
        }
    }
    auto t = std::make_shared<Tween>();
    t->state = std::make_shared<JobState>();
    t->element = element;
    t->from = local ? element->localPosition : element->WorldPosition();
    t->to = target;
    t->local = local;
    t->startTime = clock;
    // Negative and NaN durations become 0, so the element reaches its target in the next Advance.
    t->duration = duration > 0 ? duration : 0.0f;
    t->ease = ease;
    t->onComplete = std::move(onComplete);
    tweens.push_back(t);
    return Handle(t->state);
}

void Tweens::Place(Tween& t, Vector3 p) {
    if (t.local) {
        t.element->localPosition = p;
    } else {
        t.element->SetWorldPosition(p);
    }
}

void Tweens::Kill(Element* element, bool complete) {
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        std::shared_ptr<Tween> t = tweens[i];
        if (t->element != element || t->state->stopped || t->state->finished) {
            continue;
        }
        if (complete) {
            // Marked before the callback, so a Kill from inside it does not complete this tween
            // again.
            t->state->finished = true;
            Place(*t, t->to);
            if (t->onComplete) {
                t->onComplete();
            }
        } else {
            t->state->stopped = true;
        }
    }
}

bool Tweens::IsTweening(const Element* element) const {
    return std::any_of(tweens.begin(), tweens.end(), [element](const auto& t) {
        return t->element == element && !t->state->stopped && !t->state->finished;
    });
}

std::size_t Tweens::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(tweens.begin(), tweens.end(), [](const auto& t) {
        return !t->state->stopped && !t->state->finished;
    }));
}

void Tweens::Advance(double now) {
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        // The shared pointer keeps the tween alive, and the index stays valid, when a callback
        // appends to the list and its storage moves.
        std::shared_ptr<Tween> t = tweens[i];
        if (t->state->stopped || t->state->finished) {
            continue;
        }
        double elapsed = now - t->startTime;
        if (elapsed + TIME_SLACK >= t->duration) {
            t->state->finished = true;
            Place(*t, t->to);
            // The completion may start another tween, even on this element.
            if (t->onComplete) {
                t->onComplete();
            }
            continue;
        }
        // A tween started at this same game time stays at its starting place for now.
        if (elapsed <= 0) {
            continue;
        }
        // The duration is above 0 here, because a zero one has already finished above.
        float f = Apply(t->ease, static_cast<float>(elapsed / t->duration));
        Place(*t, t->from + (t->to - t->from) * f);
    }
    std::erase_if(tweens, [](const auto& t) { return t->state->stopped || t->state->finished; });
}

}  // namespace quorvane
