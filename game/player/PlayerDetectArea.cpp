/*
 * Fires once when a moving player without a drawn weapon enters, then destroys its own object. An
 * entry that fails the test leaves the area armed, but only another enter event tests again.
 */
#include "game/player/PlayerDetectArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/physics/Collider.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerDetectArea)

void PlayerDetectArea::OnTriggerEnter(engine::Collider& other) {
    TryTrigger(other);
}

void PlayerDetectArea::TryTrigger(engine::Collider& other) {
    if (_isTriggered) return;
    Player* player = other.GetGameObject().GetComponentInParent<Player>();
    // A hero walking in with the weapon out is fighting; the area waits.
    if (!player || !player->IsMoving() || player->IsInAttackMode()) return;
    // Set before anything is switched, so a further enter event during these steps is ignored.
    _isTriggered = true;
    if (cameraTarget)
        if (GameManager* gm = GameManager::Instance())
            if (CameraManager* cm = gm->cameraManager.Get())
                cm->AddCameraTarget(cameraTarget.Get(), {}, 0);
    for (auto& object : activateTheseObjects)
        if (object) object->SetActive(true);
    // Runs after the activations, so an object in both lists ends up off.
    for (auto& object : deactivateTheseObjects)
        if (object) object->SetActive(false);
    engine::Runtime::Current().Destroy(&GetGameObject());
}

}  // namespace game
