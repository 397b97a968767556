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

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("objectParents", &HexIsland::objectParents).Field("isUunlockedAsDefault", &HexIsland::isUunlockedAsDefault);
    }

    bool IsUnlockedAsDefault() const { return isUunlockedAsDefault; }
    // Stores the index and hides the island's characters and scenery until it unlocks.
    void Init(int index);
    // From the unlockable area whose unlocked group is this island, after it
    // showed the group.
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
    int _index = -1;
    engine::Ref<SpendArea> _spendArea;
    std::vector<engine::Ref<Hex>> _hexes;
    std::vector<engine::Ref<engine::Transform>> _childTransforms;
    std::vector<engine::Ref<engine::NavMeshAgent>> _agents;
    bool _isRiseComplete = true;
};

}  // namespace game
