#include "game/building/Building.h"

#include "game/controllers/LevelController.h"
#include "game/managers/GameManager.h"

namespace game {

ENGINE_REGISTER_TYPE(Building)

void Building::Initialize(const std::string& newId) {
    if (_isInitialized) return;
    _isInitialized = true;
    if (!newId.empty()) id = newId;
}

void Building::Start() {
    if (LevelController* level = LevelController::Current()) level->ABuildingAppeared(*this);
}

void Building::OnDestroy() {
    // Only while the game manager still exists: at scene end the registry goes too.
    if (!GameManager::Instance()) return;
    if (LevelController* level = LevelController::Current()) level->ABuildingDisappeared(*this);
}

}  // namespace game
