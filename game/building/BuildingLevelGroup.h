#pragma once
#include <string>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/render/ParticleSystem.h"

namespace game {

// The look of a building at one level: the root of its visuals and the
// effect played when the building is repaired at this level. Its ID (the
// building's id + "_" + level) is also the key of the building option chosen
// at this level.
class BuildingLevelGroup {
public:
    static constexpr int kNoOptionSelected = -1;

    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::ParticleSystem> particleEffect;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("parent", &BuildingLevelGroup::parent)
            .Field("particleEffect", &BuildingLevelGroup::particleEffect);
    }

    const std::string& ID() const { return _id; }
    void SetID(const std::string& id) { _id = id; }
    // The saved choice among this level's options, kNoOptionSelected when none.
    int SelectedOptionIndex() const;
    void SetSelectedOptionIndex(int index);
    // The parent's configured scale, which the level-up growth returns to.
    const engine::Vector3& FullScale() const { return _fullScale; }
    void SetFullScale(const engine::Vector3& scale) { _fullScale = scale; }
    void PlayParticleEffect() const;

private:
    std::string _id;
    engine::Vector3 _fullScale{1};
};

}  // namespace game
