/*
 * Turns the record into Base64 text over the formatter's bytes and back, and moves that text
 * through the platform's preference store under the caller's key.
 */
#include "state/Serializer.h"

#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "state/Base64.h"

namespace quorvane {

const DataFormatter Serializer::formatter;

std::string Serializer::Encode(const Data& item) {
    return Base64::Encode(formatter.Serialize(item));
}

DataFormatter::ReadResult Serializer::Decode(const std::string& text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) {
        DataFormatter::ReadResult result;
        result.error = "the stored text is not Base64";
        return result;
    }
    return formatter.Deserialize(*bytes);
}

bool Serializer::Save(const std::string& key, const Data& item) {
    PreferenceStore& store = *Platform::Get().preferences;
    store.SetString(key, Encode(item));
    // A failed flush takes nothing back: the text has already been handed to the store under key,
    // so only the log and the result tell of it.
    if (!store.Flush()) {
        LogWarning("The game could not be written to storage; it stays in memory.");
        return false;
    }
    return true;
}

Data Serializer::Load(const std::string& key) {
    auto text = Platform::Get().preferences->GetString(key);
    if (!text)
        return Data();
    auto result = Decode(*text);
    return result.ok ? std::move(result.data) : Data();
}

}  // namespace quorvane
