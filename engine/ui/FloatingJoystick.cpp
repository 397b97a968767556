/*
 * Turns finger events, or else keys and the gamepad, into one direction per frame. Update,
 * Direction and IsActive all go through Refresh, which does its work on the first call in a frame,
 * so the result does not depend on which script asks first. A finger that is taken sets the
 * centre, its moves set the knob offset, and its release clears both the hold and the offset.
 * Reset also bars the holding finger until it lifts.
 */
#include "engine/ui/FloatingJoystick.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasEventSystem.h"

namespace engine {

ENGINE_REGISTER_TYPE(FloatingJoystick)

namespace {

constexpr float kDefaultRadius = 120;

Vector2 ClampAxes(const Vector2& v) { return glm::clamp(v, Vector2{-1, -1}, Vector2{1, 1}); }

}  // namespace

void FloatingJoystick::Reflect(TypeBuilder& t) {
    t.Field("radius", &FloatingJoystick::radius)
        .Field("background", &FloatingJoystick::background)
        .Field("knob", &FloatingJoystick::knob)
        .Field("isHiddenWhenReleased", &FloatingJoystick::isHiddenWhenReleased);
}

// Checked on each use because radius is public and may change after Awake; the result is always
// finite and above 0, so it can be divided by.
float FloatingJoystick::ValidRadius() const {
    return std::isfinite(radius) && radius > 0 ? radius : kDefaultRadius;
}

void FloatingJoystick::Awake() {
    if (!(std::isfinite(radius) && radius > 0)) {
        Log::Error("FloatingJoystick '" + Name() + "': radius must be above 0; using " +
                   std::to_string(static_cast<int>(kDefaultRadius)));
        radius = kDefaultRadius;
    }
    CanvasEventSystem::Current();  // the canvas marks its fingers before the stick reads them
    // The rest positions must be read before the first Take moves the visuals; Release and
    // MoveKnob place things relative to them.
    if (RectTransform* b = background.Get()) _backgroundRest = b->anchoredPosition;
    if (RectTransform* k = knob.Get()) _knobRest = k->anchoredPosition;
    ShowVisuals(!isHiddenWhenReleased);
}

void FloatingJoystick::Update() { Refresh(); }

Vector2 FloatingJoystick::Direction() {
    Refresh();
    return _direction;
}

bool FloatingJoystick::IsActive() {
    Refresh();
    return _finger >= 0 || _direction != Vector2{0, 0};
}

void FloatingJoystick::Reset() {
    // Remembering the finger stops a Reset in mid-touch from being undone by further events of the
    // same touch.
    if (_finger >= 0) _ignoredFinger = _finger;
    Release();
    _direction = {0, 0};
}

Vector2 FloatingJoystick::ToLocal(const Vector2& screen) const {
    RectTransform* space = background ? background->ParentRect() : nullptr;
    if (!space) space = GetGameObject().GetComponent<RectTransform>();
    Vector2 local;
    if (space && space->ScreenPointToLocal(screen, local)) return local;
    // No overlay canvas to map through: screen pixels over the canvas scale.
    const Canvas* canvas = space ? space->RootCanvas() : nullptr;
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    // At a scale of 1.5, screen point (300, 150) becomes (200, 100); a scale of 0 or less is
    // treated as 1.
    return screen / (scale > 0 ? scale : 1);
}

void FloatingJoystick::ShowVisuals(bool isShown) {
    if (RectTransform* b = background.Get()) {
        GameObject& o = b->GetGameObject();
        // When the background is the joystick's own object it is left alone, so hiding the stick
        // cannot deactivate the joystick itself.
        if (o.IsActiveSelf() != isShown && &o != &GetGameObject()) o.SetActive(isShown);
    }
}

void FloatingJoystick::Take(int finger, const Vector2& screen) {
    _finger = finger;
    _pressScreen = screen;
    // The centre is taken in the background's parent space, so moving the background below does
    // not shift it.
    _center = ToLocal(screen);
    _offset = {0, 0};
    if (RectTransform* b = background.Get()) {
        b->SetLocalPivotPosition(_center);
        b->Apply();
    }
    if (RectTransform* k = knob.Get()) k->anchoredPosition = _knobRest;
    ShowVisuals(true);
}

void FloatingJoystick::MoveKnob(const Vector2& screen) {
    Vector2 offset = ToLocal(screen) - _center;
    const float r = ValidRadius();
    const float length = glm::length(offset);
    // With radius 120, an offset of (160, 120) has length 200 and is scaled by 0.6 to (96, 72),
    // which keeps its direction. A zero offset never gets here, so the division is sound.
    if (length > r) offset *= r / length;
    _offset = offset;
    if (RectTransform* k = knob.Get()) k->anchoredPosition = _knobRest + offset;
}

void FloatingJoystick::Release() {
    _finger = -1;
    _offset = {0, 0};
    if (RectTransform* k = knob.Get()) k->anchoredPosition = _knobRest;
    // A hidden background can stay where it was, because the next Take places it; a visible one
    // has to go back to its rest position.
    if (isHiddenWhenReleased) {
        ShowVisuals(false);
    } else if (RectTransform* b = background.Get()) {
        b->anchoredPosition = _backgroundRest;
    }
}

void FloatingJoystick::Refresh() {
    // Without a runtime the last direction stays as it was.
    if (!Runtime::HasCurrent()) return;
    const int64_t frame = Runtime::Current().GetTime().frameCount;
    // Events are applied once per frame; later calls in the frame reuse the stored result.
    if (frame == _refreshedFrame) return;
    _refreshedFrame = frame;

    const InputService& input = InputService::Current();
    // Events are handled in order, so a finger that goes down and up within one frame is taken and
    // released again.
    for (const FingerEvent& e : input.FingerEvents()) {
        switch (e.phase) {
            case FingerEvent::Phase::Down:
                // Touches that began over the canvas belong to the canvas.
                if (_finger < 0 && e.id != _ignoredFinger && !input.IsFingerOverCanvas(e.id))
                    Take(e.id, e.screenPosition);
                break;
            case FingerEvent::Phase::Moved:
                if (e.id == _finger) MoveKnob(e.screenPosition);
                break;
            case FingerEvent::Phase::Up:
                if (e.id == _finger) Release();
                if (e.id == _ignoredFinger) _ignoredFinger = -1;
                break;
        }
    }
    // A finger lost without its Up (focus loss) releases the stick too.
    if (_finger >= 0 && !input.GetFinger(_finger)) Release();
    // Without this, a later touch with the same id would still be ignored.
    if (_ignoredFinger >= 0 && !input.GetFinger(_ignoredFinger)) _ignoredFinger = -1;

    if (_finger >= 0) {
        // A held finger wins over keys and gamepad even at offset zero. The clamp matters if
        // radius was made smaller after the last move.
        _direction = ClampAxes(_offset / ValidRadius());
        return;
    }
    const Vector2 keys = input.KeyboardDirection();
    // The gamepad is read only when the keys give exactly zero. Clamping is per axis, so a
    // diagonal (1, 1) stays longer than 1.
    _direction = ClampAxes(keys != Vector2{0, 0} ? keys : input.GamepadDirection());
}

}  // namespace engine
