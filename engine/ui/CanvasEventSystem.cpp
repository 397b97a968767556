/*
 * Turns finger events into pointer callbacks on the canvas trees. BeginFrame brings the layout up
 * to date and then hands over the events in order; each one is raycast from the topmost canvas
 * down, and the handlers are searched from the object hit up through its parents. What a finger
 * pressed, hovers and may drag is stored under its id from Down to Up, so Moved and Up act on the
 * targets chosen at Down. LateUpdate lays the trees out again after the frame's changes.
 */
#include "engine/ui/CanvasEventSystem.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The live handlers of kind H on one object.
template <class H>
std::vector<H*> HandlersOn(GameObject& object) {
    std::vector<H*> out;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (!c->IsAlive()) continue;
        auto* b = ComponentCast::To<Behaviour>(c);
        // A component that is not a Behaviour has no enabled state and counts as long as it is
        // alive.
        if (b && !b->IsActiveAndEnabled()) continue;
        if (auto* h = ComponentCast::To<H>(c)) out.push_back(h);
    }
    return out;
}

// The first object from start upwards with a live handler of kind H.
template <class H>
GameObject* FindHandlerObject(GameObject* start) {
    // An object whose handlers are all disabled is passed over, so one further up can answer
    // instead.
    for (GameObject* o = start; o;
         o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetGameObject() : nullptr)
        if (o->IsAlive() && !HandlersOn<H>(*o).empty()) return o;
    return nullptr;
}

// Calls every live handler of kind H on the object; a handler that throws is
// reported and the others still run.
template <class H, class F>
void Send(GameObject* object, F&& call) {
    // Null is an ordinary target here: callers pass on whatever a handler search or a stored
    // reference gave them.
    if (!object || !object->IsAlive() || !object->IsActiveInHierarchy()) return;
    for (H* h : HandlersOn<H>(*object)) {
        try {
            call(*h);
        } catch (const std::exception& e) {
            Log::Error("Pointer handler on '" + object->Name() + "' threw: " + e.what());
        } catch (...) {
            Log::Error("Pointer handler on '" + object->Name() + "' threw");
        }
    }
}

// The topmost raycast target of a tree under a screen point: children are
// drawn over their parent and later siblings over earlier ones.
Graphic* RaycastTree(GameObject& object, const Vector2& screen) {
    if (!object.IsAlive() || !object.IsActiveInHierarchy()) return nullptr;
    const CanvasGroup* group = object.GetComponent<CanvasGroup>();
    // Drops the whole subtree, so the touch falls through to whatever lies beneath, whatever the
    // children's own raycastTarget says.
    if (group && group->IsActiveAndEnabled() && !group->blocksRaycasts) return nullptr;
    Transform& t = object.GetTransform();
    // The last child is tried first and the object itself only after all its children. The
    // object's own rect is not tested before them, so a child that sticks out of its parent can
    // still be hit.
    for (size_t i = t.ChildCount(); i-- > 0;)
        if (Graphic* g = RaycastTree(t.GetChild(i)->GetGameObject(), screen)) return g;
    Graphic* g = object.GetComponent<Graphic>();
    if (!g || !g->IsActiveAndEnabled() || !g->raycastTarget) return nullptr;
    RectTransform* rect = g->GetRectTransform();
    return rect && rect->ContainsScreenPoint(screen) && g->IsRaycastLocationValid(screen) ? g : nullptr;
}

}  // namespace

CanvasEventSystem& CanvasEventSystem::Current() {
    Runtime& runtime = Runtime::Current();
    if (auto* service = runtime.GetService<CanvasEventSystem>()) return *service;
    InputService::Current();  // input first, so its events are ready when these run
    return runtime.AddService<CanvasEventSystem>();
}

