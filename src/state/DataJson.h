#pragma once

#include <string>
#include <string_view>

#include "state/Data.h"

namespace quorvane {

// A Data record as one JSON object, for people and tools: every field under its name in declaration
// order, numbers that read back bit for bit, the record exactly as stored (nothing repaired).
class DataJson {
  public:
    struct ReadResult {
        bool ok = false;
        Data data = Data::Blank();
        std::string error;  // what is wrong with the text, when !ok
    };

    // The record as a JSON object, one field per line, with a final newline. A NaN or infinite number
    // is written as the text "NaN", "Infinity" or "-Infinity"; an absent per-tier array as null.
    static std::string ToJson(const Data& data);
    // Reads a JSON object of exactly the fields ToJson writes (in any order); anything else is refused
    // with a reason that names the offending field.
    static ReadResult FromJson(std::string_view text);
};

}  // namespace quorvane
