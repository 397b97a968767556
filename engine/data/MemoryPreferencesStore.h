#pragma once
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/data/PreferencesStore.h"

namespace engine {

// A preferences store that lives only as long as the object: for tests and for runs that
// must leave nothing behind.
class MemoryPreferencesStore : public PreferencesStore {
public:
    bool SetInt(const std::string& key, int32_t value) override;
    int32_t GetInt(const std::string& key, int32_t def = 0) const override;
    bool SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float def = 0) const override;
    bool SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;

    std::optional<PreferenceValue> Get(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    bool Save() override { return true; }
    // Memory has nothing to lose to a kill: groups only count their depth.
    void BeginGroup() override;
    bool EndGroup() override;
    int GroupDepth() const { return _groupDepth; }

private:
    void Put(const std::string& key, PreferenceValue value);
    template <typename T>
    T Read(const std::string& key, const T& def) const;

    mutable std::mutex _mutex;
    std::unordered_map<std::string, PreferenceValue> _values;
    int _groupDepth = 0;
};

}  // namespace engine
