// Colliders, bodies, triggers and the character controller as components of
// scene objects, stepped by the runtime's fixed steps.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Resources.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/CapsuleCollider.h"
#include "engine/world/physics/CharacterController.h"
#include "engine/world/physics/Physics.h"
#include "engine/world/physics/PhysicsLayers.h"
#include "engine/world/physics/PhysicsLayersData.h"
#include "engine/world/physics/PhysicsService.h"
#include "engine/world/physics/Rigidbody.h"
#include "engine/world/physics/SphereCollider.h"

namespace engine {

// Writes down every trigger notification it hears, in order.
class TriggerLog : public Behaviour {
public:
    int enters = 0, stays = 0, exits = 0;
    std::vector<std::string> calls;
    // One entry per call, taken at the moment of the notification, because a collider may be gone
    // by the time the test looks.
    std::vector<bool> wasOtherAlive;
    // Hooks run after the call has been noted, so a hook that throws or destroys an object doesn't
    // lose the record.
    std::function<void(Collider&)> onEnter, onStay, onExit;
    // Outlives the listener, for tests that destroy it.
    std::vector<std::string>* journal = nullptr;

    void OnTriggerEnter(Collider& other) override {
        Note("enter", other, enters);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override {
        Note("stay", other, stays);
        if (onStay) onStay(other);
    }
    void OnTriggerExit(Collider& other) override {
        Note("exit", other, exits);
        if (onExit) onExit(other);
    }

private:
    // Copies the other object's name into a string right away; comparing names later would read an
    // object that may have been destroyed. The journal gets the same text as calls.
    void Note(const char* what, Collider& other, int& count) {
        ++count;
        calls.push_back(std::string(what) + " " + other.GetGameObject().Name());
        if (journal) journal->push_back(calls.back());
        wasOtherAlive.push_back(other.IsAlive());
    }
};
// The scene file tests find this behaviour on loaded objects without adding it in code, so the
// type has to be registered.
ENGINE_REGISTER_TYPE(TriggerLog)

namespace {

namespace fs = std::filesystem;
const fs::path kFixture = fs::path(TIDEHOLD_SOURCE_DIR) / "tests/physics/fixture";

// Base for tests that work through scene objects: the helpers build objects in rt and Steps
// advances it, after which tests read the transforms and the TriggerLog records.
class PhysicsComponentsTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Log::ClearCapture();
        Resources::SetContentRoot(kFixture);
        // Cached assets from an earlier test could come from another content root, as one test
        // below loads the shipped content.
        Resources::ClearCache();
    }
    void TearDown() override { Resources::ClearCache(); }

    // Takes the full size, so a size of 1 reaches 0.5 to either side. The fields are set after the
    // component was added, so steps and queries both have to pick up later changes; the overlap
    // and cast tests run no step at all.
    GameObject* Box(const std::string& name, Vector3 position, Vector3 size, bool isTrigger = false,
                    int layer = 0) {
        GameObject* o = rt.CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = isTrigger;
        return o;
    }
    // Gravity is off unless asked for, so without solid contacts the ball keeps its velocity and
    // its path can be worked out in advance.
    GameObject* Ball(const std::string& name, Vector3 position, float radius, Vector3 velocity,
                     bool useGravity = false) {
        GameObject* o = rt.CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->AddComponent<SphereCollider>()->radius = radius;
        auto* body = o->AddComponent<Rigidbody>();
        body->useGravity = useGravity;
        body->SetVelocity(velocity);
        return o;
    }
    // At 0.02 seconds per frame a speed of 5 covers 0.1 per frame.
    void Steps(int count) { rt.RunFrames(count, 0.02f); }

    // Being a member, the runtime is constructed before SetUp sets the content root and destroyed
    // after TearDown clears the cache.
    Runtime rt;
};

// ---------------------------------------------------------------- triggers

TEST_F(PhysicsComponentsTest, BodyPassingThroughTriggerGivesEnterStaysExitToBothSides) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {1, 1, 1}, true);
    auto* gateLog = gate->AddComponent<TriggerLog>();
    // From x = -3 at 0.1 per step, 60 steps end at 3. The gate is a trigger, so the ball crosses
    // it without losing speed.
    GameObject* ball = Ball("Ball", {-3, 0, 0}, 0.3f, {5, 0, 0});
    auto* ballLog = ball->AddComponent<TriggerLog>();

    int stepsInside = 0;
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        // Contact lasts while the centre is within 0.5 + 0.3 = 0.8 of the gate.
        if (std::abs(ball->GetTransform().Position().x) <= 0.8f) ++stepsInside;
    }
    EXPECT_NEAR(ball->GetTransform().Position().x, 3.0f, 1e-3f) << "the body carries its object";
    for (TriggerLog* log : {gateLog, ballLog}) {
        EXPECT_EQ(log->enters, 1);
        EXPECT_EQ(log->exits, 1);
        // The first step of contact gives an enter instead of a stay, and rounding at the rim can
        // shift the count by a step, so the stays are bounded rather than fixed.
        EXPECT_GE(log->stays, stepsInside - 2);
        EXPECT_LE(log->stays, stepsInside + 1);
        ASSERT_GE(log->calls.size(), 3u);
        EXPECT_EQ(log->calls.front().substr(0, 5), "enter");
        EXPECT_EQ(log->calls.back().substr(0, 4), "exit");
    }
    EXPECT_EQ(gateLog->calls.front(), "enter Ball");
    EXPECT_EQ(ballLog->calls.front(), "enter Gate");
}

