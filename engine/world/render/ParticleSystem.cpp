/*
 * Simulates particle effects on the CPU, one step per frame. Play opens a cycle, and Advance first
 * ages and moves the existing particles, then lets RunCycle add new ones from the emission rate
 * and the bursts. New particles go through EmitOne, which applies the limit and picks a start
 * position and velocity from the shape. Enabling lists the system with the render service, whose
 * LateUpdate drives Advance; disabling clears the particles and takes it off the list.
 */
#include "engine/world/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/world/render/RenderService.h"

namespace engine {

ENGINE_REGISTER_TYPE(ParticleSystem)

namespace {
constexpr float kGravity = 9.81f;
// Times accumulate frame by frame; a burst due within this much is due now.
constexpr double kTimeSlack = 1e-6;
constexpr float kMinDuration = 0.01f;
}  // namespace

ParticleSystem::~ParticleSystem() { Unregister(); }

void ParticleSystem::OnEnable() {
    RenderService::Current().Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // A hidden effect starts over when shown again.
    Stop(true);
    Unregister();
}

void ParticleSystem::OnDestroy() { Unregister(); }

void ParticleSystem::Unregister() {
    // Remove resets the slot, so disable, destroy and the destructor can each call this and the
    // later calls do nothing.
    if (_renderSlot.service) _renderSlot.service->Remove(*this);
}

void ParticleSystem::StartCycle() {
    _cycleTime = 0;
    // One flag per burst as the list stands now; a burst appended mid-cycle has no flag and waits
    // for the next cycle.
    _isBurstDone.assign(bursts.size(), false);
}

void ParticleSystem::Play() {
    // Resuming keeps the cycle time, the burst flags and the emission debt as they were.
    if (_isPaused) {
        _isPaused = false;
        return;
    }
    // A non-looping system still counts as playing while its last particles live, so Play does
    // nothing until they are gone.
    if (_isPlaying) return;
    if (duration < kMinDuration) {
        Log::Error("Particle system on " + Name() + ": duration " + std::to_string(duration) + " is too short, " +
                   std::to_string(kMinDuration) + " is used");
        // RunCycle uses up at most one duration per pass; at zero length a looping system would
        // never get through the frame's time.
        duration = kMinDuration;
    }
    _isPlaying = true;
    _isEmitting = true;
    _emissionDebt = 0;
    StartCycle();
}

void ParticleSystem::Stop(bool clear) {
    _isPlaying = false;
    _isEmitting = false;
    _isPaused = false;
    if (clear) Clear();
}

void ParticleSystem::Pause() {
    if (_isPlaying || !_particles.empty()) _isPaused = true;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // Dropped particles are not made up later: RunCycle has already taken them off the debt.
    if (static_cast<int>(_particles.size()) >= maxParticles) return;
    Random& random = Random::Current();
    Vector3 direction{0, 1, 0}, offset{0, 0, 0};
    switch (shape) {
        case ParticleShape::Cone: {
            const float turn = random.Range(0.0f, 6.2831853f);
            // The square root spreads directions towards the rim instead of crowding the axis: a
            // draw of 0.25 with a 25 degree cone tilts by 12.5 degrees.
            const float tilt = glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f)) * std::sqrt(random.Value01());
            direction = {std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
            const Vector2 disc = random.InsideUnitCircle() * shapeRadius;
            offset = {disc.x, 0, disc.y};
            break;
        }
        case ParticleShape::Hemisphere:
        case ParticleShape::Sphere: {
            direction = random.OnUnitSphere();
            // Mirrors the lower half upwards, so every draw is used.
            if (shape == ParticleShape::Hemisphere) direction.y = std::abs(direction.y);
            offset = direction * (shapeRadius * random.Value01());
            break;
        }
    }
    Particle p;
    p.lifetime = std::max(startLifetime, 0.0f);
    p.size = startSize;
    p.color = startColor;
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.Position() + t.TransformDirection(offset);
        p.velocity = t.TransformDirection(direction) * startSpeed;
    } else {
        p.position = offset;
        p.velocity = direction * startSpeed;
    }
    _particles.push_back(p);
}

void ParticleSystem::Age(float dt) {
    Vector3 gravity{0, -kGravity * gravityModifier * dt, 0};
    // World down has to be turned into the object's axes, because local particles store their
    // velocity in them.
    if (simulationSpace == SimulationSpace::Local) gravity = GetTransform().InverseTransformDirection(gravity);
    std::erase_if(_particles, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime - static_cast<float>(kTimeSlack);
    });
    for (Particle& p : _particles) {
        // Velocity changes before position, so this step's gravity already counts in this step's
        // move.
        p.velocity += gravity;
        p.position += p.velocity * dt;
    }
}

void ParticleSystem::RunCycle(double dt) {
    // A long frame may cross several cycle ends; each part of it emits for
    // its own cycle.
    double remaining = dt;
    while (_isEmitting) {
        const double end = std::min(_cycleTime + remaining, static_cast<double>(duration));
        // Fractions of a particle are carried over: at 10 a second, a 0.25 s frame owes 2.5, emits
        // 2 and keeps 0.5, even across a cycle end.
        _emissionDebt += static_cast<double>(std::max(emissionRate, 0.0f)) * (end - _cycleTime);
        remaining -= end - _cycleTime;
        _cycleTime = end;
        for (size_t i = 0; i < bursts.size() && i < _isBurstDone.size(); ++i) {
            // The cycle time stops at the duration, so a burst set later than that does not fire.
            if (_isBurstDone[i] || static_cast<double>(bursts[i].time) > _cycleTime + kTimeSlack) continue;
            _isBurstDone[i] = true;
            Emit(bursts[i].count);
        }
        const int due = static_cast<int>(std::floor(_emissionDebt + kTimeSlack));
        // The slack can round a debt just under 1 up to a whole particle; the clamp keeps the
        // remainder from going negative.
        _emissionDebt = std::max(0.0, _emissionDebt - due);
        Emit(due);
        if (_cycleTime + kTimeSlack < duration) break;
        if (looping) {
            StartCycle();
            // With no time left, the new cycle waits for the next frame, its bursts at time 0
            // included.
            if (remaining <= kTimeSlack) break;
        } else {
            _isEmitting = false;
        }
    }
}

void ParticleSystem::Advance(float dt) {
    if (_isPaused || dt <= 0) return;
    // Ageing comes first so that particles emitted in this step start at age 0 and are not moved
    // until the next one.
    Age(dt);
    if (_isEmitting) RunCycle(dt);
    // A finished system stops playing once its last particle is gone.
    if (_isPlaying && !_isEmitting && _particles.empty()) _isPlaying = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : GetTransform().TransformPoint(p.position);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.color;
    if (fadeOut && p.lifetime > 0) c.w *= 1 - std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0;
    // Linear from 1 to endSizeScale: with a scale of 3, a particle halfway through its life is
    // drawn at twice its start size.
    return p.size * (1 + (endSizeScale - 1) * t);
}

}  // namespace engine
