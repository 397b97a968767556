#pragma once

namespace engine {

class Scene;

// An engine service that takes part in the frame (input, physics, tweens,
// navigation, animation, camera, drawing). Services are called in the order
// they were added, at the phases of the frame named below.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
    // Start of the frame: input is read here.
    virtual void BeginFrame() {}
    // One fixed step, after the behaviours' FixedUpdate.
    virtual void FixedStep(float /*dt*/) {}
    // After Update and the sequences waiting on time or frames.
    virtual void Update(float /*dt*/) {}
    // After LateUpdate.
    virtual void LateUpdate(float /*dt*/) {}
    // Drawing, after every other phase of the frame's logic.
    virtual void Draw() {}
    // A scene is about to be taken down (its objects are still there).
    virtual void OnSceneUnloading(Scene&) {}
};

}  // namespace engine
