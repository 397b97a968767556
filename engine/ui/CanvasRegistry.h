#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Canvas;

// The canvases of the current runtime, kept so that nothing walks the scenes
// to find them each frame. Canvases report when they are enabled and
// disabled; the list of root canvases in drawing order is built again after
// such a report or when a known canvas changed its render mode, sorting
// order, enabled state or place (nested or not). Between changes it is
// handed out as it is, without allocating.
class CanvasRegistry {
public:
    static CanvasRegistry& Current();

    // A canvas was enabled or disabled.
    void MarkChanged() { _isStale = true; }
    // The live root canvases of the loaded scenes in drawing order (the last
    // one is on top): world-space before overlay, lower sorting order first,
    // equal orders in hierarchy order.
    const std::vector<Canvas*>& RootCanvasesInDrawOrder();

private:
    struct Known {
        Ref<Canvas> canvas;
        bool isLive = false;
        bool isRoot = false;
        bool isOverlay = false;
        int sortingOrder = 0;
    };
    static Known Describe(Canvas& canvas);
    bool IsStale() const;
    void Refresh();

    std::vector<Known> _known;
    std::vector<Canvas*> _rootsInDrawOrder;
    bool _isStale = true;
};

}  // namespace engine
