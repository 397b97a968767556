// Trigger pairs whose colliders did not change keep their answer between
// steps: every kind of change must test the pair again, and the events must
// be those of a search of every pair at every step.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/world/physics/PhysicsWorld.h"

namespace engine {
namespace {

using T = TriggerEventType;

// Checks trigger events when the world may reuse a pair's earlier answer. One test walks a table
// of single changes: it settles a touching or separate pair over two steps, applies the change and
// compares the events of the next step. Another makes sure that a pose which ends up the same does
// not break a contact. The last feeds one random sequence of calls to two worlds that differ only
// in the caching setting and compares their events step by step, which also covers combinations
// the table lacks.
ColliderDesc SphereAt(Vector3 at, float radius, std::uint64_t owner, bool isTrigger = false,
                      int layer = 0) {
    ColliderDesc d;
    d.shape = SphereShape{{0, 0, 0}, radius};
    d.pose.position = at;
    d.userData = owner;
    d.isTrigger = isTrigger;
    d.layer = layer;
    return d;
}

// Drops the collider ids and keeps the owner numbers, so the table can state expected events
// before any collider exists.
struct Seen {
    TriggerEventType type;
    std::uint64_t trigger;
    std::uint64_t other;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Reads the world's event list after the step instead of subscribing. The list is replaced by each
// step, so changes made beforehand show up only through the events they cause.
std::vector<Seen> StepAndTake(PhysicsWorld& world) {
    world.Step(0.02f);
    std::vector<Seen> seen;
    for (const TriggerEvent& e : world.TriggerEvents())
        seen.push_back({e.type, e.triggerUserData, e.otherUserData});
    return seen;
}

// A trigger sphere (owner 100) at the origin and a solid walker (owner 200)
// just inside its reach; the pair is known to the world before the change.
struct PairScene {
    // Held by reference, so a scene must not outlive the world it was built in.
    PhysicsWorld& world;
    ColliderId area;
    ColliderId walker;
    ColliderId extra;  // set by cases that need a third collider
};

// One row of the table. A null prepare leaves the starting scene as it is, whereas change is
// called unconditionally and must be set.
struct ChangeCase {
    std::string name;
    TriggerPairRule rule = TriggerPairRule::AnyPair;
    // Runs before the pair is first stepped.
    std::function<void(PairScene&)> prepare;
    // Runs between two steps; the only thing that happens between them.
    std::function<void(PairScene&)> change;
    // The complete event list of the single step after the change, in order.
    std::vector<Seen> expected;
};

// Turns the x axis onto the y axis, which stands a capsule lying along x upright.
Quaternion QuarterTurnAboutZ() {
    return glm::angleAxis(glm::half_pi<float>(), Vector3(0, 0, 1));
}

TEST(TriggerPairCache, EveryKindOfChangeTestsTheKeptPairAgain) {
    Log::SetConsoleEnabled(false);
    const std::vector<ChangeCase> cases = {
        {"walker moved away",
         TriggerPairRule::AnyPair,
         nullptr,
         [](PairScene& s) {
             // The spheres touch while their centres are less than 1 + 0.5 = 1.5 apart; this puts
             // them 5 apart.
             s.world.SetPosition(s.walker, {5, 0, 0});
         },
         {{T::Exit, 100, 200}}},
        {"walker moved in",
         TriggerPairRule::AnyPair,
         [](PairScene& s) {
             // Starts apart, so the answer being kept is that the pair does not touch. That answer
             // must be dropped on a change just like a contact.
             s.world.SetPosition(s.walker, {5, 0, 0});
         },
         [](PairScene& s) {
             s.world.SetPosition(s.walker, {1.4f, 0, 0});
         },
         {{T::Enter, 100, 200}}},
        {"trigger moved away",
         TriggerPairRule::AnyPair,
         nullptr,
         [](PairScene& s) {
             // Here the trigger moves and the walker doesn't: a change on either side has to
             // count.
             s.world.SetPosition(s.area, {-5, 0, 0});
         },
         {{T::Exit, 100, 200}}},
        {"trigger scaled down",
         TriggerPairRule::AnyPair,
         nullptr,
         [](PairScene& s) {
             // Position and rotation stay the same. The radius halves to 0.5, so the reach is 1.0,
             // less than the distance of 1.4.
             s.world.SetPose(s.area, {0, 0, 0}, IdentityRotation(), {0.5f, 0.5f, 0.5f});
         },
         {{T::Exit, 100, 200}}},
        {"walker turned",
         TriggerPairRule::AnyPair,
         [](PairScene& s) {
             // A long capsule along x reaching into the area; turned upright it
             // stands clear of it.
             s.world.SetShape(s.walker, CapsuleShape{{0, 0, 0}, 0.2f, 4.0f, 0});
             s.world.SetPosition(s.walker, {2.5f, 0, 0});
         },
         [](PairScene& s) {
             // Only the rotation changes. Upright, the capsule comes no nearer to the origin than
             // 2.5 - 0.2 = 2.3, while the area reaches 1.
             s.world.SetPose(s.walker, {2.5f, 0, 0}, QuarterTurnAboutZ(), {1, 1, 1});
         },
         {{T::Exit, 100, 200}}},
        {"walker shrunk",
         TriggerPairRule::AnyPair,
         nullptr,
         [](PairScene& s) {
             // The reach drops to 1 + 0.2 = 1.2, below the distance of 1.4, without any change of
             // pose.
             s.world.SetShape(s.walker, SphereShape{{0, 0, 0}, 0.2f});
         },
         {{T::Exit, 100, 200}}},
        {"walker on a layer that does not interact",
         TriggerPairRule::AnyPair,
         [](PairScene& s) { s.world.Layers().SetLayersInteract(0, 5, false); },
         [](PairScene& s) { s.world.SetLayer(s.walker, 5); },
         {{T::Exit, 100, 200}}},
        {"layer matrix changed",
         TriggerPairRule::AnyPair,
         nullptr,
         [](PairScene& s) { s.world.Layers().SetLayersInteract(0, 0, false); },
         {{T::Exit, 100, 200}}},
        {"trigger made solid",
         TriggerPairRule::AnyPair,
         nullptr,
         [](PairScene& s) { s.world.SetTrigger(s.area, false); },
         {{T::Exit, 200, 100}}},
        {"solid made a trigger",
         TriggerPairRule::AnyPair,
         [](PairScene& s) { s.world.SetTrigger(s.area, false); },
         [](PairScene& s) { s.world.SetTrigger(s.area, true); },
         {{T::Enter, 100, 200}}},
        {"disabled and enabled again",
         TriggerPairRule::AnyPair,
         nullptr,
         [](PairScene& s) {
             // The walker ends in the state it began in, yet the contact must end and start again.
             // Comparing states at the time of the step would miss this.
             s.world.SetEnabled(s.walker, false);
             s.world.SetEnabled(s.walker, true);
         },
         {{T::Exit, 100, 200}, {T::Enter, 100, 200}}},
        {"removed and its slot taken in place",
         TriggerPairRule::AnyPair,
         nullptr,
         [](PairScene& s) {
             s.world.RemoveCollider(s.walker);
             // The same slot is needed for the case to mean anything: the new collider sits
             // exactly where the old one did, and only its id tells that the kept contact is not
             // its own.
             ASSERT_EQ(s.world.AddCollider(SphereAt({1.4f, 0, 0}, 0.5f, 300)).index,
                       s.walker.index);
         },
         {{T::Exit, 100, 200}, {T::Enter, 100, 300}}},
        {"removed and its slot taken far away",
         TriggerPairRule::AnyPair,
         nullptr,
         [](PairScene& s) {
             s.world.RemoveCollider(s.walker);
             // Out of reach this time, so the old contact ends and no new one follows.
             ASSERT_EQ(s.world.AddCollider(SphereAt({9, 0, 0}, 0.5f, 300)).index, s.walker.index);
         },
         {{T::Exit, 100, 200}}},
        {"body added where a body is required",
         TriggerPairRule::RequireBody,
         nullptr,
         [](PairScene& s) {
             // The spheres touch from the start, but without a body the rule keeps the pair
             // silent. The body is kinematic and still, so nothing else changes.
             s.world.AddBody(s.walker, BodyDesc{{0, 0, 0}, false, true, 1});
         },
         {{T::Enter, 100, 200}}},
        {"body removed where a body is required",
         TriggerPairRule::RequireBody,
         [](PairScene& s) {
             s.world.AddBody(s.walker, BodyDesc{{0, 0, 0}, false, true, 1});
         },
         [](PairScene& s) { s.world.RemoveBody(s.walker); },
         {{T::Exit, 100, 200}}},
        {"walker carried out by its velocity",
         TriggerPairRule::AnyPair,
         [](PairScene& s) {
             // Kinematic at first, so the velocity has no effect during the two settling steps.
             // Once freed, the walker moves 50 * 0.02 = 1 in one step, from 1.4 to 2.4. The Exit
             // is due in that same step, so contacts must be tested after bodies have moved.
             s.world.AddBody(s.walker, BodyDesc{{50, 0, 0}, false, true, 1});
         },
         [](PairScene& s) { s.world.SetKinematic(s.walker, false); },
         {{T::Exit, 100, 200}}},
        {"walker pushed out by another body",
         TriggerPairRule::AnyPair,
         [](PairScene& s) {
             // The pusher's layer does not meet the area's, so only the
             // walker's pair can change.
             s.world.SetLayer(s.walker, 1);
             s.world.Layers().SetLayersInteract(0, 2, false);
             // A free body with no velocity or gravity: it rests until something pushes it.
             s.world.AddBody(s.walker, BodyDesc{{0, 0, 0}, false, false, 1});
             // The centres are 1.7 apart and the radii add up to 1.0, which leaves a gap of 0.7.
             // The pusher does not touch the walker while the scene settles, but its 1.0 of travel
             // in a step closes the gap.
             s.extra = s.world.AddCollider(SphereAt({-0.3f, 0, 0}, 0.5f, 300, false, 2));
             // The mass of 100 against 1 makes the walker give way. It needs to be moved by little
             // more than 0.1 to leave the area.
             s.world.AddBody(s.extra, BodyDesc{{50, 0, 0}, false, true, 100});
         },
         [](PairScene& s) { s.world.SetKinematic(s.extra, false); },
         {{T::Exit, 100, 200}}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsSettings settings;
        settings.triggerPairRule = c.rule;
        // A fresh world for each row, so layer settings and kept pairs can't leak into the next.
        PhysicsWorld world(settings);
        // Braced initialisers run from left to right, so the area is added before the walker and
        // takes the lower slot.
        PairScene scene{world,
                        world.AddCollider(SphereAt({0, 0, 0}, 1, 100, true)),
                        world.AddCollider(SphereAt({1.4f, 0, 0}, 0.5f, 200)),
                        {}};
        // Calling an empty std::function would throw.
        if (c.prepare) c.prepare(scene);
        // The first step finds the pair and its events are dropped; the second lets the world
        // answer from what it kept.
        StepAndTake(world);
        const std::vector<Seen> settled = StepAndTake(world);
        // Nothing changed in the second step: whatever the pair was, it stays.
        EXPECT_TRUE(settled.empty() || settled == (std::vector<Seen>{{T::Stay, 100, 200}}));
        c.change(scene);
        EXPECT_EQ(StepAndTake(world), c.expected);
    }
}

TEST(TriggerPairCache, PoseSetToTheSameValueKeepsTheContact) {
    PhysicsWorld world;
    const ColliderId area = world.AddCollider(SphereAt({0, 0, 0}, 1, 100, true));
    const ColliderId walker = world.AddCollider(SphereAt({1.4f, 0, 0}, 0.5f, 200));
    StepAndTake(world);
    // Writing the current pose back must not end the contact or start it anew.
    world.SetPose(area, world.GetPose(area));
    world.SetPosition(walker, {1.4f, 0, 0});
    EXPECT_EQ(StepAndTake(world), (std::vector<Seen>{{T::Stay, 100, 200}}));
    // A move there and back within one step is no change at all.
    world.SetPosition(walker, {9, 0, 0});
    // Unlike switching a collider off and on, moving it leaves no trace if it is back before the
    // step.
    world.SetPosition(walker, {1.4f, 0, 0});
    EXPECT_EQ(StepAndTake(world), (std::vector<Seen>{{T::Stay, 100, 200}}));
}

// Replays random changes on two worlds, one keeping unchanged pairs and one
// searching every pair each step; their event streams must match exactly.
class PairWorlds {
public:
    PairWorlds() : _kept(Settings(true)), _searched(Settings(false)) {
        // The handlers below keep a pointer to the member world they belong to, so a PairWorlds
        // has to stay where it was constructed.
        for (PhysicsWorld* w : {&_kept, &_searched}) {
            w->Layers().SetLayersInteract(1, 2, false);
            // A handler changing the world mid-step: its effect lands in the
            // next step on both sides.
            w->OnTriggerEvent.Subscribe([w](const TriggerEvent& e) {
                // Disables owners such as 7 and 14 as they enter a trigger. The ground's owner
                // 1000000 leaves a remainder of 1, so it is never switched off here.
                if (e.type == T::Enter && e.otherUserData % 7 == 0) w->SetEnabled(e.other, false);
            });
        }
    }

    // Runs the callable twice, once for each world. It must not draw random numbers itself, or the
    // worlds would receive different values; draw first and capture the result.
    template <class F>
    void Both(F&& f) {
        f(_kept);
        f(_searched);
    }

    // Steps both and checks that every event is the same, in the same order.
    void StepAndCompare(int step) {
        Both([](PhysicsWorld& w) { w.Step(0.02f); });
        const auto& a = _kept.TriggerEvents();
        const auto& b = _searched.TriggerEvents();
        // A fatal check, because the loop indexes both lists with the size of the first.
        ASSERT_EQ(a.size(), b.size()) << "step " << step;
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(step) + " event " + std::to_string(i));
            EXPECT_EQ(a[i].type, b[i].type);
            EXPECT_EQ(a[i].trigger, b[i].trigger);
            EXPECT_EQ(a[i].other, b[i].other);
            EXPECT_EQ(a[i].triggerUserData, b[i].triggerUserData);
            EXPECT_EQ(a[i].otherUserData, b[i].otherUserData);
        }
        // Counted from one world only; the sizes have just been found equal.
        _eventCount += a.size();
        for (const TriggerEvent& e : a) _stayCount += e.type == T::Stay;
    }

