/*
 * Feed calls queue finger and key changes, or overwrite the pending stick and pointer values,
 * while readers keep seeing the last frame's state. BeginFrame then replays the queues in order
 * into the fingers, events, held keys and key edges, and empties them. A press and its lift can
 * wait in the same queue, so the finger feeds test against the state the queue will lead to, not
 * the current one.
 */
#include "engine/input/InputService.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

size_t Index(Key key) { return static_cast<size_t>(key); }

bool IsValidKey(Key key) { return key > Key::Unknown && key < Key::Count; }

}  // namespace

InputService& InputService::Current() {
    Runtime& runtime = Runtime::Current();
    if (auto* service = runtime.GetService<InputService>()) return *service;
    return runtime.AddService<InputService>();
}

// Starts from the applied fingers and lets the last queued Down or Up for the id decide. With
// finger 3 on the screen and Up, Down queued, it answers true, so another Down is refused while an
// Up is accepted.
bool InputService::WillBeDown(int id) const {
    bool isDown = std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; });
    for (const PendingFinger& p : _pendingFingers)
        if (p.id == id && p.kind != PendingKind::Move) isDown = p.kind == PendingKind::Down;
    return isDown;
}

void InputService::FeedFingerDown(int id, Vector2 screenPosition) {
    if (WillBeDown(id)) {
        Log::Warning("Input: finger " + std::to_string(id) + " went down twice; the second press is ignored");
        return;
    }
    _pendingFingers.push_back({PendingKind::Down, id, screenPosition});
}

void InputService::FeedFingerMove(int id, Vector2 screenPosition) {
    if (!WillBeDown(id)) return;  // hovering: nothing to report
    _pendingFingers.push_back({PendingKind::Move, id, screenPosition});
}

void InputService::FeedFingerUp(int id, Vector2 screenPosition) {
    if (!WillBeDown(id)) {
        Log::Warning("Input: finger " + std::to_string(id) + " lifted without being down; ignored");
        return;
    }
    _pendingFingers.push_back({PendingKind::Up, id, screenPosition});
}

void InputService::FeedMouseMove(Vector2 screenPosition) {
    _pendingMouse = screenPosition;
    if (_isMouseButtonDown) FeedFingerMove(kMouseFinger, screenPosition);
}

void InputService::FeedMouseButton(bool isDown, Vector2 screenPosition) {
    _pendingMouse = screenPosition;
    // A repeated report of the same button state stops here, before the finger feeds would warn
    // about it; the pointer position has already been taken.
    if (isDown == _isMouseButtonDown) return;
    _isMouseButtonDown = isDown;
    if (isDown)
        FeedFingerDown(kMouseFinger, screenPosition);
    else
        FeedFingerUp(kMouseFinger, screenPosition);
}

void InputService::FeedKey(Key key, bool isDown) {
    // BeginFrame indexes the key arrays without a check, so a key outside them must be dropped
    // here.
    if (!IsValidKey(key)) return;
    _pendingKeys.push_back({key, isDown});
}

void InputService::FeedGamepadStick(Vector2 stick) {
    // std::clamp would pass NaN through and turn infinity into full tilt; both read as a centred
    // axis instead.
    const auto clampAxis = [](float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; };
    _pendingStick = {clampAxis(stick.x), clampAxis(stick.y)};
}

void InputService::FeedReleaseAll() {
    // Lifts what is down now and what would be down after the queue.
    std::vector<int> ids;
    for (const Finger& f : _fingers) ids.push_back(f.id);
    for (const PendingFinger& p : _pendingFingers)
        if (p.kind == PendingKind::Down) ids.push_back(p.id);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (int id : ids)
        if (WillBeDown(id)) {
            Vector2 at = _pendingMouse;
            if (const Finger* f = GetFinger(id)) at = f->screenPosition;
            _pendingFingers.push_back({PendingKind::Up, id, at});
        }
    // With the flag cleared, the button's real release later returns early in FeedMouseButton
    // instead of trying to lift finger 0 again.
    _isMouseButtonDown = false;
    for (size_t i = 1; i < _held.size(); ++i)
        if (_held[i]) _pendingKeys.push_back({static_cast<Key>(i), false});
    _pendingStick = {0, 0};
}

Finger* InputService::FindFinger(int id) {
    for (Finger& f : _fingers)
        if (f.id == id) return &f;
    return nullptr;
}

