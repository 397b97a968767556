#include "game/interactable/InteractableChest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/Preferences.h"
#include "engine/world/tween/Ease.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/collectables/CollectableDropResource.h"
#include "game/inventory/InventoryItemListRecord.h"
#include "game/unlockable_areas/ItemRequirements.h"

namespace game {

ENGINE_REGISTER_TYPE(InteractableChest)

std::vector<InventoryItem> InteractableChest::PendingLoot() const {
    const std::string text = engine::Preferences::Current().GetString(PendingLootKey(), "");
    ItemRequirements record;
    if (text.empty() || !InventoryItemListRecord::Fault(text, "List").empty() ||
        !engine::JsonRecord::Read(text, record, PendingLootKey()))
        return {};
    return record.List;
}

void InteractableChest::OpenResult(bool isRightNow) {
    if (!isRightNow) {
        GetGameObject().SetActive(false);
        return;
    }
    OpenLid();
    DropLoot();
    engine::Transform& self = GetTransform();
    engine::Ref<engine::GameObject> chest(&GetGameObject());
    engine::Tweens::Scale(self, kShrinkScale, kShrinkDuration)
        .SetDelay(kShrinkDelay)
        .SetEase(engine::Ease::InBack)
        .OnComplete([chest] {
            if (engine::GameObject* object = chest.Get()) object->SetActive(false);
        });
}

void InteractableChest::OpenLid() {
    engine::Transform* cap = capTransform.Get();
    if (!cap) return;
    engine::TweenService::Current().Kill(cap);
    if (const engine::Transform* target = capOpenTargetPoint.Get())
        engine::Tweens::LocalRotateQuaternion(*cap, target->LocalRotation(), kLidOpenDuration);
}

void InteractableChest::DropLoot() {
    if (auto* dropper = GetGameObject().GetComponent<CollectableDropResource>()) {
        dropper->Drop(1);
        return;
    }
    engine::Log::Warning("InteractableChest '" + GetGameObject().Name() + "' has no CollectableDropResource to drop");
}

}  // namespace game
