#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutSnapshot.h"

namespace engine {

class RectTransform;
class TypeBuilder;

// The root of a user-interface tree. A screen-space overlay canvas covers the
// screen: it scales a reference resolution to the screen (blending between
// matching the width and matching the height) and places its transform so
// that world coordinates of its tree are screen pixels (origin bottom left).
// A world-space canvas is placed by its transform; its rect transform's size
// is its size in local units, and it is seen through the main camera.
// Overlay canvases are drawn above world-space ones, higher sorting order on
// top, equal orders in hierarchy order. A canvas inside another canvas is
// laid out and drawn as part of the outer one.
class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // Phone portrait by default.
    Vector2 referenceResolution{1080, 1920};
    // 0 matches the width, 1 the height, values between blend the two.
    float matchWidthOrHeight = 0.5f;

    static void Reflect(TypeBuilder& t);

    // --- The screen, per runtime (set by the front end) ------------------
    // Screen size in pixels; sizes below 1 are refused. 1920 x 1080 until a
    // front end says otherwise (the camera's default too).
    static void SetScreenSize(const Vector2& size);
    static Vector2 ScreenSize();
    // How world points reach the screen for world-space canvases: the front
    // end installs the main camera's projection. False when the point cannot
    // be seen (behind the camera, no camera).
    using WorldToScreenFunction = std::function<bool(const Vector3& world, Vector2& screen)>;
    static void SetWorldToScreen(WorldToScreenFunction function);
    static bool WorldToScreen(const Vector3& world, Vector2& screen);

    // Screen pixels per canvas unit (1 for world-space canvases).
    float ScaleFactor() const;
    // The canvas size in canvas units: the screen over the scale factor for
    // an overlay canvas, the rect's size for a world-space one.
    Vector2 SizeInUnits() const;
    bool IsOverlay() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
    // True when no canvas encloses this one.
    bool IsRootCanvas() const;
    RectTransform* GetRectTransform() const;
    // An overlay root canvas places its transform over the screen.
    void ApplyScreen();

    // The live root canvases of the loaded scenes, in drawing order (the
    // last one is on top). The list is kept between calls and changes when a
    // canvas is enabled, disabled or re-sorted.
    static const std::vector<Canvas*>& RootCanvasesInDrawOrder();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutRebuilder;
    // The tree as of its last layout (root canvases only).
    LayoutSnapshot _laidOut;
};

}  // namespace engine
