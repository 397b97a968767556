#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class CameraBrain;
class VirtualCamera;

// One camera shake: a decaying wobble of the camera's position. Its
// frequencies, phases and axes are drawn once, when it is made, so the same
// seed gives the same shake.
struct ImpulseSignal {
    float strength = 0;
    float duration = 0;
    float elapsed = 0;
    Vector3 origin{0, 0, 0};
    // Beyond this distance from origin the shake is not felt; 0: felt everywhere.
    float attenuationDistance = 0;
    Vector3 axisWeights{1, 1, 1};
    Vector3 frequencies{20, 20, 20};
    Vector3 phases{0, 0, 0};

    bool IsDone() const { return elapsed >= duration; }
    // The offset of a camera at listener, at the signal's current time.
    Vector3 Offset(const Vector3& listener) const;
};

// The cameras, shots, brains and shakes of one runtime (per-runtime state, so
// a fresh runtime starts with none). Components enter while they are active
// and enabled; entries of destroyed components read as gone at once.
class CameraRegistry {
public:
    static CameraRegistry& Current();

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    // Live cameras in the order they were enabled.
    std::vector<Camera*> Cameras();
    // The live camera tagged "MainCamera", else the first live one, else null;
    // allocates nothing, since screens ask for it every frame.
    Camera* MainCamera();

    void AddShot(VirtualCamera& shot);
    void RemoveShot(VirtualCamera& shot);
    std::vector<VirtualCamera*> Shots();
    // The live shots into out (emptied first; its capacity is reused).
    void CopyLiveShots(std::vector<Ref<VirtualCamera>>& out);
    // The active shot of highest priority; among equal priorities the one
    // activated last. Null when no shot is active.
    VirtualCamera* LiveShot();
    uint64_t NextActivationOrder() { return ++_activationCounter; }

    void AddBrain(CameraBrain& brain);
    void RemoveBrain(CameraBrain& brain);
    std::vector<CameraBrain*> Brains();
    void CopyLiveBrains(std::vector<Ref<CameraBrain>>& out);

    void AddImpulse(const ImpulseSignal& signal) { _impulses.push_back(signal); }
    // Moves every shake on by dt seconds and forgets the finished ones.
    void AdvanceImpulses(float dt);
    // Sum of the running shakes for a camera at listener.
    Vector3 ImpulseOffset(const Vector3& listener) const;
    size_t ImpulseCount() const { return _impulses.size(); }

private:
    template <class T>
    static std::vector<T*> Live(std::vector<Ref<T>>& list);
    template <class T>
    static void CopyLive(std::vector<Ref<T>>& list, std::vector<Ref<T>>& out);
    template <class T>
    static void Remove(std::vector<Ref<T>>& list, T& item);

    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<VirtualCamera>> _shots;
    std::vector<Ref<CameraBrain>> _brains;
    std::vector<ImpulseSignal> _impulses;
    uint64_t _activationCounter = 0;
};

}  // namespace engine
