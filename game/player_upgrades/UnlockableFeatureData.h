#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/TypeInfo.h"

namespace game {

// A switch for one feature of the ranged weapons (triple fire, rapid fire,
// ice or explosive projectiles). The weapons read the in-memory flag; the
// unlocked state is saved under id + "_IsUnlockedSave" (1 or 0, absent = 0)
// and reaches the flag only through the operations below.
class UnlockableFeatureData : public engine::Asset {
public:
    static constexpr const char* SaveKeySuffix = "_IsUnlockedSave";

    static void Reflect(engine::TypeBuilder& t) { t.Field("id", &UnlockableFeatureData::id); }

    void OnLoaded() override;

    const std::string& Id() const { return id; }
    // For features made in code (tests, tools).
    void SetId(std::string featureId) { id = std::move(featureId); }

    bool IsUnlocked() const { return _isUnlocked; }
    // True only when the saved value is exactly 1.
    bool IsUnlockedSave() const;
    void SetIsUnlockedSave(bool isUnlocked);

    void SetAsUnlocked();
    void SetAsLocked();
    // The flag takes the saved state.
    void Refresh();

private:
    std::string SaveKey() const { return id + SaveKeySuffix; }

    std::string id;
    bool _isUnlocked = false;
};

}  // namespace game
