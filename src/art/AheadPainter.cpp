/*
 * Paints pictures on worker threads before they are needed. Add records a job by name and queues
 * the name, Work paints queued jobs, and Take removes a job, painting it on the spot if no worker
 * has begun it. One mutex guards the jobs and the queue but is released while a painter runs, so a
 * worker looks its job up again afterwards. One condition variable serves both workers waiting for
 * names and takers waiting for pixels.
 */
#include "art/AheadPainter.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "art/Canvas.h"

namespace quorvane {

AheadPainter::AheadPainter(int threads) : threads_(std::max(threads, 0)) {}

AheadPainter::~AheadPainter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that a worker cannot check the flag and then miss the wake-up. One
        // in the middle of a picture finishes it first, and join waits for that.
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

int AheadPainter::DefaultThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A build without threads (the browser's): each picture is painted when it is taken, one loading step
    // at a time.
    return 0;
#else
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency may answer 0 when the count is unknown, which still gives 1 thread; 4
    // cores give 3, and 16 give 8.
    return std::clamp(cores - 1, 1, 8);
#endif
}

AheadPainter::Pixels AheadPainter::Paint(const PictureBook::Picture& picture) {
    Pixels p;
    p.width = picture.width;
    p.height = picture.height;
    // Widened before multiplying so that the byte count does not overflow an int; the zeros are
    // the clear picture that remains when there is no painter.
    p.rgba.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4, 0);
    Canvas canvas(p.rgba.data(), p.width, p.height, p.width * 4);
    if (picture.painter)
        picture.painter(canvas);
    return p;
}

void AheadPainter::Add(const std::string& name, const PictureBook::Picture& picture) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (jobs_.count(name))
            return;
        Job& job = jobs_[name];
        job.picture = picture;
        job.number = ++added_;
        queue_.push_back(name);
        // Painters come as there is work for them, up to their number.
        if (static_cast<int>(workers_.size()) < std::min<int>(threads_, static_cast<int>(queue_.size()))) {
            try {
                workers_.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                // No thread to be had: the pictures are painted where they are taken.
            }
        }
    }
    changed_.notify_one();
}

bool AheadPainter::Has(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return jobs_.count(name) > 0;
}

std::optional<AheadPainter::Pixels> AheadPainter::Take(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = jobs_.find(name);
    if (it == jobs_.end())
        return std::nullopt;
    if (it->second.state == State::Waiting) {
        // Nobody has begun it: painted here, at once, rather than waited for.
        PictureBook::Picture picture = std::move(it->second.picture);
        // The name stays in the queue; Work skips it when it finds no waiting job.
        jobs_.erase(it);
        lock.unlock();
        return Paint(picture);
    }
    // The number spots a name forgotten and added again during the wait: a taker waiting for job 3
    // gets nothing once the name belongs to job 7.
    const uint64_t number = it->second.number;
    changed_.wait(lock, [&] {
        it = jobs_.find(name);
        return it == jobs_.end() || it->second.number != number || it->second.state == State::Done;
    });
    if (it == jobs_.end() || it->second.number != number)
        return std::nullopt;
    Pixels pixels = std::move(it->second.pixels);
    jobs_.erase(it);
    return pixels;
}

void AheadPainter::Forget(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A worker painting this job carries on, then finds no job with its number and drops the
        // pixels; a Take waiting for it must be woken to return nothing.
        jobs_.erase(name);
    }
    changed_.notify_all();
}

void AheadPainter::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            return;
        const std::string name = std::move(queue_.front());
        queue_.pop_front();
        auto it = jobs_.find(name);
        // Taken or forgotten meanwhile.
        if (it == jobs_.end() || it->second.state != State::Waiting)
            continue;
        it->second.state = State::Painting;
        const uint64_t number = it->second.number;
        // A copy, since Forget may erase the job while the lock is released.
        const PictureBook::Picture picture = it->second.picture;
        lock.unlock();
        Pixels pixels = Paint(picture);
        lock.lock();
        it = jobs_.find(name);
        if (it != jobs_.end() && it->second.number == number) {
            it->second.pixels = std::move(pixels);
            it->second.state = State::Done;
        }
        // Takers may be waiting for different names, so waking just one could pick the wrong one.
        changed_.notify_all();
    }
}

}  // namespace quorvane
