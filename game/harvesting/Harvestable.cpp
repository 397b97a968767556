/*
 * Makes a resource node shed parts and throw items in step with its lost health, then grow back.
 * Awake lists the parts from the top down and fixes the drop total; a hit compares the share of
 * health lost with what was already shed and dropped, and pays out the difference. A bare node
 * with a restore time goes to the GlobalHarvestableRestoreManager, which later calls Restored;
 * once the growth tween ends, FinishRegrowth clears the counters and revives the Damageable. The
 * renderer list, the transform list and the look records share one part index.
 */
#include "game/harvesting/Harvestable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/collectables/Collectable.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/Damageable.h"
#include "game/extensions/NavmeshExtensions.h"
#include "game/harvesting/GlobalHarvestableRestoreManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

namespace game {

ENGINE_REGISTER_TYPE(Harvestable)

namespace {

constexpr int kWalkableArea = 1;
constexpr int kAllAreas = -1;

// Heights closer than this count as equal, so that a node turned in the
// scene orders its parts exactly as its upright template does.
constexpr double kHeightGrain = 1e-4;

// The share of a whole that the health lost stands for, rounded down. A
// hair of slack keeps 0.3 x 10 from reading as 2.9999.
int ShareOfLoss(float healthPercent, int whole) {
    const double share = (1.0 - static_cast<double>(healthPercent)) * whole;
    // At 0.55 health a node with 4 parts has lost a share of 1.8, so one part is due; the fourth
    // waits until practically no health is left.
    return static_cast<int>(std::floor(share + 1e-5));
}

// Walks the tree depth first. An excluded or inactive child is left out with everything below it,
// but the starting object is taken even if inactive. The recursion relies on GetComponents adding
// to out, not replacing it.
void CollectParts(const engine::GameObject& object, const engine::GameObject* excluded,
                  std::vector<engine::Renderer*>& out) {
    object.GetComponents<engine::Renderer>(out);
    const engine::Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        const engine::GameObject& child = t.GetChild(i)->GetGameObject();
        if (&child == excluded || !child.IsActiveSelf()) continue;
        CollectParts(child, excluded, out);
    }
}

// Hit sounds of one kind are played at most once per frame: one swing can
// reach five nodes, and five identical one-shots at once only clip.
struct HitSoundFrames {
    // -1 matches no frame, so a first hit in frame 0 is heard too.
    std::int64_t wood = -1, stone = -1, iron = -1;
};

// True for the first caller in a frame, which also claims the frame; later callers get false.
bool TakeSoundSlot(std::int64_t& lastFrame) {
    const std::int64_t frame = engine::Runtime::Current().GetTime().frameCount;
    if (lastFrame == frame) return false;
    lastFrame = frame;
    return true;
}

}  // namespace

std::vector<engine::Renderer*> Harvestable::FindHarvestParts(const engine::GameObject& root,
                                                             const engine::GameObject* excluded) {
    std::vector<engine::Renderer*> parts;
    CollectParts(root, excluded, parts);
    auto height = [](const engine::Renderer* r) {
        // Rounding to whole steps makes 1.00001 and 1.00002 both 10000, so they tie and the stable
        // sort keeps their tree order. Comparing differences with a tolerance would not give the
        // sort a consistent order.
        return std::llround(r->GetTransform().Position().y / kHeightGrain);
    };
    std::stable_sort(parts.begin(), parts.end(),
                     [&](const engine::Renderer* a, const engine::Renderer* b) {
                         return height(a) > height(b);
                     });
    return parts;
}

void Harvestable::Awake() {
    // The restore root (a stump) is never shed, so its renderers are no parts.
    for (engine::Renderer* part : FindHarvestParts(GetGameObject(), restoreRootObject.Get())) {
        _harvestPartRenderers.emplace_back(part);
        _harvestPartTransforms.emplace_back(&part->GetTransform());
    }
    _totalHarvestPartCount = static_cast<int>(_harvestPartRenderers.size());
    // Reads the part lists, so it must follow the loop above, and it must run before a hit can
    // move a part.
    _wakeLook = RecordOwnLook();

    const int low = dropCountRange.x, high = dropCountRange.y;
    // The upper end is excluded: (2, 5) rolls 2, 3 or 4. An empty or reversed range gives its low
    // end, but not less than 0.
    _totalDropCount = high > low ? engine::Random::Current().Range(low, high) : std::max(0, low);

    _damageable = GetComponent<Damageable>();
    if (!_damageable) {
        engine::Log::Error("Harvestable '" + GetGameObject().Name() +
                           "' has no Damageable; it cannot be harvested");
        return;
    }
    // The missing prefab does not stop the node: it still sheds parts and can regrow, and Drop
    // counts items without throwing them.
    if (!collectablePrefab)
        engine::Log::Error("Harvestable '" + GetGameObject().Name() +
                           "' has no collectablePrefab; it drops nothing");
    SubscribeWhileAlive(_damageable->OnGotHit,
                        [this](float damage) { OnDamageableGotHit(damage); });
}