    size_t EventCount() const { return _eventCount; }
    size_t StayCount() const { return _stayCount; }

private:
    // Static because it is called while the members are still being initialised. Apart from the
    // caching flag both worlds get the same settings, so a difference in events comes from the
    // caching.
    static PhysicsSettings Settings(bool isCaching) {
        PhysicsSettings s;
        s.cellSize = 2.0f;
        s.isCachingTriggerPairs = isCaching;
        return s;
    }
    PhysicsWorld _kept;
    PhysicsWorld _searched;
    size_t _eventCount = 0;
    size_t _stayCount = 0;
};

TEST(TriggerPairCache, RandomChangesGiveTheEventsOfAFullSearch) {
    Log::SetConsoleEnabled(false);
    // The fixed seed makes a failing run repeatable with the same standard library; the standard
    // leaves the exact results of the real distribution to the implementation.
    std::mt19937 random(20261230);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    auto chance = [&](float p) { return uniform(0, 1) < p; };
    auto anyPoint = [&] { return Vector3(uniform(-6, 6), uniform(-1, 1), uniform(-6, 6)); };
    auto anyShape = [&]() -> ColliderShape {
        switch (random() % 3) {
            case 0:
                return SphereShape{{0, 0, 0}, uniform(0.2f, 1.5f)};
            case 1:
                return BoxShape{{0, 0, 0},
                                {uniform(0.2f, 1.5f), uniform(0.2f, 1), uniform(0.2f, 1.5f)}};
            default:
                return CapsuleShape{
                    {0, 0, 0}, uniform(0.2f, 0.6f), uniform(1, 3), int(random() % 3)};
        }
    };

    PairWorlds worlds;
    std::vector<ColliderId> ids;  // the same in both worlds: both get the same calls
    std::uint64_t nextOwner = 1;
    // Draws a whole collider first and then adds it to both worlds, with owner numbers that are
    // never used twice.
    auto add = [&] {
        ColliderDesc d;
        d.shape = anyShape();
        d.pose.position = anyPoint();
        d.isTrigger = chance(0.4f);
        d.layer = int(random() % 3);
        d.userData = nextOwner++;
        ColliderId id;
        // The second call overwrites the id from the first. Keeping one list works only because
        // equal calls yield equal ids.
        worlds.Both([&](PhysicsWorld& w) { id = w.AddCollider(d); });
        if (chance(0.3f)) {
            // No gravity, so bodies drift about instead of all sinking to the ground. About half
            // are kinematic and hold still.
            const BodyDesc body{{uniform(-3, 3), 0, uniform(-3, 3)}, false, chance(0.5f), 1};
            worlds.Both([&](PhysicsWorld& w) { w.AddBody(id, body); });
        }
        ids.push_back(id);
    };
    worlds.Both([](PhysicsWorld& w) {
        ColliderDesc ground;
        // The top face is at -1.5 + 0.5 = -1, the lowest height a random point can have, so many
        // colliders begin in contact with it. Its id is not stored, so the changes below never
        // pick it.
        ground.shape = BoxShape{{0, 0, 0}, {8, 0.5f, 8}};
        ground.pose.position = {0, -1.5f, 0};
        ground.userData = 1000000;
        w.AddCollider(ground);
    });
    for (int i = 0; i < 40; ++i) add();

    for (int step = 0; step < 400; ++step) {
        // Most steps change little, as in play; some change a lot.
        const int changes = chance(0.1f) ? 12 : int(random() % 3);
        for (int k = 0; k < changes; ++k) {
            // A copy rather than a reference, since one of the cases below erases it from the
            // list. The values that follow are drawn even if the chosen case ignores them.
            const ColliderId id = ids[random() % ids.size()];
            const Vector3 point = anyPoint();
            const ColliderShape shape = anyShape();
            // The added 2 puts the y part of the axis between 1 and 3, so it can't be zero and
            // normalising is well defined.
            const Quaternion turn =
                glm::angleAxis(uniform(0, 6.3f), glm::normalize(anyPoint() + Vector3(0, 2, 0)));
            const bool flag = chance(0.5f);
            const int layer = int(random() % 3);
            const Vector3 velocity{uniform(-3, 3), uniform(-1, 1), uniform(-3, 3)};
            // Eleven outcomes, two of which set a position; the default case is reached by 10
            // alone.
            switch (random() % 11) {
                case 0:
                case 1:
                    worlds.Both([&](PhysicsWorld& w) { w.SetPosition(id, point); });
                    break;
                case 2:
                    worlds.Both([&](PhysicsWorld& w) { w.SetPose(id, point, turn, {1, 1, 1}); });
                    break;
                case 3:
                    worlds.Both([&](PhysicsWorld& w) { w.SetShape(id, shape); });
                    break;
                case 4:
                    worlds.Both([&](PhysicsWorld& w) { w.SetEnabled(id, flag); });
                    break;
                case 5:
                    // Restarts a contact without any lasting change of state, and also revives a
                    // collider that the event handler has switched off.
                    worlds.Both([&](PhysicsWorld& w) {
                        w.SetEnabled(id, false);
                        w.SetEnabled(id, true);
                    });
                    break;
                case 6:
                    worlds.Both([&](PhysicsWorld& w) { w.SetLayer(id, layer); });
                    break;
                case 7:
                    worlds.Both([&](PhysicsWorld& w) { w.SetTrigger(id, flag); });
                    break;
                case 8:
                    // Removed, and a new collider likely takes the slot at once.
                    worlds.Both([&](PhysicsWorld& w) { w.RemoveCollider(id); });
                    std::erase(ids, id);
                    // Puts a new collider in place of the removed one, so the list stays at 40 and
                    // is never empty when an index is drawn.
                    add();
                    break;
                case 9:
                    // Each world is asked about its own body; a disagreement would soon show in
                    // the events.
                    worlds.Both([&](PhysicsWorld& w) {
                        if (w.HasBody(id))
                            w.SetVelocity(id, velocity);
                        else
                            w.AddBody(id, BodyDesc{velocity, false, false, 1});
                    });
                    break;
                default:
                    worlds.Both([&](PhysicsWorld& w) {
                        if (w.HasBody(id)) w.RemoveBody(id);
                    });
                    break;
            }
        }
        // About four times in 400 steps. This affects many pairs at once without touching a single
        // collider.
        if (chance(0.01f)) {
            const bool isInteracting = chance(0.5f);
            worlds.Both(
                [&](PhysicsWorld& w) { w.Layers().SetLayersInteract(0, 2, isInteracting); });
        }
        // A fatal check inside StepAndCompare leaves only that function. This one ends the test
        // too, so a first mismatch in count isn't buried under later ones.
        ASSERT_NO_FATAL_FAILURE(worlds.StepAndCompare(step));
    }
    // The replay must have had contacts to compare, kept ones above all.
    EXPECT_GT(worlds.EventCount(), 1000u);
    // Without enough Stay events the two worlds could agree while the kept answers were hardly
    // used.
    EXPECT_GT(worlds.StayCount(), 500u);
}

}  // namespace
}  // namespace engine