TEST_F(PhysicsComponentsTest, ContactsFollowTheTransformOfAStaticCollider) {
    // Neither object has a body; moving a plain collider through its transform still has to start
    // and end contacts.
    GameObject* zone = Box("Zone", {10, 0, 0}, {1, 1, 1}, true);
    auto* log = zone->AddComponent<TriggerLog>();
    Box("Crate", {0, 0, 0}, {1, 1, 1});
    Steps(2);
    EXPECT_EQ(log->enters, 0);
    // Two boxes of size 1 touch up to a distance of 1, so 0.9 overlaps by 0.1.
    zone->GetTransform().SetPosition({0.9f, 0, 0});
    Steps(1);
    EXPECT_EQ(log->enters, 1) << "the moved trigger is synced before the step";
    // The reach is now 0.05 + 0.5 = 0.55, short of the distance 0.9.
    zone->GetComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    Steps(1);
    EXPECT_EQ(log->exits, 1) << "a size change reaches the world";
    zone->GetComponent<BoxCollider>()->size = {1, 1, 1};
    Steps(1);
    EXPECT_EQ(log->enters, 2);
    // Both the layer and the matrix change before this step; the next test takes the layer change
    // by itself.
    zone->SetLayer(5);
    rt.GetService<PhysicsService>()->Layers().SetLayersInteract(5, 0, false);
    Steps(1);
    EXPECT_EQ(log->exits, 2) << "a layer change reaches the world";
}

TEST_F(PhysicsComponentsTest, ContactsFollowAParentsMoveAndALayerChangeAlone) {
    // The layer pair is set apart before any step, so only the collider's own
    // change can end the contact.
    PhysicsService::Of(rt).Layers().SetLayersInteract(6, 0, false);
    GameObject* cart = rt.CreateObject("Cart");
    GameObject* zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    // The zone becomes a child while both are at the origin, so its own position doesn't change
    // and later moves of the cart shift it by the same amount.
    zone->GetTransform().SetParent(&cart->GetTransform());
    auto* log = zone->AddComponent<TriggerLog>();
    GameObject* crate = Box("Crate", {0.9f, 0, 0}, {1, 1, 1});
    Steps(2);
    ASSERT_EQ(log->enters, 1);
    // The zone's own transform isn't touched; its world position is now x = 5, far from the crate
    // at 0.9.
    cart->GetTransform().SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_EQ(log->exits, 1) << "a parent's move carries the collider";
    cart->GetTransform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(log->enters, 2);
    // Layers 6 and 0 have been apart since the start, so this single assignment is what ends the
    // contact.
    crate->SetLayer(6);
    Steps(1);
    EXPECT_EQ(log->exits, 2) << "the other side's layer change ends the contact";
}

TEST_F(PhysicsComponentsTest, DeactivatingMidContactGivesOneExitAndReactivatingANewEnter) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* gateLog = gate->AddComponent<TriggerLog>();
    // At rest in the middle of the gate, the ball stays in contact for as long as it is active.
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.3f, {0, 0, 0});
    auto* ballLog = ball->AddComponent<TriggerLog>();
    Steps(3);
    ASSERT_EQ(gateLog->enters, 1);

    // No step runs between this and the checks that follow: the exit is sent from within
    // SetActive.
    ball->SetActive(false);
    EXPECT_EQ(gateLog->exits, 1) << "the exit comes with the deactivation";
    EXPECT_EQ(gateLog->calls.back(), "exit Ball");
    EXPECT_EQ(ballLog->exits, 0) << "behaviours of an inactive object get no calls";
    // Five steps follow with the ball out of the world; an unchanged count shows that the contact
    // isn't being carried on.
    const int staysBefore = gateLog->stays;
    Steps(5);
    EXPECT_EQ(gateLog->exits, 1) << "no second exit from the world's own bookkeeping";
    EXPECT_EQ(gateLog->stays, staysBefore);

    // A return counts as a new contact, so both sides hear a second enter and not a stay.
    ball->SetActive(true);
    Steps(1);
    EXPECT_EQ(gateLog->enters, 2);
    EXPECT_EQ(ballLog->enters, 2);

    // Disabling only the collider ends the contact too, for both sides.
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    // Again without a step. The ball's own exit count goes from 0 to 1 because its object is still
    // active; the earlier exit didn't reach it while it was inactive.
    EXPECT_EQ(gateLog->exits, 2);
    EXPECT_EQ(ballLog->exits, 1) << "the ball's other behaviours are still live";
}

TEST_F(PhysicsComponentsTest, DisabledBehaviourHearsNothingWhileItsNeighbourDoes) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* muted = gate->AddComponent<TriggerLog>();
    auto* live = gate->AddComponent<TriggerLog>();
    // Disabled before the ball arrives, so it misses the enter as well as the stays and the exit.
    muted->SetEnabled(false);
    Ball("Ball", {-3, 0, 0}, 0.3f, {5, 0, 0});
    Steps(60);
    EXPECT_TRUE(muted->calls.empty());
    EXPECT_EQ(live->enters, 1);
    EXPECT_EQ(live->exits, 1);
    EXPECT_GT(live->stays, 0);
}

TEST_F(PhysicsComponentsTest, DestroyingTheOtherObjectMidContactGivesOneExitAndNoCrash) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* gateLog = gate->AddComponent<TriggerLog>();
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.3f, {0, 0, 0});
    Steps(2);
    ASSERT_EQ(gateLog->enters, 1);

    // Destruction takes effect at the end of the frame, so the ball still exists here, but queries
    // must already leave it out. After the next step the pointer is not to be used.
    rt.Destroy(ball);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).size() == 1u)
        << "a destroyed collider is not found any more (only the gate is)";
    Steps(1);
    // Exits of destroyed objects come with the destruction at the frame's end, unlike those of
    // SetActive, which come at once.
    EXPECT_EQ(gateLog->exits, 1);
    EXPECT_EQ(gateLog->calls.back(), "exit Ball");
    EXPECT_FALSE(gateLog->wasOtherAlive.back()) << "the exit names a collider that is going";
    Steps(3);
    EXPECT_EQ(gateLog->exits, 1);
    EXPECT_EQ(rt.GetService<PhysicsService>()->ColliderCount(), 1u);
}

