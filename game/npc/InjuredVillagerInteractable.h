#pragma once
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/interactable/InteractableObject.h"

namespace game {

class DialogueTrigger;
class QuestReachPoint;
class Villager;

// The rescue point of a villager that starts the game injured (placed by the
// story, or a captive): until it has been opened its villager lies injured;
// holding the interaction heals it.
class InjuredVillagerInteractable : public InteractableObject {
public:
    engine::Ref<Villager> villager;
    engine::Ref<DialogueTrigger> dialogueTriggerAfterHealing;
    engine::Ref<QuestReachPoint> questReachPoint;
    engine::Ref<engine::GameObject> injuredEnvironmentGroup;
    bool spawnInRandomPosAfterHealingIfThereIsNoAssignedHouse = true;

    static void Reflect(engine::TypeBuilder& t);

    Villager* GetVillager() const { return villager.Get(); }
    void ResetInteractable() override;

protected:
    void ManualStart() override;
    void OpenResult(bool isRightNow) override;

private:
    // A villager rescued in an earlier run that never got a building.
    void PlaceRestoredVillager(Villager& v);
};

}  // namespace game
