#pragma once
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class LayoutStamp;

// What a pointer handler learns about the finger (or mouse) that caused the
// call. Positions are screen pixels with the origin at the bottom left. The
// object pointers are valid for the duration of the call only.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};
    // Movement since the finger's previous event.
    Vector2 delta{0, 0};
    // Where the finger went down.
    Vector2 pressPosition{0, 0};
    bool isDragging = false;
    // The raycast target under the finger at this event (null over the world).
    GameObject* hitObject = nullptr;
    // The object that took the press (its down handler, else its click handler).
    GameObject* pressObject = nullptr;
};

// Small interfaces a behaviour implements to hear pointer events on its
// object or its children. The canvas event system finds, from the object hit
// upwards, the first object with a live handler of the kind and calls every
// such handler on it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Sent to the object that took the press, wherever the finger is lifted.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Sent when the finger is lifted over the object that took the press.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// A drag begins once the finger has moved the drag threshold away from where
// it went down over an object with a drag handler.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// A component that adjusts rects or visuals when its canvas is laid out
// (layout groups, slider fills, toggle marks). Called parent first, before
// the children of its object are placed. A canvas is laid out again only
// when something its layout reads changed: the element adds to the stamp
// every value of its own that its rebuild reads (the rects, active flags
// and enabled flags of the tree are stamped by the canvas). An element that
// returns false cannot tell, and its canvas is laid out every frame.
class ICanvasElement {
public:
    virtual ~ICanvasElement() = default;
    virtual void RebuildCanvasElement() = 0;
    virtual bool AddLayoutInputs(LayoutStamp&) const { return false; }
};

}  // namespace engine
