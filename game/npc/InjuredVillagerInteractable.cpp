/*
 * Ties a rescue interaction to its villager. ManualStart reads the saved interaction flag and puts
 * the villager down if it has not been rescued yet; OpenResult ends that state. With isRightNow
 * set, OpenResult plays the sound, heals and may start a dialogue; without it, it only finds a
 * spot for a villager that has no building. The references are optional, and each is checked
 * before use.
 */
#include "game/npc/InjuredVillagerInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/extensions/NavmeshExtensions.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/npc/Villager.h"
#include "game/quests/QuestReachPoint.h"

namespace game {

ENGINE_REGISTER_TYPE(InjuredVillagerInteractable)

namespace {
constexpr float kRestoredSpawnRange = 10;
}  // namespace

void InjuredVillagerInteractable::Reflect(engine::TypeBuilder& t) {
    InteractableObject::Reflect(t);
    t.Field("villager", &InjuredVillagerInteractable::villager)
        .Field("dialogueTriggerAfterHealing", &InjuredVillagerInteractable::dialogueTriggerAfterHealing)
        .Field("questReachPoint", &InjuredVillagerInteractable::questReachPoint)
        .Field("injuredEnvironmentGroup", &InjuredVillagerInteractable::injuredEnvironmentGroup)
        .Field("spawnInRandomPosAfterHealingIfThereIsNoAssignedHouse",
               &InjuredVillagerInteractable::spawnInRandomPosAfterHealingIfThereIsNoAssignedHouse);
}

void InjuredVillagerInteractable::ManualStart() {
    const bool isRescued = IsInteractedSave();
    if (!isRescued)
        if (Villager* v = villager.Get()) v->KillForcefully();
    if (engine::GameObject* group = injuredEnvironmentGroup.Get()) group->SetActive(!isRescued);
}

void InjuredVillagerInteractable::OpenResult(bool isRightNow) {
    InteractableObject::OpenResult(isRightNow);
    if (engine::GameObject* group = injuredEnvironmentGroup.Get()) group->SetActive(false);
    Villager* v = villager.Get();
    if (!v) return;
    // An opening that is not happening right now brings no sound, healing or dialogue. A villager
    // with a last assigned building is not moved.
    if (!isRightNow) {
        if (!v->LastAssignedBuilding() && spawnInRandomPosAfterHealingIfThereIsNoAssignedHouse)
            PlaceRestoredVillager(*v);
        return;
    }
    if (GameManager* gm = GameManager::Instance())
        if (AudioManager* audio = gm->audioManager.Get()) audio->PlayInteract();
    // Read before the opening is saved: only the first rescue tells its story.
    const bool isFirstRescue = !IsInteractedSave();
    v->Healed();
    DialogueTrigger* dialogue = dialogueTriggerAfterHealing.Get();
    if (!isFirstRescue || !dialogue) return;
    // Moved beside the villager before it is triggered, so the dialogue no longer depends on its
    // old parent being active.
    dialogue->GetTransform().SetParent(v->GetTransform().Parent());
    dialogue->Trigger();
}

void InjuredVillagerInteractable::PlaceRestoredVillager(Villager& v) {
    engine::Vector3 point;
    // When no point is found the villager stays where it is.
    if (!NavmeshExtensions::RandomPoint(engine::Random::Current().OnUnitSphere(), kRestoredSpawnRange,
                                        point, 0, -1))
        return;
    engine::NavMeshAgent* agent = v.Agent();
    // An agent that is in the crowd is moved through the agent itself; in all other cases the
    // transform is set directly.
    if (agent && agent->IsInCrowd())
        agent->Warp(point);
    else
        v.GetTransform().SetPosition(point);
}

// Turns the quest's reach point back on, so that it is present again after a reset.
void InjuredVillagerInteractable::ResetInteractable() {
    InteractableObject::ResetInteractable();
    if (QuestReachPoint* point = questReachPoint.Get()) point->GetGameObject().SetActive(true);
}

}  // namespace game
