/*
 * Protects saved values that their owner cannot use, by copying them to a second key of the
 * current preferences store before the owner starts over. ReadInt finds a value of the wrong kind
 * and passes it to KeepAside, which copies it through Copy and logs the outcome. A refused copy
 * travels back as an empty key, then false, then isHeldBack, telling the owner not to save over
 * the original.
 */
#include "engine/data/UnreadableValue.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"

namespace engine {

namespace {

bool Store(PreferencesStore& store, const std::string& key, const PreferenceValue& value) {
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) {
                return store.SetInt(key, v);
            } else if constexpr (std::is_same_v<T, float>) {
                return store.SetFloat(key, v);
            } else {
                return store.SetString(key, v);
            }
        },
        value);
}

}  // namespace

// Bits also tell 0 from -0, and a NaN equals itself here. Values of different kinds differ, so
// integer 1 is not float 1.
bool UnreadableValue::IsSameValue(const PreferenceValue& a, const PreferenceValue& b) {
    const auto* x = std::get_if<float>(&a);
    const auto* y = std::get_if<float>(&b);
    if (x && y) return std::bit_cast<uint32_t>(*x) == std::bit_cast<uint32_t>(*y);
    return a == b;
}

// "gold_Unreadable" and "gold_Unreadable2" pass, "gold_Unreadable2x" does not; rfind judges only
// the last mark in the key.
bool UnreadableValue::IsAsideKey(const std::string& key) {
    const std::string_view mark = kSuffix;
    const size_t at = key.rfind(mark);
    if (at == std::string::npos) return false;
    for (size_t i = at + mark.size(); i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}

std::string UnreadableValue::Copy(const std::string& key) {
    PreferencesStore& store = Preferences::Current();
    const std::optional<PreferenceValue> value = store.Get(key);
    if (!value) return {};
    // AsideKey returns a key that is either free or already holds this same value, so a present
    // key needs no write.
    const std::string copy =
        AsideKey(key, *value, [&store](const std::string& k) { return store.Get(k); });
    if (store.HasKey(copy)) return copy;  // already kept by an earlier run
    return Store(store, copy, *value) ? copy : std::string();
}

int32_t UnreadableValue::ReadInt(const std::string& key, int32_t def,
                                 const std::string& consequence, bool* isHeldBack) {
    const std::optional<PreferenceValue> value = Preferences::Current().Get(key);
    if (!value) return def;
    if (const auto* number = std::get_if<int32_t>(&*value)) return *number;
    const char* kind = std::holds_alternative<float>(*value) ? "a decimal number" : "a text";
    const bool isKept = KeepAside(key, std::string(kind) + ", not a whole number", consequence);
    // Written only for a value of another kind, so the caller must initialise the flag itself.
    if (isHeldBack) *isHeldBack = !isKept;
    return def;
}

bool UnreadableValue::KeepAside(const std::string& key, const std::string& fault,
                                const std::string& consequence) {
    const std::string copy = Copy(key);
    const std::string head = "Saved \"" + key + "\" is unreadable (" + fault + "); ";
    if (copy.empty()) {
        Log::Error(head +
                   "it could not be copied aside, so it is left as it is and is not saved over in "
                   "this run");
        return false;
    }
    Log::Error(head + "its value is kept under \"" + copy + "\" and " + consequence);
    return true;
}

}  // namespace engine