// Fills the record in the same layout as the manager's RecordDefaultValues, so Restored can use
// either one. Parts are read without a null check, which holds because Awake has only just listed
// them.
HarvestableDefaultValues Harvestable::RecordOwnLook() const {
    HarvestableDefaultValues look;
    look._defaultScale = GetTransform().LocalScale();
    for (size_t i = 0; i < _harvestPartRenderers.size(); ++i) {
        const engine::Transform& t = *_harvestPartTransforms[i];
        look._harvestPartRendererDefaultMaterials.push_back(
            _harvestPartRenderers[i]->sharedMaterial);
        look._harvestPartTransformDefaultPoses.push_back(t.LocalPosition());
        look._harvestPartTransformDefaultEulerAngles.push_back(t.LocalEulerAngles());
        look._harvestPartTransformDefaultScales.push_back(t.LocalScale());
    }
    return look;
}

void Harvestable::OnDamageableGotHit(float) {
    if (!IsHarvestable || !_damageable) return;
    Damageable& damageable = *_damageable;
    if (_isDepleted) {
        // Already dead before this hit: it still reacts, but has nothing left.
        PlayHitSound();
        Shake();
        return;
    }
    // A forced kill sheds whatever parts are left but asks for just one item, however many the
    // node still owed, and it skips the sound and the shake.
    if (damageable.IsKilledForcefully() && !_isForcedKillHandled) {
        _isForcedKillHandled = true;
        _isDepleted = true;
        Harvest(_totalHarvestPartCount);
        Drop(1);
        return;
    }
    PlayHitSound();
    Shake();
    const float p = damageable.HealthPercent();
    // With 4 parts and 6 drops, a hit down to 0.5 health sheds 2 and drops 3; the next, down to
    // 0.25, is due 3 and 4 in total and so adds one of each. If health went up in between, the
    // difference is negative and nothing happens.
    Harvest(ShareOfLoss(p, _totalHarvestPartCount) - _harvestedPartsCount);
    Drop(std::min(_totalDropCount, ShareOfLoss(p, _totalDropCount)) - _droppedCount);
    // Set after the payout, so the killing hit still sheds and drops its share; only later hits
    // take the branch for depleted nodes.
    if (!damageable.IsAlive()) _isDepleted = true;
}

// The sound follows the item the node drops; other IDs, or a missing prefab, item or manager,
// leave the hit silent.
void Harvestable::PlayHitSound() const {
    const Collectable* prefab = collectablePrefab.Get();
    const ItemData* item = prefab ? prefab->GetItemData() : nullptr;
    if (!item) return;
    GameManager* gm = GameManager::Instance();
    AudioManager* audio = gm ? gm->audioManager.Get() : nullptr;
    if (!audio) return;
    HitSoundFrames& frames = engine::Runtime::Current().Local<HitSoundFrames>();
    if (item->ID == "Wood") {
        if (TakeSoundSlot(frames.wood)) audio->PlayWoodHit();
    } else if (item->ID == "Stone") {
        if (TakeSoundSlot(frames.stone)) audio->PlayStoneHit();
    } else if (item->ID == "Iron") {
        if (TakeSoundSlot(frames.iron)) audio->PlayIronHit();
    }
}

void Harvestable::Shake() {
    // A shake ends back at the scale it started from; finishing the previous
    // one first keeps quick hits from leaving the node at a shaken scale.
    _shakeTween.Kill(true);
    _shakeTween = engine::Tweens::ShakeScale(GetTransform(), kShakeDuration,
                                             engine::Vector3(kShakeStrength), 10, 90, true);
}

