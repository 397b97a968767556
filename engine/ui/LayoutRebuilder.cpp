#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

void RebuildTree(GameObject& object) {
    if (!object.IsAlive() || !object.IsActiveSelf()) return;
    if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->Apply();
    // Elements of this object adjust its children before they are placed.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (!c->IsAlive()) continue;
        auto* element = dynamic_cast<ICanvasElement*>(c);
        auto* behaviour = dynamic_cast<Behaviour*>(c);
        if (element && (!behaviour || behaviour->IsActiveAndEnabled())) element->RebuildCanvasElement();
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
            if (auto* e = dynamic_cast<ICanvasElement*>(p.GetComponentAt(i)))
                if (auto* b = dynamic_cast<Behaviour*>(e); b && b->IsActiveAndEnabled()) e->RebuildCanvasElement();
    }
    RebuildTree(rect.GetGameObject());
}

void LayoutRebuilder::RebuildCanvas(Canvas& canvas) { RebuildTree(canvas.GetGameObject()); }

void LayoutRebuilder::RebuildAllCanvases() {
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) RebuildCanvas(*c);
}

}  // namespace engine
