#pragma once

#include <optional>
#include <string>

#include "state/Data.h"
#include "state/DataFormatter.h"

namespace quorvane {

// Turns the record into the stored text and back, through the preference store.
class Serializer {
  public:
    // Encodes item, stores it under key and flushes the store. False when the flush failed.
    static bool Save(const std::string& key, const Data& item);
    // A new game when nothing is stored under key, else the stored record. A stored text that cannot be
    // decoded also gives a new game here; DataManager uses Decode to tell the two apart.
    static Data Load(const std::string& key);

    // The stored text of a record.
    static std::string Encode(const Data& item);
    // The record held by a stored text, or why it cannot be read.
    static DataFormatter::ReadResult Decode(const std::string& text);

  private:
    static const DataFormatter formatter;
};

}  // namespace quorvane
