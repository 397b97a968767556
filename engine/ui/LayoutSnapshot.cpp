#include "engine/ui/LayoutSnapshot.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutStamp.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

enum Kind : uint32_t {
    kBehaviour = 1,
    kRect = 2,
    kCanvas = 4,
    kElement = 8,
    kLayoutElement = 16,
    kCanvasGroup = 32,
    kText = 64,
};

void StampRect(const RectTransform& r, LayoutStamp& s) {
    s.Add(r.anchorMin);
    s.Add(r.anchorMax);
    s.Add(r.pivot);
    s.Add(r.anchoredPosition);
    s.Add(r.sizeDelta);
    // A move of the transform (a tween) is taken over by the next layout.
    s.Add(r.GetTransform().LocalPosition());
}

void StampCanvas(const Canvas& c, LayoutStamp& s) {
    s.Add(static_cast<int>(c.renderMode));
    s.Add(c.sortingOrder);
    s.Add(c.referenceResolution);
    s.Add(c.matchWidthOrHeight);
    if (!c.IsOverlay()) return;
    // An overlay canvas places itself over the screen, under its parent's scale.
    const Transform& t = c.GetTransform();
    s.Add(Canvas::ScreenSize());
    s.Add(t.LocalScale());
    s.Add(t.LocalRotation());
    if (const Transform* parent = t.Parent()) s.Add(parent->PoseVersion());
}

void StampLayoutElement(const LayoutElement& e, LayoutStamp& s) {
    s.Add(e.ignoreLayout);
    s.Add(e.preferredWidth);
    s.Add(e.preferredHeight);
    s.Add(e.flexibleWidth);
    s.Add(e.flexibleHeight);
}

}  // namespace

void LayoutSnapshot::Clear() {
    _previous.clear();
    _hasPrevious = false;
}

bool LayoutSnapshot::Record(GameObject& root) {
    _previous.swap(_entries);
    _entries.clear();
    _isUnknown = false;
    RecordObject(root, true);
    const bool isChanged = !_hasPrevious || _isUnknown || _entries != _previous;
    _hasPrevious = true;
    return isChanged;
}

uint32_t LayoutSnapshot::Classify(Component& c, ICanvasElement*& element) {
    uint32_t kind = 0;
    if (ComponentCast::To<Behaviour>(&c)) kind |= kBehaviour;
    if (ComponentCast::To<RectTransform>(&c)) kind |= kRect;
    if (ComponentCast::To<Canvas>(&c)) kind |= kCanvas;
    if (ComponentCast::To<LayoutElement>(&c)) kind |= kLayoutElement;
    if (ComponentCast::To<CanvasGroup>(&c)) kind |= kCanvasGroup;
    if (ComponentCast::To<Text>(&c)) kind |= kText;
    element = ComponentCast::To<ICanvasElement>(&c);
    if (element) kind |= kElement;
    return kind;
}

LayoutSnapshot::Entry LayoutSnapshot::RecordComponent(Component& c) {
    Entry e;
    e.key = &c;
    e.type = &typeid(c);
    // The same component at the same place: its kind is known.
    const size_t at = _entries.size();
    if (at < _previous.size() && _previous[at].key == e.key && _previous[at].type == e.type) {
        e.kind = _previous[at].kind;
        e.element = _previous[at].element;
    } else {
        e.kind = Classify(c, e.element);
    }
    LayoutStamp s;
    if (e.kind & kBehaviour) {
        const auto& b = static_cast<const Behaviour&>(c);
        s.Add(b.IsEnabled());
        s.Add(b.IsActiveAndEnabled());
    }
    if (e.kind & kRect) StampRect(static_cast<const RectTransform&>(c), s);
    if (e.kind & kCanvas) StampCanvas(static_cast<const Canvas&>(c), s);
    if (e.kind & kLayoutElement) StampLayoutElement(static_cast<const LayoutElement&>(c), s);
    if (e.kind & kCanvasGroup) {
        const auto& g = static_cast<const CanvasGroup&>(c);
        s.Add(g.interactable);
        s.Add(g.ignoreParentGroups);
    }
    if (e.kind & kText) s.Add(static_cast<const Text&>(c).text);
    if ((e.kind & kElement) && !e.element->AddLayoutInputs(s)) _isUnknown = true;
    e.stamp = s.Value();
    return e;
}

void LayoutSnapshot::RecordObject(GameObject& object, bool isRoot) {
    // The layout skips destroyed objects and components, and so does the
    // record: their memory going at the end of the frame changes nothing.
    if (!object.IsAlive()) return;
    Entry e;
    e.key = &object;
    LayoutStamp s;
    s.Add(object.IsActiveSelf());
    const Transform& t = object.GetTransform();
    // Canvas groups above the tree change the look of its buttons.
    if (isRoot && t.Parent()) s.Add(CanvasGroup::IsInteractable(t.Parent()->GetGameObject()));
    e.stamp = s.Value();
    _entries.push_back(e);
    // The layout skips inactive subtrees, and so does the record.
    if (!object.IsActiveSelf()) return;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = *object.GetComponentAt(i);
        if (c.IsAlive()) _entries.push_back(RecordComponent(c));
    }
    // Added and removed children and components show as entries that differ.
    for (size_t i = 0; i < t.ChildCount(); ++i) RecordObject(t.GetChild(i)->GetGameObject(), false);
}

}  // namespace engine
