/*
 * Holds what the quest types share: guide line and camera targets, the work done at a quest's
 * start and end, and a list of event subscriptions. SubToAnAction in the header fills _actions,
 * using FindAction to refuse duplicates, and each removal goes through RemoveAction. Ending or
 * destroying a quest empties the list, while the end dialogue and object removal happen only for
 * the manager's current quest.
 */
#include "game/quests/Quest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "game/controllers/LevelController.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/interior/InteriorEntrance.h"
#include "game/interior/InteriorManager.h"
#include "game/inventory/ItemData.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/quests/QuestsManager.h"

namespace game {

ENGINE_REGISTER_TYPE(Quest)

void Quest::Reflect(engine::TypeBuilder& t) {
    t.Field("TargetLevelIndex", &Quest::TargetLevelIndex)
        .Field("TargetValue", &Quest::TargetValue)
        .Field("playerStartPoint", &Quest::playerStartPoint)
        .Field("PrizeItemData", &Quest::PrizeItemData)
        .Field("PrizeValue", &Quest::PrizeValue)
        .Field("CompleteWaitDurationWithoutPrize", &Quest::CompleteWaitDurationWithoutPrize)
        .Field("Icon", &Quest::Icon)
        .Field("Title", &Quest::Title)
        .Field("HideDisplay", &Quest::HideDisplay)
        .Field("isNeedsToShowTheLineRenderer", &Quest::isNeedsToShowTheLineRenderer)
        .Field("lineRendererPoint", &Quest::lineRendererPoint)
        .Field("interiorEntrance", &Quest::interiorEntrance)
        .Field("enterCameraPoint", &Quest::enterCameraPoint)
        .Field("showHintCameraAtStart", &Quest::showHintCameraAtStart)
        .Field("hintCameraPoint", &Quest::hintCameraPoint)
        .Field("isNeedsToApplyResultsAfterGameLoad", &Quest::isNeedsToApplyResultsAfterGameLoad)
        .Field("destroyTheseObjectsWhenCompleted", &Quest::destroyTheseObjectsWhenCompleted)
        .Field("endDialogueTrigger", &Quest::endDialogueTrigger);
}

namespace {

CameraManager* Camera() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->cameraManager.Get() : nullptr;
}

// A level without interiors has its player always outside.
bool IsPlayerOutside() {
    const InteriorManager* interiors = InteriorManager::Instance();
    return !interiors || interiors->IsPlayerInOutside();
}

// Objects already gone are skipped, and clearing the list makes a second call harmless.
void DestroyAll(std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (engine::Ref<engine::GameObject>& object : objects)
        if (engine::GameObject* alive = object.Get()) engine::Runtime::Current().Destroy(alive);
    objects.clear();
}

}  // namespace

bool Quest::IsInTargetLevel() const {
    // A negative index matches even with no level loaded; an index of 2 needs a current level
    // whose IndexInSection is 2.
    if (TargetLevelIndex < 0) return true;
    const LevelController* level = LevelController::Current();
    return level && level->IndexInSection() == TargetLevelIndex;
}

bool Quest::IsNeedsToShowTheLineRenderer() const {
    if (!isNeedsToShowTheLineRenderer) return false;
    if (interiorEntrance) return true;
    return IsPlayerOutside();
}

engine::Vector3 Quest::LineRendererPoint() const {
    // The entrance wins only while the player is outside; once inside, the line goes on to the
    // actual goal.
    if (const InteriorEntrance* entrance = interiorEntrance.Get(); entrance && IsPlayerOutside())
        return entrance->GetTransform().Position();
    if (const engine::Transform* point = lineRendererPoint.Get()) return point->Position();
    return GetTransform().Position();
}

void Quest::OnQuestStarted() {
    CameraManager* camera = Camera();
    if (!camera) return;
    if (enterCameraPoint) camera->AddCameraTarget(enterCameraPoint.Get(), {}, 0);
    if (hintCameraPoint && showHintCameraAtStart)
        camera->AddCameraTarget(hintCameraPoint.Get(), {}, 0);
}

bool Quest::IsCurrentQuest() const {
    const QuestsManager* manager = QuestsManager::Instance();
    return manager && manager->CurrentQuest() == this;
}

void Quest::OnQuestEnded() {
    // Done before the current-quest check, so a quest told to end out of turn still stops
    // listening.
    UnsubFromAllActions();
    if (!IsCurrentQuest()) return;
    // Triggered before the objects are destroyed, since the dialogue may belong to one of them.
    if (DialogueTrigger* dialogue = endDialogueTrigger.Get()) dialogue->Trigger();
    DestroyAll(destroyTheseObjectsWhenCompleted);
}

void Quest::Prepare() {}

void Quest::ManualUpdate() {}

void Quest::ApplyResultsAfterGameLoad() {
    if (isNeedsToApplyResultsAfterGameLoad) DestroyAll(destroyTheseObjectsWhenCompleted);
}

int Quest::FindAction(const ActionKey& key) const {
    // Keys compare the event's address, and a new event can occupy the address of a dead one.
    // Skipping expired holders keeps such a stale entry from blocking a new subscription.
    for (size_t i = 0; i < _actions.size(); ++i)
        if (_actions[i].key == key && !_actions[i].isHolderAlive.expired())
            return static_cast<int>(i);
    return -1;
}

void Quest::RemoveAction(int index) {
    // FindAction returns -1 when nothing matches, so its result can be passed straight in.
    if (index < 0) return;
    // The entry is moved out and erased before unsubscribing, so the list no longer holds it when
    // outside code runs.
    ActionSubscription action = std::move(_actions[static_cast<size_t>(index)]);
    _actions.erase(_actions.begin() + index);
    // unsubscribe keeps a reference to the event, which dangles once the holder is gone; the
    // lifetime check must come first.
    if (!action.isHolderAlive.expired()) action.unsubscribe();
}

void Quest::OnDestroy() {
    UnsubFromAllActions();
}

// Removing from the back means no remaining entry has to shift.
void Quest::UnsubFromAllActions() {
    while (!_actions.empty()) RemoveAction(static_cast<int>(_actions.size()) - 1);
}

}  // namespace game
