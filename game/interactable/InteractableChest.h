#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/GameObjectFwd.h"
#include "game/interactable/InteractableObject.h"
#include "game/inventory/InventoryItem.h"

namespace game {

class Collectable;

// A chest the player opens by standing at it: the lid swings open, the
// chest's CollectableDropResource throws out its loot, and the chest shrinks
// away. A chest saved once for all game saves its loot as pending together
// with its opening, and each piece leaves the pending record as it is picked
// up, together with the inventory's gain. A chest restored as opened is
// hidden and lays the loot still pending on the ground where it stood.
class InteractableChest : public InteractableObject {
public:
    static constexpr float kLidOpenDuration = 0.5f;
    static constexpr float kShrinkDelay = 0.4f;
    static constexpr float kShrinkDuration = 0.4f;
    static constexpr float kShrinkScale = 0.01f;
    static constexpr const char* kPendingLootSuffix = "_PendingLoot";

    // The lid.
    engine::Ref<engine::Transform> capTransform;
    // Its local rotation is the open lid's rotation.
    engine::Ref<engine::Transform> capOpenTargetPoint;

    static void Reflect(engine::TypeBuilder& t) {
        InteractableObject::Reflect(t);
        t.Field("capTransform", &InteractableChest::capTransform)
            .Field("capOpenTargetPoint", &InteractableChest::capOpenTargetPoint);
    }

    // The saved key of the loot thrown out and not picked up yet.
    std::string PendingLootKey() const { return ID() + kPendingLootSuffix; }
    // The pieces of loot still owed by this chest (empty when none or unreadable).
    std::vector<InventoryItem> PendingLoot() const;

protected:
    void OpenResult(bool isRightNow) override;
    void RestoredAsOpened() override;

private:
    void OpenLid();
    void DropLoot();
    // Makes picking up that collectable take piece `piece` off the pending record.
    void ClaimOnPickUp(Collectable& collectable, int piece) const;
    static void SettlePiece(const std::string& key, int piece);
    // The readable pending record, or nothing (an unreadable one is kept aside).
    std::optional<std::vector<InventoryItem>> ReadPendingLoot();
};

}  // namespace game