const Finger* InputService::GetFinger(int id) const {
    for (const Finger& f : _fingers)
        if (f.id == id) return &f;
    return nullptr;
}

void InputService::ApplyFinger(const PendingFinger& change) {
    Finger* finger = FindFinger(change.id);
    switch (change.kind) {
        case PendingKind::Down:
            if (finger) return;
            _fingers.push_back({change.id, change.position, change.position});
            _overCanvas.erase(change.id);  // a new touch decides afresh
            _events.push_back({change.id, FingerEvent::Phase::Down, change.position, {0, 0}});
            return;
        case PendingKind::Move:
            if (!finger) return;
            // The delta needs the old position, so the event is built before the overwrite: from
            // (10, 10) to (14, 9) it is (4, -1).
            _events.push_back(
                {change.id, FingerEvent::Phase::Moved, change.position, change.position - finger->screenPosition});
            finger->screenPosition = change.position;
            return;
        case PendingKind::Up: {
            if (!finger) return;
            const Vector2 delta = change.position - finger->screenPosition;
            _events.push_back({change.id, FingerEvent::Phase::Up, change.position, delta});
            _fingers.erase(_fingers.begin() + (finger - _fingers.data()));
            _liftedLastFrame.push_back(change.id);
            return;
        }
    }
}

// The mark cleanup runs before the queue is applied and skips fingers on the screen: an id lifted
// and pressed again in one batch keeps its mark, which belongs to the new touch.
void InputService::BeginFrame() {
    // Marks of fingers lifted last frame go now: readers of that Up still saw them.
    for (int id : _liftedLastFrame)
        if (!GetFinger(id)) _overCanvas.erase(id);
    _liftedLastFrame.clear();

    _events.clear();
    for (const PendingFinger& change : _pendingFingers) ApplyFinger(change);
    _pendingFingers.clear();

    _pressed.fill(false);
    _released.fill(false);
    // Edges are worked out change by change, so a key pressed and released between two frames
    // reports both although it ends up not held, and a repeated Down adds no new press.
    for (const KeyChange& change : _pendingKeys) {
        bool& held = _held[Index(change.key)];
        if (change.isDown && !held) _pressed[Index(change.key)] = true;
        if (!change.isDown && held) _released[Index(change.key)] = true;
        held = change.isDown;
    }
    _pendingKeys.clear();
    _stick = _pendingStick;
    _mousePosition = _pendingMouse;
}

bool InputService::IsKeyHeld(Key key) const { return IsValidKey(key) && _held[Index(key)]; }
bool InputService::WasKeyPressed(Key key) const { return IsValidKey(key) && _pressed[Index(key)]; }
bool InputService::WasKeyReleased(Key key) const { return IsValidKey(key) && _released[Index(key)]; }

Vector2 InputService::KeyboardDirection() const {
    Vector2 d{0, 0};
    if (IsKeyHeld(Key::D) || IsKeyHeld(Key::Right)) d.x += 1;
    if (IsKeyHeld(Key::A) || IsKeyHeld(Key::Left)) d.x -= 1;
    if (IsKeyHeld(Key::W) || IsKeyHeld(Key::Up)) d.y += 1;
    if (IsKeyHeld(Key::S) || IsKeyHeld(Key::Down)) d.y -= 1;
    // Opposite keys have cancelled by now. W with D gives (1, 1), length about 1.41, which is
    // scaled to about (0.71, 0.71).
    const float length = glm::length(d);
    return length > 1 ? d / length : d;
}

Vector2 InputService::GamepadDirection() const {
    const float length = glm::length(_stick);
    // The second test prevents a division by zero when the dead zone is set below zero.
    if (length <= gamepadDeadZone || length <= 0) return {0, 0};
    // Rescale past the dead zone so small pushes start from zero, not from a jump.
    const float scaled = std::min(1.0f, (length - gamepadDeadZone) / std::max(1e-6f, 1 - gamepadDeadZone));
    // With a dead zone of 0.2, a stick at (0.6, 0) gives 0.4 / 0.8, so (0.5, 0); a corner at (1,
    // 1) is capped at length 1.
    return _stick / length * scaled;
}

void InputService::MarkFingerOverCanvas(int id) { _overCanvas.insert(id); }

bool InputService::IsFingerOverCanvas(int id) const { return _overCanvas.count(id) > 0; }

}  // namespace engine