TEST_F(PhysicsComponentsTest, DestroyFromInsideANotificationStopsFurtherCalls) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* first = gate->AddComponent<TriggerLog>();
    auto* second = gate->AddComponent<TriggerLog>();
    // Both listeners are destroyed with the gate inside the step, so their records are kept in the
    // test's own vectors, and first and second must not be read afterwards.
    std::vector<std::string> firstHeard, secondHeard;
    first->journal = &firstHeard;
    second->journal = &secondHeard;
    Ball("Ball", {0, 0, 0}, 0.3f, {0, 0, 0});
    Ball("Pebble", {0.2f, 0, 0}, 0.3f, {0, 0, 0});
    // The first listener destroys whatever enters, and once the pebble is
    // gone it also takes the gate down (with both listeners).
    first->onEnter = [this](Collider& other) { rt.Destroy(&other.GetGameObject()); };
    // The gate goes on the pebble's exit, not the ball's, so that one exit still reaches both
    // listeners.
    first->onExit = [this, gate](Collider& other) {
        if (other.GetGameObject().Name() == "Pebble") rt.Destroy(gate);
    };
    // One frame: the step's enters, then the destroys at its end with their
    // exits. The second listener never hears an enter: each collider is gone
    // before its turn. The side heard the enters (through the first
    // listener), so every live listener hears the ball's exit; the gate is
    // gone before the pebble's exit reaches the second one.
    Steps(1);
    EXPECT_EQ(firstHeard,
              (std::vector<std::string>{"enter Ball", "enter Pebble", "exit Ball", "exit Pebble"}));
    EXPECT_EQ(secondHeard, (std::vector<std::string>{"exit Ball"}));
    EXPECT_EQ(rt.GetService<PhysicsService>()->ColliderCount(), 0u);
    // Further steps show that no late notification follows once all three objects are gone.
    Steps(3);
    EXPECT_EQ(firstHeard.size(), 4u);
    EXPECT_EQ(secondHeard.size(), 1u);
}

TEST_F(PhysicsComponentsTest, ThrowingListenerIsLoggedAndOthersStillHear) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* thrower = gate->AddComponent<TriggerLog>();
    auto* other = gate->AddComponent<TriggerLog>();
    // The exception leaves the hook and the listener's override, so it has to be caught around
    // each single listener for the next one to be called.
    thrower->onEnter = [](Collider&) { throw std::runtime_error("boom"); };
    Ball("Ball", {0, 0, 0}, 0.3f, {0, 0, 0});
    Steps(1);
    // The message names the callback, the object of the throwing listener and the exception text.
    EXPECT_TRUE(Log::Contains("OnTriggerEnter of 'Gate' threw: boom", LogLevel::Error));
    EXPECT_EQ(other->enters, 1);
}

TEST_F(PhysicsComponentsTest, ChildColliderOfABodyAlsoTellsTheBodysObject) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* cart = rt.CreateObject("Cart");
    // From -4 at 0.1 per step, 80 steps end at 4. The zone reaches 1 and the wheel 0.3, so the
    // contact is over by x = 1.3.
    cart->GetTransform().SetPosition({-4, 0, 0});
    auto* body = cart->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({5, 0, 0});
    auto* cartLog = cart->AddComponent<TriggerLog>();
    GameObject* wheel = rt.CreateObject("Wheel", &cart->GetTransform());
    // The collider sits on the child and the body on the parent; the wheel has no offset, so it
    // travels along the cart's own path.
    wheel->AddComponent<SphereCollider>()->radius = 0.3f;
    auto* wheelLog = wheel->AddComponent<TriggerLog>();
    zone->AddComponent<TriggerLog>();
    Steps(80);
    EXPECT_GT(cart->GetTransform().Position().x, 3.0f)
        << "a body without its own collider moves freely";
    // One contact is told to two objects, the collider's and the body's, and each hears it once.
    EXPECT_EQ(wheelLog->enters, 1);
    EXPECT_EQ(cartLog->enters, 1);
    EXPECT_EQ(cartLog->exits, 1);
    EXPECT_EQ(cartLog->calls.front(), "enter Zone");
    // The body is found on the parent, as the wheel has none of its own.
    EXPECT_EQ(wheel->GetComponent<SphereCollider>()->AttachedRigidbody(), body);
}

// A behaviour that hears enters and exits but leaves stays to the default.
class EnterExitOnly : public Behaviour {
public:
    // With no override for stays, the base version receives them and turns IsHandlingTriggerStay
    // off.
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

// Counts the stays it is given, then hands them to the default, which marks
// it as not handling them: it must not be given another.
class DefersStays : public Behaviour {
public:
    int stays = 0;
    void OnTriggerStay(Collider& other) override {
        // Counted before the base call, so the one stay it gets is visible to the test.
        ++stays;
        Behaviour::OnTriggerStay(other);
    }
};

TEST_F(PhysicsComponentsTest, StaysGoOnlyToBehavioursThatHandleThem) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* quiet = gate->AddComponent<EnterExitOnly>();
    auto* deferring = gate->AddComponent<DefersStays>();
    auto* log = gate->AddComponent<TriggerLog>();
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.3f, {0, 0, 0});
    // The first step gives the enter, which leaves five steps for stays.
    Steps(6);
    EXPECT_EQ(quiet->enters, 1);
    EXPECT_FALSE(quiet->IsHandlingTriggerStay());
    EXPECT_EQ(deferring->stays, 1) << "skipped after its first stay";
    EXPECT_TRUE(log->IsHandlingTriggerStay());
    EXPECT_GE(log->stays, 5);
    rt.Destroy(ball);
    Steps(1);
    EXPECT_EQ(quiet->exits, 1) << "enters and exits still reach it";
    EXPECT_EQ(log->exits, 1);
}

