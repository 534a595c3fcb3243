/*
 * Hands the amount to the economy's formatter with the separators fixed to English.
 */
#include "ShortNumberText.h"

#include "economy/Utils.h"
#include "platform/NumberRegion.h"

namespace quorvane::server {

std::string ShortNumberText(double value) {
    return Utils::FormatedNumber(value, NumberSeparators::English());
}

}  // namespace quorvane::server