void Harvestable::Harvest(int harvestCount) {
    // Without this return, a further call on a bare node would start its countdown afresh.
    if (IsFullyHarvested()) return;
    for (int i = 0; i < harvestCount && !IsFullyHarvested(); ++i) {
        ShedPart(_harvestedPartsCount);
        ++_harvestedPartsCount;
    }
    // A restore time of zero or less leaves the node bare for good.
    if (!IsFullyHarvested() || restoreDuration <= 0) return;
    // Must be set before the node is listed, because the manager counts this value down and
    // regrows the node at zero.
    RestoreTimeLeft = restoreDuration;
    if (GlobalHarvestableRestoreManager* restorer = GlobalHarvestableRestoreManager::Instance())
        restorer->AddAHarvestableToRestoring(this);
    else
        engine::Log::Error(
            "Harvestable '" + GetGameObject().Name() +
            "' has a restore time but the scene has no GlobalHarvestableRestoreManager");
}

void Harvestable::ShedPart(int index) {
    engine::Renderer* renderer = _harvestPartRenderers[static_cast<size_t>(index)].Get();
    engine::Transform* part = _harvestPartTransforms[static_cast<size_t>(index)].Get();
    // A part that is already gone is skipped, yet Harvest still counts it, so the node can become
    // bare.
    if (!renderer || !part) return;
    if (harvestedPartMaterial) renderer->SetSharedMaterial(harvestedPartMaterial);

    engine::Random& random = engine::Random::Current();
    const engine::Vector3 nodePosition = GetTransform().Position();
    engine::Vector3 ground;
    // A miss still gives a usable point, the search center. Parts may land on any area, while Drop
    // keeps items to the walkable one.
    NavmeshExtensions::RandomPoint(nodePosition + random.OnUnitSphere(), kPartLandingRange, ground,
                                   kPartLandingMinRange, kAllAreas);
    const engine::Vector3 landing = ground + engine::Vector3(0, 1, 0);

    // Tweens still running on the part would pull against the flight started below.
    engine::TweenService::Current().Kill(part);
    part->SetEulerAngles(engine::Vector3(0));
    engine::Tweens::Jump(*part, landing, 2, 1, kPartFlightDuration).SetEase(engine::Ease::Linear);
    // Once landed it sinks two units from wherever it is then, and goes.
    engine::Ref<engine::Transform> shed(part);
    // SetTarget ties the wait to the part, so the Kill in Restored cancels a sink that has not
    // begun. Otherwise a part that had just regrown could sink and be switched off.
    engine::Tweens::DelayedCall(kPartFlightDuration, [shed] {
        engine::Transform* t = shed.Get();
        if (!t) return;
        engine::Tweens::MoveY(*t, t->Position().y - 2, kPartSinkDuration)
            .SetEase(engine::Ease::Linear)
            .OnComplete([shed] {
                if (engine::Transform* done = shed.Get()) {
                    // Ends whatever else still runs on the part before its object is switched off.
                    engine::TweenService::Current().Kill(done);
                    done->GetGameObject().SetActive(false);
                }
            });
    }).SetTarget(part);
    const float spin = random.Range(90.0f, 320.0f);
    // The way to the landing point, times spin, is used as Euler angles: an offset of (2, 0, 1)
    // with spin 100 turns the part by (200, 0, 100) degrees. FastBeyond360 lets larger angles make
    // full turns instead of taking the short way.
    engine::Tweens::Rotate(*part, (ground - nodePosition) * spin, kPartFlightDuration * 1.5f,
                           engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::InSine);
    // Starts at half the flight and lasts the other half, so the part reaches half size as it
    // lands.
    engine::Tweens::Scale(*part, engine::Vector3(0.5f), kPartFlightDuration / 2)
        .SetDelay(kPartFlightDuration / 2)
        .SetEase(engine::Ease::Linear);
}

