#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/FingerEvent.h"

namespace game {

// Turns the fingers on the screen into touch notifications for the world and
// the user interface. One finger is tracked at a time. The OnOverUI...
// notifications come for every touch; the plain ones are held back for a
// finger over the canvas when the game settings ignore such touches (the test
// is made anew at each event).
class TouchManager : public engine::Behaviour {
public:
    bool IsTouching = false;
    bool IsTouchingOverUI = false;
    // Distance from the camera at which finger movement is turned into world movement.
    float TouchDistance = 1;
    // Screen deltas are scaled to this screen height, so they read the same on every display.
    static constexpr float kReferenceScreenHeight = 1080;

    engine::Event<engine::Vector2> OnTouchBegin;
    engine::Event<engine::Vector2, engine::Vector3> OnTouchMoveWorld;
    engine::Event<engine::Vector2, engine::Vector2> OnTouchMoveScreen;
    engine::Event<engine::Vector2> OnTouchEnd;
    engine::Event<engine::Vector2> OnOverUITouchBegin;
    engine::Event<engine::Vector2, engine::Vector3> OnOverUITouchMoveWorld;
    engine::Event<engine::Vector2, engine::Vector2> OnOverUITouchMoveScreen;
    engine::Event<engine::Vector2> OnOverUITouchEnd;

    static void Reflect(engine::TypeBuilder& t) { t.Field("TouchDistance", &TouchManager::TouchDistance); }

    TouchManager* Initialize() { return this; }
    bool HasActiveFinger() const { return _activeFinger >= 0; }
    int ActiveFinger() const { return _activeFinger; }

    // One finger change (the manager feeds the input service's every frame).
    void HandleFinger(const engine::FingerEvent& e);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void FingerDown(const engine::FingerEvent& e);
    void FingerUpdate(const engine::FingerEvent& e);
    void FingerUp(const engine::FingerEvent& e);
    // The finger's touch is held back from the world notifications.
    static bool IsIgnoredOverUI(const engine::Vector2& screen);
    engine::Vector3 WorldDelta(const engine::Vector2& screen, const engine::Vector2& delta) const;
    static engine::Vector2 ScaledScreenDelta(const engine::Vector2& delta);

    int _activeFinger = -1;
};

}  // namespace game
