/*
 * Keeps a feature's unlocked state in the save and in memory: locking and unlocking write both,
 * while SetIsUnlockedSave changes the save alone and Refresh copies it back.
 */
#include "game/player_upgrades/UnlockableFeatureData.h"

#include "engine/core/Log.h"
#include "game/managers/DataManager.h"

namespace game {

ENGINE_REGISTER_TYPE(UnlockableFeatureData)

void UnlockableFeatureData::OnLoaded() {
    // An empty id leaves only the suffix as the key, so features without an id would share one
    // saved state.
    if (id.empty()) engine::Log::Error("unlockable feature '" + ResourcePath() + "': empty id");
}

bool UnlockableFeatureData::IsUnlockedSave() const { return DataManager::ReadBool(SaveKey(), 0); }

void UnlockableFeatureData::SetIsUnlockedSave(bool isUnlocked) { DataManager::WriteBool(SaveKey(), isUnlocked); }

void UnlockableFeatureData::SetAsUnlocked() {
    SetIsUnlockedSave(true);
    _isUnlocked = true;
}

void UnlockableFeatureData::SetAsLocked() {
    SetIsUnlockedSave(false);
    _isUnlocked = false;
}

// Loading the asset does not read the save, so a saved 1 shows up here first.
void UnlockableFeatureData::Refresh() { _isUnlocked = IsUnlockedSave(); }

}  // namespace game
