#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Canvas;
class Collider;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Player;

// A hold-to-interact object: while the player stands in its trigger volume a
// fill bar on a small world-space canvas fills; when it is full the object
// opens and shows its result (a chest drops loot, an event fires, a captive
// is freed...). A one-time object saves its opened state and stays opened
// across launches.
//
// Subclasses change what opening does through OpenResult, set themselves up
// in ManualStart and may undo an opening with ResetInteractable.
class InteractableObject : public engine::Behaviour {
public:
    static constexpr const char* kInteractedSaveSuffix = "_IsInteracted";

    // Initialise on the first frame when id is set; owners that compose ids
    // switch it off and call Initialize themselves.
    bool initializeAutomaticallyAtStart = true;
    // The local id; the saved key adds the section and level in front.
    std::string id;
    // The opened state is saved and restored.
    bool isJustOneTimeForAllGame = false;
    // The bar, filled 0..1.
    engine::Ref<engine::Image> interactFillBarImage;
    // Keep the canvas shown and hide only the bar's parent.
    bool doNotHideCanvas = false;
    // Filling goes on while the player walks.
    bool isCanInteractWhileMoving = true;
    // Seconds to fill the bar at interaction speed 1.
    float interactTriggerDuration = 1;
    // When set, the player's animator trigger of that name fires as an
    // interaction begins.
    std::string animationTriggerKey;
    // A saved opened object replays its result (not right now) at load
    // instead of just hiding.
    bool showResultAgainAfterGameLoad = false;

    static void Reflect(engine::TypeBuilder& t);

    // Sets the id, prepares the canvas and restores the saved opened state.
    void Initialize(const std::string& targetID);
    // Opens the object: isRightNow is true when the player just finished the
    // interaction, false when a saved state is replayed. Refused (with a
    // warning) while it is already open.
    void Open(bool isRightNow);

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // section index + "_" + level index + "_" + id.
    std::string ID() const;
    bool IsInteracted() const { return _isInteracted; }
    // The saved opened flag (false for an object without an id).
    bool IsInteractedSave() const;
    bool IsInitialized() const { return _isInitialized; }
    // Whether this object holds the player in an interaction now.
    bool IsFilling() const { return _isFilling; }
    float FillAmount() const { return _fillAmount; }
    engine::Canvas* InteractCanvas() const { return _interactCanvas.Get(); }
    bool IsCanvasShown() const;

protected:
    // Subclass set-up, run by Initialize before the saved state is restored.
    virtual void ManualStart() {}
    // What opening shows; the base hides the object with a medium haptic. Run
    // inside one save group with the saved opened flag, so what an opening
    // saves reaches the store with it.
    virtual void OpenResult(bool isRightNow);
    // Run once an opening saved in an earlier run has been restored.
    virtual void RestoredAsOpened() {}
    // Its opening is saved for all game (once only, with an id).
    bool IsSavedOnce() const;

public:
    // Closes an opened object again (the saved flag stays as it is).
    virtual void ResetInteractable();

protected:
    // Subclasses that override these call the base first.
    void Start() override;
    void OnDisable() override;

    // The player whose own collider this is, or null (the player's other
    // triggers, such as its collect area, do not count).
    static Player* PlayerOf(engine::Collider& other);

private:
    // A fill this close to 1 counts as full, so sums of steps do not fall short.
    static constexpr float kFullTolerance = 1e-4f;

    void FillStep(Player& player);
    void FireAnimationTrigger(Player& player);
    void StopFilling(Player* player);
    void SaveInteracted();
    void FindCanvas();
    void SetCanvasShown(bool isShown);
    void SetBarParentShown(bool isShown);
    // Hides the canvas, or only the bar's parent when the canvas stays shown.
    void HideInteractUI();
    void SetFill(float amount);
    // The interaction time that is used: a bad configured one falls back to 1 s.
    float EffectiveDuration() const;

    // The canvas of the bar; when not configured, the nearest canvas above it.
    engine::Ref<engine::Canvas> _interactCanvas;
    engine::Ref<Player> _fillingPlayer;
    bool _isInteracted = false;
    bool _isInitialized = false;
    bool _isFilling = false;
    float _fillAmount = 0;
};

}  // namespace game
