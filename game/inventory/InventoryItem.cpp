/*
 * Keeps an entry's level in the preferences under its unique id, not in the entry: "sword" with
 * index 3 uses "sword_3_Level", and an unsaved level reads as 0.
 */
#include "game/inventory/InventoryItem.h"

#include "engine/data/Preferences.h"

namespace game {

std::string InventoryItem::UniqueID() const { return DataID + "_" + std::to_string(UniqueInventoryIndex); }

int InventoryItem::Level() const { return engine::Preferences::Current().GetInt(UniqueID() + LevelKeySuffix, 0); }

void InventoryItem::SetLevel(int level) { engine::Preferences::Current().SetInt(UniqueID() + LevelKeySuffix, level); }

}  // namespace game