// The recipients of a collider are kept between steps; they must follow
// behaviours added and destroyed while a contact lasts.
TEST_F(PhysicsComponentsTest, StayHandlerDisabledForAWhileHearsStaysAgainInItsPlace) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    std::vector<std::string> heard;
    auto* first = gate->AddComponent<TriggerLog>();
    auto* quiet = gate->AddComponent<EnterExitOnly>();
    auto* second = gate->AddComponent<TriggerLog>();
    // Both hooks write to one list, which shows the order between listeners; separate logs
    // couldn't.
    first->onStay = [&](Collider&) { heard.push_back("first"); };
    second->onStay = [&](Collider&) { heard.push_back("second"); };
    Ball("Ball", {0, 0, 0}, 0.3f, {0, 0, 0});
    // Enough steps for the middle listener to be marked as not handling stays before the first is
    // switched off.
    Steps(3);
    ASSERT_GE(first->stays, 1);
    EXPECT_FALSE(quiet->IsHandlingTriggerStay());
    first->SetEnabled(false);
    heard.clear();
    Steps(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "second"}));
    // Re-enabling puts it back ahead of the second listener instead of behind it, so the order is
    // still the one in which they were added.
    first->SetEnabled(true);
    heard.clear();
    Steps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"})) << "back, in its place";
}

TEST_F(PhysicsComponentsTest, BehavioursAddedOrDestroyedMidContactAreHeardOrDropped) {
    GameObject* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    auto* early = gate->AddComponent<TriggerLog>();
    std::vector<std::string> earlyHeard;  // outlives the listener
    early->journal = &earlyHeard;
    GameObject* ball = Ball("Ball", {0, 0, 0}, 0.3f, {0, 0, 0});
    Steps(3);
    ASSERT_EQ(early->enters, 1);
    // Both new listeners arrive while the contact is running: one on the trigger's side, one on
    // the ball's.
    auto* late = gate->AddComponent<TriggerLog>();
    auto* ballLate = ball->AddComponent<TriggerLog>();
    Steps(3);
    EXPECT_EQ(late->enters, 0) << "the contact began before it came";
    EXPECT_GE(late->stays, 2);
    EXPECT_GE(ballLate->stays, 2);
    // Takes just the behaviour, and the gate stays. After the next step early is no longer valid,
    // so the checks read earlyHeard.
    rt.Destroy(early);
    // Taken after Destroy, so a call made between Destroy and the frame's end would show up too.
    const size_t earlyCount = earlyHeard.size();
    const int lateStays = late->stays;
    Steps(3);
    EXPECT_EQ(earlyHeard.size(), earlyCount) << "a destroyed behaviour hears nothing more";
    EXPECT_GE(late->stays, lateStays + 2);
    rt.Destroy(ball);
    Steps(1);
    // It hears the end of a contact whose start it missed.
    EXPECT_EQ(late->exits, 1);
    EXPECT_EQ(earlyHeard.size(), earlyCount);
}

TEST_F(PhysicsComponentsTest, BodyAddedToAParentOrANewParentChangesWhoHears) {
    Box("Zone", {0, 0, 0}, {4, 4, 4}, true)->AddComponent<TriggerLog>();
    GameObject* cart = rt.CreateObject("Cart");
    auto* cartLog = cart->AddComponent<TriggerLog>();
    // The wheel is the one with a collider; the cart can hear through it only by way of a body.
    GameObject* wheel = rt.CreateObject("Wheel", &cart->GetTransform());
    wheel->AddComponent<SphereCollider>()->radius = 0.3f;
    auto* wheelLog = wheel->AddComponent<TriggerLog>();
    Steps(2);
    ASSERT_EQ(wheelLog->enters, 1);
    EXPECT_EQ(cartLog->calls.size(), 0u) << "a parent without a body is not told";

    auto* body = cart->AddComponent<Rigidbody>();
    // Kinematic and without gravity, so the cart and the wheel under it stay inside the zone.
    body->isKinematic = true;
    body->useGravity = false;
    Steps(2);
    EXPECT_GE(cartLog->stays, 1) << "a body added to the parent makes it hear";

    GameObject* loose = rt.CreateObject("Loose");
    // Both parents are at the origin, so the wheel stays in the zone and just the set of listeners
    // changes.
    wheel->GetTransform().SetParent(&loose->GetTransform());
    // One step lets the change of parent take effect before the count is taken.
    Steps(1);
    const int cartStays = cartLog->stays;
    Steps(3);
    EXPECT_EQ(cartLog->stays, cartStays)
        << "moved away from the body, the wheel no longer tells the cart";
    // The wheel has been through eight steps, the first of them with the enter, so five leaves
    // some room.
    EXPECT_GE(wheelLog->stays, 5);
}

// ---------------------------------------------------------------- queries

