/*
 * Brings the hero's stock of one item up to a wanted count. Each call looks for sources in a fixed
 * order: items already lying about, then nodes that drop it, and chests only when no such node is
 * standing. Places the hero could not get to are remembered in _skipped, which the searches for
 * lying items and nodes leave out. The chosen node, the distance to approach it to and the timers
 * last between calls, while the static finders keep no state and serve other strategies as well.
 */
#include "bot/GatherItemStrategy.h"

#include <algorithm>
#include <limits>

#include "bot/PathSteering.h"
#include "bot/PriceGatherer.h"
#include "bot/TriggerReach.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/building/AutoProductionBuilding.h"
#include "game/collectables/Collectable.h"
#include "game/collectables/CollectableDropResource.h"
#include "game/harvesting/Harvestable.h"
#include "game/harvesting/PlayerHarvestManager.h"
#include "game/interactable/InteractableChest.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/unlockable_areas/SpendArea.h"

namespace bot {

namespace {

// Places are compared by position, not by object, with 0.3 of tolerance; something else that lies
// this close to a skipped point is skipped with it.
bool IsSkipped(const engine::Vector3& at, const std::vector<engine::Vector3>& skipped) {
    for (const engine::Vector3& s : skipped)
        if (PathSteering::FlatDistance(at, s) < 0.3f) return true;
    return false;
}

// Standing there would pay what the hero carries into a spend area that
// is shown and still owes something (a building's patch on the way).
bool IsOnAnOpenSpendArea(const engine::Vector3& at) {
    for (const game::SpendArea* area :
         engine::Runtime::Current().FindObjectsOfType<game::SpendArea>()) {
        // An area that is completed takes nothing more, so items lying on it may be picked up.
        if (!area->IsBound() || area->IsCompleted()) continue;
        const engine::GameObject& o = area->GetGameObject();
        const float radius = TriggerReach::Radius(o, 0.0f);
        // The margin covers the hero stopping a little off the item: with a radius of 2, items up
        // to 2.3 from the centre are left alone. An area whose radius comes out as 0 is ignored.
        if (radius > 0 &&
            PathSteering::FlatDistance(at, o.GetTransform().Position()) < radius + 0.3f)
            return true;
    }
    return false;
}

// A node has to pass all three tests; one that is felled, switched off or not harvestable now is
// no source.
bool IsStanding(const game::Harvestable& node) {
    return node.IsHarvestable && node.IsActiveAndEnabled() && !node.IsFullyHarvested();
}

}  // namespace

GatherItemStrategy::GatherItemStrategy(std::string itemId, int wantedCount)
    : _itemId(std::move(itemId)), _wantedCount(wantedCount) {}

// Only chests whose loot is certain to be the item count, so the hero does not open one on a
// chance. Skipped places are not considered here.
game::InteractableChest* GatherItemStrategy::NearestClosedChest(const std::string& itemId,
                                                                const engine::Vector3& from) {
    game::InteractableChest* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (game::InteractableChest* chest :
         engine::Runtime::Current().FindObjectsOfType<game::InteractableChest>()) {
        // A chest that can be opened once in the whole game is also ruled out by its saved state,
        // even if it has not been opened in this session.
        if (chest->IsInteracted() || (chest->isJustOneTimeForAllGame && chest->IsInteractedSave()))
            continue;
        const auto* dropper = chest->GetGameObject().GetComponent<game::CollectableDropResource>();
        const auto loot = dropper ? dropper->CertainLoot() : std::nullopt;
        if (!loot || !loot->data || loot->data->ID != itemId) continue;
        const float distance = PathSteering::FlatDistance(chest->GetTransform().Position(), from);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = chest;
        }
    }
    return best;
}

// Empty when the node has no drop or the drop has no item data, so such a node matches no real
// item id.
std::string GatherItemStrategy::DropKind(const game::Harvestable& node) {
    const game::Collectable* drop = node.collectablePrefab.Get();
    return drop && drop->itemData ? drop->itemData->ID : std::string();
}

// Measures straight distance over the ground, not the length of a path, so the nearest item may
// still turn out to be blocked; NextAction deals with that through the skipped places.
game::Collectable* GatherItemStrategy::NearestLying(const std::string& itemId,
                                                    const engine::Vector3& from,
                                                    const std::vector<engine::Vector3>& skipped) {
    game::Collectable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (game::Collectable* c : engine::Runtime::Current().FindObjectsOfType<game::Collectable>()) {
        if (c->IsCollected() || !c->itemData || c->itemData->ID != itemId) continue;
        if (IsOnAnOpenSpendArea(c->GetTransform().Position())) continue;
        if (IsSkipped(c->GetTransform().Position(), skipped)) continue;
        const float d = PathSteering::FlatDistance(from, c->GetTransform().Position());
        if (d < bestDistance) best = c, bestDistance = d;
    }
    return best;
}

