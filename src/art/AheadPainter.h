#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "art/PictureBook.h"

namespace quorvane {

// Paints pictures on threads of its own ahead of their first use, in the order they were asked for. A
// picture comes out with the very pixels it gets when painted on the spot: its painter on a clear RGBA
// picture of its size.
//
//   AheadPainter ahead;
//   ahead.Add("tv_0", *book.Find("tv_0"));
//   ...
//   std::optional<AheadPainter::Pixels> p = ahead.Take("tv_0");  // waits only while it is being painted
class AheadPainter {
  public:
    // RGBA pixels, rows of width * 4 bytes.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };

    // At most `threads` painters, started with the first picture asked for; with none, Take paints.
    explicit AheadPainter(int threads = DefaultThreads());
    // Waits for the pictures being painted; those not begun are dropped.
    ~AheadPainter();
    AheadPainter(const AheadPainter&) = delete;
    AheadPainter& operator=(const AheadPainter&) = delete;

    // The cores of the machine but the one the game runs on, from 1 to 8.
    static int DefaultThreads();
    // Paints a picture on the spot, as a painter does.
    static Pixels Paint(const PictureBook::Picture& picture);

    // Asks for a picture (its painter is copied and must do nothing but paint the canvas it is given). A
    // name asked for and not taken yet is left as it is.
    void Add(const std::string& name, const PictureBook::Picture& picture);
    // Whether the name was asked for and not taken (nor forgotten) yet.
    bool Has(const std::string& name) const;
    // The picture's pixels: painted here when no painter has begun it, waited for while one paints it;
    // nothing for a name not asked for (or taken, or forgotten).
    std::optional<Pixels> Take(const std::string& name);
    // Drops the name (its picture was registered anew): what is or was painted for it is never handed out.
    void Forget(const std::string& name);

  private:
    enum class State { Waiting, Painting, Done };
    struct Job {
        PictureBook::Picture picture;
        State state = State::Waiting;
        // Tells a job from a later one under the same name.
        uint64_t number = 0;
        Pixels pixels;
    };
    void Work();

    const int threads_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, Job> jobs_;
    std::deque<std::string> queue_;
    uint64_t added_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace quorvane
