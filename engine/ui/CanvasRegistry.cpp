/*
 * Keeps a sorted list of root canvases and rebuilds it only when something that affects it differs
 * from the last build. Each request first compares the recorded state of the known canvases with
 * their present state, then refreshes if needed.
 */
#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace engine {

CanvasRegistry& CanvasRegistry::Current() {
    return Runtime::Current().Local<CanvasRegistry>();
}

CanvasRegistry::Known CanvasRegistry::Describe(Canvas& canvas) {
    Known k;
    k.canvas = &canvas;
    k.isLive = canvas.IsActiveAndEnabled();
    k.isRoot = canvas.IsRootCanvas();
    k.isOverlay = canvas.IsOverlay();
    k.sortingOrder = canvas.sortingOrder;
    return k;
}

bool CanvasRegistry::IsStale() const {
    if (_isStale) return true;
    for (const Known& k : _known) {
        const Canvas* c = k.canvas.Get();
        // A canvas that no longer resolves counts as a change, which keeps its raw pointer in the
        // sorted list from being handed out.
        if (!c || c->IsActiveAndEnabled() != k.isLive || c->IsOverlay() != k.isOverlay ||
            c->sortingOrder != k.sortingOrder || c->IsRootCanvas() != k.isRoot)
            return true;
    }
    return false;
}

void CanvasRegistry::Refresh() {
    _known.clear();
    _rootsInDrawOrder.clear();
    _isStale = false;
    for (Canvas* c : Runtime::Current().FindObjectsOfType<Canvas>()) {
        // Nested and non-live canvases are recorded too, so IsStale notices when one becomes a
        // live root.
        _known.push_back(Describe(*c));
        if (_known.back().isLive && _known.back().isRoot) _rootsInDrawOrder.push_back(c);
    }
    // The sort must be stable: canvases with equal keys keep the order in which they were found.
    std::stable_sort(_rootsInDrawOrder.begin(), _rootsInDrawOrder.end(),
                     [](const Canvas* a, const Canvas* b) {
                         if (a->IsOverlay() != b->IsOverlay()) return !a->IsOverlay();
                         return a->sortingOrder < b->sortingOrder;
                     });
}

const std::vector<Canvas*>& CanvasRegistry::RootCanvasesInDrawOrder() {
    if (IsStale()) Refresh();
    return _rootsInDrawOrder;
}

}  // namespace engine
