#pragma once

#include <string>

namespace quorvane::server {

// An earnings amount as the game shows it on screen ("1.23M"), with the English separators whatever
// the service's own region.
std::string ShortNumberText(double value);

}  // namespace quorvane::server