void Harvestable::Drop(int dropCount) {
    if (_droppedCount >= _totalDropCount || dropCount <= 0) return;
    // Counted before the checks below, so items that cannot be thrown for lack of a prefab or pool
    // are used up and not made good by later hits.
    _droppedCount += dropCount;
    const Collectable* prefab = collectablePrefab.Get();
    if (!prefab) return;
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
    if (!pools) {
        engine::Log::Error("Harvestable '" + GetGameObject().Name() +
                           "': no object pooling manager to drop from");
        return;
    }
    const engine::Vector3 nodePosition = GetTransform().Position();
    for (int i = 0; i < dropCount; ++i) {
        engine::Vector3 landing;
        NavmeshExtensions::RandomPoint(nodePosition + engine::Random::Current().OnUnitSphere(),
                                       kPartLandingRange, landing, kPartLandingMinRange,
                                       kWalkableArea);
        auto* collectable = dynamic_cast<Collectable*>(pools->GetObjectFromPool(*prefab));
        // A pool that returns nothing, or an object of another type, costs this one item; the rest
        // are still thrown.
        if (!collectable) continue;
        engine::Transform& t = collectable->GetTransform();
        // Thrown collectables belong to the level, as every dropped item does.
        if (LevelController* level = LevelController::Current())
            t.SetParent(&level->GetTransform());
        // A pooled object may still carry tweens from its last use, which would fight the new
        // position and scale.
        engine::TweenService::Current().Kill(&t);
        t.SetPosition(nodePosition + engine::Vector3(0, 1, 0));
        t.SetLocalScale(engine::Vector3(0.5f));
        engine::Tweens::Jump(t, landing, 4, 1, kPartFlightDuration).SetEase(engine::Ease::InSine);
        engine::Ref<Collectable> thrown(collectable);
        // Growth takes as long as the jump, so the item becomes ready to collect as it lands. The
        // Ref covers an item destroyed in flight.
        engine::Tweens::Scale(t, engine::Vector3(1), kPartFlightDuration)
            .SetEase(engine::Ease::InCirc)
            .OnComplete([thrown] {
                if (Collectable* c = thrown.Get()) c->SetAsReadyToCollect(0);
            });
    }
}

void Harvestable::Restored() {
    const HarvestableDefaultValues* look = nullptr;
    if (GlobalHarvestableRestoreManager* restorer = GlobalHarvestableRestoreManager::Instance())
        look = restorer->GetDefaultValuesByIndex(prefabIndex);
    // The loop below reads the record by part index, so a template with a different number of
    // parts cannot be used; the look recorded in Awake always fits.
    if (look && look->PartCount() != _harvestPartTransforms.size()) {
        engine::Log::Error("Harvestable '" + GetGameObject().Name() + "': template " +
                           std::to_string(prefabIndex) + " has " +
                           std::to_string(look->PartCount()) + " parts, the node " +
                           std::to_string(_harvestPartTransforms.size()) +
                           "; it regrows as it woke");
        look = nullptr;
    }
    if (!look) look = &_wakeLook;

    for (size_t i = 0; i < _harvestPartTransforms.size(); ++i) {
        engine::Transform* part = _harvestPartTransforms[i].Get();
        if (!part) continue;
        if (engine::Renderer* renderer = _harvestPartRenderers[i].Get())
            renderer->SetSharedMaterial(look->_harvestPartRendererDefaultMaterials[i]);
        // Stops a flight or sink still under way before the pose is written; it would otherwise
        // carry the part off again.
        engine::TweenService::Current().Kill(part);
        part->SetLocalPosition(look->_harvestPartTransformDefaultPoses[i]);
        part->SetLocalEulerAngles(look->_harvestPartTransformDefaultEulerAngles[i]);
        part->SetLocalScale(look->_harvestPartTransformDefaultScales[i]);
        // Undoes the switch-off at the end of the sink.
        part->GetGameObject().SetActive(true);
    }
    engine::Transform& self = GetTransform();
    // A shake still running would compete with the growth for the node's scale.
    engine::TweenService::Current().Kill(&self);
    self.SetLocalScale(engine::Vector3(0));
    engine::Ref<Harvestable> node(this);
    // OutBack grows a little past the recorded scale and settles on it. The counters wait for the
    // end of this tween, so a depleted node hit while growing sheds and drops nothing.
    engine::Tweens::Scale(self, look->_defaultScale, kRegrowDuration)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([node] {
            if (Harvestable* h = node.Get()) h->FinishRegrowth();
        });
}

void Harvestable::FinishRegrowth() {
    // The drop count is not rolled again: a node gives the same each time.
    _droppedCount = 0;
    _harvestedPartsCount = 0;
    _isDepleted = false;
    // Health and counters have to restart together. With 4 parts still counted as shed, a hit on
    // the revived node that makes one part due would come to 1 - 4 = -3 and shed nothing.
    if (_damageable) _damageable->Revive();
}

}  // namespace game
