#include "game/building/BuildingLevelGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"

namespace game {

int BuildingLevelGroup::SelectedOptionIndex() const {
    if (_id.empty()) return kNoOptionSelected;
    const int index = engine::Preferences::Current().GetInt(_id, kNoOptionSelected);
    if (index < kNoOptionSelected) {
        engine::Log::Error("Saved \"" + _id + "\" holds the option " + std::to_string(index) +
                           ", which is not an option; no option is shown");
        return kNoOptionSelected;
    }
    return index;
}

void BuildingLevelGroup::SetSelectedOptionIndex(int index) {
    if (_id.empty()) return;
    engine::Preferences::Current().SetInt(_id, index);
}

void BuildingLevelGroup::PlayParticleEffect() const {
    if (engine::ParticleSystem* effect = particleEffect.Get()) effect->Play();
}

}  // namespace game
