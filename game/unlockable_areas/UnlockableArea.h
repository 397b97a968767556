#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/unlockable_areas/ItemRequirements.h"
#include "game/unlockable_areas/SpendArea.h"

namespace game {

// A place that opens once its spend area is paid: it shows lockedGroup until
// then and unlockedGroup afterwards. The progress is the spend area's record
// under id + "_UnlockableArea", so an opened place stays open after a
// relaunch (shown at once, without the grow-in).
class UnlockableArea : public engine::Behaviour {
public:
    static constexpr const char* IdSuffix = "_UnlockableArea";
    static constexpr float kScaleUpSeconds = 0.25f;

    std::string id;
    engine::Ref<SpendArea> spendArea;
    // What opening costs, in payment order.
    ItemRequirements itemRequirements;
    engine::Ref<engine::GameObject> lockedGroup;
    engine::Ref<engine::GameObject> unlockedGroup;
    bool unlockWithScaleUpTweenEffect = true;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("id", &UnlockableArea::id)
            .Field("spendArea", &UnlockableArea::spendArea)
            .Field("itemRequirements", &UnlockableArea::itemRequirements)
            .Field("lockedGroup", &UnlockableArea::lockedGroup)
            .Field("unlockedGroup", &UnlockableArea::unlockedGroup)
            .Field("unlockWithScaleUpTweenEffect", &UnlockableArea::unlockWithScaleUpTweenEffect);
    }

    bool IsUnlocked() const { return _isUnlocked; }
    // What is still owed (the set the spend area counts down); null before start.
    const ItemRequirements* Remaining() const { return _remaining.get(); }

protected:
    void Start() override;

private:
    void OnUnlocked(bool isJustNow);

    std::shared_ptr<ItemRequirements> _remaining;
    bool _isUnlocked = false;
};

}  // namespace game
