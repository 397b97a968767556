/*
 * Follows one finger through its down, moved and up events and raises notifications for it. Update
 * passes the input service's events to HandleFinger, which dispatches them by phase, and
 * _activeFinger decides which are accepted. Each accepted event raises its OnOverUI notifications
 * first, then the plain ones unless IsIgnoredOverUI holds them back.
 */
#include "game/managers/TouchManager.h"

#include <algorithm>

#include "engine/input/InputService.h"
#include "engine/ui/CanvasEventSystem.h"
#include "engine/world/camera/Camera.h"
#include "game/tools/GameSettingsData.h"

namespace game {

ENGINE_REGISTER_TYPE(TouchManager)

void TouchManager::Update() {
    // Copy: a listener may feed input.
    const std::vector<engine::FingerEvent> events = engine::InputService::Current().FingerEvents();
    for (const engine::FingerEvent& e : events) HandleFinger(e);
}

void TouchManager::OnDisable() {
    // Not fed while disabled: a finger held now would never be let go.
    _activeFinger = -1;
    // The flags are cleared silently: no end notification is raised for a finger still held.
    IsTouching = false;
    IsTouchingOverUI = false;
}

void TouchManager::HandleFinger(const engine::FingerEvent& e) {
    switch (e.phase) {
        case engine::FingerEvent::Phase::Down: FingerDown(e); break;
        case engine::FingerEvent::Phase::Moved: FingerUpdate(e); break;
        case engine::FingerEvent::Phase::Up: FingerUp(e); break;
    }
}

bool TouchManager::IsIgnoredOverUI(const engine::Vector2& screen) {
    return GameSettingsData::Instance().ignoreUITouches && engine::CanvasEventSystem::Current().IsPointOverCanvas(screen);
}

void TouchManager::FingerDown(const engine::FingerEvent& e) {
    // A second finger is ignored, and it does not take over when the first lifts; it has to go
    // down again.
    if (_activeFinger >= 0) return;
    _activeFinger = e.id;
    IsTouchingOverUI = true;
    OnOverUITouchBegin.Raise(e.screenPosition);
    // A press that starts on an ignored canvas leaves IsTouching false for its whole length, yet
    // dragging it off lets the plain move and end notifications through, so they can come without
    // OnTouchBegin.
    if (IsIgnoredOverUI(e.screenPosition)) return;
    IsTouching = true;
    OnTouchBegin.Raise(e.screenPosition);
}

void TouchManager::FingerUpdate(const engine::FingerEvent& e) {
    if (e.id != _activeFinger) return;
    const engine::Vector3 world = WorldDelta(e.screenPosition, e.delta);
    const engine::Vector2 screen = ScaledScreenDelta(e.delta);
    OnOverUITouchMoveWorld.Raise(e.screenPosition, world);
    OnOverUITouchMoveScreen.Raise(e.screenPosition, screen);
    if (IsIgnoredOverUI(e.screenPosition)) return;
    OnTouchMoveWorld.Raise(e.screenPosition, world);
    OnTouchMoveScreen.Raise(e.screenPosition, screen);
}

void TouchManager::FingerUp(const engine::FingerEvent& e) {
    if (e.id != _activeFinger) return;
    _activeFinger = -1;
    IsTouchingOverUI = false;
    // The finger is up wherever it ends, so IsTouching always clears; only
    // the notification is held back over the canvas.
    IsTouching = false;
    OnOverUITouchEnd.Raise(e.screenPosition);
    if (IsIgnoredOverUI(e.screenPosition)) return;
    OnTouchEnd.Raise(e.screenPosition);
}

engine::Vector3 TouchManager::WorldDelta(const engine::Vector2& screen, const engine::Vector2& delta) const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return engine::Vector3(0, 0, 0);
    // delta is the step that led to screen: at (300, 200) with delta (10, 0) the finger came from
    // (290, 200). Both points are projected at the same distance, so only the sideways movement
    // counts.
    const engine::Vector2 before = screen - delta;
    return camera->ScreenToWorldPoint(engine::Vector3(screen, TouchDistance)) -
           camera->ScreenToWorldPoint(engine::Vector3(before, TouchDistance));
}

engine::Vector2 TouchManager::ScaledScreenDelta(const engine::Vector2& delta) {
    // At least 1, to avoid dividing by zero. On a height of 2160 the factor is 0.5, so a delta of
    // 20 becomes 10.
    const int height = std::max(1, engine::Camera::ScreenHeight());
    return delta * (kReferenceScreenHeight / static_cast<float>(height));
}

}  // namespace game
