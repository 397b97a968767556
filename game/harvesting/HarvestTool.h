#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// One of the hero's harvesting tools (axe, pickaxe, ...). It works on the
// nodes of its target layers and is visible only while in use; its swing is
// the animator flag named by animationBoolKey.
class HarvestTool : public engine::Behaviour {
public:
    // Layer mask of the nodes this tool works on.
    std::uint32_t targetLayer = 0;
    // The animator flag that plays this tool's swing.
    std::string animationBoolKey;
    float damagePower = 1;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("targetLayer", &HarvestTool::targetLayer)
            .Field("animationBoolKey", &HarvestTool::animationBoolKey)
            .Field("damagePower", &HarvestTool::damagePower);
    }

    std::uint32_t TargetLayer() const { return targetLayer; }
    const std::string& AnimationBoolKey() const { return animationBoolKey; }
    float DamagePower() const { return damagePower; }

    // Activate / deactivate the tool's object.
    void Show();
    void Hide();
};

}  // namespace game
