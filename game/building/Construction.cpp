#include "game/building/Construction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/SaveGroup.h"
#include "game/building/BuildingAppearance.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/unlockable_areas/SpendArea.h"

namespace game {

ENGINE_REGISTER_TYPE(Construction)

void Construction::Start() {
    // Under a constructable this was done already; a free-standing
    // construction with a configured id binds itself.
    if (!id.empty()) Initialize(id);
}

void Construction::Initialize(const std::string& targetID) {
    if (_isInitialized) return;
    _isInitialized = true;
    id = targetID;
    _currentPhase = 0;
    _isPhasePaid.assign(phases.size(), false);
    _fullScales.clear();
    for (const ConstructionPhase& phase : phases) {
        engine::GameObject* group = phase.objectGroup.Get();
        _fullScales.push_back(group ? group->GetTransform().LocalScale() : engine::Vector3(1));
        if (group) group->SetActive(false);
    }
    if (phases.empty()) {
        engine::Log::Error("Construction '" + GetGameObject().Name() + "' (" + id +
                           ") has no phases; it can never be completed");
        return;
    }
    if (engine::GameObject* first = phases[0].objectGroup.Get()) first->SetActive(true);

    // Subscribing before binding lets the phases the save shows as paid
    // report in order, so the construction arrives at its first unpaid phase
    // (or at completion) before this returns.
    for (size_t k = 0; k < phases.size(); ++k) {
        ConstructionPhase& phase = phases[k];
        SpendArea* area = phase.FindSpendArea();
        if (!area) continue;  // such a phase never completes
        SubscribeWhileAlive(area->OnCompleted,
                            [this, k](bool isJustNow) { APhaseCompleted(k, isJustNow); });
        phase._boundRequirements = std::make_shared<ItemRequirements>(phase.itemRequirements);
        area->Initialize(PhaseID(id, static_cast<int>(k)), phase._boundRequirements, false);
    }
}

void Construction::APhaseCompleted(size_t phase, bool isJustNow) {
    if (_isCompleted || phase >= phases.size() || _isPhasePaid[phase]) return;
    _isPhasePaid[phase] = true;
    // A later phase found paid before the current one stays hidden; it is
    // passed over when the current one is paid.
    if (static_cast<int>(phase) != _currentPhase) return;

    RetirePhase(phase, isJustNow);
    size_t next = phase + 1;
    while (next < phases.size() && _isPhasePaid[next]) ++next;
    _currentPhase = static_cast<int>(next);
    if (next >= phases.size()) {
        _isCompleted = true;
        if (isJustNow) {
            PlayParticle();
            PlayCompletedSound();
        }
        OnCompleted.Raise(isJustNow);
        return;
    }
    BringUpPhase(next, isJustNow);
}

void Construction::RetirePhase(size_t phase, bool isJustNow) {
    engine::GameObject* group = phases[phase].objectGroup.Get();
    if (!group) return;
    if (isJustNow) {
        BuildingAppearance::ShrinkAway(*group, FullScale(phase), kRetireSeconds);
    } else {
        group->SetActive(false);
    }
}

void Construction::BringUpPhase(size_t phase, bool isJustNow) {
    engine::GameObject* group = phases[phase].objectGroup.Get();
    if (!isJustNow) {
        if (group) group->SetActive(true);
        return;
    }
    PlayParticle();
    if (!group) return;
    group->SetActive(true);
    BuildingAppearance::GrowIn(*group, FullScale(phase), kAppearSeconds, kAppearDelaySeconds);
}

engine::Vector3 Construction::FullScale(size_t phase) const {
    return phase < _fullScales.size() ? _fullScales[phase] : engine::Vector3(1);
}

void Construction::PlayParticle() {
    if (engine::ParticleSystem* effect = particle.Get()) effect->Play();
}

void Construction::PlayCompletedSound() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    if (AudioManager* audio = game->audioManager.Get()) audio->PlayConstructionCompleted();
}

void Construction::ResetSave() {
    engine::SaveGroup group;
    // An area that was never bound has no key of this construction's yet.
    for (const ConstructionPhase& phase : phases)
        if (SpendArea* area = phase.FindSpendArea(); area && area->IsBound()) area->ResetSave();
}

void Construction::Editor_Complete() {
    engine::SaveGroup group;  // every phase and the level they raise
    for (const ConstructionPhase& phase : phases)
        if (SpendArea* area = phase.FindSpendArea()) area->Editor_Complete();
}

}  // namespace game
