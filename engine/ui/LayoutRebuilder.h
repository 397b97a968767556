#pragma once
#include <cstdint>

namespace engine {

class Canvas;
class RectTransform;

// Lays canvas trees out: every rect transform writes its transform's local
// position, and layout groups, sliders and toggles adjust their children
// before those are placed. The event system brings the canvases up to date
// after LateUpdate (and before it hit-tests a frame's finger events); a tree
// is laid out again only when something its layout reads changed since its
// last layout (see LayoutSnapshot). Call ForceRebuildLayout after changing a
// tree when its positions are needed at once.
class LayoutRebuilder {
public:
    static void ForceRebuildLayout(RectTransform& rect);
    // Lays one canvas tree out now, changed or not.
    static void RebuildCanvas(Canvas& canvas);
    // Brings every root canvas up to date: lays out those whose tree changed.
    static void RebuildAllCanvases();
    // Lays out the root canvases not laid out since they were enabled (a
    // scene that took over at the end of the last frame).
    static void RebuildNewCanvases();
    // Canvas trees laid out so far in the current runtime.
    static uint64_t RebuildCount();
};

}  // namespace engine
