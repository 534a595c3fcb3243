// Feeds arbitrary bytes to the save record reader, both as a stream and as stored Base64 text. Whatever
// is accepted must write back and read back to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "state/Base64.h"
#include "state/DataFormatter.h"

namespace {

const quorvane::DataFormatter formatter;

void CheckStable(const quorvane::DataFormatter::ReadResult& read) {
    if (!read.ok) {
        if (read.error.empty()) {
            std::abort();  // a refusal always says why
        }
        return;
    }
    std::vector<uint8_t> once = formatter.Serialize(read.data);
    quorvane::DataFormatter::ReadResult again = formatter.Deserialize(once);
    if (!again.ok || formatter.Serialize(again.data) != once) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckStable(formatter.Deserialize(std::span<const uint8_t>(data, size)));

    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto decoded = quorvane::Base64::Decode(text)) {
        if (quorvane::Base64::Encode(*decoded) != text) {
            std::abort();  // only canonical text is accepted
        }
        CheckStable(formatter.Deserialize(*decoded));
    }
    return 0;
}
