/*
 * Keeps which option of a building level is chosen and makes the visible option match it. The
 * choice is stored in the preferences under the group's ID, as a position in the options list, so
 * reordering that list changes what a saved number means. SelectOption writes it and
 * RestoreSelectedOption reads it back. Without an ID nothing is saved or read.
 */
#include "game/building/BuildingLevelGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "game/building/BuildingOption.h"

namespace game {

int BuildingLevelGroup::SelectedOptionIndex() const {
    if (_id.empty()) return kNoOptionSelected;
    const int index = engine::Preferences::Current().GetInt(_id, kNoOptionSelected);
    // Just the lower bound is checked here: -1 passes as no choice, -2 is logged and becomes -1.
    // RestoreSelectedOption checks the upper bound.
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

bool BuildingLevelGroup::HasOptions() const {
    // A list holding nothing but null entries counts as having no options.
    for (const engine::Ref<BuildingOption>& option : options)
        if (option) return true;
    return false;
}

void BuildingLevelGroup::SelectOption(const BuildingOption& option) {
    int index = kNoOptionSelected;
    // Null entries keep their place: in {A, null, C}, choosing C saves 2.
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i].Get() == &option) index = static_cast<int>(i);
    if (index == kNoOptionSelected) {
        engine::Log::Error("Building option '" + option.GetGameObject().Name() +
                           "' is not an option of level group \"" + _id + "\"; nothing is chosen");
        return;
    }
    SetSelectedOptionIndex(index);
    for (const engine::Ref<BuildingOption>& other : options)
        if (other && other.Get() != &option) other->Hide();
    options[index]->Show(true);
    PlayParticleEffect();
}

void BuildingLevelGroup::RestoreSelectedOption() const {
    for (const engine::Ref<BuildingOption>& option : options)
        if (option) option->Hide();
    const int index = SelectedOptionIndex();
    // Leaving on -1 must come before the cast below, which would turn it into a huge index and log
    // an error for a level that simply has no choice yet.
    if (index < 0) return;
    if (static_cast<size_t>(index) >= options.size() || !options[index]) {
        engine::Log::Error("Saved \"" + _id + "\" holds the option " + std::to_string(index) +
                           " of " + std::to_string(options.size()) + "; no option is shown");
        return;
    }
    options[index]->Show(false);
}

}  // namespace game
