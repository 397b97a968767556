#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct LayoutCounters {
    uint64_t canvasRebuilds = 0;
};

void RebuildTree(GameObject& object) {
    if (!object.IsAlive() || !object.IsActiveSelf()) return;
    if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->Apply();
    // Elements of this object adjust its children before they are placed.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (!c->IsAlive()) continue;
        auto* element = ComponentCast::To<ICanvasElement>(c);
        auto* behaviour = ComponentCast::To<Behaviour>(c);
        if (element && (!behaviour || behaviour->IsActiveAndEnabled()))
            element->RebuildCanvasElement();
    }
    Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) RebuildTree(t.GetChild(i)->GetGameObject());
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayout(RectTransform& rect) {
    if (RectTransform* parent = rect.ParentRect()) parent->ApplyChain();
    // The parent's elements (a layout group) place this rect among its siblings.
    if (const Transform* parent = rect.GetTransform().Parent()) {
        GameObject& p = parent->GetGameObject();
        for (size_t i = 0; i < p.ComponentCount(); ++i)
            if (auto* e = ComponentCast::To<ICanvasElement>(p.GetComponentAt(i)))
                if (auto* b = ComponentCast::To<Behaviour>(p.GetComponentAt(i)); b && b->IsActiveAndEnabled())
                    e->RebuildCanvasElement();
    }
    RebuildTree(rect.GetGameObject());
}

void LayoutRebuilder::RebuildCanvas(Canvas& canvas) {
    GameObject& root = canvas.GetGameObject();
    RebuildTree(root);
    ++Runtime::Current().Local<LayoutCounters>().canvasRebuilds;
    // Remember the tree as laid out, so that the next check finds no change.
    if (canvas.IsRootCanvas()) canvas._laidOut.Record(root);
}

void LayoutRebuilder::RebuildAllCanvases() {
    // By index: the list is the registry's own and stays valid if a canvas
    // is enabled or disabled by a layout.
    const std::vector<Canvas*>& canvases = Canvas::RootCanvasesInDrawOrder();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas& c = *canvases[i];
        if (c.IsActiveAndEnabled() && c._laidOut.Record(c.GetGameObject())) RebuildCanvas(c);
    }
}

void LayoutRebuilder::RebuildNewCanvases() {
    const std::vector<Canvas*>& canvases = Canvas::RootCanvasesInDrawOrder();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas& c = *canvases[i];
        if (c.IsActiveAndEnabled() && c._laidOut.IsEmpty()) RebuildCanvas(c);
    }
}

uint64_t LayoutRebuilder::RebuildCount() {
    return Runtime::HasCurrent() ? Runtime::Current().Local<LayoutCounters>().canvasRebuilds : 0;
}

}  // namespace engine
