#pragma once
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"

namespace testing_game {

// An in-memory store that records which keys each commit wrote, as a file store would
// commit them: a write outside a save group is one commit, a whole outermost group is one.
// Tests read it to see that the values of one game step are saved together.
class CommitRecordingStore : public engine::MemoryPreferencesStore {
public:
    using Commit = std::set<std::string>;

    // Installs a fresh recording store as the current one; valid while it stays installed.
    static CommitRecordingStore& Install() {
        auto store = std::make_unique<CommitRecordingStore>();
        CommitRecordingStore& installed = *store;
        engine::Preferences::Install(std::move(store));
        return installed;
    }

    bool SetInt(const std::string& key, int32_t value) override {
        return Record(key, MemoryPreferencesStore::SetInt(key, value));
    }
    bool SetFloat(const std::string& key, float value) override {
        return Record(key, MemoryPreferencesStore::SetFloat(key, value));
    }
    bool SetString(const std::string& key, const std::string& value) override {
        return Record(key, MemoryPreferencesStore::SetString(key, value));
    }
    bool DeleteKey(const std::string& key) override {
        return Record(key, MemoryPreferencesStore::DeleteKey(key));
    }
    void BeginGroup() override {
        MemoryPreferencesStore::BeginGroup();
        if (GroupDepth() == 1) _open.clear();
    }
    bool EndGroup() override {
        const bool isCommitted = MemoryPreferencesStore::EndGroup();
        if (GroupDepth() == 0 && !_open.empty()) commits.push_back(_open);
        return isCommitted;
    }

    // The commits that wrote key.
    std::vector<Commit> CommitsOf(const std::string& key) const {
        std::vector<Commit> out;
        for (const Commit& c : commits)
            if (c.count(key)) out.push_back(c);
        return out;
    }
    // The keys that some commit wrote, matched by their ending.
    static bool HasKeyEndingWith(const Commit& commit, const std::string& ending) {
        return std::any_of(commit.begin(), commit.end(), [&](const std::string& k) {
            return k.size() >= ending.size() &&
                   k.compare(k.size() - ending.size(), ending.size(), ending) == 0;
        });
    }

    std::vector<Commit> commits;

private:
    bool Record(const std::string& key, bool isStored) {
        if (!isStored) return false;
        if (GroupDepth() > 0) {
            _open.insert(key);
        } else {
            commits.push_back({key});
        }
        return true;
    }

    Commit _open;
};

}  // namespace testing_game
