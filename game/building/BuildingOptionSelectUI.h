#pragma once
#include <deque>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/tween/TweenHandle.h"

namespace game {

class Building;
class BuildingOptionUIElement;

// The full-screen choice among the options of a building's new level: one
// card per option, one of them chosen at random when it opens (and saved at
// once), the confirm button after a choice. One building at a time: a
// building that asks while the screen is open waits in a queue and gets the
// screen when the one before is confirmed.
class BuildingOptionSelectUI : public engine::Behaviour {
public:
    static constexpr float kFadeInSeconds = 0.25f;
    // Object names the bot taps.
    static constexpr const char* kConfirmButtonName = "Building Option Confirm";

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> confirmButtonObject;

    static void Reflect(engine::TypeBuilder& t);

    // The play screen's option screen, else the one in the scene, else null.
    static BuildingOptionSelectUI* Find();

    // Opens the screen for the building's current level, or queues the
    // building while another is being decided.
    void Initialize(Building& building);
    void AnOptionSelected(BuildingOptionUIElement& uiElement);
    void OnClickConfirm();

    bool IsOpen() const;
    Building* CurrentBuilding() const { return _building.Get(); }
    size_t QueuedCount() const { return _queued.size(); }
    std::vector<BuildingOptionUIElement*> Cards() const;

protected:
    void Awake() override;

private:
    bool IsAsked(const Building& building) const;
    void Open(Building& building);
    void OpenNextQueued();
    engine::Sequence HideDisplaysNextFrame();
    static void ShowPlayerAndQuests(bool isShown);

    engine::Ref<Building> _building;
    std::vector<engine::Ref<BuildingOptionUIElement>> _uiElements;
    std::deque<engine::Ref<Building>> _queued;
    engine::TweenHandle _fadeTween;
    bool _isConfirmBound = false;
};

}  // namespace game
