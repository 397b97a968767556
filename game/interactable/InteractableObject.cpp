#include "game/interactable/InteractableObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Preferences.h"
#include "engine/data/SaveGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/physics/Collider.h"
#include "game/controllers/LevelController.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/HapticManager.h"
#include "game/managers/LevelManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"

namespace game {

ENGINE_REGISTER_TYPE(InteractableObject)

namespace {

bool IsUsableDuration(float seconds) { return std::isfinite(seconds) && seconds > 0; }

// Whether `object` is `ancestor` or lies below it.
bool IsSelfOrBelow(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &ancestor) return true;
    return false;
}

}  // namespace

void InteractableObject::Reflect(engine::TypeBuilder& t) {
    t.Field("initializeAutomaticallyAtStart", &InteractableObject::initializeAutomaticallyAtStart)
        .Field("id", &InteractableObject::id)
        .Field("isJustOneTimeForAllGame", &InteractableObject::isJustOneTimeForAllGame)
        .Field("interactFillBarImage", &InteractableObject::interactFillBarImage)
        .Field("interactCanvas", &InteractableObject::_interactCanvas)
        .Field("doNotHideCanvas", &InteractableObject::doNotHideCanvas)
        .Field("isCanInteractWhileMoving", &InteractableObject::isCanInteractWhileMoving)
        .Field("interactTriggerDuration", &InteractableObject::interactTriggerDuration)
        .Field("animationTriggerKey", &InteractableObject::animationTriggerKey)
        .Field("showResultAgainAfterGameLoad", &InteractableObject::showResultAgainAfterGameLoad);
}

void InteractableObject::Start() {
    if (initializeAutomaticallyAtStart && !id.empty()) Initialize(id);
}

void InteractableObject::Initialize(const std::string& targetID) {
    id = targetID;
    _isInitialized = true;
    if (!IsUsableDuration(interactTriggerDuration))
        engine::Log::Error("InteractableObject '" + GetGameObject().Name() +
                           "': interactTriggerDuration must be above 0 seconds; using 1");
    // A world-space canvas is seen through the main camera by the engine itself,
    // so there is no camera to hand over here.
    FindCanvas();
    if (interactFillBarImage && !_interactCanvas)
        engine::Log::Warning("InteractableObject '" + GetGameObject().Name() +
                             "': the fill bar has no canvas above it");
    if (doNotHideCanvas) {
        SetCanvasShown(true);
        SetBarParentShown(false);
    } else {
        SetCanvasShown(false);
    }
    SetFill(0);
    ManualStart();
    if (!isJustOneTimeForAllGame || !IsInteractedSave()) return;
    if (showResultAgainAfterGameLoad) {
        Open(false);
    } else {
        // Opened in an earlier run: it counts as opened, it just is not shown.
        _isInteracted = true;
        GetGameObject().SetActive(false);
    }
    RestoredAsOpened();
}

std::string InteractableObject::ID() const {
    int sectionIndex = 0;
    if (GameManager* gm = GameManager::Instance())
        if (LevelManager* levels = gm->levelManager.Get()) sectionIndex = levels->SectionIndex();
    const LevelController* level = LevelController::Current();
    const int levelIndex = level ? level->IndexInSection() : DataManager::CurrentLevelIndex();
    return std::to_string(sectionIndex) + "_" + std::to_string(levelIndex) + "_" + id;
}

bool InteractableObject::IsSavedOnce() const {
    return isJustOneTimeForAllGame && !id.empty();
}

bool InteractableObject::IsInteractedSave() const {
    // Without an id every such object would share one key, and opening one
    // would open them all at the next launch.
    if (id.empty()) return false;
    return DataManager::ReadBool(ID() + kInteractedSaveSuffix, 0);
}

void InteractableObject::SaveInteracted() {
    if (id.empty()) {
        engine::Log::Error("InteractableObject '" + GetGameObject().Name() +
                           "' is saved once for all game but has no id; its opening is not saved");
        return;
    }
    DataManager::WriteBool(ID() + kInteractedSaveSuffix, true);
}

Player* InteractableObject::PlayerOf(engine::Collider& other) {
    return other.GetGameObject().GetComponent<Player>();
}

void InteractableObject::OnTriggerStay(engine::Collider& other) {
    if (_isInteracted) return;
    if (Player* player = PlayerOf(other)) FillStep(*player);
}

