/*
 * Sets the stage for a walk to a point: the point is hidden at preparation and shown at the start,
 * together with the listed objects. The hex limit lives in the player's detector, not in the
 * quest, so it lasts until something replaces or clears it. None of these methods completes the
 * quest.
 */
#include "game/quests/QReachTargetPoint.h"

#include "engine/core/GameObject.h"
#include "game/hex/Hex.h"
#include "game/hex/PlayerHexDetector.h"
#include "game/quests/QuestReachPoint.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QReachTargetPoint)

void QReachTargetPoint::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("reachPoint", &QReachTargetPoint::reachPoint)
        .Field("setTheseHexesOnlyCanInteract", &QReachTargetPoint::setTheseHexesOnlyCanInteract)
        .Field("clearOnlyInteractHexesAfterThisQuest",
               &QReachTargetPoint::clearOnlyInteractHexesAfterThisQuest)
        .Field("activateTheseObjectsAtStart", &QReachTargetPoint::activateTheseObjectsAtStart)
        .Field("clearOnlyInteractHexesAtBeginningOfThisQuest",
               &QReachTargetPoint::clearOnlyInteractHexesAtBeginningOfThisQuest);
}

void QReachTargetPoint::Prepare() {
    Quest::Prepare();
    if (QuestReachPoint* point = reachPoint.Get()) point->GetGameObject().SetActive(false);
    // An empty list is how the detector is told to drop its limit.
    if (clearOnlyInteractHexesAtBeginningOfThisQuest)
        if (PlayerHexDetector* detector = QuestWorld::HexDetector())
            detector->SetOnlyCanUnlockTheseHexes({});
}

void QReachTargetPoint::OnQuestStarted() {
    Quest::OnQuestStarted();
    // The check for an empty list matters: passing one on would lift a limit that an earlier quest
    // had left in place.
    if (!setTheseHexesOnlyCanInteract.empty())
        if (PlayerHexDetector* detector = QuestWorld::HexDetector()) {
            std::vector<Hex*> hexes;
            // References that no longer resolve are left out, so the detector receives only live
            // hexes.
            for (const auto& hex : setTheseHexesOnlyCanInteract)
                if (Hex* h = hex.Get()) hexes.push_back(h);
            detector->SetOnlyCanUnlockTheseHexes(hexes);
        }
    if (QuestReachPoint* point = reachPoint.Get()) point->GetGameObject().SetActive(true);
    for (const auto& object : activateTheseObjectsAtStart)
        if (engine::GameObject* o = object.Get()) o->SetActive(true);
}

void QReachTargetPoint::OnQuestEnded() {
    Quest::OnQuestEnded();
    // Told to end while not current, a quest only drops its subscriptions.
    if (!IsCurrentQuest()) return;
    // Only a quest that brought its own hexes clears the limit. With the flag off, its limit stays
    // in force for the quests that follow.
    if (setTheseHexesOnlyCanInteract.empty() || !clearOnlyInteractHexesAfterThisQuest) return;
    if (PlayerHexDetector* detector = QuestWorld::HexDetector())
        detector->SetOnlyCanUnlockTheseHexes({});
}

}  // namespace game
