#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "state/Data.h"

namespace quorvane {

// Writes a Data record as a .NET binary serialization stream and reads one back. The reader takes
// streams from other writers too and treats every byte as hostile: it reports an error, never crashes.
class DataFormatter {
  public:
    struct ReadResult {
        bool ok = false;
        Data data = Data::Blank();  // the record as stored; fields the stream lacks stay blank
        std::string error;          // why the stream was refused, when !ok
    };

    std::vector<uint8_t> Serialize(const Data& data) const;
    ReadResult Deserialize(std::span<const uint8_t> bytes) const;
};

}  // namespace quorvane
