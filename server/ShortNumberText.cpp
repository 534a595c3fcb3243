#include "ShortNumberText.h"

#include "economy/Utils.h"
#include "platform/NumberRegion.h"

namespace quorvane::server {

std::string ShortNumberText(double value) {
    // The game's own short text with the English region, whatever the machine's locale.
    return Utils::FormatedNumber(value, NumberSeparators::English());
}

}  // namespace quorvane::server