Graphic* CanvasEventSystem::Raycast(const Vector2& screen) const {
    const std::vector<Canvas*>& canvases = Canvas::RootCanvasesInDrawOrder();
    // The list ends with the topmost canvas, so it is walked backwards and the first hit wins.
    for (size_t i = canvases.size(); i-- > 0;)
        if (Graphic* g = RaycastTree(canvases[i]->GetGameObject(), screen)) return g;
    return nullptr;
}

bool CanvasEventSystem::IsPointOverCanvas(const Vector2& screen) const {
    return Raycast(screen) != nullptr;
}

bool CanvasEventSystem::IsPointerOverCanvas(int pointerId) const {
    // Answers from the finger's latest event without a new raycast, so a tree that moved under a
    // resting finger does not change it.
    auto it = _isOver.find(pointerId);
    return it != _isOver.end() && it->second;
}

GameObject* CanvasEventSystem::DraggedObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.isDragging ? it->second.dragObject.Get() : nullptr;
}

void CanvasEventSystem::BeginFrame() {
    // The answer for a lifted finger lasts until the BeginFrame after its Up, so code later in the
    // frame of the Up can still ask. An id that is down again has a pointer entry and keeps its
    // answer.
    for (int id : _liftedLastFrame)
        if (!_pointers.count(id)) _isOver.erase(id);
    _liftedLastFrame.clear();
    const std::vector<FingerEvent>& pending = InputService::Current().FingerEvents();
    if (pending.empty()) {
        // Screens of a scene that took over after the last layout are placed
        // before their behaviours start.
        LayoutRebuilder::RebuildNewCanvases();
        return;
    }
    // Hit tests need the layout as it is now (the end of the last frame may
    // have changed a tree); an unchanged tree is not laid out again.
    LayoutRebuilder::RebuildAllCanvases();
    // Copied because handlers run inside the loop, while pending refers to the input service's own
    // list.
    const std::vector<FingerEvent> events = pending;
    for (const FingerEvent& e : events) ProcessFingerEvent(e);
}

void CanvasEventSystem::LateUpdate(float) {
    LayoutRebuilder::RebuildAllCanvases();
}

PointerEventData CanvasEventSystem::MakeData(int id, const Pointer& p, const Vector2& delta,
                                             GameObject* hit) const {
    PointerEventData d;
    d.pointerId = id;
    d.position = p.position;
    d.delta = delta;
    d.pressPosition = p.pressPosition;
    d.isDragging = p.isDragging;
    d.hitObject = hit;
    d.pressObject = p.pressObject.Get();
    return d;
}

