/*
 * Keeps a spend area hidden until its quest starts, pops it up with a scale tween, then polls what
 * it still owes at each update. The full scale must be remembered before the start sets it to
 * zero, so both Prepare and OnQuestStarted ask for it first. After a load the same area goes
 * through its own completion check with an emptied list.
 */
#include "game/quests/QCompleteSpendArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/quests/QuestWorld.h"
#include "game/unlockable_areas/SpendArea.h"

namespace game {

ENGINE_REGISTER_TYPE(QCompleteSpendArea)

void QCompleteSpendArea::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("spendArea", &QCompleteSpendArea::spendArea);
}

// Reads the scale once only, since a later read could catch the area at zero or midway through its
// tween and keep that as the full size. With no area nothing is marked as kept, so a later call
// can still succeed.
void QCompleteSpendArea::KeepFullScale() {
    if (_isFullScaleKept) return;
    if (SpendArea* area = spendArea.Get()) {
        _fullScale = area->GetGameObject().GetTransform().LocalScale();
        _isFullScaleKept = true;
    }
}

void QCompleteSpendArea::Prepare() {
    Quest::Prepare();
    KeepFullScale();
    if (SpendArea* area = spendArea.Get()) area->GetGameObject().SetActive(false);
}

void QCompleteSpendArea::OnQuestStarted() {
    Quest::OnQuestStarted();
    SpendArea* area = spendArea.Get();
    if (!area) {
        engine::Log::Error("QCompleteSpendArea '" + GetGameObject().Name() +
                           "' has no spendArea; it can never complete");
        return;
    }
    KeepFullScale();
    engine::GameObject& object = area->GetGameObject();
    object.SetActive(true);
    engine::Transform& transform = object.GetTransform();
    // A tween still running on this transform would write the scale against the new one.
    engine::TweenService::Current().Kill(&transform);
    transform.SetLocalScale(engine::Vector3(0));
    engine::Tweens::Scale(transform, _fullScale, kAppearSeconds).SetEase(engine::Ease::OutBack);
}

void QCompleteSpendArea::ManualUpdate() {
    Quest::ManualUpdate();
    SpendArea* area = spendArea.Get();
    if (!area) return;
    // The progress goes to 1 only, whatever the target (a target above 1 never completes).
    if (const ItemRequirements* owed = area->GetItemRequirements(); owed && owed->IsEmpty())
        QuestWorld::SetProgression(*this, 1);
}

void QCompleteSpendArea::ApplyResultsAfterGameLoad() {
    Quest::ApplyResultsAfterGameLoad();
    if (!IsInTargetLevel() || !isNeedsToApplyResultsAfterGameLoad) return;
    SpendArea* area = spendArea.Get();
    if (!area) return;
    ItemRequirements* owed = area->GetItemRequirements();
    if (!owed) {
        engine::Log::Warning(
            "QCompleteSpendArea '" + GetGameObject().Name() +
            "': its spend area is not bound at load; its result is not re-applied");
        return;
    }
    // Emptied before the check, so that the check finds nothing left to pay.
    owed->List.clear();
    area->CheckIfCompleted(false);
}

}  // namespace game
