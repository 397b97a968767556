/*
 * Puts the hit flash, the view culling, the pooled floating text and the frame rate label into a
 * real engine runtime and checks what they show after a known amount of game time. Frames are
 * stepped by hand with fixed lengths, so the seconds in a test turn into a known number of frames.
 * A test starts an effect, steps to a chosen moment and compares colour, activity, position or
 * text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/render/MeshRenderer.h"
#include "engine/world/render/TextRenderer.h"
#include "game/utility/EmissionHitEffector.h"
#include "game/utility/VisibilityCheckerObject.h"
#include "game/utility/VisibilityCheckerObjectsManager.h"
#include "game/utility/WorldTextEffect.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"
#include "game/utility/ui/FPSDisplay.h"

namespace {

using game::EmissionHitEffector;
using game::VisibilityCheckerObject;
using game::VisibilityCheckerObjectsManager;

// Steps frames of 0.01 s until the game clock has moved on by the given time. The end lies 0.1 ms
// early so that rounding in the summed clock does not add a frame: 0.15 s gives 15 frames, not 16.
void Advance(engine::Runtime& rt, float seconds) {
    const double end = engine::Time::TimeSinceStart() + seconds - 1e-4;
    while (engine::Time::TimeSinceStart() < end) rt.Frame(0.01f);
}

// --- Hit flash --------------------------------------------------------

class HitFlashTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* go = rt.CreateObject("Rock");
        renderer = go->AddComponent<engine::MeshRenderer>();
        effector = go->AddComponent<EmissionHitEffector>();
        // Another object drawing with the same asset must not flash along.
        other = rt.CreateObject("Other Rock")->AddComponent<engine::MeshRenderer>();
    }
    float Emission() { return renderer->GetMaterial().GetColor("_EmissionColor").x; }

    engine::Runtime rt;
    engine::MeshRenderer* renderer;
    engine::MeshRenderer* other;
    EmissionHitEffector* effector;
};

TEST_F(HitFlashTest, SecondCallDuringTheFlashUpIsIgnored) {
    // Delay 0.05, rise until 0.25, fade back until 0.45.
    effector->DoEffect();
    // At 0.15 s the delay is over and the rise is halfway, so the emission lies strictly between
    // black and the peak of 0.5.
    Advance(rt, 0.15f);
    const float rising = Emission();
    EXPECT_GT(rising, 0);
    EXPECT_LT(rising, 0.5f);
    effector->DoEffect();  // would restart the rise (delay again) if not ignored
    float peak = 0;
    // Eleven frames lead from 0.15 s to 0.26 s, just past the end of the rise. Had the second call
    // restarted the effect, the rise would last until 0.4 s and the peak would stay below 0.5.
    for (int i = 0; i < 11; ++i) {
        rt.Frame(0.01f);
        peak = std::max(peak, Emission());
    }
    // IsInEffect covers the delay and the rise but not the fade back, which still runs until 0.45
    // s. That is what lets a hit during the fade start a new flash.
    EXPECT_FALSE(effector->IsInEffect()) << "the rise ended on its first schedule";
    EXPECT_NEAR(peak, 0.5f, 1e-3f) << "it reached the effect colour at 0.25 s";
    EXPECT_FLOAT_EQ(other->DrawMaterial().EmissionColor().x, 0) << "materials are private copies";

    // During the fade back a new hit flashes again from the current colour.
    Advance(rt, 0.1f);
    const float fading = Emission();
    ASSERT_LT(fading, 0.45f);
    effector->DoEffect();
    EXPECT_TRUE(effector->IsInEffect());
    rt.Frame(0.01f);
    EXPECT_NEAR(Emission(), fading, 1e-4f) << "waits its delay at the current colour";
    Advance(rt, 0.3f);
    EXPECT_GT(Emission(), fading);
    // Takes the second flash past its own end at 0.45 s. The colour must return to the original
    // black, not to the mid-fade colour at which the second hit came.
    Advance(rt, 0.5f);
    EXPECT_NEAR(Emission(), 0, 1e-4f);
}

TEST_F(HitFlashTest, RenderersDestroyedMidFlashEndTheFlashSoTheNextHitFlashes) {
    engine::GameObject& rock = renderer->GetGameObject();
    engine::GameObject* chip = rt.CreateObject("Chip", &rock.GetTransform());
    auto* chipRenderer = chip->AddComponent<engine::MeshRenderer>();
    effector->renderers = {chipRenderer};
    effector->DoEffect();
    Advance(rt, 0.1f);
    rt.Destroy(chip);  // the only flashing part breaks off during the rise
    Advance(rt, 0.1f);
    // Just 0.2 s have passed and the rise would end at 0.25 s, so the flag is down because the
    // renderer is gone. If it stayed up, the next DoEffect would be ignored.
    EXPECT_FALSE(effector->IsInEffect());
    // The node shows another look, whose renderer takes the next hit.
    effector->renderers = {renderer};
    effector->DoEffect();
    Advance(rt, 0.25f);
    EXPECT_GT(Emission(), 0.4f);
}

// --- Culling ----------------------------------------------------------

class CullingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* cam = rt.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();  // at the origin looking along +z
        manager = rt.CreateObject("Culling")->AddComponent<VisibilityCheckerObjectsManager>();
    }

    // Nothing here hands the checker to the manager; the tests count on finding it in Objects()
    // once frames have run.
    VisibilityCheckerObject* MakeChecker(const engine::Vector3& position) {
        engine::GameObject* go = rt.CreateObject("Visual");
        go->GetTransform().SetPosition(position);
        return go->AddComponent<VisibilityCheckerObject>();
    }

    // Enough frames for a check, whatever the reset and skip frames do.
    void Settle() { rt.RunFrames(4, 0.02f); }

    engine::Runtime rt;
    VisibilityCheckerObjectsManager* manager;
};

TEST_F(CullingTest, HiddenObjectsComeBackWhenTheyEnterTheView) {
    VisibilityCheckerObject* a = MakeChecker({0, 0, 10});
    VisibilityCheckerObject* b = MakeChecker({0, 0, 20});
    VisibilityCheckerObject* c = MakeChecker({0, 0, 30});
    Settle();
    for (auto* o : {a, b, c}) EXPECT_TRUE(o->GetGameObject().IsActiveSelf());

    // Behind the camera: the first two hidden in the same pass.
    a->GetTransform().SetPosition({0, 0, -10});
    b->GetTransform().SetPosition({0, 0, -20});
    Settle();
    EXPECT_FALSE(a->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(b->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(a->IsEnabled());
    EXPECT_TRUE(c->GetGameObject().IsActiveSelf()) << "no object skipped after a hidden one";
    EXPECT_EQ(manager->Objects().size(), 3u) << "hidden objects stay registered";

    // Both objects are inactive while they are moved, so they can come back only if the manager
    // goes on checking what it has hidden.
    a->GetTransform().SetPosition({1, 0, 12});
    b->GetTransform().SetPosition({-1, 0, 8});
    Settle();
    EXPECT_TRUE(a->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(b->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(a->IsEnabled());

    // A box reaching into the view counts as visible.
    c->bounds.extents = {1, 1, 3};
    // The centre is behind the camera, but with a half length of 3 the box spans z from -5 to 1
    // and so reaches in front of it.
    c->GetTransform().SetPosition({0, 0, -2});
    Settle();
    EXPECT_TRUE(c->GetGameObject().IsActiveSelf());
}

TEST_F(CullingTest, ChecksAreSpreadOverFramesByTheVisibleCount) {
    // Three visible objects make the counter run 3, 6, 0, 0, 3 over five frames. The third frame
    // resets it and sets skipNext, the fourth clears that flag with the counter still at 0, and
    // the fifth counts again.
    for (float z : {5.0f, 6.0f, 7.0f}) MakeChecker({0, 0, z});
    rt.Frame(0.02f);  // first frame: start and a check; everything is hidden at its end
    EXPECT_EQ(manager->EnabledObjectCounter(), 3);
    rt.Frame(0.02f);
    EXPECT_EQ(manager->EnabledObjectCounter(), 6);
    rt.Frame(0.02f);
    EXPECT_EQ(manager->EnabledObjectCounter(), 0);
    EXPECT_TRUE(manager->skipNext);
    rt.Frame(0.02f);
    EXPECT_FALSE(manager->skipNext);
    EXPECT_EQ(manager->EnabledObjectCounter(), 0);
    rt.Frame(0.02f);
    EXPECT_EQ(manager->EnabledObjectCounter(), 3);
    for (const auto& o : manager->Objects()) EXPECT_TRUE(o->GetGameObject().IsActiveSelf());
}

// --- Floating text ----------------------------------------------------

TEST(WorldTextEffectTest, PooledTextStartsFromItsOwnPlaceEveryTime) {
    engine::Runtime rt;
    engine::GameObject* cam = rt.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();

    engine::GameObject* prefab = rt.CreateStagingScene("Templates").CreateObject("Notice");
    auto* effect = prefab->AddComponent<game::WorldTextEffect>();
    engine::GameObject* label = prefab->GetScene().CreateObject("Label", &prefab->GetTransform());
    // 0.3 is the label's own height in the template. The slide moves the label itself, so a reused
    // copy must be put back here first.
    label->GetTransform().SetLocalPosition({0, 0.3f, 0});
    effect->text = label->AddComponent<engine::TextRenderer>();
    effect->disappearType = game::WorldTextEffect::DisappearTypes::SlideUpAndFadeOut;

    engine::GameObject* pools = rt.CreateObject("Pools");
    // Stays inactive until the pool list is filled, so that the manager wakes up with the template
    // already in place.
    pools->SetActive(false);
    auto* manager = pools->AddComponent<game::ObjectPoolingManager>();
    manager->ObjectPools.resize(1);
    manager->ObjectPools[0].poolObjectPrefab = prefab;
    pools->SetActive(true);

    // The text's world height half a second into a use.
    auto heightAtHalfSecond = [&](game::WorldTextEffect& e, const char* value) {
        e.Initialize({3, 0, 0}, value);
        Advance(rt, 0.5f);
        return e.text->GetTransform().Position().y;
    };
    auto* first = manager->GetObjectFromPoolAs(*effect);
    ASSERT_NE(first, nullptr);
    const float firstHeight = heightAtHalfSecond(*first, "Not enough wood");
    Advance(rt, 1.5f);
    EXPECT_FALSE(first->GetGameObject().IsActiveSelf()) << "back in its pool after the fade";
    EXPECT_GT(first->text->GetTransform().LocalPosition().y, 1.5f) << "it slid up";

    auto* second = manager->GetObjectFromPoolAs(*effect);
    // The checks that follow are about reuse, so they make sense only if the pool returns the same
    // copy, whose label was left high up by the last slide.
    ASSERT_EQ(second, first);
    second->Initialize({-3, 0, 0}, "");
    EXPECT_EQ(second->text->text, "Not enough wood") << "an empty text keeps the last one";
    EXPECT_NEAR(second->text->GetTransform().LocalPosition().y, 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(second->text->color.w, 0);
    Advance(rt, 0.26f);
    EXPECT_NEAR(second->text->color.w, 1, 1e-4f);
    Advance(rt, 2.0f);
    ASSERT_FALSE(second->GetGameObject().IsActiveSelf());
    EXPECT_NEAR(heightAtHalfSecond(*manager->GetObjectFromPoolAs(*effect), ""), firstHeight, 1e-4f)
        << "every use slides from the same place";

    // Spawning takes the pooled copy back; a template without a pool gets a new instance.
    Advance(rt, 2.0f);
    game::WorldTextEffect* spawned = game::WorldTextEffect::Spawn(*effect, {1, 2, 3}, "12");
    EXPECT_EQ(spawned, first);
    EXPECT_EQ(spawned->text->text, "12");
    EXPECT_FLOAT_EQ(spawned->GetTransform().Position().z, 3);
    engine::GameObject* loose = rt.CreateStagingScene("Loose").CreateObject("Loose Notice");
    auto* unpooled = loose->AddComponent<game::WorldTextEffect>();
    game::WorldTextEffect* made = game::WorldTextEffect::Spawn(*unpooled, {0, 0, 0}, "");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, unpooled);
}

// --- Frame counter ----------------------------------------------------

TEST(FPSDisplayTest, SettlesOnTheSteadyRateAndDropsAfterAHitch) {
    engine::Runtime rt;
    engine::GameObject* go = rt.CreateObject("FPS");
    auto* display = go->AddComponent<game::FPSDisplay>();
    display->fpsText = rt.CreateObject("Label", &go->GetTransform())->AddComponent<engine::Text>();
    // 300 frames are five seconds, time for the shown value to settle.
    rt.RunFrames(300, 1.0f / 60);
    EXPECT_EQ(display->fpsText->text, "60 FPS");
    rt.Frame(0.25f);
    // stoi reads the leading digits and stops at the space, so "60 FPS" gives 60. The hitch alone
    // would be 4 FPS; a result above 20 shows that one slow frame is smoothed into the value.
    const int shown = std::stoi(display->fpsText->text);
    EXPECT_LT(shown, 60);
    EXPECT_GT(shown, 20);
}

}  // namespace
