#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One stored value: a key holds exactly one of these kinds at a time.
using PreferenceValue = std::variant<int32_t, float, std::string>;

// The player's persistent key-value store: progress and settings by key.
// A key holds one kind of value; setting another kind replaces it, and reading a key with a
// kind other than the stored one returns the default, as if the key were absent.
// Setters and deletions return false when the change could not be stored; the store then
// has logged one error line naming the key and reads as it did before the call.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual bool SetInt(const std::string& key, int32_t value) = 0;
    virtual int32_t GetInt(const std::string& key, int32_t def = 0) const = 0;
    virtual bool SetFloat(const std::string& key, float value) = 0;
    virtual float GetFloat(const std::string& key, float def = 0) const = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;

    // The stored value whatever its kind, or nothing when the key is absent: for owners
    // that must tell an absent key from one holding a value they cannot read.
    virtual std::optional<PreferenceValue> Get(const std::string& key) const = 0;

    virtual bool HasKey(const std::string& key) const = 0;
    // Every stored key, sorted (for whole-store digests and tools).
    virtual std::vector<std::string> Keys() const = 0;
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    // Pushes everything written so far to permanent storage. Inside a group it waits for the
    // outermost end, since only committed writes can be pushed.
    virtual bool Save() = 0;

    // Save groups: the changes between BeginGroup and its EndGroup (sets, deletions, a
    // DeleteAll) reach permanent storage together or not at all, so a kill in between leaves
    // none of them. Groups nest: an inner group joins the outer one and only the outermost
    // EndGroup commits. Reads inside a group see its changes. When a part of a group fails
    // (it cannot start, one change or the commit fails), the store logs one error line, undoes
    // the whole group and reads as it did before the outermost BeginGroup; the group's later
    // changes return false without another line. Use SaveGroup rather than calling these.
    virtual void BeginGroup() = 0;
    // False when the group's changes could not be committed, or (for an inner group) when
    // the group has already failed.
    virtual bool EndGroup() = 0;
};

}  // namespace engine
