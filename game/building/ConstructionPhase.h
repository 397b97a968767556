#pragma once
#include <memory>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/unlockable_areas/ItemRequirements.h"

namespace game {

class SpendArea;

// One step of a construction: what it costs and the visuals shown while it is
// the step being paid. The phase's spend area lies somewhere under its object
// group (it may be inactive).
class ConstructionPhase {
public:
    ItemRequirements itemRequirements;
    engine::Ref<engine::GameObject> objectGroup;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("itemRequirements", &ConstructionPhase::itemRequirements)
            .Field("objectGroup", &ConstructionPhase::objectGroup);
    }

    // The first spend area under the object group, inactive ones included, or null.
    SpendArea* FindSpendArea() const;
    // The set the phase's spend area counts down: made from the configured
    // list when the construction binds the phase, null before.
    ItemRequirements* BoundRequirements() const { return _boundRequirements.get(); }

private:
    friend class Construction;
    std::shared_ptr<ItemRequirements> _boundRequirements;
};

}  // namespace game