TEST_F(PhysicsComponentsTest, OverlapSphereNonAllocFillsAFullBufferWithLiveCollidersOnly) {
    std::vector<GameObject*> enemies;
    for (int i = 0; i < 7; ++i)
        enemies.push_back(
            Box("Enemy" + std::to_string(i), {i * 0.5f, 0, 0}, {0.4f, 0.4f, 0.4f}, false, 8));
    // Decoys: one on another layer, one a trigger on the enemy layer.
    Box("Rock", {0.2f, 0, 0}, {1, 1, 1}, false, 6);
    Box("Aura", {0, 0, 0}, {1, 1, 1}, true, 8);
    // Six live enemies remain, one more than the buffer holds, and the destroyed one isn't removed
    // until a frame ends.
    rt.Destroy(enemies[0]);

    std::array<Collider*, 5> buffer{};
    // One slot longer than the span passed in, so a write past its end would show as a non-null
    // last entry.
    std::array<Collider*, 6> storage{};
    const LayerMask enemyMask = PhysicsLayers::GetMask("Enemy");
    // The result is how many were written, not how many matched: six match and five fit.
    const int count = Physics::OverlapSphereNonAlloc({1.5f, 0, 0}, 10, std::span(storage).first(5),
                                                     enemyMask, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(count, 5);
    EXPECT_EQ(storage[5], nullptr) << "nothing written past the buffer";
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(storage[i], nullptr);
        EXPECT_TRUE(storage[i]->IsAlive());
        EXPECT_EQ(storage[i]->GetGameObject().Layer(), 8);
        EXPECT_FALSE(storage[i]->isTrigger);
        // A collider listed twice would fill the buffer and still give the right count.
        for (int j = 0; j < i; ++j) EXPECT_NE(storage[i], storage[j]);
    }
    // Triggers count unless told otherwise (the content's set-up).
    EXPECT_EQ(Physics::OverlapSphere({1.5f, 0, 0}, 10, enemyMask).size(), 7u);
    // Six enemies plus the trigger make the seven above; ignoring triggers leaves the six.
    EXPECT_EQ(
        Physics::OverlapSphere({1.5f, 0, 0}, 10, enemyMask, QueryTriggerInteraction::Ignore).size(),
        6u);
    // An empty buffer is allowed and gives 0.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1.5f, 0, 0}, 10, std::span(buffer).first(0)), 0);
    EXPECT_TRUE(Physics::CheckSphere({0.2f, 0, 0}, 0.1f, PhysicsLayers::GetMask("Ground")));
    EXPECT_FALSE(Physics::CheckSphere({30, 0, 0}, 1));
}

TEST_F(PhysicsComponentsTest, RaycastHitsTheNearestColliderOnTheMask) {
    Box("Near", {2, 0, 0}, {1, 1, 1}, false, 6);
    Box("Middle", {4, 0, 0}, {1, 1, 1}, false, 8);
    Box("Far", {6, 0, 0}, {1, 1, 1}, false, 8);
    // Nearest of all, but on a layer that the default mask leaves out.
    Box("Hidden", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, false, 2);

    struct Case {
        LayerMask mask;
        const char* expected;
        float distance;
    };
    // Distances run to the near face: 2 - 0.5, 4 - 0.5 and 1 - 0.25.
    const Case cases[] = {
        {Physics::kDefaultRaycastLayers, "Near", 1.5f},
        {PhysicsLayers::GetMask("Enemy"), "Middle", 3.5f},
        {PhysicsLayers::GetMask("Ignore Raycast"), "Hidden", 0.75f},
    };
    for (const Case& c : cases) {
        Physics::RaycastHit hit;
        // The direction has length 2, yet the distance is expected in world units, so the caller
        // doesn't have to normalise it.
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit, Physics::kInfinity, c.mask))
            << c.expected;
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
        EXPECT_EQ(hit.GetTransform(), &hit.collider->GetTransform());
    }
    Physics::RaycastHit miss;
    // The nearest enemy face is at 3.5, beyond the limit of 1.
    EXPECT_FALSE(
        Physics::Raycast({0, 0, 0}, {1, 0, 0}, miss, 1.0f, PhysicsLayers::GetMask("Enemy")));
    EXPECT_EQ(miss.collider, nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}));
}

TEST_F(PhysicsComponentsTest, SphereAndCapsuleCastsHitTheNearestLiveColliderOnTheMask) {
    GameObject* near = Box("Near", {2, 0, 0}, {1, 1, 1}, false, 6);
    Box("Middle", {4, 0, 0}, {1, 1, 1}, false, 8);
    Box("Hidden", {1, 0, 0}, {0.5f, 0.5f, 0.5f}, false, 2);
    // A thin trigger between the first two solid boxes, tall enough to be met by both casts; its
    // near face is at 2.9.
    Box("Aura", {3, 0, 0}, {0.2f, 3, 3}, true, 8);

    struct Case {
        LayerMask mask;
        QueryTriggerInteraction triggers;
        const char* expected;
        float distance;
    };
    // A cast reports how far the centre travels, so the radius of 0.2 comes off the face distance:
    // 1.5 - 0.2 = 1.3, 2.9 - 0.2 = 2.7, 3.5 - 0.2 = 3.3 and 0.75 - 0.2 = 0.55.
    const Case cases[] = {
        {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Near", 1.3f},
        {PhysicsLayers::GetMask("Enemy"), QueryTriggerInteraction::UseGlobal, "Aura", 2.7f},
        {PhysicsLayers::GetMask("Enemy"), QueryTriggerInteraction::Ignore, "Middle", 3.3f},
        {PhysicsLayers::GetMask("Ignore Raycast"), QueryTriggerInteraction::Ignore, "Hidden",
         0.55f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Physics::RaycastHit sphereHit, capsuleHit;
        ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {3, 0, 0}, sphereHit, Physics::kInfinity,
                                        c.mask, c.triggers));
        // A capsule standing upright within the boxes' height meets the same faces.
        ASSERT_TRUE(Physics::CapsuleCast({0, -0.2f, 0}, {0, 0.2f, 0}, 0.2f, {1, 0, 0}, capsuleHit,
                                         10, c.mask, c.triggers));
        // The flat faces and the shared radius make both casts agree on distance and normal.
        for (const Physics::RaycastHit& hit : {sphereHit, capsuleHit}) {
            ASSERT_NE(hit.collider, nullptr);
            EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expected);
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
            EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
        }
    }
    // A collider destroyed this frame is no longer met.
    rt.Destroy(near);
    Physics::RaycastHit hit;
    // Triggers are left out here, since the aura at 2.7 would otherwise be met before the middle
    // box.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {1, 0, 0}, hit, 10,
                                    Physics::kDefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Middle");
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 1, 0}, hit));
    // The same variable held the middle box a moment ago, so a miss has to reset it.
    EXPECT_EQ(hit.collider, nullptr);
    // A negative radius is refused with an error and a false result, and it gives the one error of
    // this test.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1, {1, 0, 0}, hit));
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
}

