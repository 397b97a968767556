/*
 * Keeps the lists of cameras, shots and brains as weak handles, and the running shakes by value.
 * The Add and Remove methods maintain the lists, and the readers either prune dead handles or skip
 * them. LiveShot decides which shot is shown. AdvanceImpulses must run once per frame, before the
 * offsets are read, since ImpulseOffset only sums the shakes at their present time.
 */
#include "engine/world/camera/CameraRegistry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/camera/VirtualCamera.h"

namespace engine {

// With strength 1, duration 0.5 and elapsed 0.25 the fade is 0.5, so the gain is 0.25 before the
// axis weights and sines apply.
Vector3 ImpulseSignal::Offset(const Vector3& listener) const {
    if (IsDone() || duration <= 0) return Vectors::Zero;
    float gain = strength;
    if (attenuationDistance > 0) {
        const float distance = glm::length(listener - origin);
        // At 5 units of a distance of 10 half the gain is left. The clamp stops a farther listener
        // from getting a negative gain, which would shake it in reverse.
        gain *= std::max(0.0f, 1.0f - distance / attenuationDistance);
    }
    // Quadratic fade: strong at once, easing out to exactly zero at the end.
    const float fade = 1.0f - elapsed / duration;
    gain *= fade * fade;
    const float turn = 2.0f * std::numbers::pi_v<float> * elapsed;
    return gain * axisWeights *
           Vector3(std::sin(turn * frequencies.x + phases.x),
                   std::sin(turn * frequencies.y + phases.y),
                   std::sin(turn * frequencies.z + phases.z));
}

CameraRegistry& CameraRegistry::Current() {
    return Runtime::Current().Local<CameraRegistry>();
}

template <class T>
std::vector<T*> CameraRegistry::Live(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    std::vector<T*> out;
    out.reserve(list.size());
    for (const Ref<T>& r : list) out.push_back(r.Get());
    return out;
}

// Hands out handles instead of pointers, so a caller can still notice an item destroyed while it
// walks the copy.
template <class T>
void CameraRegistry::CopyLive(std::vector<Ref<T>>& list, std::vector<Ref<T>>& out) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    out.assign(list.begin(), list.end());
}

template <class T>
void CameraRegistry::Remove(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&item](const Ref<T>& r) { return !r || r.Get() == &item; });
}

void CameraRegistry::AddCamera(Camera& camera) {
    // Removing first keeps the camera from being listed twice; a camera added again moves to the
    // end.
    RemoveCamera(camera);
    _cameras.emplace_back(&camera);
}
void CameraRegistry::RemoveCamera(Camera& camera) {
    Remove(_cameras, camera);
}
std::vector<Camera*> CameraRegistry::Cameras() {
    return Live(_cameras);
}
Camera* CameraRegistry::MainCamera() {
    std::erase_if(_cameras, [](const Ref<Camera>& r) { return !r; });
    for (const Ref<Camera>& r : _cameras)
        if (r->GetGameObject().Tag() == "MainCamera") return r.Get();
    return _cameras.empty() ? nullptr : _cameras.front().Get();
}

void CameraRegistry::AddShot(VirtualCamera& shot) {
    RemoveShot(shot);
    _shots.emplace_back(&shot);
}
void CameraRegistry::RemoveShot(VirtualCamera& shot) {
    Remove(_shots, shot);
}
std::vector<VirtualCamera*> CameraRegistry::Shots() {
    return Live(_shots);
}

void CameraRegistry::CopyLiveShots(std::vector<Ref<VirtualCamera>>& out) {
    CopyLive(_shots, out);
}

// Dead handles are skipped here, not erased. With priorities 10, 10 and 5 and activation orders 3,
// 7 and 9, the shot of order 7 wins: the order counts only between equal priorities.
VirtualCamera* CameraRegistry::LiveShot() {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& r : _shots) {
        VirtualCamera* shot = r.Get();
        if (!shot || !shot->IsActiveAndEnabled()) continue;
        if (!best || shot->priority > best->priority ||
            (shot->priority == best->priority && shot->ActivationOrder() > best->ActivationOrder()))
            best = shot;
    }
    return best;
}

void CameraRegistry::AddBrain(CameraBrain& brain) {
    RemoveBrain(brain);
    _brains.emplace_back(&brain);
}
void CameraRegistry::RemoveBrain(CameraBrain& brain) {
    Remove(_brains, brain);
}
std::vector<CameraBrain*> CameraRegistry::Brains() {
    return Live(_brains);
}

void CameraRegistry::CopyLiveBrains(std::vector<Ref<CameraBrain>>& out) {
    CopyLive(_brains, out);
}

void CameraRegistry::AdvanceImpulses(float dt) {
    // A negative dt counts as 0, so a shake never runs backwards.
    for (ImpulseSignal& s : _impulses) s.elapsed += std::max(0.0f, dt);
    std::erase_if(_impulses, [](const ImpulseSignal& s) { return s.IsDone(); });
}

Vector3 CameraRegistry::ImpulseOffset(const Vector3& listener) const {
    Vector3 sum = Vectors::Zero;
    for (const ImpulseSignal& s : _impulses) sum += s.Offset(listener);
    return sum;
}

}  // namespace engine
