#include "game/quests/InventoryTutorialHand.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/drag_drop_ui/UIDragManager.h"
#include "game/inventory/InventoryUIManager.h"

namespace game {

void InventoryTutorialHand::SetShown(const engine::Ref<engine::GameObject>& object, bool isShown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(isShown);
}

void InventoryTutorialHand::SetCloseButtonShown(bool isShown) {
    InventoryUIManager* ui = InventoryUIManager::Instance();
    if (engine::Button* close = ui ? ui->closeButton.Get() : nullptr)
        close->GetGameObject().SetActive(isShown);
}

void InventoryTutorialHand::Step(engine::GameObject& hand, const engine::Vector3& source,
                                 const engine::Vector3& destination, float speed, float deltaTime) {
    const UIDragManager* drag = UIDragManager::Instance();
    const bool isVisible = !drag || !drag->SelectedElement();
    hand.SetActive(isVisible);
    engine::Transform& t = hand.GetTransform();
    if (!isVisible) {
        _delay = kRestartDelay;
        t.SetPosition(source);
        return;
    }
    if (_delay > 0) {
        _delay -= deltaTime;
        t.SetPosition(source);
        return;
    }
    const engine::Vector3 at = t.Position();
    const engine::Vector3 toGo = destination - at;
    const float distance = glm::length(toGo);
    if (distance <= kArrivedDistance) {
        t.SetPosition(source);
        return;
    }
    const float step = std::min(distance, speed * deltaTime);
    t.SetPosition(at + toGo / distance * step);
}

}  // namespace game
