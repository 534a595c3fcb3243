#include <gtest/gtest.h>

#include <string>

#include "RateLimiter.h"

namespace quorvane::server {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

TEST(RateLimiterTest, EachKeyHasItsOwnWindowAndAWaitToItsEnd) {
    RateLimiter limiter(2, 100);
    const auto start = RateLimiter::Clock::now();
    EXPECT_EQ(limiter.Admit("a", start), 0);
    EXPECT_EQ(limiter.Admit("a", start), 0);
    EXPECT_EQ(limiter.Admit("a", start + seconds(20)), 40);
    // Another key's window starts with its own first request.
    EXPECT_EQ(limiter.Admit("b", start + seconds(50)), 0);
    EXPECT_EQ(limiter.Admit("b", start + seconds(50)), 0);
    EXPECT_EQ(limiter.Admit("a", start + seconds(60)), 0);
    EXPECT_EQ(limiter.Admit("b", start + seconds(61)), 49);
}

TEST(RateLimiterTest, AFullTableForgetsTheKeySeenLongestAgoAndNeverRefusesANewKey) {
    RateLimiter limiter(1, 3);
    const auto start = RateLimiter::Clock::now();
    for (const char* key : {"a", "b", "c"}) {
        EXPECT_EQ(limiter.Admit(key, start), 0);
    }
    // "a" seen again (refused), so "b" is now the one seen longest ago.
    EXPECT_GT(limiter.Admit("a", start + seconds(1)), 0);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(limiter.Admit("new-" + std::to_string(i), start + seconds(2)), 0) << i;
    }
    EXPECT_FALSE(limiter.Knows("b", start + seconds(2)));
    // The most recent keys are still held to their limit.
    EXPECT_GT(limiter.Admit("new-9", start + seconds(3)), 0);
    EXPECT_GT(limiter.Admit("new-8", start + seconds(3)), 0);
}

TEST(RateLimiterTest, AKeyIsRememberedForItsMemoryAfterItWasLastSeen) {
    RateLimiter limiter(5, 100, minutes(10));
    const auto start = RateLimiter::Clock::now();
    EXPECT_FALSE(limiter.Knows("a", start));
    EXPECT_EQ(limiter.Admit("a", start), 0);
    EXPECT_EQ(limiter.Admit("a", start + minutes(9)), 0);
    EXPECT_TRUE(limiter.Knows("a", start + minutes(18)));
    EXPECT_FALSE(limiter.Knows("a", start + minutes(19)));
    // No limit remembers nothing.
    RateLimiter open(0, 100);
    EXPECT_EQ(open.Admit("a", start), 0);
    EXPECT_FALSE(open.Knows("a", start));
}

}  // namespace
}  // namespace quorvane::server
