#pragma once
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace game {

// Positions on a canvas, relative to its centre, for elements that follow a
// world point or a finger. The canvas comes in as its size in canvas units;
// the camera as the camera itself or, for the pure forms, as its
// view-projection matrix or the screen size.
class ConversionExtensions {
public:
    // A viewport point (0..1 across the view, y up) on a canvas of size (w, h):
    // (vx * w - w / 2, vy * h - h / 2).
    static engine::Vector2 CalculateRectPositionByViewportPosition(const engine::Vector2& viewport,
                                                                   const engine::Vector2& canvasSize);
    // A world point seen by a camera with the given view-projection matrix.
    static engine::Vector2 CalculateRectPositionByWorldPosition(const engine::Vector3& worldPosition,
                                                                const engine::Matrix4& viewProjection,
                                                                const engine::Vector2& canvasSize);
    // A screen point in pixels (origin bottom left) on a screen of the given size.
    static engine::Vector2 CalculateRectPositionByScreenPosition(const engine::Vector3& screenPosition,
                                                                 const engine::Vector2& screenSize,
                                                                 const engine::Vector2& canvasSize);

    // The same through a camera: its viewport, and the screen size of the runtime.
    static engine::Vector2 CalculateRectPositionByWorldPosition(const engine::Vector3& worldPosition,
                                                                const engine::Camera& camera,
                                                                const engine::Vector2& canvasSize);
    static engine::Vector2 CalculateRectPositionByScreenPosition(const engine::Vector3& screenPosition,
                                                                 const engine::Camera& camera,
                                                                 const engine::Vector2& canvasSize);

    // The viewport point of a world point (what a camera's WorldToViewportPoint gives).
    static engine::Vector2 WorldToViewport(const engine::Vector3& worldPosition,
                                           const engine::Matrix4& viewProjection);
};

}  // namespace game
