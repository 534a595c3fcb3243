#include "ShortNumberText.h"

#include <mutex>

#include "economy/NumberFormat.h"
#include "economy/Utils.h"

namespace quorvane::server {

std::string ShortNumberText(double value) {
    // The game keeps the region once read; the service sets it once, before any answer is written.
    static std::once_flag english;
    std::call_once(english, [] { Utils::SetNumberRegion(NumberFormat::English()); });
    return Utils::FormatedNumber(value);
}

}  // namespace quorvane::server
