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
    // Decides, per class object, whether its member values are kept: the caller keeps the root and the
    // classes it will look into; all else is read, checked and dropped, which bounds the memory used.
    using KeepValues = bool (*)(std::string_view className, bool isRoot);

    // Deepest nesting of objects written in place (structs in structs, arrays of structs, ...).
    static constexpr size_t MAX_DEPTH = 64;

    // Reads a whole stream, header to end record. False, with the reason in error, on any fault.
    static bool Read(std::span<const uint8_t> bytes, KeepValues keep, Document& doc, std::string& error);

    // Stored text as UTF-8, with each ill-formed sequence replaced by U+FFFD as .NET decodes it.
    static std::string DecodeText(std::span<const uint8_t> utf8);
};

}  // namespace quorvane::nrbf
