#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class Hex;
class SpendArea;

// The root of an island. An island that is not unlocked by default waits
// hidden until its unlockable area is paid; bought in play, its hexes rise one
// after another, nearest to the spend area first, and its scenery and
// characters pop up around them.
class HexIsland : public engine::Behaviour {
public:
    static constexpr float kRiseDepth = 3.0f;
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr float kRiseStaggerSeconds = 0.09f;
    static constexpr float kPopUpRadius = 4.0f;
    static constexpr float kPopUpSeconds = 0.5f;

    // Parents whose direct children are the island's scenery.
    std::vector<engine::Ref<engine::Transform>> objectParents;
    // (The content field keeps the spelling saved levels use.)
    bool isUunlockedAsDefault = false;

    static void Reflect(engine::TypeBuilder& t);

    bool IsUnlockedAsDefault() const { return isUunlockedAsDefault; }
    // Stores the index and hides the island's characters and scenery until it unlocks.
    void Init(int index);
    // From the unlockable area whose unlocked group is this island, after it
    // showed the group. Restored at load, everything shows at once; bought in
    // play, the island's unlocked hexes rise one after another, nearest to
    // the spend area first (locked ones stay hidden until paid), scenery and
    // characters pop up near each risen hex and all show after the last one.
    // Once the last hex has risen and settled, the navigation of the island's
    // box is rebuilt and the unlock points of its shown hexes are bound.
    void OnUnlocked(SpendArea& spendArea, bool justNow);
    void SetActiveAllObjectTypes(bool value);

    int Index() const { return _index; }
    const std::vector<engine::Ref<Hex>>& Hexes() const { return _hexes; }
    SpendArea* GetSpendArea() const { return _spendArea.Get(); }
    // True from the moment the last hex of a rise has landed (and always for
    // an island restored at load).
    bool IsRiseComplete() const { return _isRiseComplete; }

protected:
    void Awake() override;

private:
    void CollectHexes();
    void OnHexRisen(size_t orderIndex);
    void OnRiseComplete();
    void PopUp(engine::GameObject& object);
    void BindUnlockPoints();

    int _index = -1;
    engine::Ref<SpendArea> _spendArea;
    std::vector<engine::Ref<Hex>> _hexes;
    std::vector<engine::Ref<engine::Transform>> _childTransforms;
    std::vector<engine::Ref<engine::NavMeshAgent>> _agents;
    // The hexes of the current rise, in rising order.
    std::vector<engine::Ref<Hex>> _riseOrder;
    // Scenery and characters already popped up during the current rise.
    std::vector<engine::Ref<engine::GameObject>> _poppedUp;
    bool _isHexesCollected = false;
    bool _isRiseComplete = true;
};

}  // namespace game
