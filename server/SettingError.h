#pragma once

#include <stdexcept>
#include <string>

namespace quorvane::server {

// A setting that cannot work as given (a certificate that is not one, an address not on this host): a
// restart cannot mend it, so the service stops with exit status 2 and this one line.
class SettingError : public std::runtime_error {
  public:
    explicit SettingError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace quorvane::server
