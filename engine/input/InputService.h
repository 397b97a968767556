#pragma once
#include <array>
#include <set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/RuntimeService.h"
#include "engine/input/FingerEvent.h"
#include "engine/input/Key.h"

namespace engine {

// What the player does with fingers, mouse, keyboard and gamepad, one frame
// at a time. A front end (or a recorded input file) feeds changes whenever
// they arrive; they take effect together at the start of the next frame, so
// every reader in a frame sees the same input.
//
// The mouse's left button acts as finger 0. The canvas marks the fingers that
// went down over it (MarkFingerOverCanvas) so that the joystick leaves them
// alone; a mark lasts until the frame after the finger's Up.
class InputService final : public RuntimeService {
public:
    static constexpr int kMouseFinger = 0;

    // Stick magnitudes below this read as zero; above it the direction is
    // rescaled so it still reaches full length.
    float gamepadDeadZone = 0.2f;

    // The service of the current runtime, added to it on first use.
    static InputService& Current();

    // --- Feeding (front ends, recorded input) ------------------------------
    // A second Down for a finger already down, and Move or Up for a finger
    // that is not down, are ignored with a warning.
    void FeedFingerDown(int id, Vector2 screenPosition);
    void FeedFingerMove(int id, Vector2 screenPosition);
    void FeedFingerUp(int id, Vector2 screenPosition);
    // The mouse pointer's position; with the left button held it moves finger 0.
    void FeedMouseMove(Vector2 screenPosition);
    void FeedMouseButton(bool isDown, Vector2 screenPosition);
    void FeedKey(Key key, bool isDown);
    // The gamepad's left stick, each axis in [-1, 1], y up.
    void FeedGamepadStick(Vector2 stick);
    // Lifts every finger, key and the stick (focus lost, pause).
    void FeedReleaseAll();

    // --- Reading ---------------------------------------------------------
    // This frame's finger changes, in the order they happened.
    const std::vector<FingerEvent>& FingerEvents() const { return _events; }
    // The fingers on the screen after this frame's changes.
    const std::vector<Finger>& ActiveFingers() const { return _fingers; }
    const Finger* GetFinger(int id) const;
    Vector2 MousePosition() const { return _mousePosition; }

    bool IsKeyHeld(Key key) const;
    bool WasKeyPressed(Key key) const;
    bool WasKeyReleased(Key key) const;
    // WASD and the arrow keys as a direction, each axis in [-1, 1], at most length 1.
    Vector2 KeyboardDirection() const;
    // The raw stick and the stick with the dead zone applied.
    Vector2 GamepadStick() const { return _stick; }
    Vector2 GamepadDirection() const;

    void MarkFingerOverCanvas(int id);
    bool IsFingerOverCanvas(int id) const;

    // Applies what was fed since the last frame.
    void BeginFrame() override;

private:
    struct KeyChange {
        Key key;
        bool isDown;
    };
    enum class PendingKind { Down, Move, Up };
    struct PendingFinger {
        PendingKind kind;
        int id;
        Vector2 position;
    };
    Finger* FindFinger(int id);
    void ApplyFinger(const PendingFinger& change);
    // Whether the finger will be down once the pending changes are applied.
    bool WillBeDown(int id) const;

    std::vector<PendingFinger> _pendingFingers;
    std::vector<KeyChange> _pendingKeys;
    Vector2 _pendingStick{0, 0};
    Vector2 _pendingMouse{0, 0};
    bool _isMouseButtonDown = false;

    std::vector<FingerEvent> _events;
    std::vector<Finger> _fingers;
    Vector2 _mousePosition{0, 0};
    Vector2 _stick{0, 0};
    std::array<bool, static_cast<size_t>(Key::Count)> _held{};
    std::array<bool, static_cast<size_t>(Key::Count)> _pressed{};
    std::array<bool, static_cast<size_t>(Key::Count)> _released{};
    std::set<int> _overCanvas;
    std::vector<int> _liftedLastFrame;
};

}  // namespace engine
