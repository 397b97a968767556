#include "game/collectables/PlayerCollectManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/SaveGroup.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/tween/TweenService.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryUIManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/HapticManager.h"
#include "game/managers/UIManager.h"
#include "game/ui/UIOverlay.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerCollectManager)

namespace {

bool IsInGameplay() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->GetGameState() == GameState::Gameplay;
}

// Whether a collectable is still out in the world (not destroyed, not taken
// back by its pool meanwhile).
bool IsInWorld(const Collectable* collectable) {
    return collectable && collectable->GetGameObject().IsActiveInHierarchy();
}

}  // namespace

void PlayerCollectManager::TryCollect(engine::Collider& other) {
    if (!IsInGameplay()) return;
    Collectable* collectable = other.GetGameObject().GetComponent<Collectable>();
    if (collectable && collectable->IsAvailableToCollect()) Collect(*collectable);
}

int PlayerCollectManager::GainFor(const ItemData& data, int value) const {
    float multiplier = 1;
    if (data.Type == ItemTypes::Currency)
        multiplier = CurrencyGainMultiplier;
    else if (data.Type == ItemTypes::Exp)
        multiplier = ExpGainMultiplier;
    else
        return value;
    // In 32-bit floats, as the rest of the value maths: 0.7 × 5 is 3.5 there
    // (and goes to the even 4), where the wider product lies just below.
    const float gain = multiplier * static_cast<float>(value);
    return static_cast<int>(std::nearbyint(gain));
}

void PlayerCollectManager::Collect(Collectable& collectable) {
    collectable.SetAsUnreadyToCollect();
    engine::TweenService::Current().Kill(&collectable.GetTransform());
    Forget(&collectable);
    if (!IsActiveAndEnabled()) {
        // No flight can run from a switched-off player: it arrives at once.
        Finish(&collectable);
        return;
    }
    _flying.emplace_back(&collectable);
    StartSequence(Fly(engine::Ref<Collectable>(&collectable)));
}

engine::Sequence PlayerCollectManager::Fly(engine::Ref<Collectable> collectable) {
    const engine::Vector3 start = collectable->GetTransform().Position();
    engine::Vector3 end = GetTransform().Position() + engine::Vector3(0, kFirstEndHeight, 0);
    float t = 0;
    while (IsInWorld(collectable.Get()) &&
           glm::distance(collectable->GetTransform().Position(), end) > kArrivalDistance) {
        t += engine::Time::DeltaTime() * kFlightSpeed;
        end = GetTransform().Position() + engine::Vector3(0, kFollowHeight, 0);
        const float k = std::clamp(t, 0.0f, 1.0f);
        engine::Transform& transform = collectable->GetTransform();
        transform.SetPosition(glm::mix(start, end, k));
        transform.SetLocalScale(glm::mix(engine::Vector3(1), engine::Vector3(kArrivalScale), k));
        co_await engine::NextFrame{};
    }
    Finish(collectable.Get());
}

void PlayerCollectManager::Forget(const Collectable* collectable) {
    std::erase_if(_flying, [collectable](const engine::Ref<Collectable>& r) {
        return !r || r.Get() == collectable;
    });
}

void PlayerCollectManager::Finish(Collectable* collectable) {
    Forget(collectable);
    if (!IsInWorld(collectable)) return;
    // Outside play the item is lost, but the object still goes back to its pool.
    if (IsInGameplay()) Credit(*collectable);
    collectable->Collected();
}

void PlayerCollectManager::Credit(Collectable& collectable) {
    ItemData* data = collectable.GetItemData();
    if (!data) {
        engine::Log::Error("Collectable '" + collectable.GetGameObject().Name() + "' has no itemData; nothing added");
        return;
    }
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) {
        engine::Log::Error("No inventory to add the collected " + data->ID + " to");
        return;
    }
    const int gain = GainFor(*data, collectable.Value());
    // A flight finished while the objects are being taken down still counts,
    // without sound or screen effects.
    const bool isPresented = !engine::Runtime::Current().IsDestroying();
    if (isPresented) {
        if (GameManager* gm = GameManager::Instance())
            if (AudioManager* audio = gm->audioManager.Get()) audio->PlayCollect();
        HapticManager::GenerateHaptic(PresetType::MediumImpact);
    }
    InventoryItemPtr entry;
    {
        engine::SaveGroup group;  // the gain with whatever the pick-up settles
        entry = inventory->AddItemToInventory(*data, gain, false);
        collectable.SettlePickUpClaim();
    }
    if (!isPresented) return;
    // Unstackable kinds are announced by the inventory screen's banner, not the counters.
    if (!data->IsStackable) {
        if (InventoryUIManager* screen = InventoryUIManager::Instance()) screen->ShowCollectedInventoryItemInfo(data);
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (UIOverlay* overlay = ui ? ui->overlay.Get() : nullptr) {
        const engine::Vector3 from =
            collectable.GetTransform().Position() + engine::Random::Current().InsideUnitSphere();
        overlay->ShowUIEffectForAnItemCollected(entry, *data, from, gain, 1);
    }
}

void PlayerCollectManager::OnDisable() {
    // The flights' sequences stop with this behaviour; finish them here so no
    // item is lost and no pooled object is stranded mid-air.
    std::vector<engine::Ref<Collectable>> flying;
    flying.swap(_flying);
    for (const auto& ref : flying) Finish(ref.Get());
}

}  // namespace game