void CanvasEventSystem::UpdateHover(int id, Pointer& p, GameObject* hit, const Vector2& delta) {
    // Both searches climb from the hit object. An object with only an exit handler is chosen only
    // if nothing at or above the hit has an enter handler.
    GameObject* enter = FindHandlerObject<IPointerEnterHandler>(hit);
    GameObject* exitTarget = FindHandlerObject<IPointerExitHandler>(hit);
    GameObject* previous = p.enterObject.Get();
    // One object is hovered at a time: the first with an enter or exit handler.
    GameObject* next = enter ? enter : exitTarget;
    if (previous == next) return;
    p.enterObject = next;
    const PointerEventData d = MakeData(id, p, delta, hit);
    // Exit goes out before enter, so the old object is told first when the finger slides from one
    // to the next.
    Send<IPointerExitHandler>(previous, [&d](IPointerExitHandler& h) { h.OnPointerExit(d); });
    Send<IPointerEnterHandler>(next, [&d](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void CanvasEventSystem::ProcessFingerEvent(const FingerEvent& event) {
    const int id = event.id;
    Graphic* hitGraphic = Raycast(event.screenPosition);
    GameObject* hit = hitGraphic ? &hitGraphic->GetGameObject() : nullptr;
    _isOver[id] = hit != nullptr;

    switch (event.phase) {
        case FingerEvent::Phase::Down: {
            if (hit) InputService::Current().MarkFingerOverCanvas(id);
            Pointer& p = _pointers[id];
            // A repeated Down for the same id starts from a blank record and inherits nothing from
            // an earlier press.
            p = Pointer{};
            p.position = p.pressPosition = event.screenPosition;
            // The record stays but has no targets, so a finger that went down beside the canvases
            // sends no hover, drag or click even when it later slides onto a button.
            if (!hit) return;
            UpdateHover(id, p, hit, event.delta);
            GameObject* down = FindHandlerObject<IPointerDownHandler>(hit);
            p.clickObject = FindHandlerObject<IPointerClickHandler>(hit);
            // Without a down handler the click target counts as pressed, and it then receives the
            // matching OnPointerUp.
            p.pressObject = down ? down : p.clickObject.Get();
            p.dragObject = FindHandlerObject<IDragHandler>(hit);
            const PointerEventData d = MakeData(id, p, event.delta, hit);
            Send<IPointerDownHandler>(down, [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
            return;
        }
        case FingerEvent::Phase::Moved: {
            auto it = _pointers.find(id);
            if (it == _pointers.end()) return;
            Pointer& p = it->second;
            p.position = event.screenPosition;
            if (p.pressObject || p.dragObject || p.enterObject)
                UpdateHover(id, p, hit, event.delta);
            GameObject* drag = p.dragObject.Get();
            if (!drag) return;
            // Measured from the press point, so small steps add up: with a threshold of 10, three
            // moves of 4 in one direction start the drag at the third, at 12.
            if (!p.isDragging && glm::length(p.position - p.pressPosition) >= dragThreshold) {
                // Set before the event data is built, so the up and begin-drag events already
                // report a drag.
                p.isDragging = true;
                // A drag taken by another object ends the press: no click follows.
                if (p.pressObject.Get() != drag) {
                    const PointerEventData up = MakeData(id, p, event.delta, hit);
                    Send<IPointerUpHandler>(p.pressObject.Get(),
                                            [&up](IPointerUpHandler& h) { h.OnPointerUp(up); });
                    p.pressObject = nullptr;
                    p.clickObject = nullptr;
                }
                const PointerEventData d = MakeData(id, p, event.delta, hit);
                Send<IBeginDragHandler>(drag, [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
            }
            // The move that starts the drag also gets here, so OnDrag follows OnBeginDrag within
            // the same event.
            if (p.isDragging) {
                const PointerEventData d = MakeData(id, p, event.delta, hit);
                Send<IDragHandler>(p.dragObject.Get(), [&d](IDragHandler& h) { h.OnDrag(d); });
            }
            return;
        }
        case FingerEvent::Phase::Up: {
            _liftedLastFrame.push_back(id);
            auto it = _pointers.find(id);
            if (it == _pointers.end()) return;
            // Copied and erased before any handler runs: DraggedObject already returns null for
            // this finger during these callbacks, while the copy still supplies the targets and
            // the drag state.
            Pointer p = it->second;
            _pointers.erase(it);
            p.position = event.screenPosition;
            const PointerEventData d = MakeData(id, p, event.delta, hit);
            Send<IPointerUpHandler>(p.pressObject.Get(),
                                    [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
            GameObject* click = p.clickObject.Get();
            // The search from the lift point must end at the object found at Down. Pressing a
            // button's label and lifting over its icon still clicks, since both searches climb to
            // the button. A drag on the pressed object itself does not prevent the click.
            if (click && FindHandlerObject<IPointerClickHandler>(hit) == click)
                Send<IPointerClickHandler>(click,
                                           [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
            if (p.isDragging)
                Send<IEndDragHandler>(p.dragObject.Get(),
                                      [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
            // The finger is gone, so the hovered object gets its exit even when the lift happened
            // over it, after up, click and end of drag.
            Send<IPointerExitHandler>(p.enterObject.Get(),
                                      [&d](IPointerExitHandler& h) { h.OnPointerExit(d); });
            return;
        }
    }
}

}  // namespace engine
