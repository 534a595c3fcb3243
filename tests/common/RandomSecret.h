#pragma once

#include <random>
#include <string>

namespace quorvane::test {

// A fresh leaderboard secret for each run: 63 printable ASCII characters without spaces.
inline std::string RandomSecret() {
    std::random_device device;
    std::uniform_int_distribution<int> printable('!', '~');
    std::string s;
    for (int i = 0; i < 63; ++i) {
        s += static_cast<char>(printable(device));
    }
    return s;
}

}  // namespace quorvane::test
