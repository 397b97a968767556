/*
 * Steps particle systems through fixed frames and compares the particle counts after each frame
 * with hand-computed lists. MakeSystem builds a quiet system on an inactive object, applies the
 * test's settings and then activates it, and CountsOverFrames advances the runtime and records the
 * counts. The tests cover bursts, rate, lifetime, stopping, pausing, the particle cap, repeatable
 * randomness and the link to RenderService. The expected numbers depend on the frame length, so
 * changing it means working them out again.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/render/ParticleSystem.h"
#include "engine/world/render/RenderService.h"

namespace engine {
namespace {

// Frames of an eighth of a second add up exactly in binary.
constexpr float kDt = 0.125f;

// A particle system configured while its object is inactive, so that
// play-on-awake sees the configuration.
template <class Configure>
ParticleSystem* MakeSystem(Runtime& rt, Configure&& configure) {
    GameObject* go = rt.CreateObject("fx");
    // The object has to be inactive before the component is added, otherwise the system could
    // start playing with its default settings.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    // With no rate emission and a life of 80 frames, the counts show just what a test asks for.
    // Both are set before configure runs, so a test can override them.
    ps->emissionRate = 0;
    ps->startLifetime = 10;
    configure(*ps);
    go->SetActive(true);
    return ps;
}

// Entry i is the count after i + 1 frames, so the first entry already includes one frame of
// simulation.
std::vector<int> CountsOverFrames(Runtime& rt, const ParticleSystem& ps, int frames) {
    std::vector<int> counts;
    for (int i = 0; i < frames; ++i) {
        rt.Frame(kDt);
        counts.push_back(ps.ParticleCount());
    }
    return counts;
}

TEST(ParticleSystemTest, BurstsFireOnceEachAtTheirTime) {
    Runtime rt;
    auto* ps = MakeSystem(rt, [](ParticleSystem& p) {
        p.duration = 1;
        p.looping = false;
        p.bursts = {{0, 3}, {0.5f, 10}, {1.0f, 2}};
    });
    EXPECT_TRUE(ps->IsPlaying());
    // A burst fires in the frame whose end reaches its time. Time 0 falls in the first frame, 0.5
    // is reached by the fourth (4 x 0.125) and 1.0 by the eighth, giving 3, then 13, then 15. The
    // last burst sits exactly on the end of the cycle and must still fire.
    EXPECT_EQ(CountsOverFrames(rt, *ps, 10), (std::vector<int>{3, 3, 3, 13, 13, 13, 13, 15, 15, 15}));
    // The cycle is over, the particles still live.
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
}

TEST(ParticleSystemTest, LoopingRepeatsBurstsEveryCycle) {
    Runtime rt;
    auto* ps = MakeSystem(rt, [](ParticleSystem& p) {
        p.duration = 0.5f;
        p.bursts = {{0, 5}, {0.25f, 1}};
    });
    // A cycle lasts four frames. The fourth frame ends exactly on the boundary, yet the next
    // cycle's burst at 0 waits for the fifth: 6 + 5 = 11, then 12 in the sixth and 17 in the
    // ninth.
    EXPECT_EQ(CountsOverFrames(rt, *ps, 9), (std::vector<int>{5, 6, 6, 6, 11, 12, 12, 12, 17}));
}

TEST(ParticleSystemTest, RateEmissionAndLifetimeReachASteadyCount) {
    Runtime rt;
    auto* ps = MakeSystem(rt, [](ParticleSystem& p) {
        p.emissionRate = 8;  // one per frame
        p.startLifetime = 0.5f;  // four frames
    });
    // A particle emitted during a frame ends that frame at age 0 and reaches 0.5 four frames
    // later, when it is removed. So the fifth frame adds one and drops one, and the count stays at
    // 4.
    EXPECT_EQ(CountsOverFrames(rt, *ps, 8), (std::vector<int>{1, 2, 3, 4, 4, 4, 4, 4}));
    for (const Particle& p : ps->Particles()) EXPECT_LT(p.age, 0.5f);
}

TEST(ParticleSystemTest, ParticlesDieAfterTheirLifetime) {
    Runtime rt;
    auto* ps = MakeSystem(rt, [](ParticleSystem& p) {
        p.playOnAwake = false;
        p.startLifetime = 0.5f;
    });
    EXPECT_FALSE(ps->IsPlaying());
    ps->Emit(4);
    // Particles emitted by hand before a frame age through the whole of it, so they reach 0.5 at
    // the end of the fourth frame.
    EXPECT_EQ(CountsOverFrames(rt, *ps, 5), (std::vector<int>{4, 4, 4, 0, 0}));
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemTest, StopLetsParticlesFinishUnlessClearing) {
    for (bool clear : {false, true}) {
        // Each pass gets a new runtime, so the stopped system from the first pass cannot affect
        // the second.
        Runtime rt;
        auto* ps = MakeSystem(rt, [](ParticleSystem& p) {
            p.emissionRate = 8;
            p.startLifetime = 0.5f;
        });
        rt.RunFrames(4, kDt);
        ASSERT_EQ(ps->ParticleCount(), 4);
        ps->Stop(clear);
        EXPECT_FALSE(ps->IsPlaying());
        EXPECT_FALSE(ps->IsEmitting());
        if (clear) {
            EXPECT_EQ(ps->ParticleCount(), 0);
            EXPECT_FALSE(ps->IsAlive());
            continue;
        }
        // No new particles; the oldest goes first.
        EXPECT_EQ(CountsOverFrames(rt, *ps, 4), (std::vector<int>{3, 2, 1, 0}));
        EXPECT_FALSE(ps->IsAlive());
        // Playing again starts a new cycle.
        ps->Play();
        rt.Frame(kDt);
        EXPECT_EQ(ps->ParticleCount(), 1);
    }
}

TEST(ParticleSystemTest, MaxParticlesCapsEveryKindOfEmission) {
    Runtime rt;
    auto* ps = MakeSystem(rt, [](ParticleSystem& p) {
        p.maxParticles = 20;
        p.emissionRate = 80;
        p.bursts = {{0, 15}};
    });
    rt.Frame(kDt);  // 15 + 10 wanted
    EXPECT_EQ(ps->ParticleCount(), 20);
    // The system is already full, so a manual request is cut to nothing instead of replacing older
    // particles.
    ps->Emit(50);
    EXPECT_EQ(ps->ParticleCount(), 20);
    rt.RunFrames(3, kDt);
    EXPECT_EQ(ps->ParticleCount(), 20);
}

TEST(ParticleSystemTest, PauseFreezesAndPlayResumes) {
    Runtime rt;
    auto* ps = MakeSystem(rt, [](ParticleSystem& p) {
        p.emissionRate = 8;
        p.startSpeed = 1;
    });
    rt.RunFrames(2, kDt);
    ps->Pause();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    const Vector3 before = ps->Particles()[0].position;
    rt.RunFrames(3, kDt);
    EXPECT_EQ(ps->ParticleCount(), 2);
    EXPECT_EQ(ps->Particles()[0].position, before);
    ps->Play();
    EXPECT_TRUE(ps->IsPlaying());
    rt.Frame(kDt);
    // Exactly one more particle: the three paused frames must not be made up for on resuming.
    EXPECT_EQ(ps->ParticleCount(), 3);
    EXPECT_NE(ps->Particles()[0].position, before);
}

// Runs a whole simulation in a runtime of its own, so the seed is the one input that differs
// between calls. A rate of 16 gives two particles a frame, 12 after six frames, and none expires
// in that time.
std::vector<Vector3> SimulatedPositions(uint64_t seed) {
    Runtime rt(seed);
    auto* ps = MakeSystem(rt, [](ParticleSystem& p) {
        p.emissionRate = 16;
        p.shapeRadius = 1;
        p.shape = ParticleShape::Cone;
        p.gravityModifier = 0.5f;
    });
    ps->GetTransform().SetPosition({3, 1, -2});
    rt.RunFrames(6, kDt);
    std::vector<Vector3> out;
    for (const Particle& p : ps->Particles()) out.push_back(ps->WorldPosition(p));
    return out;
}

TEST(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    const std::vector<Vector3> first = SimulatedPositions(7);
    ASSERT_EQ(first.size(), 12u);
    // Compared exactly, without a tolerance: the same seed must give the same positions in the
    // same order.
    EXPECT_EQ(SimulatedPositions(7), first);
    EXPECT_NE(SimulatedPositions(8), first);
}

TEST(ParticleSystemTest, EmitsFromTheObjectAlongItsShape) {
    Runtime rt;
    auto* ps = MakeSystem(rt, [](ParticleSystem& p) {
        p.playOnAwake = false;
        p.shape = ParticleShape::Hemisphere;
        p.shapeRadius = 0.5f;
        p.startSpeed = 3;
        p.gravityModifier = 1;
    });
    ps->GetTransform().SetPosition({10, 0, 0});
    ps->Emit(30);
    // Checked before a frame has run, so neither movement nor gravity has changed the starting
    // values. Several particles are emitted because place and direction vary.
    for (const Particle& p : ps->Particles()) {
        EXPECT_LE(glm::distance(p.position, Vector3(10, 0, 0)), 0.5f + 1e-4f);
        EXPECT_GE(p.velocity.y, 0);
        EXPECT_NEAR(glm::length(p.velocity), 3, 1e-4f);
    }
    const float vy = ps->Particles()[0].velocity.y;
    rt.Frame(kDt);
    // One frame of full gravity takes 9.81 x 0.125 = 1.22625 off the vertical speed.
    EXPECT_NEAR(ps->Particles()[0].velocity.y, vy - 9.81f * kDt, 1e-4f);
}

TEST(ParticleSystemTest, HidingClearsAndShowingReplays) {
    Runtime rt;
    auto* ps = MakeSystem(rt, [](ParticleSystem& p) { p.bursts = {{0, 4}}; });
    rt.Frame(kDt);
    ASSERT_EQ(ps->ParticleCount(), 4);
    RenderService& service = RenderService::Current();
    EXPECT_EQ(service.ParticleSystems().size(), 1u);
    // Deactivating drops the particles and takes the system off the service's list; activating
    // again starts the cycle from its beginning, so the burst at 0 fires a second time.
    ps->GetGameObject().SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(service.ParticleSystems().empty());
    ps->GetGameObject().SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    rt.Frame(kDt);
    EXPECT_EQ(ps->ParticleCount(), 4);
}

TEST(ParticleSystemTest, TooShortDurationIsReportedAndRaised) {
    Runtime rt;
    Log::ClearCapture();
    // The fault is logged and the duration raised by the time the object is active, before any
    // frame runs.
    auto* ps = MakeSystem(rt, [](ParticleSystem& p) { p.duration = 0; });
    EXPECT_TRUE(Log::Contains("duration", LogLevel::Error));
    EXPECT_GT(ps->duration, 0);
    rt.Frame(kDt);  // must not spin
    EXPECT_TRUE(ps->IsPlaying());
}

}  // namespace
}  // namespace engine
