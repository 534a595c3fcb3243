#include "art/AheadPainter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "art/Canvas.h"
#include "art/GamePictures.h"
#include "art/PictureBook.h"
#include "content/TvCatalogue.h"

namespace quorvane {
namespace {

// The game's own pictures, painted on several threads at once, come out byte for byte as painted on the
// spot: the televisions, the icons and the wheel.
TEST(AheadPainterTest, PicturesPaintedOnThreadsAreTheSameAsPaintedOnTheSpot) {
    PictureBook book;
    GamePictures::Register(book);
    std::vector<std::string> names = {"iconShop", "iconSettings", "hand", "present", "wheel"};
    for (int tier = 0; tier < TvCatalogue::COUNT; tier += 3)
        names.push_back(TvCatalogue::PictureName(tier));
    AheadPainter ahead(4);
    for (const std::string& name : names)
        ahead.Add(name, *book.Find(name));
    for (const std::string& name : names) {
        const PictureBook::Picture& picture = *book.Find(name);
        Canvas here(picture.width, picture.height);
        book.Paint(name, here);
        const std::optional<AheadPainter::Pixels> painted = ahead.Take(name);
        ASSERT_TRUE(painted.has_value()) << name;
        ASSERT_EQ(painted->width, picture.width) << name;
        ASSERT_EQ(painted->height, picture.height) << name;
        EXPECT_EQ(std::memcmp(painted->rgba.data(), here.Pixels(), painted->rgba.size()), 0) << name;
        EXPECT_FALSE(ahead.Has(name)) << "taken once";
    }
}

PictureBook::Picture Filled(uint8_t red, std::atomic<int>* paints = nullptr) {
    PictureBook::Picture p;
    p.width = p.height = 2;
    p.painter = [red, paints](Canvas& c) {
        if (paints)
            ++*paints;
        c.Clear(Color{red / 255.0f, 0, 0, 1});
    };
    return p;
}

TEST(AheadPainterTest, WithoutThreadsTheTakerPaintsAndWhatWasNeverAskedForGivesNothing) {
    AheadPainter ahead(0);
    std::atomic<int> paints = 0;
    ahead.Add("red", Filled(255, &paints));
    // Asked twice before it is taken: painted once.
    ahead.Add("red", Filled(255, &paints));
    EXPECT_EQ(paints, 0) << "no thread paints it";
    const std::optional<AheadPainter::Pixels> red = ahead.Take("red");
    ASSERT_TRUE(red.has_value());
    EXPECT_EQ(red->rgba[0], 255);
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(ahead.Take("red").has_value());
    EXPECT_FALSE(ahead.Take("never").has_value());
    ahead.Add("gone", Filled(1));
    ahead.Forget("gone");
    EXPECT_FALSE(ahead.Take("gone").has_value());
}

// A painter that holds its thread until it is let go.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;

    PictureBook::Picture Picture(uint8_t red) {
        PictureBook::Picture p = Filled(red);
        auto paint = p.painter;
        p.painter = [this, paint](Canvas& c) {
            std::unique_lock<std::mutex> lock(mutex);
            entered = true;
            changed.notify_all();
            changed.wait(lock, [this] { return open; });
            lock.unlock();
            paint(c);
        };
        return p;
    }
    void WaitUntilEntered() {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [this] { return entered; }));
    }
    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// A picture registered anew while a thread paints the old one: what that thread paints is never handed
// out, the new picture is.
TEST(AheadPainterTest, APictureForgottenWhileItIsPaintedIsNeverHandedOut) {
    Gate gate;
    AheadPainter ahead(1);
    ahead.Add("tv", gate.Picture(10));
    gate.WaitUntilEntered();
    ahead.Forget("tv");
    ahead.Add("tv", Filled(20));
    gate.Open();
    const std::optional<AheadPainter::Pixels> tv = ahead.Take("tv");
    ASSERT_TRUE(tv.has_value());
    EXPECT_EQ(tv->rgba[0], 20);
}

// A taker waits for the picture a thread is painting; the painter ends with work still queued.
TEST(AheadPainterTest, ATakerWaitsForThePictureBeingPainted) {
    Gate gate;
    std::optional<AheadPainter::Pixels> taken;
    AheadPainter ahead(1);
    ahead.Add("slow", gate.Picture(30));
    gate.WaitUntilEntered();
    for (int i = 0; i < 5; ++i)
        ahead.Add("later" + std::to_string(i), Filled(1));
    std::thread taker([&] { taken = ahead.Take("slow"); });
    gate.Open();
    taker.join();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->rgba[0], 30);
}

}  // namespace
}  // namespace quorvane
