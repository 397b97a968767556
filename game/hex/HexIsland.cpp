/*
 * Hides an island's scenery and characters at setup and brings them back when its spend area
 * reports the unlock. Init fills the lists of hexes, agents and scenery; OnUnlocked then either
 * shows everything at once or builds a rise order whose callbacks lead through OnHexRisen to
 * OnRiseComplete. Those callbacks refer to hexes by their place in _riseOrder, so the list must
 * keep its order and length until the rise ends.
 */
#include "game/hex/HexIsland.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/controllers/LevelController.h"
#include "game/hex/Hex.h"
#include "game/unlockable_areas/SpendArea.h"

namespace game {

ENGINE_REGISTER_TYPE(HexIsland)

namespace {

// Active below root, judged by the objects' own flags: the island itself
// may be hidden when this is asked.
bool IsActiveBelow(const engine::GameObject& object, const engine::Transform& root) {
    // The walk stops before root, so root's own flag is not read, but a hidden parent in between
    // makes the object count as inactive.
    for (const engine::Transform* t = &object.GetTransform(); t && t != &root; t = t->Parent())
        if (!t->GetGameObject().IsActiveSelf()) return false;
    return true;
}

}  // namespace

void HexIsland::Reflect(engine::TypeBuilder& t) {
    t.Field("objectParents", &HexIsland::objectParents)
        .Field("isUunlockedAsDefault", &HexIsland::isUunlockedAsDefault);
}

void HexIsland::Awake() {
    CollectHexes();
}

void HexIsland::CollectHexes() {
    const std::vector<Hex*> hexes = GetGameObject().GetComponentsInChildren<Hex>(true);
    _hexes.assign(hexes.begin(), hexes.end());
    _isHexesCollected = true;
}

void HexIsland::Init(int index) {
    _index = index;
    CollectHexes();
    engine::Transform& root = GetTransform();
    _agents.clear();
    for (engine::NavMeshAgent* agent :
         GetGameObject().GetComponentsInChildren<engine::NavMeshAgent>(true)) {
        engine::GameObject& object = agent->GetGameObject();
        // Agents are picked while they are still active, so Init is meant to run once: a second
        // call would find those hidden below inactive and drop them from _agents.
        if (!agent->IsEnabled() || !IsActiveBelow(object, root)) continue;
        // Moved out before the scenery is hidden, so an agent placed under a scenery object is
        // switched by its own flag alone.
        object.GetTransform().SetParent(&root, true);
        object.SetActive(false);
        _agents.push_back(agent);
    }
    _childTransforms.clear();
    for (const auto& parent : objectParents) {
        engine::Transform* p = parent.Get();
        if (!p) continue;
        // Children are listed whatever their own flag was, so scenery that starts hidden is also
        // shown at the unlock.
        for (size_t i = 0; i < p->ChildCount(); ++i) {
            engine::Transform* child = p->GetChild(i);
            child->GetGameObject().SetActive(false);
            _childTransforms.push_back(child);
        }
    }
}

void HexIsland::SetActiveAllObjectTypes(bool value) {
    for (const auto& t : _childTransforms)
        if (t) t->GetGameObject().SetActive(value);
    for (const auto& agent : _agents)
        if (agent) agent->GetGameObject().SetActive(value);
}

void HexIsland::OnUnlocked(SpendArea& spendArea, bool justNow) {
    _spendArea = &spendArea;
    // Covers an unlock that comes before Awake or Init; with an empty list nothing would rise or
    // be bound.
    if (!_isHexesCollected) CollectHexes();
    if (!justNow) {
        SetActiveAllObjectTypes(true);
        _isRiseComplete = true;
        // Shown after the map bound its points (the area reads its record on its first frame).
        BindUnlockPoints();
        return;
    }

    SetActiveAllObjectTypes(false);
    _isRiseComplete = false;
    _poppedUp.clear();
    _riseOrder.clear();
    for (const auto& hex : _hexes)
        if (hex && hex->IsUnlocked()) _riseOrder.push_back(hex);
    const engine::Vector3 from = spendArea.GetTransform().Position();
    // Hexes at equal distance keep their order in _hexes: distances 5, 2 and 2 give the two at 2
    // in list order, then the one at 5.
    std::stable_sort(_riseOrder.begin(), _riseOrder.end(),
                     [&](const engine::Ref<Hex>& a, const engine::Ref<Hex>& b) {
                         return glm::distance(a->GetTransform().Position(), from) <
                                glm::distance(b->GetTransform().Position(), from);
                     });
    for (const auto& hex : _riseOrder) hex->GetGameObject().SetActive(false);
    // With no hex to rise no callback would come, so the rise is finished here.
    if (_riseOrder.empty()) {
        OnRiseComplete();
        return;
    }

    // The callbacks may run after the island is destroyed, so they hold a Ref and check it instead
    // of capturing this.
    engine::Ref<HexIsland> self(this);
    for (size_t n = 0; n < _riseOrder.size(); ++n) {
        const bool isLast = n + 1 == _riseOrder.size();
        // Start delays grow by 0.09 s per place in the order: 0, 0.09, 0.18 and so on.
        _riseOrder[n]->Rise(
            kRiseStaggerSeconds * static_cast<float>(n),
            [self, n] {
                if (HexIsland* island = self.Get()) island->OnHexRisen(n);
            },
            [self, isLast] {
                if (HexIsland* island = self.Get(); island && isLast) island->OnRiseComplete();
            });
    }
}

void HexIsland::OnHexRisen(size_t orderIndex) {
    // The last hex shows everything left, including objects farther than kPopUpRadius from all the
    // hexes.
    if (orderIndex + 1 == _riseOrder.size()) {
        SetActiveAllObjectTypes(true);
        return;
    }
    Hex* hex = _riseOrder[orderIndex].Get();
    if (!hex) return;
    const engine::Vector3 at = hex->GetTransform().Position();
    auto popIfNear = [&](engine::GameObject& object) {
        const engine::Vector3 d = object.GetTransform().Position() - at;
        // Compares squares to spare the root: the limit is 16, so an offset of (3, 0, 2) with 13
        // pops up and (4, 0, 1) with 17 waits.
        if (glm::dot(d, d) > kPopUpRadius * kPopUpRadius) return;
        // An object near two hexes must pop up once only; a second PopUp could read the zero or
        // half-grown scale as its full size.
        const bool isPopped = std::any_of(
            _poppedUp.begin(), _poppedUp.end(),
            [&](const engine::Ref<engine::GameObject>& o) { return o.Get() == &object; });
        if (!isPopped) PopUp(object);
    };
    for (const auto& t : _childTransforms)
        if (t) popIfNear(t->GetGameObject());
    for (const auto& agent : _agents)
        if (agent) popIfNear(agent->GetGameObject());
}

void HexIsland::PopUp(engine::GameObject& object) {
    _poppedUp.push_back(&object);
    object.SetActive(true);
    engine::Transform& t = object.GetTransform();
    // The full scale has to be read before it is set to zero, as it is where the tween ends.
    const engine::Vector3 target = t.LocalScale();
    t.SetLocalScale(engine::Vector3(0));
    // Waits 0.5 s and then grows for 0.5 s, so the object reaches full size about a second after
    // its hex has risen.
    engine::Tweens::Scale(t, target, kPopUpSeconds)
        .SetDelay(kPopUpSeconds)
        .SetEase(engine::Ease::OutBack);
}

void HexIsland::OnRiseComplete() {
    _isRiseComplete = true;
    SetActiveAllObjectTypes(true);
    bool isAny = false;
    engine::Vector3 min(0), max(0);
    for (const auto& hex : _riseOrder) {
        if (!hex) continue;
        engine::Vector3 a, b;
        hex->GetBounds(a, b);
        // The first hex seeds the box. Starting from the zero vectors would stretch it to the
        // origin: spans 10..12 and 12..14 along x must give 10..14, not 0..14.
        min = isAny ? glm::min(min, a) : a;
        max = isAny ? glm::max(max, b) : b;
        isAny = true;
    }
    _riseOrder.clear();
    // Comes before the early return, so an island where nothing rose still gets its points bound.
    BindUnlockPoints();
    if (!isAny) return;
    LevelController* level = GetGameObject().GetComponentInParent<LevelController>();
    if (!level) level = LevelController::Current();
    if (level) level->RebakeNavmeshAround(min, max);
}

void HexIsland::BindUnlockPoints() {
    // A hex without a map is skipped, since binding looks up neighbours through it; HexMap::Init
    // binds the hexes it finds by itself.
    for (const auto& hex : _hexes)
        if (hex && hex->IsUnlocked() && hex->GetHexMap()) hex->InitializeUnlockPoints();
}

}  // namespace game
