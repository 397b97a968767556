/*
 * Keeps preferences in a hash map guarded by one mutex, for as long as the object lives. The typed
 * setters go through Put and the typed getters through Read; both take the lock themselves, so a
 * caller must not already hold it, since std::mutex is not recursive. Changes made inside a group
 * apply to the map at once, and ending the group only lowers a counter.
 */
#include "engine/data/MemoryPreferencesStore.h"

#include <algorithm>

namespace engine {

void MemoryPreferencesStore::Put(const std::string& key, PreferenceValue value) {
    std::lock_guard lock(_mutex);
    // Replaces the whole variant, so a key that held the int 3 and is then set to "x" holds only
    // the string.
    _values.insert_or_assign(key, std::move(value));
}

template <typename T>
T MemoryPreferencesStore::Read(const std::string& key, const T& def) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return def;
    // get_if yields null when the variant holds another kind, so GetFloat on a key stored with
    // SetInt returns def and does not convert.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : def;
}

bool MemoryPreferencesStore::SetInt(const std::string& key, int32_t value) {
    Put(key, value);
    return true;
}

int32_t MemoryPreferencesStore::GetInt(const std::string& key, int32_t def) const {
    return Read<int32_t>(key, def);
}

bool MemoryPreferencesStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
    return true;
}

float MemoryPreferencesStore::GetFloat(const std::string& key, float def) const {
    return Read<float>(key, def);
}

bool MemoryPreferencesStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
    return true;
}

std::string MemoryPreferencesStore::GetString(const std::string& key,
                                              const std::string& def) const {
    return Read<std::string>(key, def);
}

std::optional<PreferenceValue> MemoryPreferencesStore::Get(const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferencesStore::BeginGroup() {
    std::lock_guard lock(_mutex);
    ++_groupDepth;
}

bool MemoryPreferencesStore::EndGroup() {
    std::lock_guard lock(_mutex);
    // An end without a matching begin leaves the depth at 0 rather than making it negative.
    if (_groupDepth > 0) --_groupDepth;
    return true;
}

bool MemoryPreferencesStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.count(key) != 0;
}

std::vector<std::string> MemoryPreferencesStore::Keys() const {
    std::vector<std::string> keys;
    {
        std::lock_guard lock(_mutex);
        keys.reserve(_values.size());
        for (const auto& entry : _values) keys.push_back(entry.first);
    }
    // The map has no defined order, so the copied keys are sorted, after the lock is released.
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool MemoryPreferencesStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    // Erasing an absent key does nothing and still counts as success.
    _values.erase(key);
    return true;
}

bool MemoryPreferencesStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    return true;
}

}  // namespace engine