// ---------------------------------------------------------------- character controller

class CharacterControllerTest : public PhysicsComponentsTest {
protected:
    // One frame of a walking character: the walk, then gravity's press.
    void Walk(CharacterController& cc, const Vector3& step, int frames) {
        // Both moves happen before the step, so the world sees the character where it ended up
        // this frame. The press of 2 is the whole fall per frame.
        for (int i = 0; i < frames; ++i) {
            cc.Move(step);
            cc.Move({0, -2, 0});
            Steps(1);
        }
    }
};

TEST_F(CharacterControllerTest, StopsAtAWallAndStandsOnTheFloor) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, false, 6);
    Box("Wall", {3, 1, 0}, {1, 2, 10}, false, 6);
    GameObject* hero = rt.CreateObject("Hero");
    // Its own layer lets the ray at the end pick the hero without meeting the wall or the floor.
    hero->SetLayer(7);
    hero->GetTransform().SetPosition({0, 0.1f, 0});
    auto* cc = hero->AddComponent<CharacterController>();

    // Sixty steps of 0.1 would reach x = 6, while the wall's face is at 2.5.
    Walk(*cc, {0.1f, 0, 0}, 60);
    const Vector3 p = hero->GetTransform().Position();
    EXPECT_LT(p.x, 2.5f - cc->radius + 1e-3f) << "never inside the wall";
    // The gap is the skin width, with 0.05 to spare for where the last step stopped.
    EXPECT_GT(p.x, 2.5f - cc->radius - cc->skinWidth - 0.05f) << "right against it";
    EXPECT_NEAR(p.y, 0, 0.1f);
    EXPECT_TRUE(cc->IsGrounded());
    EXPECT_NE(cc->Move({0.1f, 0, 0}) & CollisionSides, 0);
    // The world's capsule follows the character, so queries find it there.
    Physics::RaycastHit hit;
    // The ray crosses the hero's x at height 1 and hits the controller itself, which is a
    // collider.
    ASSERT_TRUE(
        Physics::Raycast({p.x, 1, -5}, {0, 0, 1}, hit, 10, PhysicsLayers::GetMask("Player")));
    EXPECT_EQ(hit.collider, cc);
}

TEST_F(CharacterControllerTest, StandsOnALedgeAndDropsWhenWalkingOff) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, false, 6);
    Box("Ledge", {0, 0.5f, 0}, {2, 1, 2}, false, 6);  // top at y = 1, edge at x = 1
    GameObject* hero = rt.CreateObject("Hero");
    hero->GetTransform().SetPosition({0, 1.1f, 0});
    auto* cc = hero->AddComponent<CharacterController>();

    // Frames without a walk let the hero drop the last 0.1 onto the ledge.
    Walk(*cc, {0, 0, 0}, 5);
    EXPECT_NEAR(hero->GetTransform().Position().y, 1.0f, 0.1f);
    EXPECT_TRUE(cc->IsGrounded());
    // Support ends a little past x = 1, and a single press of 2 is more than the drop of 1, so the
    // hero is down well before the walk ends near 3.
    Walk(*cc, {0.1f, 0, 0}, 30);
    EXPECT_GT(hero->GetTransform().Position().x, 2.0f);
    EXPECT_NEAR(hero->GetTransform().Position().y, 0.0f, 0.1f) << "down on the floor";
    EXPECT_TRUE(cc->IsGrounded());
}

TEST_F(CharacterControllerTest, DisabledControllerRefusesToMoveAndLeavesTheWorld) {
    GameObject* hero = rt.CreateObject("Hero");
    auto* cc = hero->AddComponent<CharacterController>();
    // The controller is a collider by itself, so adding it registers one.
    EXPECT_EQ(rt.GetService<PhysicsService>()->ColliderCount(), 1u);
    cc->SetEnabled(false);
    EXPECT_EQ(rt.GetService<PhysicsService>()->ColliderCount(), 0u);
    EXPECT_EQ(cc->Move({1, 0, 0}), CollisionNone);
    // Compared exactly, since a refused move leaves the object at its start.
    EXPECT_EQ(hero->GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_TRUE(Log::Contains("CharacterController.Move on 'Hero' refused", LogLevel::Error));
}

TEST_F(CharacterControllerTest, CharacterWalkingIntoATriggerIsReported) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40}, false, 6);
    // Its lower side is at 0.1; touching the floor would add the floor's own enter to the count.
    GameObject* area = Box("Area", {3, 1.1f, 0}, {1, 2, 1}, true);  // clear of the floor
    auto* log = area->AddComponent<TriggerLog>();
    GameObject* hero = rt.CreateObject("Hero");
    auto* cc = hero->AddComponent<CharacterController>();
    // The walk ends near x = 6, well past the area's far face at 3.5, so the exit falls within it.
    Walk(*cc, {0.1f, 0, 0}, 60);
    EXPECT_GT(hero->GetTransform().Position().x, 4.0f) << "triggers do not block";
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 1);
    EXPECT_EQ(log->calls.front(), "enter Hero");
}

// ---------------------------------------------------------------- bodies

