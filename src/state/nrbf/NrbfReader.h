#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "state/nrbf/NrbfDocument.h"

namespace quorvane::nrbf {

// Reads a .NET binary serialization stream into a Document without ever creating a type it names.
// Every length is checked against the bytes that remain, nesting is walked with an explicit stack of
// bounded depth, and every id, reference and code is validated.
class NrbfReader {
  public:
    // What the caller will look into. Everything else is read, checked and dropped, which bounds the
    // memory used by the size of the stream.
    struct Interest {
        // Whether objects of a class are kept (the root object always is).
        bool (*keepObject)(std::string_view className);
        // The caller's slot (0 to 255) for a member it reads in objects of a class, or -1; index is the
        // member's place in its class. A slot asked for by a second member of the same class is not
        // read again: the class notes it in ClassInfo::repeatedSlot.
        int (*memberSlot)(std::string_view className, uint32_t index, std::string_view memberName);
    };

    // Deepest nesting of objects written in place (structs in structs, arrays of structs, ...).
    static constexpr size_t MAX_DEPTH = 64;

    // Reads a whole stream, header to end record. False, with the reason in error, on any fault.
    static bool Read(std::span<const uint8_t> bytes, Interest interest, Document& doc, std::string& error);

    // Stored text as UTF-8 into out, with each ill-formed sequence replaced by U+FFFD as .NET decodes it.
    static void DecodeText(std::span<const uint8_t> utf8, std::string& out);
};

}  // namespace quorvane::nrbf