// Same search as for lying items, but over standing nodes, matched by what they drop. NextAction
// also uses it just to ask whether any node is left.
game::Harvestable* GatherItemStrategy::NearestSource(const std::string& itemId,
                                                     const engine::Vector3& from,
                                                     const std::vector<engine::Vector3>& skipped) {
    game::Harvestable* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (game::Harvestable* h : engine::Runtime::Current().FindObjectsOfType<game::Harvestable>()) {
        if (!IsStanding(*h) || DropKind(*h) != itemId) continue;
        if (IsSkipped(h->GetTransform().Position(), skipped)) continue;
        const float d = PathSteering::FlatDistance(from, h->GetTransform().Position());
        if (d < bestDistance) best = h, bestDistance = d;
    }
    return best;
}

// Compares the objects themselves, so only an item that is really in a building's stack finds a
// holder; anything loose gives null.
const game::AutoProductionBuilding* GatherItemStrategy::StackHolder(const game::Collectable& item) {
    for (const game::AutoProductionBuilding* b :
         engine::Runtime::Current().FindObjectsOfType<game::AutoProductionBuilding>())
        for (const engine::Ref<game::Collectable>& stacked : b->StackedProducts())
            if (stacked.Get() == &item) return b;
    return nullptr;
}

float GatherItemStrategy::SwingDistance() {
    game::GameManager* gm = game::GameManager::Instance();
    game::Player* hero = gm ? gm->Player.Get() : nullptr;
    game::PlayerHarvestManager* harvest =
        hero ? hero->GetGameObject().GetComponentInChildren<game::PlayerHarvestManager>() : nullptr;
    // Without a hero or its harvest manager there is no reach to measure, so the fixed distance
    // has to do.
    if (!harvest) return kSwingDistance;
    const engine::Vector3 centre = harvest->detectTransform ? harvest->detectTransform->Position()
                                                            : harvest->GetTransform().Position();
    // The reach's centre is ahead of the hero: facing the node, the hero may
    // stand that far plus most of the reach away.
    const float ahead = PathSteering::FlatDistance(centre, hero->GetTransform().Position());
    // Only 0.8 of the radius is used, to stay clear of the edge of the reach. With the centre 1
    // ahead and a radius of 1.5 the hero stops at 1 + 1.2 = 2.2, and never nearer than
    // kNearestDistance.
    return std::max(kNearestDistance, ahead + 0.8f * harvest->detectRadius);
}

// A current tool is taken as the sign of a swing; both timers for nodes that cannot be hit depend
// on it.
bool GatherItemStrategy::IsSwinging() {
    game::GameManager* gm = game::GameManager::Instance();
    game::Player* hero = gm ? gm->Player.Get() : nullptr;
    game::PlayerHarvestManager* harvest =
        hero ? hero->GetGameObject().GetComponentInChildren<game::PlayerHarvestManager>() : nullptr;
    return harvest && harvest->CurrentTool();
}