TEST_F(PhysicsComponentsTest, FallingBodyLandsOnABoxAndComesToRest) {
    Box("Table", {0, -0.5f, 0}, {4, 1, 4});
    GameObject* ball = Ball("Ball", {0, 5, 0}, 0.5f, {0, 0, 0}, true);
    auto* body = ball->GetComponent<Rigidbody>();
    // After 0.2 seconds at -10 the speed is about -2.
    Steps(10);
    EXPECT_LT(ball->GetTransform().Position().y, 5.0f);
    EXPECT_LT(body->Velocity().y, -1.0f) << "gravity of the content's set-up (-10)";
    // The fall of 4.5 takes just under a second, some 48 steps, which leaves the rest for
    // settling.
    Steps(140);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.02f);
    // One step of gravity adds 10 * 0.02 = 0.2, so the bound leaves room for a resting body that
    // carries that much when it is read.
    EXPECT_NEAR(body->Velocity().y, 0, 0.25f);
    EXPECT_EQ(body->BodyCollider(), ball->GetComponent<SphereCollider>());

    // Kinematic first, so the move isn't followed by a fall; ten steps with useGravity still on
    // check that.
    body->isKinematic = true;
    body->MovePosition({1, 3, 0});
    Steps(10);
    EXPECT_NEAR(ball->GetTransform().Position().y, 3.0f, 1e-4f) << "kinematic bodies stay put";
    EXPECT_NEAR(ball->GetTransform().Position().x, 1.0f, 1e-4f);
}

// ---------------------------------------------------------------- content

TEST_F(PhysicsComponentsTest, CollidersFromASceneFileWorkAndSurviveInstantiate) {
    rt.SetSceneLoader(std::make_unique<ContentSceneLoader>(kFixture));
    ASSERT_TRUE(rt.LoadScene("Physics Yard"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    Scene& scene = rt.ActiveScene();
    // Roots are found by index, so these lines depend on the order of objects in the scene file.
    GameObject& gate = *scene.GetRoot(1);
    GameObject& ball = *scene.GetRoot(2);
    GameObject& log = *scene.GetRoot(3);
    GameObject& hero = *scene.GetRoot(4);
    auto* gateBox = gate.GetComponent<BoxCollider>();
    ASSERT_NE(gateBox, nullptr);
    EXPECT_TRUE(gateBox->isTrigger);
    EXPECT_EQ(gateBox->center, Vector3(0, 0.5f, 0));
    EXPECT_EQ(gateBox->size, Vector3(1, 2, 1));
    EXPECT_EQ(ball.GetComponent<SphereCollider>()->radius, 0.25f);
    EXPECT_EQ(ball.GetComponent<Rigidbody>()->mass, 2.0f);
    auto* capsule = log.GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->direction, 0);
    EXPECT_FALSE(capsule->IsRegistered()) << "disabled in the file";
    EXPECT_EQ(hero.GetComponent<CharacterController>()->stepOffset, 0.25f);

    // Copies keep every field and work on their own.
    GameObject* gateCopy = rt.Instantiate(gate, Vector3(0, 1, 10), IdentityRotation());
    GameObject* ballCopy = rt.Instantiate(ball, Vector3(-4, 1.5f, 10), IdentityRotation());
    auto* copyBox = gateCopy->GetComponent<BoxCollider>();
    EXPECT_TRUE(copyBox->isTrigger);
    EXPECT_EQ(copyBox->size, gateBox->size);
    EXPECT_EQ(copyBox->center, gateBox->center);
    EXPECT_TRUE(copyBox->IsRegistered());
    EXPECT_FALSE(ballCopy->GetComponent<Rigidbody>()->useGravity);
    EXPECT_EQ(ballCopy->GetComponent<SphereCollider>()->radius, 0.25f);

    // Speeds are set after copying, on each ball apart, because the copy has a body of its own. At
    // 4 for 2 seconds each travels 8.
    ball.GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
    ballCopy->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});
    rt.RunFrames(100, 0.02f);
    for (GameObject* g : {&gate, gateCopy}) {
        auto* l = g->GetComponent<TriggerLog>();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->enters, 1) << g->Name();
        EXPECT_EQ(l->exits, 1) << g->Name();
    }
    EXPECT_EQ(gate.GetComponent<TriggerLog>()->calls.front(), "enter Ball");
    EXPECT_NEAR(ballCopy->GetTransform().Position().z, 10, 1e-4f);
}

// Arrows moved by their transforms at full speed past a wall as thin as the
// thinnest in the shipped content: the continuous one is heard by the wall
// once, the plain one flies through unheard.
TEST_F(PhysicsComponentsTest, ContinuousArrowFromContentMeetsAThinWallThePlainOneTunnels) {
    rt.SetSceneLoader(std::make_unique<ContentSceneLoader>(kFixture));
    ASSERT_TRUE(rt.LoadScene("Arrow Range"));
    Scene& scene = rt.ActiveScene();
    GameObject& wall = *scene.GetRoot(0);
    GameObject& arrow = *scene.GetRoot(1);
    GameObject& plain = *scene.GetRoot(2);
    EXPECT_EQ(arrow.GetComponent<Rigidbody>()->collisionDetectionMode,
              CollisionDetectionMode::Continuous);
    EXPECT_EQ(plain.GetComponent<Rigidbody>()->collisionDetectionMode,
              CollisionDetectionMode::Discrete);
    // The odd value is reported by name of object and field, and read as discrete.
    ASSERT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_NE(Log::Captured().back().text.find("'Odd Arrow': unknown collisionDetectionMode 7"),
              std::string::npos);
    EXPECT_EQ(scene.GetRoot(3)->GetComponent<Rigidbody>()->collisionDetectionMode,
              CollisionDetectionMode::Discrete);

    auto* log = wall.GetComponent<TriggerLog>();
    for (int step = 1; step <= 10; ++step) {
        for (GameObject* a : {&arrow, &plain}) {
            const Vector3 at = a->GetTransform().Position();
            // A speed of 60 is 1.2 per step, written into the transform rather than given as a
            // velocity, so the sweep has to come from the change of position between steps.
            a->GetTransform().SetPosition(at + Vector3(60 * 0.02f, 0, 0));
        }
        Steps(1);
    }
    EXPECT_GT(plain.GetTransform().Position().x, 10);
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 1);
    // The exact list also proves that the plain arrow was not heard.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"enter Arrow", "exit Arrow"}));

    // Taken off the body, the collider is discrete again.
    Collider* arrowCollider = arrow.GetComponent<SphereCollider>();
    // The world keeps a detection mode for the collider, so disabling the body has to reset it
    // there; no step runs before the check.
    arrow.GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_EQ(PhysicsService::Of(rt).World().GetDetectionMode(arrowCollider->WorldId()),
              CollisionDetectionMode::Discrete);
}

