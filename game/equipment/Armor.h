#pragma once
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/equipment/Equipment.h"

namespace game {

class ArmorData;

// A wearable armour model under the player. Shown, it may swap parts of the
// bare body for its own: the first list is shown with it, the second hidden.
class Armor : public Equipment {
public:
    ArmorData* armorData = nullptr;
    std::vector<engine::Ref<engine::GameObject>> activateTheseObjectsWhenAppear;
    std::vector<engine::Ref<engine::GameObject>> deactivateTheseObjectsWhenAppear;

    static void Reflect(engine::TypeBuilder& t);

    ArmorData* GetArmorData() const { return armorData; }

    void Disappear() override;
    void Appear() override;

private:
    void SetSwappedParts(bool isArmorShown);
};

}  // namespace game
