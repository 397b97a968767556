/*
 * Swaps a place from its locked group to its unlocked group when its spend area reports
 * completion. Start shows the locked state, subscribes to the area and hands it the list of what
 * is owed; OnUnlocked then makes the swap, and the grow-in plays only for an unlock that has just
 * happened.
 */
#include "game/unlockable_areas/UnlockableArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/extensions/TransformExtensions.h"
#include "game/hex/HexIsland.h"

namespace game {

ENGINE_REGISTER_TYPE(UnlockableArea)

void UnlockableArea::Start() {
    if (engine::GameObject* locked = lockedGroup.Get()) locked->SetActive(true);
    if (engine::GameObject* unlocked = unlockedGroup.Get()) unlocked->SetActive(false);
    SpendArea* area = spendArea.Get();
    if (!area) {
        engine::Log::Error("UnlockableArea '" + GetGameObject().Name() +
                           "' has no spendArea; it can never open");
        return;
    }
    if (id.empty())
        engine::Log::Warning(
            "UnlockableArea '" + GetGameObject().Name() +
            "' has no id; its progress shares the key of every other area without one");
    // Subscribed before Initialize, so a completion raised during that call still reaches
    // OnUnlocked.
    SubscribeWhileAlive(area->OnCompleted, [this](bool isJustNow) { OnUnlocked(isJustNow); });
    // The area shares this copy, so Remaining reads the same object the area was given.
    _remaining = std::make_shared<ItemRequirements>(itemRequirements);
    area->Initialize(id + IdSuffix, _remaining, false);
}

void UnlockableArea::OnUnlocked(bool isJustNow) {
    _isUnlocked = true;
    if (engine::GameObject* locked = lockedGroup.Get()) locked->SetActive(false);
    engine::GameObject* unlocked = unlockedGroup.Get();
    if (!unlocked) return;
    unlocked->SetActive(true);
    // The island orders its hexes by where they stand, so it is told before
    // the grow-in shrinks the group to nothing.
    if (HexIsland* island = unlocked->GetComponent<HexIsland>())
        if (SpendArea* area = spendArea.Get()) island->OnUnlocked(*area, isJustNow);
    if (isJustNow && unlockWithScaleUpTweenEffect)
        StartSequence(TransformExtensions::DoScale(unlocked->GetTransform(), kScaleUpSeconds, 0,
                                                   false, false));
}

}  // namespace game