TEST_F(PhysicsComponentsTest, LayerTableComesFromContent) {
    EXPECT_EQ(PhysicsLayers::NameToLayer("Player"), 7);
    EXPECT_EQ(PhysicsLayers::LayerToName(9), "Projectile");
    EXPECT_EQ(PhysicsLayers::LayerToName(3), "");
    EXPECT_EQ(PhysicsLayers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(PhysicsLayers::GetMask("Ground", "Enemy"), (1u << 6) | (1u << 8));
    // The unknown name adds no bit, and the known one still counts.
    EXPECT_EQ(PhysicsLayers::GetMask("Ground", "Nowhere"), 1u << 6);
    EXPECT_TRUE(Log::Contains("unknown layer name 'Nowhere'", LogLevel::Warning));

    // Ignored pairs: two projectiles do not see each other, a projectile and
    // a ground box do.
    GameObject* arrow = Box("Arrow", {0, 0, 0}, {1, 1, 1}, true, 9);
    auto* log = arrow->AddComponent<TriggerLog>();
    Box("Bolt", {0.2f, 0, 0}, {1, 1, 1}, false, 9);
    Box("Dirt", {-0.2f, 0, 0}, {1, 1, 1}, false, 6);
    Steps(1);
    ASSERT_EQ(log->enters, 1);
    EXPECT_EQ(log->calls.front(), "enter Dirt");
}

TEST(PhysicsLayersContentTest, ShippedLayerTableLoadsCleanly) {
    Log::SetConsoleEnabled(false);
    Log::ClearCapture();
    // This test has no fixture and sets the content root itself, to the real content instead of
    // the small test set.
    Resources::SetContentRoot(fs::path(TIDEHOLD_SOURCE_DIR) / "content");
    Resources::ClearCache();
    {
        // The block ends the runtime before the cache is cleared below.
        Runtime rt;
        PhysicsService& service = PhysicsService::Of(rt);
        // The service has its layer table by now, so errors from loading it would already be in
        // the log.
        EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
        for (const char* name : {"Default", "Ground", "Player", "Enemy", "Building", "Collectable",
                                 "NPC", "Interactable", "Projectile"})
            EXPECT_GE(service.Layers().NameToLayer(name), 0) << name;
        EXPECT_EQ(service.Layers().NameToLayer("Water"), 4);
        // Pairs that game code reads must interact; collectables resting on
        // the ground tiles have no reader and only cost trigger work.
        struct Pair {
            const char* a;
            const char* b;
            bool isInteracting;
        };
        for (const Pair& p :
             {Pair{"Projectile", "Projectile", false}, Pair{"Collectable", "Ground", false},
              Pair{"Player", "Collectable", true}, Pair{"Player", "Ground", true},
              Pair{"Player", "Interactable", true}, Pair{"Collectable", "Collectable", true}}) {
            EXPECT_EQ(service.Layers().IsInteracting(service.Layers().NameToLayer(p.a),
                                                     service.Layers().NameToLayer(p.b)),
                      p.isInteracting)
                << p.a << " / " << p.b;
        }
        EXPECT_EQ(&PhysicsService::Of(rt), &service) << "one service per runtime";
    }
    Resources::ClearCache();
}

TEST(PhysicsLayersContentTest, BadLayerTableIsReportedAndTrimmed) {
    Log::SetConsoleEnabled(false);
    Log::ClearCapture();
    PhysicsLayersData data;
    data.SetOrigin("Engine/Physics Layers", "Physics Layers");
    // The repeat at index 2 and the growth to 40 entries give OnLoaded two separate problems to
    // report.
    data.layerNames = {"Default", "Ground", "Ground"};
    data.layerNames.resize(40, "");
    data.ignoredPairs = {{"Ground", "Lava"}};
    // Trims the list to 32 and blanks the repeated name, so the first holder, index 1, keeps it.
    data.OnLoaded();
    EXPECT_EQ(data.layerNames.size(), 32u);
    EXPECT_EQ(data.layerNames[2], "");
    EXPECT_TRUE(Log::Contains("only the first 32 are used", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("repeats the name 'Ground'", LogLevel::Error));
    CollisionLayers layers;
    // The ignored pairs are given by name, so they can be matched to layers once the table has its
    // names.
    data.ApplyTo(layers);
    EXPECT_EQ(layers.NameToLayer("Ground"), 1);
    EXPECT_TRUE(Log::Contains("ignoredPairs[0] names an unknown layer", LogLevel::Error));
    // A pair with an unknown half is skipped whole; the ground layer keeps its contact with
    // itself.
    EXPECT_TRUE(layers.IsInteracting(1, 1));
}

TEST_F(PhysicsComponentsTest, BadSizesAndLayersFromContentAreReportedOnceAndClamped) {
    GameObject* o = rt.CreateObject("Broken");
    // Outside the range of 0 to 31.
    o->SetLayer(40);
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->radius = -1;
    // Off and on again registers the collider anew, which gives each message another chance to
    // repeat.
    sphere->SetEnabled(false);
    sphere->SetEnabled(true);
    Steps(3);
    EXPECT_TRUE(Log::Contains("collider on 'Broken' has a negative size", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("object 'Broken' has layer 40", LogLevel::Error));
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u) << "once each, not every step";
}

}  // namespace
}  // namespace engine
