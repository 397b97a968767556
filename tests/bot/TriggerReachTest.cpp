/*
 * Checks how far an object's trigger reaches along the ground and how close a walker should stop.
 * Each case builds one object and compares both radii, with 0.4 as the fallback reach and 0.3 as
 * the least stop distance.
 */
#include <gtest/gtest.h>

#include <functional>

#include "bot/TriggerReach.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/SphereCollider.h"

namespace {

TEST(TriggerReachTest, TheWidestEnabledTriggerOnTheGroundDecides) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject&)> build;
        float reach;
    };
    const auto sphere = [](engine::GameObject& o, float r, bool isTrigger) {
        auto* s = o.AddComponent<engine::SphereCollider>();
        s->radius = r;
        s->isTrigger = isTrigger;
        return s;
    };
    const Case cases[] = {
        {"a trigger sphere", [&](engine::GameObject& o) { sphere(o, 1.1f, true); }, 1.1f},
        {"a trigger box: half its narrower ground side",
         [](engine::GameObject& o) {
             // The ground sides are 2 and 4, so the reach is 2 / 2 = 1; the height 9 plays no
             // part.
             auto* b = o.AddComponent<engine::BoxCollider>();
             b->size = {2, 9, 4};
             b->isTrigger = true;
         },
         1.0f},
        {"the object's scale",
         [&](engine::GameObject& o) {
             o.GetTransform().SetLocalScale({2, 2, 2});
             sphere(o, 0.5f, true);
         },
         1.0f},
        {"the body is no trigger",
         [&](engine::GameObject& o) {
             // The solid sphere is larger, so counting it would give 3 instead of 0.8.
             sphere(o, 3, false);
             sphere(o, 0.8f, true);
         },
         0.8f},
        {"a switched-off trigger is none",
         [&](engine::GameObject& o) { sphere(o, 2, true)->SetEnabled(false); }, 0.4f},
        {"no trigger: the fallback", [](engine::GameObject&) {}, 0.4f},
    };
    for (const Case& c : cases) {
        engine::Runtime rt;
        engine::GameObject* o = rt.CreateObject("Thing");
        c.build(*o);
        EXPECT_NEAR(bot::TriggerReach::Radius(*o, 0.4f), c.reach, 1e-5) << c.name;
        // Stopping at 70% of the reach keeps the walker inside: 0.8 gives 0.56. The fallback gives
        // 0.28, which the minimum raises to 0.3.
        EXPECT_NEAR(bot::TriggerReach::StopRadius(*o, 0.4f, 0.3f), std::max(0.3f, c.reach * 0.7f),
                    1e-5)
            << c.name;
    }
}

}  // namespace
