#pragma once
#include <cstdint>
#include <string>

namespace engine {

// A saved value that its owner cannot read as it expects (wrong kind, wrong shape, a
// count out of range, ...) is never overwritten before a copy of it is kept: the owner
// calls KeepAside and then starts over. The copy goes to key + "_Unreadable", then
// "…_Unreadable2", "…3" when that key already holds a different value; a copy equal to
// the value is reused, so the same fault met at every launch leaves one copy.
class UnreadableValue {
public:
    static constexpr const char* kSuffix = "_Unreadable";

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
