#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/render/ParticleSystem.h"
#include "game/building/BuildingOption.h"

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
    // Alternative looks the player chooses between at this level; may be empty.
    std::vector<engine::Ref<BuildingOption>> options;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("parent", &BuildingLevelGroup::parent)
            .Field("particleEffect", &BuildingLevelGroup::particleEffect)
            .Field("options", &BuildingLevelGroup::options);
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

    const std::vector<engine::Ref<BuildingOption>>& Options() const { return options; }
    bool HasOptions() const;
    // The level waits for the player's choice: it has options and none is saved.
    bool IsWaitingForOption() const { return HasOptions() && SelectedOptionIndex() < 0; }
    // Saves the option's place among the options and shows it alone, growing
    // in, with the particle effect. An option not of this level is refused.
    void SelectOption(const BuildingOption& option);
    // Shows the saved option alone without effect (none when nothing is saved,
    // or the saved index names no option).
    void RestoreSelectedOption() const;

private:
    std::string _id;
    engine::Vector3 _fullScale{1};
};

}  // namespace game
