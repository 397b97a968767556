/*
 * A hex's saved flag, its visibility and its rise animation are kept in step here. Init comes
 * first: it builds the ID the flag is saved under, stores the map that binding unlock points
 * needs, and shows or hides the object. SetAsUnlocked then saves, shows the hex, binds its points
 * and starts Rise, whose final callback has the level rebuild navigation. The resting pose,
 * recorded once, is shared by Rise and GetBounds, so both work from the final place even while the
 * hex is moving.
 */
#include "game/hex/Hex.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/controllers/LevelController.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/hex/HexMap.h"
#include "game/hex/HexUnlockPoint.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"

namespace game {

ENGINE_REGISTER_TYPE(Hex)

void Hex::Reflect(engine::TypeBuilder& t) {
    t.Field("UnlockItemRequirements", &Hex::UnlockItemRequirements)
        .Field("isUnlockedAsDefault", &Hex::isUnlockedAsDefault)
        .Field("unlockDialogue", &Hex::unlockDialogue)
        .Field("destroyTheseObjectsWhenUnlocked", &Hex::destroyTheseObjectsWhenUnlocked);
}

bool Hex::IsUnlockedSave() const {
    // Without an ID the key would be the bare suffix, shared by all hexes, so the answer is false
    // before Init.
    return !_id.empty() &&
           engine::Preferences::Current().GetInt(_id + IsUnlockedSaveSuffix, 0) == 1;
}

void Hex::Init(HexMap& hexMap, const HexCoordinate& coordinate) {
    _hexMap = &hexMap;
    _coordinate = coordinate;
    const std::string text = coordinate.ToText();
    // The coordinate's text is part of the save key, for example "Hex(1, 2)IsUnlockedSave".
    // Changing that text format would lose existing unlocks.
    _id = "Hex" + text;
    GetGameObject().SetName(text);
    KeepRestingPose();

    _isUnlocked = IsUnlockedSave();
    // The default is written to the save, so the hex stays unlocked for that player even if
    // isUnlockedAsDefault is later turned off.
    if (!_isUnlocked && isUnlockedAsDefault) {
        engine::Preferences::Current().SetInt(_id + IsUnlockedSaveSuffix, 1);
        _isUnlocked = true;
    }
    GetGameObject().SetActive(_isUnlocked);
    if (_isUnlocked) DestroyObjectsWhenUnlocked();
}

void Hex::InitializeUnlockPoints() {
    // Does nothing until Init has stored the map.
    HexMap* map = _hexMap.Get();
    if (!map) return;
    // Only the points active now: those of a hidden hex or island wait until it shows.
    const std::vector<HexUnlockPoint*> points =
        GetGameObject().GetComponentsInChildren<HexUnlockPoint>(false);
    // A second binding (the hex shown in play) keeps the points bound before.
    std::erase_if(_hexUnlockPoints, [](const engine::Ref<HexUnlockPoint>& p) { return !p; });
    for (HexUnlockPoint* point : points) {
        const bool isListed =
            std::any_of(_hexUnlockPoints.begin(), _hexUnlockPoints.end(),
                        [point](const engine::Ref<HexUnlockPoint>& p) { return p.Get() == point; });
        if (!isListed) _hexUnlockPoints.push_back(point);
        // Runs for points that were already listed as well, so a second binding initialises them
        // again.
        point->Init(*map, *this);
    }
}

void Hex::SetAsUnlocked(bool justNow) {
    // State and save are set before the event, so listeners already see the hex as unlocked. At
    // that moment it may still be hidden and its points unbound.
    _isUnlocked = true;
    if (!_id.empty()) engine::Preferences::Current().SetInt(_id + IsUnlockedSaveSuffix, 1);
    OnUnlocked.Raise();
    if (justNow) {
        if (GameManager* gm = GameManager::Instance())
            if (AudioManager* audio = gm->audioManager.Get()) audio->PlayConstructionCompleted();
        if (DialogueTrigger* dialogue = unlockDialogue.Get()) dialogue->Trigger();
    }

    KeepRestingPose();
    GetGameObject().SetActive(true);
    DestroyObjectsWhenUnlocked();
    // Bound at rest, before the rise moves and shrinks the points with the hex:
    // a hex bought in play offers its own neighbours at once.
    InitializeUnlockPoints();
    engine::Ref<Hex> self(this);
    // Navigation waits for the end of the punch, when the hex is back at its resting position and
    // scale. The callback holds a Ref instead of this because the hex may be gone by then.
    Rise(0, nullptr, [self] {
        if (Hex* hex = self.Get()) hex->RebuildNavigationAround();
    });
}

void Hex::KeepRestingPose() {
    // Only the first call records. A later one could run in the middle of a rise and take the
    // sunken position and zero scale for the resting pose.
    if (_isRestingPoseKept) return;
    _isRestingPoseKept = true;
    _restLocalPosition = GetTransform().LocalPosition();
    _restLocalScale = GetTransform().LocalScale();
}

void Hex::Rise(float delaySeconds, std::function<void()> onRisen, std::function<void()> onPunched) {
    KeepRestingPose();
    engine::Transform& t = GetTransform();
    // An earlier rise still running would otherwise fight the new one over the same transform.
    engine::TweenService::Current().Kill(&t);
    // With a resting height of 0.5 the hex starts at -2.5 and climbs back to 0.5. Only y is
    // tweened, since x and z are already at rest.
    t.SetLocalPosition(_restLocalPosition - engine::Vector3(0, kRiseDepth, 0));
    t.SetLocalScale(engine::Vector3(0));

    engine::Ref<Hex> self(this);
    engine::Tweens::LocalMoveY(t, _restLocalPosition.y, kRiseSeconds)
        .SetEase(engine::Ease::OutSine)
        .SetDelay(delaySeconds);
    // Delay and duration match the move above, so this tween's callbacks can stand for both.
    engine::Tweens::Scale(t, _restLocalScale, kRiseSeconds)
        .SetEase(engine::Ease::OutSine)
        .SetDelay(delaySeconds)
        .OnStart([self] {
            if (Hex* hex = self.Get()) hex->GetGameObject().SetActive(true);
        })
        .OnComplete([self, onRisen = std::move(onRisen), onPunched = std::move(onPunched)] {
            Hex* hex = self.Get();
            if (!hex) return;
            engine::Transform& ht = hex->GetTransform();
            // Land exactly in place, whatever the last step of the easing left.
            ht.SetLocalPosition(hex->_restLocalPosition);
            ht.SetLocalScale(hex->_restLocalScale);
            engine::Tweens::PunchScale(ht, kPunchScale, kPunchSeconds, 10, 1)
                .SetDelay(kPunchDelaySeconds)
                .OnComplete([self, onPunched] {
                    // The scale is set outright so repeated punches leave no drift. onPunched runs
                    // even if the hex is gone, so it must check what it uses.
                    if (Hex* h = self.Get()) h->GetTransform().SetLocalScale(h->_restLocalScale);
                    if (onPunched) onPunched();
                });
            if (onRisen) onRisen();
        });
}

void Hex::GetBounds(engine::Vector3& min, engine::Vector3& max) const {
    const HexMap* map = _hexMap.Get();
    const float step = map ? std::max(map->xStep, map->yStep) : 2.0f;
    // Taken from the resting pose through the parent, giving a world position that ignores a rise
    // in progress. With steps 2 and 1.5 and a centre of (10, 0, 4), the box runs from (8, -3, 2)
    // to (12, 3, 6).
    engine::Vector3 centre = GetTransform().Parent()
                                 ? GetTransform().Parent()->TransformPoint(_restLocalPosition)
                                 : _restLocalPosition;
    const engine::Vector3 half(step, kRiseDepth, step);
    min = centre - half;
    max = centre + half;
}

void Hex::RebuildNavigationAround() {
    // The level above the hex is preferred to the current one; with neither, no rebuild happens.
    LevelController* level = GetGameObject().GetComponentInParent<LevelController>();
    if (!level) level = LevelController::Current();
    if (!level) return;
    engine::Vector3 min, max;
    GetBounds(min, max);
    level->RebakeNavmeshAround(min, max);
}

const std::shared_ptr<ItemRequirements>& Hex::NewUnlockRemaining() {
    // Each call makes a new set, so a holder of the earlier pointer keeps counting down the old
    // one.
    _unlockRemaining = std::make_shared<ItemRequirements>(UnlockItemRequirements);
    return _unlockRemaining;
}

void Hex::DestroyObjectsWhenUnlocked() {
    engine::Runtime& runtime = engine::Runtime::Current();
    // Entries that are already null are skipped, which lets both Init and SetAsUnlocked run this.
    for (const auto& object : destroyTheseObjectsWhenUnlocked)
        if (engine::GameObject* o = object.Get()) runtime.Destroy(o);
}

}  // namespace game
