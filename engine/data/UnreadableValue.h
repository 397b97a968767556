#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/data/PreferencesStore.h"

namespace engine {

// A saved value that its owner cannot read as it expects (wrong kind, wrong shape, a
// count out of range, ...) is never overwritten before a copy of it is kept: the owner
// calls KeepAside and then starts over. The copy goes to key + "_Unreadable", then
// "…_Unreadable2", "…3" when that key already holds a different value; a copy equal to
// the value is reused, so the same fault met at every launch leaves one copy.
class UnreadableValue {
public:
    static constexpr const char* kSuffix = "_Unreadable";

    // Where a copy of value, kept aside from key, goes: key + "_Unreadable", or the first of
    // "…2", "…3", ... that is free or already holds this very value. held(k) gives what k
    // holds now (nothing when it is free); the store uses it on its own rows at load.
    template <class Held>
    static std::string AsideKey(const std::string& key, const PreferenceValue& value,
                                const Held& held) {
        const std::string base = key + kSuffix;
        std::string candidate = base;
        for (int n = 2;; ++n) {
            const std::optional<PreferenceValue> now = held(candidate);
            if (!now || IsSameValue(*now, value)) return candidate;
            candidate = base + std::to_string(n);
        }
    }
    // Equal values; floats compare by their bits, so a kept NaN is found again instead of
    // being copied anew at every launch.
    static bool IsSameValue(const PreferenceValue& a, const PreferenceValue& b);
    // A key that holds a kept copy: one that ends in "_Unreadable", or in it and a number.
    static bool IsAsideKey(const std::string& key);

    // Copies the current store's value under key aside, keeping its kind, and writes one
    // error line: "Saved \"key\" is unreadable (fault); its value is kept under \"copy\"
    // and " + consequence. True when the copy is stored. When the store refuses it, the
    // line says so instead and the owner must leave the value as it is for this run.
    static bool KeepAside(const std::string& key, const std::string& fault,
                          const std::string& consequence);

    // The whole number saved under key, or def when the key is absent. A value of
    // another kind is kept aside (KeepAside with its line) and reads as def; isHeldBack,
    // when given, is set when it could not be copied and so must not be saved over.
    static int32_t ReadInt(const std::string& key, int32_t def, const std::string& consequence,
                           bool* isHeldBack = nullptr);

    // The copy only, without a log line: the key it is kept under, or empty when the key
    // holds nothing or the store refused the copy.
    static std::string Copy(const std::string& key);
};

}  // namespace engine
