#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/render/Renderer.h"

namespace engine {

// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;

    static void Reflect(TypeBuilder& t) { t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count); }
};

// One live particle, in the system's simulation space.
struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color{1, 1, 1, 1};
};

enum class ParticleShape { Sphere = 0, Hemisphere = 1, Cone = 2 };
enum class SimulationSpace { Local = 0, World = 1 };

// A particle effect, simulated on the CPU by the render service after the
// frame's late updates, on game time. Random draws come from the runtime's
// random source, so a seeded run gives the same particles.
//
// Playing runs cycles of `duration` seconds (repeated when `looping`); each
// cycle emits `emissionRate` particles a second and every burst once, at its
// time. No more than `maxParticles` live at once: emission beyond that is
// dropped. Hemisphere and cone shapes open along the object's up axis.
class ParticleSystem : public Behaviour {
public:
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;
    Color startColor{1, 1, 1, 1};
    // Size at the end of a particle's life, as a factor of its start size.
    float endSizeScale = 1;
    // The alpha falls to zero over each particle's life.
    bool fadeOut = true;
    float emissionRate = 10;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 100;
    float gravityModifier = 0;
    ParticleShape shape = ParticleShape::Sphere;
    float shapeRadius = 0;
    // Half-angle of the cone, degrees.
    float shapeAngle = 25;
    SimulationSpace simulationSpace = SimulationSpace::World;
    // Each particle is drawn as this library mesh.
    std::string mesh = "Cube";
    MaterialData* sharedMaterial = nullptr;

    ~ParticleSystem() override;

    static void Reflect(TypeBuilder& t) {
        t.Field("duration", &ParticleSystem::duration)
            .Field("looping", &ParticleSystem::looping)
            .Field("playOnAwake", &ParticleSystem::playOnAwake)
            .Field("startLifetime", &ParticleSystem::startLifetime)
            .Field("startSpeed", &ParticleSystem::startSpeed)
            .Field("startSize", &ParticleSystem::startSize)
            .Field("startColor", &ParticleSystem::startColor)
            .Field("endSizeScale", &ParticleSystem::endSizeScale)
            .Field("fadeOut", &ParticleSystem::fadeOut)
            .Field("emissionRate", &ParticleSystem::emissionRate)
            .Field("bursts", &ParticleSystem::bursts)
            .Field("maxParticles", &ParticleSystem::maxParticles)
            .Field("gravityModifier", &ParticleSystem::gravityModifier)
            .Field("shape", &ParticleSystem::shape)
            .Field("shapeRadius", &ParticleSystem::shapeRadius)
            .Field("shapeAngle", &ParticleSystem::shapeAngle)
            .Field("simulationSpace", &ParticleSystem::simulationSpace)
            .Field("mesh", &ParticleSystem::mesh)
            .Field("sharedMaterial", &ParticleSystem::sharedMaterial);
    }

    // Starts a new cycle, or resumes a paused system; nothing while playing.
    void Play();
    // Ends emission; live particles finish their lives unless clearing.
    void Stop(bool clear = false);
    // Freezes the particles and the cycle until Play.
    void Pause();
    // Emits particles now, playing or not (up to maxParticles).
    void Emit(int count);
    void Clear() { _particles.clear(); }

    // From Play until Stop, or until a non-looping system's last particle died;
    // false while paused.
    bool IsPlaying() const { return _isPlaying && !_isPaused; }
    bool IsPaused() const { return _isPaused; }
    bool IsEmitting() const { return _isEmitting && !_isPaused; }
    // Emitting, or with particles left.
    bool IsAlive() const { return _isEmitting || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Seconds into the current cycle.
    float CycleTime() const { return static_cast<float>(_cycleTime); }

    // A particle's place, colour and size as drawn now.
    Vector3 WorldPosition(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    // One simulation step (the render service calls it each frame).
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RenderService;
    void Unregister();
    void EmitOne();
    void Age(float dt);
    void RunCycle(double dt);
    void StartCycle();

    std::vector<Particle> _particles;
    std::vector<bool> _isBurstDone;
    double _cycleTime = 0;
    double _emissionDebt = 0;
    bool _isPlaying = false;
    bool _isEmitting = false;
    bool _isPaused = false;
    RenderSlot _renderSlot;
};

}  // namespace engine
