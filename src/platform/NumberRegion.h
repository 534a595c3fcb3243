#pragma once

#include <string>

namespace quorvane {

// The separators the player's region writes on-screen numbers with. Save files and wire formats never
// use them.
struct NumberSeparators {
    // Written between every three digits of the whole part; may be empty (no grouping).
    std::string groupSeparator = ",";
    // Written between the whole part and the decimals.
    std::string decimalSeparator = ".";

    // Comma grouping and point decimals: what applies with no region information, and what a text
    // meant for every machine alike uses.
    static const NumberSeparators& English() {
        static const NumberSeparators english;
        return english;
    }

    bool operator==(const NumberSeparators&) const = default;
};

// Where on-screen numbers learn the player's region.
class NumberRegion {
  public:
    virtual ~NumberRegion() = default;
    // The region's separators; the same for the life of the service.
    virtual const NumberSeparators& Separators() const = 0;
};

}  // namespace quorvane