BotAction GatherItemStrategy::NextAction(const BotView& view) {
    const int held = PriceGatherer::HeldCount(_itemId);
    const std::string count =
        " (" + std::to_string(held) + " of " + std::to_string(_wantedCount) + " held)";
    if (held >= _wantedCount) return BotAction::Done("gathering " + _itemId + count);
    // A place already on the list is not added again while the same walk is still reported as
    // blocked.
    if (view.isWalkBlocked && !IsSkipped(view.walkPoint, _skipped)) {
        // Standing at a node the walk could not reach is still in swinging
        // reach when close enough; anything else is left for the next.
        const game::Harvestable* node = _node.Get();
        const bool isAtNode = node && PathSteering::FlatDistance(node->GetTransform().Position(),
                                                                 view.walkPoint) < 0.3f;
        // A blocked walk to the chosen node is forgiven when the hero got close enough; the
        // standing test near the end then lets it swing from there.
        if (!isAtNode ||
            PathSteering::FlatDistance(view.heroPosition, view.walkPoint) > kBlockedSwingDistance) {
            _skipped.push_back(view.walkPoint);
            // The node must be dropped as well, because the code below keeps to _node without
            // looking at the skipped places.
            if (isAtNode) _node = nullptr;
        }
    }
    game::Collectable* lying = NearestLying(_itemId, view.heroPosition, _skipped);
    // The list is cleared only when lying items, nodes and chests all come up empty. Without this
    // a few blocked walks could leave the hero standing for good while sources remain. The search
    // is then repeated in the same call.
    if (!lying && !NearestSource(_itemId, view.heroPosition, _skipped) &&
        !NearestClosedChest(_itemId, view.heroPosition) && !_skipped.empty())
        _skipped.clear();  // nothing else left: try the skipped ones again
    if (!lying) lying = NearestLying(_itemId, view.heroPosition, _skipped);
    if (lying) {
        // A production building hands its pile over while the hero stands in
        // its trigger volume, not at the pile itself.
        if (const game::AutoProductionBuilding* maker = StackHolder(*lying)) {
            const engine::GameObject& building = maker->GetGameObject();
            // The stop radius comes from the building's trigger, with the swing distance handed in
            // as the fallback.
            const float stop = TriggerReach::StopRadius(building, kSwingDistance, 0.3f);
            return BotAction::Walk(
                building.GetTransform().Position(), stop,
                "taking " + _itemId + " from the pile of '" + building.Name() + "'" + count);
        }
        const engine::Vector3 at = lying->GetTransform().Position();
        // The time spent beneath an item belongs to that item, so it starts from zero when another
        // becomes the nearest.
        if (lying != _lying.Get()) _lying = lying, _underLyingSeconds = 0;
        // The distance ignores height, so an item lying on top of something counts as near
        // although the hero cannot touch it. Time under it adds up here until the item is given
        // up.
        if (PathSteering::FlatDistance(view.heroPosition, at) < 0.5f) {
            _underLyingSeconds += view.deltaSeconds;
            if (_underLyingSeconds > kUnreachableSeconds) {
                _skipped.push_back(at);
                _underLyingSeconds = 0;
                return BotAction::Stand("leaving " + _itemId + " at " + PointText(at) +
                                        ", out of reach above");
            }
        }
        return BotAction::Walk(at, 0.3f, "picking up " + _itemId + " at " + PointText(at) + count);
    }
    // Chests come after nodes: as long as one node that drops the item can be tried, none is
    // opened.
    if (!NearestSource(_itemId, view.heroPosition, _skipped)) {
        // A chest once chosen is kept until it is opened, even if another becomes nearer. Then the
        // next is sought, and with none left _open becomes null and the code falls through to the
        // node part.
        if (game::InteractableChest* chest = _chest.Get(); !chest || chest->IsInteracted()) {
            _chest = NearestClosedChest(_itemId, view.heroPosition);
            _open = _chest ? std::make_unique<OpenInteractableStrategy>(*_chest) : nullptr;
        }
        if (_open) {
            // Done only means that the chest is open. The item still has to be picked up, so the
            // gathering goes on, and the loot is found as a lying item.
            BotAction action = _open->NextAction(view);
            // Opened: what it threw out is picked up from the next frame on.
            if (action.kind == BotAction::Kind::Done)
                return BotAction::Stand("waiting for the loot of a chest for " + _itemId + count);
            action.what += " for " + _itemId + count;
            return action;
        }
    }
    // Keep to one node until it is felled, so the swings are not wasted.
    game::Harvestable* node = _node.Get();
    if (!node || !IsStanding(*node)) {
        node = NearestSource(_itemId, view.heroPosition, _skipped);
        _node = node;
        // A new node starts with the full swing distance and cleared timers; the closer approach
        // and waiting time of the last one do not apply to it.
        _approach = SwingDistance();
        _standSeconds = 0;
        _unswungSeconds = 0;
    }
    // Reached when there is no lying item, node or chest. The hero waits rather than finishing,
    // since something may still appear.
    if (!node) return BotAction::Stand("looking for anything that drops " + _itemId + count);
    const engine::Vector3 at = node->GetTransform().Position();
    const std::string what = "felling '" + node->GetGameObject().Name() + "' at " + PointText(at) +
                             " for " + _itemId + count;
    const float distance = PathSteering::FlatDistance(view.heroPosition, at);
    // A node the hero walks round and never swings at (out of reach behind
    // its own collider, or never faced) is left for the next.
    _unswungSeconds = IsSwinging() ? 0 : _unswungSeconds + view.deltaSeconds;
    // This timer also runs while the hero walks, from the choice of the node or the last swing on,
    // so it catches a hero that circles a node without ever standing still.
    if (_unswungSeconds > kGiveUpSeconds) {
        _skipped.push_back(at);
        _node = nullptr;
        return BotAction::Stand(what + ", out of reach: trying another");
    }
    // Close enough means within the current approach, or stopped by an obstacle on the way to this
    // very node within the wider blocked distance.
    if (distance <= _approach || (view.isWalkBlocked && distance <= kBlockedSwingDistance &&
                                  PathSteering::FlatDistance(view.walkPoint, at) < 0.3f)) {
        // Counts only the time standing in place without a swing, and any swing sets it back to
        // zero. It leads to a step closer, whereas the timer above gives the node up.
        _standSeconds = IsSwinging() ? 0 : _standSeconds + view.deltaSeconds;
        if (_standSeconds < kSwingWaitSeconds) return BotAction::Stand(what);
        // No swing: the node is outside the reach ahead of the hero.
        _standSeconds = 0;
        // Steps in from the smaller of the planned and the actual distance, so the hero really
        // moves: planned 2 but standing at 1.6, the new goal is 1.6 less one step. The floor keeps
        // it from pushing into the node.
        _approach = std::max(kNearestDistance, std::min(_approach, distance) - kCloserStep);
    }
    // Also follows directly after a step closer was decided, so the hero sets off in the same
    // frame with the shorter approach.
    return BotAction::Walk(at, _approach, what);
}

}  // namespace bot