void InteractableObject::FillStep(Player& player) {
    if (!isCanInteractWhileMoving && player.IsMoving()) {
        StopFilling(&player);
        return;
    }
    if (!_isFilling) {
        _isFilling = true;
        _fillingPlayer = &player;
        if (!player.IsInInteraction()) {
            HapticManager::GenerateHaptic(PresetType::Selection);
            player.SetIsInInteraction(true);
            FireAnimationTrigger(player);
        }
    }
    SetCanvasShown(true);
    if (doNotHideCanvas) SetBarParentShown(true);
    SetFill(_fillAmount + player.InteractSpeed * engine::Time::DeltaTime() / EffectiveDuration());
    if (_fillAmount < 1 - kFullTolerance) return;
    _isFilling = false;
    _fillingPlayer = nullptr;
    player.SetIsInInteraction(false);
    HapticManager::GenerateHaptic(PresetType::MediumImpact);
    Open(true);
}

void InteractableObject::FireAnimationTrigger(Player& player) {
    if (animationTriggerKey.empty()) return;
    PlayerAnimator* playerAnimator = player.playerAnimator.Get();
    if (engine::Animator* animator = playerAnimator ? playerAnimator->GetAnimator() : nullptr)
        animator->SetTrigger(animationTriggerKey);
}

void InteractableObject::OnTriggerExit(engine::Collider& other) {
    if (_isInteracted) return;
    Player* player = PlayerOf(other);
    // A player being destroyed no longer reads as one; its fill still ends.
    if (!player && !(_isFilling && !_fillingPlayer)) return;
    StopFilling(player);
}

void InteractableObject::StopFilling(Player* player) {
    // Only the object that put the player into an interaction takes it out.
    if (_isFilling && player) player->SetIsInInteraction(false);
    _isFilling = false;
    _fillingPlayer = nullptr;
    HideInteractUI();
    SetFill(0);
}

void InteractableObject::OnDisable() {
    // Hidden or switched off mid-fill: the exit is not heard any more, so the
    // player must be let go here or it would stay in the interaction for good.
    if (_isFilling) StopFilling(_fillingPlayer.Get());
}

void InteractableObject::Open(bool isRightNow) {
    if (_isInteracted) {
        engine::Log::Warning("InteractableObject '" + GetGameObject().Name() + "' is already open");
        return;
    }
    if (_isFilling) StopFilling(_fillingPlayer.Get());
    // The opened flag and whatever the opening owes (a chest's loot) are saved together.
    engine::SaveGroup group;
    _isInteracted = true;
    SetCanvasShown(false);
    OpenResult(isRightNow);
    if (isRightNow && isJustOneTimeForAllGame) SaveInteracted();
}

void InteractableObject::OpenResult(bool isRightNow) {
    GetGameObject().SetActive(false);
    // Feedback is for the player's own action, not for a replay at load.
    if (isRightNow) HapticManager::GenerateHaptic(PresetType::MediumImpact);
}

void InteractableObject::ResetInteractable() {
    if (!_isInteracted) return;
    _isInteracted = false;
    HideInteractUI();
    SetFill(0);
}

float InteractableObject::EffectiveDuration() const {
    return IsUsableDuration(interactTriggerDuration) ? interactTriggerDuration : 1.0f;
}

void InteractableObject::FindCanvas() {
    if (_interactCanvas || !interactFillBarImage) return;
    _interactCanvas = interactFillBarImage->GetGameObject().GetComponentInParent<engine::Canvas>();
}

bool InteractableObject::IsCanvasShown() const {
    const engine::Canvas* canvas = _interactCanvas.Get();
    return canvas && canvas->IsActiveAndEnabled();
}

void InteractableObject::SetCanvasShown(bool isShown) {
    FindCanvas();
    engine::Canvas* canvas = _interactCanvas.Get();
    if (!canvas) return;
    // A canvas on this object or above it is switched, not its object, which
    // would take the interactable with it.
    if (IsSelfOrBelow(GetGameObject(), canvas->GetGameObject())) {
        canvas->SetEnabled(isShown);
        return;
    }
    canvas->SetEnabled(true);
    canvas->GetGameObject().SetActive(isShown);
}

void InteractableObject::SetBarParentShown(bool isShown) {
    engine::Image* bar = interactFillBarImage.Get();
    engine::Transform* parent = bar ? bar->GetTransform().Parent() : nullptr;
    if (!parent || IsSelfOrBelow(GetGameObject(), parent->GetGameObject())) return;
    parent->GetGameObject().SetActive(isShown);
}

void InteractableObject::HideInteractUI() {
    if (doNotHideCanvas)
        SetBarParentShown(false);
    else
        SetCanvasShown(false);
}

void InteractableObject::SetFill(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
    if (engine::Image* bar = interactFillBarImage.Get()) bar->fillAmount = _fillAmount;
}

}  // namespace game
