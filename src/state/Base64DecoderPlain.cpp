// Base64 decoded a quad at a time: every build has it, and the other decoders must give its bytes.

#include "state/Base64Decoder.h"

namespace quorvane {

namespace {

// Decodes whole quads of text into bytes; false at the first character outside the alphabet.
bool DecodeQuads(const char* text, size_t length, uint8_t* out) {
    for (size_t i = 0; i < length; i += 4) {
        int8_t a = base64::VALUES[static_cast<uint8_t>(text[i])];
        int8_t b = base64::VALUES[static_cast<uint8_t>(text[i + 1])];
        int8_t c = base64::VALUES[static_cast<uint8_t>(text[i + 2])];
        int8_t d = base64::VALUES[static_cast<uint8_t>(text[i + 3])];
        if ((a | b | c | d) < 0) {
            return false;
        }
        uint32_t group = static_cast<uint32_t>(a) << 18 | static_cast<uint32_t>(b) << 12 |
                         static_cast<uint32_t>(c) << 6 | static_cast<uint32_t>(d);
        *out++ = static_cast<uint8_t>(group >> 16);
        *out++ = static_cast<uint8_t>(group >> 8);
        *out++ = static_cast<uint8_t>(group);
    }
    return true;
}

}  // namespace

const Base64Decoder& Base64Decoder::Plain() {
    static const Base64Decoder plain{InstructionSet::Plain, &DecodeQuads};
    return plain;
}

}  // namespace quorvane
