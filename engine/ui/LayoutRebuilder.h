#pragma once

namespace engine {

class Canvas;
class RectTransform;

// Lays canvas trees out: every rect transform writes its transform's local
// position, and layout groups, sliders and toggles adjust their children
// before those are placed. The event system does this for every canvas at the
// start of the frame and after LateUpdate; call ForceRebuildLayout after
// changing a tree when its positions are needed at once.
class LayoutRebuilder {
public:
    static void ForceRebuildLayout(RectTransform& rect);
    static void RebuildCanvas(Canvas& canvas);
    static void RebuildAllCanvases();
};

}  // namespace engine
