/*
 * Moves a tutorial hand in a loop from source to destination and switches the objects around it as
 * an inventory step begins, waits and ends. BeginStep hides the close button and holds the hero;
 * EndStep undoes both only for the current step, so a current step that skips it leaves the player
 * stuck. Step keeps no path of its own: it reads the glide's progress back from the hand's
 * position, and only the delay is stored between calls.
 */
#include "game/quests/InventoryTutorialHand.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/drag_drop_ui/UIDragManager.h"
#include "game/inventory/InventoryUIManager.h"
#include "game/player/Player.h"
#include "game/quests/QuestTutorialHands.h"
#include "game/quests/QuestWorld.h"

namespace game {

void InventoryTutorialHand::SetShown(const engine::Ref<engine::GameObject>& object, bool isShown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(isShown);
}

void InventoryTutorialHand::SetCloseButtonShown(bool isShown) {
    InventoryUIManager* ui = InventoryUIManager::Instance();
    // A missing manager or button makes this a no-op, so a step can run in a scene without the
    // inventory screen.
    if (engine::Button* close = ui ? ui->closeButton.Get() : nullptr)
        close->GetGameObject().SetActive(isShown);
}

void InventoryTutorialHand::BeginStep(engine::Ref<engine::GameObject>& openHand,
                                      engine::Ref<engine::GameObject>& dragHand,
                                      engine::Ref<engine::GameObject>& hintText,
                                      engine::Ref<engine::GameObject> QuestTutorialHands::*hint) {
    QuestTutorialHands::Adopt(openHand, &QuestTutorialHands::inventoryOpenHand);
    QuestTutorialHands::Adopt(dragHand, &QuestTutorialHands::inventoryDragHand);
    QuestTutorialHands::Adopt(hintText, hint);
    ShowOpenButton();
    SetCloseButtonShown(false);
    if (Player* player = QuestWorld::GetPlayer()) player->SetIsCanMove(false);
}

void InventoryTutorialHand::ShowOpenHandOnly(const engine::Ref<engine::GameObject>& openHand,
                                             const engine::Ref<engine::GameObject>& dragHand,
                                             const engine::Ref<engine::GameObject>& hintText) {
    SetShown(openHand, true);
    SetShown(dragHand, false);
    SetShown(hintText, false);
}

void InventoryTutorialHand::EndStep(const engine::Ref<engine::GameObject>& openHand,
                                    const engine::Ref<engine::GameObject>& dragHand,
                                    const engine::Ref<engine::GameObject>& hintText,
                                    bool isCurrentStep) {
    SetShown(openHand, false);
    SetShown(dragHand, false);
    SetShown(hintText, false);
    // A step ended while it is not current hides its hands but leaves the button and the hero
    // alone, as another step may be holding them.
    if (!isCurrentStep) return;
    SetCloseButtonShown(true);
    if (Player* player = QuestWorld::GetPlayer()) player->SetIsCanMove(true);
}

void InventoryTutorialHand::ShowOpenButton() {
    if (InventoryUIManager* ui = InventoryUIManager::Instance()) ui->ShowOpenButton();
}

void InventoryTutorialHand::Step(engine::GameObject& hand, const engine::Vector3& source,
                                 const engine::Vector3& destination, float speed, float deltaTime) {
    const UIDragManager* drag = UIDragManager::Instance();
    // Without a drag manager nothing can be dragged, so the hand counts as visible.
    const bool isVisible = !drag || !drag->SelectedElement();
    hand.SetActive(isVisible);
    engine::Transform& t = hand.GetTransform();
    if (!isVisible) {
        // Refilled on every call during a drag, so the hand rests a full second on the source
        // after the tile is let go.
        _delay = kRestartDelay;
        t.SetPosition(source);
        return;
    }
    if (_delay > 0) {
        // The call that brings the delay to 0 or below still rests on the source; the glide begins
        // with the next one.
        _delay -= deltaTime;
        t.SetPosition(source);
        return;
    }
    const engine::Vector3 at = t.Position();
    const engine::Vector3 toGo = destination - at;
    const float distance = glm::length(toGo);
    // Arrival puts the hand back without refilling the delay, so the next glide starts on the
    // following call. Returning here also keeps the division below away from a zero distance.
    if (distance <= kArrivedDistance) {
        t.SetPosition(source);
        return;
    }
    // Capped at the distance left, so a long frame lands on the destination and not beyond it:
    // with 0.5 to go, speed 4 and a frame of 0.25 s, the hand moves 0.5 and not 1.
    const float step = std::min(distance, speed * deltaTime);
    t.SetPosition(at + toGo / distance * step);
}

}  // namespace game
