/*
 * Places points on a canvas whose origin is its centre. Each route first reduces its input to a
 * viewport fraction, by projecting a world point or dividing a screen point by the screen size,
 * and CalculateRectPositionByViewportPosition then scales and shifts it. The camera overloads
 * differ only in where the viewport point or screen size comes from.
 */
#include "game/extensions/ConversionExtensions.h"

#include <cmath>

#include "engine/world/camera/Camera.h"

namespace game {

engine::Vector2 ConversionExtensions::CalculateRectPositionByViewportPosition(const engine::Vector2& viewport,
                                                                          const engine::Vector2& canvasSize) {
    // On a 1000 by 600 canvas, (0.75, 0.5) gives (250, 0) and (0, 0) gives the corner (-500,
    // -300). Nothing is clamped, so a point out of view lands beyond the edge.
    return {viewport.x * canvasSize.x - canvasSize.x * 0.5f, viewport.y * canvasSize.y - canvasSize.y * 0.5f};
}

engine::Vector2 ConversionExtensions::WorldToViewport(const engine::Vector3& worldPosition,
                                                  const engine::Matrix4& viewProjection) {
    const engine::Vector4 clip = viewProjection * engine::Vector4(worldPosition, 1.0f);
    // A point in the camera's own plane has no projection; put it at the centre.
    if (std::fabs(clip.w) < 1e-12f) return {0.5f, 0.5f};
    // Dividing by w gives -1..1 across the view, which is moved to 0..1: x = 2 with w = 4 is 0.5,
    // then 0.75. Depth is dropped, so the result does not tell whether the point lies in front of
    // the camera.
    return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f};
}

engine::Vector2 ConversionExtensions::CalculateRectPositionByWorldPosition(const engine::Vector3& worldPosition,
                                                                       const engine::Matrix4& viewProjection,
                                                                       const engine::Vector2& canvasSize) {
    return CalculateRectPositionByViewportPosition(WorldToViewport(worldPosition, viewProjection), canvasSize);
}

engine::Vector2 ConversionExtensions::CalculateRectPositionByScreenPosition(const engine::Vector3& screenPosition,
                                                                        const engine::Vector2& screenSize,
                                                                        const engine::Vector2& canvasSize) {
    // A screen dimension of zero would divide by zero, so that axis falls back to the centre.
    // Pixel 480 of 1920 is 0.25, which is -200 on a canvas 800 wide.
    const engine::Vector2 viewport{screenSize.x > 0 ? screenPosition.x / screenSize.x : 0.5f,
                                   screenSize.y > 0 ? screenPosition.y / screenSize.y : 0.5f};
    return CalculateRectPositionByViewportPosition(viewport, canvasSize);
}

engine::Vector2 ConversionExtensions::CalculateRectPositionByWorldPosition(const engine::Vector3& worldPosition,
                                                                       const engine::Camera& camera,
                                                                       const engine::Vector2& canvasSize) {
    const engine::Vector3 viewport = camera.WorldToViewportPoint(worldPosition);
    return CalculateRectPositionByViewportPosition({viewport.x, viewport.y}, canvasSize);
}

engine::Vector2 ConversionExtensions::CalculateRectPositionByScreenPosition(const engine::Vector3& screenPosition,
                                                                        const engine::Camera& /*camera*/,
                                                                        const engine::Vector2& canvasSize) {
    // The size comes from static calls, so the camera passed in has no effect on the result.
    const engine::Vector2 screenSize{static_cast<float>(engine::Camera::ScreenWidth()),
                                     static_cast<float>(engine::Camera::ScreenHeight())};
    return CalculateRectPositionByScreenPosition(screenPosition, screenSize, canvasSize);
}

}  // namespace game
