#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quorvane {

// HMAC-SHA1 of our own, so that the request key needs no crypto library in any build (the browser's has
// none we could link).
class HmacSha1 {
  public:
    using Digest = std::array<uint8_t, 20>;
    // SHA-1 of the bytes.
    static Digest Sha1(std::string_view data);
    // HMAC-SHA1 of `data` under `key`.
    static Digest Mac(std::string_view key, std::string_view data);
};

}  // namespace quorvane
