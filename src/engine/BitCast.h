#pragma once

#include <type_traits>

namespace quorvane {

// The bits of one value read as another type of the same size (std::bit_cast, which not every standard
// library we build with has yet).
template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs two types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    return __builtin_bit_cast(To, from);
}

}  // namespace quorvane
