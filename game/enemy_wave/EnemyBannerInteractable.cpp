/*
 * Takes a banner from its id to its fall. Init must run first: it collects the rescue points into
 * _villagerInteractables and starts a sequence that waits for the level, then initialises the
 * captives and the banner. A fresh opening and a restored one both end in ShowResult, which
 * _isResultShown lets through once. There the captives are freed, the effected objects appear and
 * the listed objects are destroyed.
 */
#include "game/enemy_wave/EnemyBannerInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/render/ParticleSystem.h"
#include "engine/world/tween/Ease.h"
#include "engine/world/tween/Tweens.h"
#include "game/controllers/LevelController.h"
#include "game/npc/InjuredVillagerInteractable.h"
#include "game/npc/Villager.h"

namespace game {

ENGINE_REGISTER_TYPE(EnemyBannerInteractable)

EnemyBannerInteractable::EnemyBannerInteractable() {
    // The level composes the banner's id, and a torn-down banner stays down.
    initializeAutomaticallyAtStart = false;
    isJustOneTimeForAllGame = true;
}

void EnemyBannerInteractable::Reflect(engine::TypeBuilder& t) {
    InteractableObject::Reflect(t);
    t.Field("destroyParticle", &EnemyBannerInteractable::destroyParticle)
        .Field("destroyTheseObjectsAfterInteract",
               &EnemyBannerInteractable::destroyTheseObjectsAfterInteract)
        .Field("trappedVillagersParent", &EnemyBannerInteractable::trappedVillagersParent)
        .Field("effectedObjects", &EnemyBannerInteractable::effectedObjects);
}

// The points are collected into their own list before any is moved, so changing parents in the
// loop does not disturb the walk through them.
void EnemyBannerInteractable::Init(const std::string& bannerId) {
    id = bannerId;
    _villagerInteractables.clear();
    engine::Transform* parent = GetTransform().Parent();
    if (engine::Transform* captives = trappedVillagersParent.Get()) {
        const auto points =
            captives->GetGameObject().GetComponentsInChildren<InjuredVillagerInteractable>(false);
        // The index n becomes part of the saved id: for a banner "Camp" the third point, if its id
        // is empty, becomes "Camp_Captive2". If the order of the points changed, a saved rescue
        // would pass to another captive.
        for (size_t n = 0; n < points.size(); ++n) {
            InjuredVillagerInteractable* point = points[n];
            _villagerInteractables.emplace_back(point);
            point->GetTransform().SetParent(parent);
            if (auto* collider = point->GetComponent<engine::Collider>())
                collider->SetEnabled(false);
            // Each rescue is saved under the banner's id, so the freed stay
            // freed after a relaunch.
            if (point->id.empty()) point->id = bannerId + kCaptiveIdSuffix + std::to_string(n);
            point->isJustOneTimeForAllGame = true;
            // InitializeWhenLevelIsReady initialises the point instead, once it has its id and the
            // level is ready.
            point->initializeAutomaticallyAtStart = false;
        }
    }
    for (const auto& object : effectedObjects)
        if (object) object->GetGameObject().SetActive(false);
    StartSequence(InitializeWhenLevelIsReady());
}

engine::Sequence EnemyBannerInteractable::InitializeWhenLevelIsReady() {
    while (!LevelController::Current() || !LevelController::Current()->IsReady())
        co_await engine::NextFrame{};
    // The captives first: a banner restored as torn down checks their rescues.
    for (const auto& point : _villagerInteractables)
        if (point && !point->IsInitialized()) point->Initialize(point->id);
    // A banner set to initialise itself has done so at its start.
    if (!IsInitialized()) Initialize(id);
    co_await engine::NextFrame{};
    // A point can be destroyed during the frame waited, so each reference is tested again, and a
    // point may have no villager or agent to switch on.
    for (const auto& point : _villagerInteractables) {
        Villager* villager = point ? point->GetVillager() : nullptr;
        if (engine::NavMeshAgent* agent = villager ? villager->Agent() : nullptr)
            agent->SetEnabled(true);
    }
}

// The result comes before the base class's part, so the captives and the particle have already
// moved to the banner's parent when that part runs.
void EnemyBannerInteractable::OpenResult(bool isRightNow) {
    ShowResult(isRightNow);
    InteractableObject::OpenResult(isRightNow);
}

// Passing false skips the particle and the growing animation: the fall was seen in an earlier
// session.
void EnemyBannerInteractable::RestoredAsOpened() {
    ShowResult(false);
}

void EnemyBannerInteractable::ShowResult(bool isRightNow) {
    if (_isResultShown) return;
    _isResultShown = true;
    engine::Transform* parent = GetTransform().Parent();
    if (engine::Transform* captives = trappedVillagersParent.Get()) captives->SetParent(parent);
    if (isRightNow) {
        // The particle moves out from under the banner before it plays, so hiding the banner does
        // not cut it short.
        if (engine::ParticleSystem* particle = destroyParticle.Get()) {
            particle->GetTransform().SetParent(parent);
            particle->GetGameObject().SetActive(true);
            particle->Play();
        }
    }
    // A restored banner frees any captive whose rescue did not reach the
    // store with the banner's, so no one stays captive behind a fallen banner.
    FreeCaptives();
    ShowEffectedObjects(isRightNow);
    for (const auto& object : destroyTheseObjectsAfterInteract)
        if (engine::GameObject* o = object.Get()) engine::Runtime::Current().Destroy(o);
}

void EnemyBannerInteractable::FreeCaptives() {
    for (const auto& point : _villagerInteractables)
        if (InjuredVillagerInteractable* p = point.Get(); p && !p->IsInteracted()) p->Open(true);
}

void EnemyBannerInteractable::ShowEffectedObjects(bool isAnimated) {
    for (const auto& object : effectedObjects) {
        engine::Transform* transform = object.Get();
        if (!transform) continue;
        transform->GetGameObject().SetActive(true);
        // On a restore the object simply appears at the scale it already has.
        if (!isAnimated) continue;
        // The scale is read before it is set to zero, since it is the tween's goal; read
        // afterwards, the object would stay at nothing.
        const engine::Vector3 scale = transform->LocalScale();
        transform->SetLocalScale(engine::Vector3(0));
        engine::Tweens::Scale(*transform, scale, kShowDuration).SetEase(engine::Ease::OutBack);
    }
}

}  // namespace game
