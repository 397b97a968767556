#pragma once
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"
#include "engine/input/FingerEvent.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// Turns the frame's finger events into pointer events on the canvases. At the
// start of each frame (after input) it lays the canvases out, hit-tests every
// finger event against the canvases from the top (overlay before world
// space, higher sorting order first, later in hierarchy first) and sends
// down, up, click, enter, exit and drag events to the handlers on the object
// hit and its parents. A finger that goes down over a raycast target is
// marked over the canvas in the input service, so the joystick leaves it
// alone. After LateUpdate it brings the canvases' layout up to date for
// drawing; only trees that changed are laid out.
class CanvasEventSystem final : public RuntimeService {
public:
    // Distance in pixels a finger moves before a drag begins.
    float dragThreshold = 10;

    // The service of the current runtime, added (after the input service) on
    // first use.
    static CanvasEventSystem& Current();

    void BeginFrame() override;
    void LateUpdate(float dt) override;

    // The topmost raycast target under a screen point, or null.
    Graphic* Raycast(const Vector2& screen) const;
    bool IsPointOverCanvas(const Vector2& screen) const;
    // Whether the finger's latest event this frame (or its last one) was
    // over a raycast target; false for fingers lifted before this frame.
    bool IsPointerOverCanvas(int pointerId) const;
    // The object a finger is dragging, or null.
    GameObject* DraggedObject(int pointerId) const;

    // Handles one finger event (BeginFrame feeds the input service's).
    void ProcessFingerEvent(const FingerEvent& event);

private:
    struct Pointer {
        Vector2 position{0, 0};
        Vector2 pressPosition{0, 0};
        Ref<GameObject> pressObject;
        Ref<GameObject> clickObject;
        Ref<GameObject> dragObject;
        Ref<GameObject> enterObject;
        bool isDragging = false;
    };
    PointerEventData MakeData(int id, const Pointer& p, const Vector2& delta, GameObject* hit) const;
    void UpdateHover(int id, Pointer& p, GameObject* hit, const Vector2& delta);

    std::map<int, Pointer> _pointers;
    std::map<int, bool> _isOver;
    std::vector<int> _liftedLastFrame;
};

}  // namespace engine
