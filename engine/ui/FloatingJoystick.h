#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class TypeBuilder;

// The on-screen stick of the play screen. It appears where a finger goes
// down on the world (not over the canvas), its knob follows the finger up to
// the radius, and Direction is the knob's offset over the radius, each axis in
// [-1, 1]. Without a finger the keyboard's direction (WASD, arrows), else the
// gamepad's left stick, gives the direction.
class FloatingJoystick : public Behaviour {
public:
    // How far the knob moves from the centre, in the canvas units of the
    // background's parent.
    float radius = 120;
    Ref<RectTransform> background;
    // A child of the background, centred at rest.
    Ref<RectTransform> knob;
    // Hides the background (and knob) while no finger holds the stick.
    bool isHiddenWhenReleased = true;

    static void Reflect(TypeBuilder& t);

    Vector2 Direction();
    // Releases the stick as if the finger were lifted: direction zero, knob
    // centred. The finger that held it is ignored until it lifts.
    void Reset();
    // A finger holds the stick, or a key or the gamepad pushes it.
    bool IsActive();
    bool IsHeldByFinger() const { return _finger >= 0; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Refresh();
    void Take(int finger, const Vector2& screen);
    void Release();
    void MoveKnob(const Vector2& screen);
    // The screen point in the background's parent space.
    Vector2 ToLocal(const Vector2& screen) const;
    void ShowVisuals(bool isShown);
    float ValidRadius() const;

    int _finger = -1;
    int _ignoredFinger = -1;
    Vector2 _center{0, 0};
    Vector2 _pressScreen{0, 0};
    Vector2 _offset{0, 0};
    Vector2 _direction{0, 0};
    Vector2 _backgroundRest{0, 0};
    Vector2 _knobRest{0, 0};
    int64_t _refreshedFrame = -1;
};

}  // namespace engine
