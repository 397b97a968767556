#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bot/BotStrategy.h"
#include "bot/OpenInteractableStrategy.h"
#include "engine/core/Ref.h"

namespace game {
class AutoProductionBuilding;
class Collectable;
class Harvestable;
class InteractableChest;
}  // namespace game

namespace bot {

// Gathers an item kind until the hero holds a count of it: walks over the
// nearest lying item of the kind, else walks up to the nearest tree or rock
// that drops it and stands, facing it, while the hero's tool fells it (the
// hero swings only while standing, at what lies in the reach ahead of it;
// no swing for a moment and it steps closer), then walks over what fell. What it finds no way to
// it leaves for the next nearest. A kind no tree or rock drops (a sword) it
// takes from the nearest closed chest that holds it: opens it, then walks
// over what the chest threw out.
class GatherItemStrategy final : public BotStrategy {
public:
    // Within this ground distance of a node the hero stands and swings,
    // when its harvesting reach is not known.
    static constexpr float kSwingDistance = 1.2f;
    // Standing this long at a node without a swing: step closer, down to
    // the nearest distance.
    static constexpr float kSwingWaitSeconds = 1.5f;
    static constexpr float kCloserStep = 0.35f;
    static constexpr float kNearestDistance = 0.5f;
    static constexpr float kGiveUpSeconds = 20.0f;
    // Standing under a lying item this long without taking it (it lies on a
    // roof or a ledge above the hero's reach), the hero leaves it.
    static constexpr float kUnreachableSeconds = 3.0f;
    // Blocked on the way to a node, the hero stands and swings from this far.
    static constexpr float kBlockedSwingDistance = 4.0f;

    GatherItemStrategy(std::string itemId, int wantedCount);
    BotAction NextAction(const BotView& view) override;

    // The nearest item of the kind lying in the world (flying out of a tree
    // counts: it is ready by the time the hero gets there), or null.
    static game::Collectable* NearestLying(const std::string& itemId, const engine::Vector3& from,
                                           const std::vector<engine::Vector3>& skipped = {});
    // The production building whose pile holds item, or null.
    static const game::AutoProductionBuilding* StackHolder(const game::Collectable& item);
    // The nearest standing node that drops the kind, or null.
    static game::Harvestable* NearestSource(const std::string& itemId, const engine::Vector3& from,
                                            const std::vector<engine::Vector3>& skipped = {});
    // The nearest chest, not yet opened, whose loot is certainly the kind, or null.
    static game::InteractableChest* NearestClosedChest(const std::string& itemId,
                                                       const engine::Vector3& from);
    // The kind a node drops ("" when it drops nothing).
    static std::string DropKind(const game::Harvestable& node);
    // How near a node the hero must stand, facing it, for its harvesting
    // reach (a sphere ahead of the hero) to take the node in.
    static float SwingDistance();

private:
    static bool IsSwinging();

    std::string _itemId;
    int _wantedCount;
    engine::Ref<game::Harvestable> _node;
    float _approach = 0;
    float _standSeconds = 0;
    // Time at this node without a swing; past kGiveUpSeconds it is left for the next.
    float _unswungSeconds = 0;
    // The lying item walked to, and the time spent standing under it.
    engine::Ref<game::Collectable> _lying;
    float _underLyingSeconds = 0;
    // Places the hero found no way to (a log beyond the shore); tried again
    // once nothing else is left.
    std::vector<engine::Vector3> _skipped;
    // Opening the chest that holds the kind, while one is being opened.
    engine::Ref<game::InteractableChest> _chest;
    std::unique_ptr<OpenInteractableStrategy> _open;
};

}  // namespace bot
