#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/render/MaterialData.h"
#include "engine/world/render/Renderer.h"
#include "engine/world/tween/TweenHandle.h"
#include "game/collectables/Collectable.h"
#include "game/collectables/CollectableDropResource.h"
#include "game/harvesting/HarvestableDefaultValues.h"

namespace game {

class Damageable;

// A resource node (tree, rock, ore vein) on the same object as its
// Damageable. Its visible parts are the renderers under it, highest first;
// as its health falls it sheds parts (they jump off, spin, shrink and sink
// away) and throws out collectables in proportion to the health lost. A node
// with a restore time is regrown by the GlobalHarvestableRestoreManager once
// it is bare. Nothing of it is saved: every scene load starts whole.
//
// Parts must be siblings (no part under another part), since a shed part is
// moved and finally deactivated on its own.
class Harvestable : public engine::Behaviour {
public:
    static constexpr float kShakeDuration = 0.35f;
    static constexpr float kShakeStrength = 0.1f;
    static constexpr float kPartLandingRange = 10;
    static constexpr float kPartLandingMinRange = 3;
    static constexpr float kPartFlightDuration = 0.75f;
    static constexpr float kPartSinkDuration = 0.25f;
    static constexpr float kRegrowDuration = 0.5f;

    // Reacts to hits; nothing in the game clears it.
    bool IsHarvestable = true;
    // What the node throws out; its item id also picks the hit sound.
    engine::Ref<Collectable> collectablePrefab;
    // Collectables per full harvest: lower end included, upper end excluded
    // (both equal gives exactly that many).
    IntVector2 dropCountRange{3, 4};
    // This node's template in the restore manager's template list.
    int prefabIndex = 0;
    // Optional: given to a part when it is shed.
    engine::MaterialData* harvestedPartMaterial = nullptr;
    // Seconds until regrowth once bare; 0 or less: never.
    float restoreDuration = -1;
    // Countdown while waiting for regrowth.
    double RestoreTimeLeft = 0;
    // Optional: a part of the node that is never shed (a stump).
    engine::Ref<engine::GameObject> restoreRootObject;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("IsHarvestable", &Harvestable::IsHarvestable)
            .Field("collectablePrefab", &Harvestable::collectablePrefab)
            .Field("dropCountRange", &Harvestable::dropCountRange)
            .Field("prefabIndex", &Harvestable::prefabIndex)
            .Field("harvestedPartMaterial", &Harvestable::harvestedPartMaterial)
            .Field("restoreDuration", &Harvestable::restoreDuration)
            .Field("restoreRootObject", &Harvestable::restoreRootObject);
    }

    // The renderers that count as a node's parts: those under root on
    // objects active below root (root's own flag is not asked, so a template
    // outside the running scenes works too), leaving out the excluded
    // subtree, ordered by world height, highest first (ties keep hierarchy
    // order).
    static std::vector<engine::Renderer*> FindHarvestParts(const engine::GameObject& root,
                                                           const engine::GameObject* excluded);

    // The damageable's hit notification; the damage has already been taken.
    void OnDamageableGotHit(float damage);
    // Sheds up to harvestCount more parts.
    void Harvest(int harvestCount);
    // Throws out dropCount collectables, while the full harvest's share is
    // not yet thrown.
    void Drop(int dropCount);
    // Regrows: parts back in their recorded look, a scale-up, then full
    // health.
    void Restored();

    int TotalDropCount() const { return _totalDropCount; }
    int DroppedCount() const { return _droppedCount; }
    int TotalHarvestPartCount() const { return _totalHarvestPartCount; }
    int HarvestedPartsCount() const { return _harvestedPartsCount; }
    bool IsFullyHarvested() const { return _harvestedPartsCount >= _totalHarvestPartCount; }
    const std::vector<engine::Ref<engine::Renderer>>& HarvestPartRenderers() const {
        return _harvestPartRenderers;
    }
    const std::vector<engine::Ref<engine::Transform>>& HarvestPartTransforms() const {
        return _harvestPartTransforms;
    }
    Damageable* GetDamageable() const { return _damageable.Get(); }

protected:
    void Awake() override;

private:
    void ShedPart(int index);
    void PlayHitSound() const;
    void Shake();
    void FinishRegrowth();
    HarvestableDefaultValues RecordOwnLook() const;

    int _totalDropCount = 0;
    int _droppedCount = 0;
    std::vector<engine::Ref<engine::Renderer>> _harvestPartRenderers;
    std::vector<engine::Ref<engine::Transform>> _harvestPartTransforms;
    int _totalHarvestPartCount = 0;
    int _harvestedPartsCount = 0;
    engine::Ref<Damageable> _damageable;
    // The look at wake, used only when the restore manager has no record.
    HarvestableDefaultValues _wakeLook;
    engine::TweenHandle _shakeTween;
    // The damageable's forced-kill flag never clears; it is acted on once.
    bool _isForcedKillHandled = false;
    // Dead since an earlier hit: further hits only shake and sound.
    bool _isDepleted = false;
};

}  // namespace game
