#include "ShortNumberText.h"

#include "economy/Utils.h"
#include "platform/NumberRegion.h"

namespace quorvane::server {

std::string ShortNumberText(double value) {
    // The service answers every player alike: always the English separators, whatever the machine's region.
    return Utils::FormatedNumber(value, NumberSeparators::English());
}

}  // namespace quorvane::server
