/*
 * OnEnable registers the checker with the manager, whose passes then call Enable and Disable to
 * switch the scene object; OnDestroy takes it off the list.
 */
#include "game/utility/VisibilityCheckerObject.h"

#include "engine/core/GameObject.h"
#include "game/utility/VisibilityCheckerObjectsManager.h"

namespace game {

ENGINE_REGISTER_TYPE(VisibilityCheckerObject)

void VisibilityCheckerObject::OnEnable() {
    _isEnabled = true;
    // Being shown again also lands here, so the flag stops a second registration; without a
    // manager it stays false and the next enable tries again.
    if (_isAddedToManager) return;
    if (VisibilityCheckerObjectsManager* manager = VisibilityCheckerObjectsManager::Instance()) {
        manager->AddObject(*this);
        _isAddedToManager = true;
    }
}

void VisibilityCheckerObject::OnDestroy() {
    if (!_isAddedToManager) return;
    // The cached lookup avoids searching the scenes for a manager during teardown.
    if (VisibilityCheckerObjectsManager* manager =
            VisibilityCheckerObjectsManager::CachedInstance())
        manager->RemoveObject(*this);
    _isAddedToManager = false;
}

void VisibilityCheckerObject::Enable() {
    _isEnabled = true;
    if (!GetGameObject().IsActiveSelf()) GetGameObject().SetActive(true);
}

void VisibilityCheckerObject::Disable() {
    _isEnabled = false;
    if (GetGameObject().IsActiveSelf()) GetGameObject().SetActive(false);
}

}  // namespace game
