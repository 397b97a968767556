/*
 * Runs real engine frames to check how animator parameters are smoothed, how the player's walk
 * blend follows movement, how two relays answer animation events, and how a figure walks to a
 * point. The fixture puts an Animator and an AnimatorHandler on one object and runs a frame before
 * each test. A test then sets a value through the handler, advances frames and reads the outcome
 * back from the animator. Tests outside the fixture build a runtime of their own and move or
 * signal the object directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/animation/Animator.h"
#include "game/npc/AnimatorHandler.h"
#include "game/npc/WalkingAnimator.h"
#include "game/player/NPCAnimationEventHandler.h"
#include "game/player/PlayerAnimationEventHandler.h"
#include "game/player/PlayerAnimator.h"

using namespace game;

namespace {

constexpr float kFrame = 1.0f / 60;

// A controller with one parameter of each kind and a single state.
std::unique_ptr<engine::AnimatorControllerData> MakeController() {
    auto data = std::make_unique<engine::AnimatorControllerData>();
    auto param = [](const char* name, const char* type) {
        engine::AnimatorParameterData p;
        p.name = name;
        p.type = type;
        return p;
    };
    data->parameters = {param("Speed", "float"), param("Level", "int"), param("IsMoving", "bool"),
                        param("IsDead", "bool"), param("Cancel", "trigger")};
    engine::AnimatorLayerData layer;
    layer.name = "Base";
    engine::AnimatorStateData idle;
    idle.name = "Idle";
    layer.states.push_back(idle);
    data->layers.push_back(layer);
    // Runs last, when the parameters and the layer are all in place.
    data->OnLoaded();
    return data;
}

class AnimatorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* o = rt.CreateObject("Villager");
        animator = o->AddComponent<engine::Animator>();
        // The animator gets a plain pointer, so the fixture stays the owner and has to keep the
        // data alive as long as the animator.
        animator->controller = controller.get();
        handler = o->AddComponent<AnimatorHandler>();
        rt.Frame(kFrame);  // so the frame time the handler reads is one 60th
    }
    // Declared before the runtime on purpose: members are destroyed in reverse order, so the
    // runtime and its animator go first and the controller data they point to goes last.
    std::unique_ptr<engine::AnimatorControllerData> controller = MakeController();
    engine::Runtime rt;
    engine::Animator* animator = nullptr;
    AnimatorHandler* handler = nullptr;
};

TEST_F(AnimatorHandlerTest, SmoothedFloatClosesAFractionEachFrameAndSnapsToTheTarget) {
    handler->SetFloatVariable("Speed", 1, 5);
    // The first step runs at once: 5 / 60 of the way.
    EXPECT_NEAR(animator->GetFloat("Speed"), 5.0f / 60, 1e-4);
    // Each step is a share of what remains, not of the whole way. From 0.0833 the next frame adds
    // 0.9167 * 5 / 60 = 0.0764, which gives about 0.16.
    float previous = animator->GetFloat("Speed");
    rt.Frame(kFrame);
    const float second = animator->GetFloat("Speed");
    EXPECT_NEAR((second - previous) / (1 - previous), 5.0f / 60, 1e-4) << "about 8 % of what remains";
    // The remainder shrinks to 11/12 each frame, so it falls under 0.01 after about 53 frames. The
    // limit of 200 only keeps a smoothing that never ends from hanging the test.
    for (int i = 0; i < 200 && handler->HandlingCount("Speed") > 0; ++i) rt.Frame(kFrame);
    EXPECT_EQ(animator->GetFloat("Speed"), 1.0f) << "snapped exactly once within 0.01";
    EXPECT_EQ(handler->HandlingCount("Speed"), 0);
}

TEST_F(AnimatorHandlerTest, SmoothedIntegerShowsRoundedDownValuesThenExactlyTheTarget) {
    handler->SetIntegerVariable("Level", 3, 5);
    // The smoothed value is 3 * 5 / 60 = 0.25 now and 0.25 + 2.75 / 12 = 0.48 a frame later. Both
    // show as 0, so the fraction has to be kept outside the animator's integer; restarting from
    // the shown 0 would never get past 0.25.
    EXPECT_EQ(animator->GetInteger("Level"), 0);
    rt.Frame(kFrame);
    EXPECT_EQ(animator->GetInteger("Level"), 0) << "0.48 shows as 0";
    int last = 0;
    for (int i = 0; i < 300 && handler->HandlingCount("Level") > 0; ++i) {
        rt.Frame(kFrame);
        // The shown integer may stand still for many frames, but it must not step back on its way
        // to 3.
        EXPECT_GE(animator->GetInteger("Level"), last);
        last = animator->GetInteger("Level");
    }
    EXPECT_EQ(animator->GetInteger("Level"), 3);
    EXPECT_EQ(handler->HandlingCount("Level"), 0);
}

TEST_F(AnimatorHandlerTest, SettingAKeyAgainStopsItsRunningSmoothing) {
    handler->SetFloatVariable("Speed", 1, 2);
    rt.Frame(kFrame);
    // A speed of 0 sets the value at once instead of smoothing towards it.
    handler->SetFloatVariable("Speed", 0.25f, 0);
    // Thirty frames are enough to expose a leftover: at speed 2 the first smoothing would by then
    // have carried the value well past 0.25.
    for (int i = 0; i < 30; ++i) rt.Frame(kFrame);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.25f) << "the old smoothing must not write again";
    EXPECT_EQ(handler->HandlingCount("Speed"), 1) << "a value set at once stays listed until set again";
}

TEST_F(AnimatorHandlerTest, FlagsAndTriggersKeepOneHandlingPerKey) {
    handler->SetBooleanVariable("IsMoving", true);
    handler->SetBooleanVariable("IsMoving", false);
    EXPECT_EQ(handler->HandlingCount("IsMoving"), 1);
    EXPECT_FALSE(animator->GetBool("IsMoving"));
    handler->SetTriggerVariable("Cancel");
    // A trigger reads back through GetBool. No frame runs in between, so nothing has had the
    // chance to use it up.
    EXPECT_TRUE(animator->GetBool("Cancel"));
    // Setting a key again only replaces its handling; finishing by key is what brings the count to
    // zero.
    handler->FinishAllHandlingsWhichHaveTargetKey("IsMoving");
    EXPECT_EQ(handler->HandlingCount("IsMoving"), 0);
}

TEST_F(AnimatorHandlerTest, FindsTheAnimatorAmongChildrenWhenNotOnItsObject) {
    engine::GameObject* root = rt.CreateObject("Attacker");
    engine::GameObject* model = rt.CreateObject("Model", &root->GetTransform());
    auto* childAnimator = model->AddComponent<engine::Animator>();
    auto* rootHandler = root->AddComponent<AnimatorHandler>();
    // No frame has run since the handler was added, so the lookup must already work when
    // GetAnimator is first asked.
    EXPECT_EQ(rootHandler->GetAnimator(), childAnimator);
}

// --- The player's walk blend --------------------------------------------

// Moves the model at `speed` units per second for `seconds` at `fps`.
float BlendAfterWalking(float speed, float fps, float seconds) {
    engine::Runtime rt;
    engine::GameObject* model = rt.CreateObject("Model");
    auto* playerAnimator = model->AddComponent<PlayerAnimator>();
    const float dt = 1.0f / fps;
    for (int i = 0; i < static_cast<int>(seconds * fps); ++i) {
        // The model moves before the frame runs, so each frame sees exactly one step of speed *
        // dt.
        model->GetTransform().SetPosition(model->GetTransform().Position() + engine::Vector3(0, 0, speed * dt));
        rt.Frame(dt);
    }
    return playerAnimator->BlendTreeSpeed();
}

TEST(PlayerAnimatorTest, WalkBlendReadsTheSameAtEveryFrameRate) {
    // 5 units a second is 1/12 unit per 60th: 0.83 of full pace.
    for (float fps : {30.0f, 60.0f, 144.0f})
        EXPECT_NEAR(BlendAfterWalking(5, fps, 2), 5.0f / 6, 0.01) << fps << " frames per second";
    // By the figures above, full pace is 6 units a second. A speed of 20 would read 3.3 without
    // the cap.
    EXPECT_NEAR(BlendAfterWalking(20, 60, 2), 1, 0.01) << "capped at full pace";
}

TEST(PlayerAnimatorTest, StandingBlendDecaysAtTenTimesTheFrameTime) {
    engine::Runtime rt;
    engine::GameObject* model = rt.CreateObject("Model");
    auto* playerAnimator = model->AddComponent<PlayerAnimator>();
    for (int i = 0; i < 60; ++i) {
        // A step of 0.1 per 60th is exactly full pace, so the blend climbs towards 1.
        model->GetTransform().SetPosition(model->GetTransform().Position() + engine::Vector3(0, 0, 0.1f));
        rt.Frame(kFrame);
    }
    const float walking = playerAnimator->BlendTreeSpeed();
    ASSERT_GT(walking, 0.9f);
    // The model stands still for this one frame, so the blend loses 10 / 60 of itself: 0.96 would
    // become 0.80.
    rt.Frame(kFrame);
    EXPECT_NEAR(playerAnimator->BlendTreeSpeed(), walking * (1 - 10 * kFrame), 1e-4);
    for (int i = 0; i < 120; ++i) rt.Frame(kFrame);
    EXPECT_LT(playerAnimator->BlendTreeSpeed(), 0.001f);
}

// --- Event relays and the walking figure ----------------------------------

TEST(AnimationEventRelayTest, PlayerRelayAnswersItsEventsAndDoesNothingWithoutWeapons) {
    engine::Runtime rt;
    auto* relay = rt.CreateObject("Model")->AddComponent<PlayerAnimationEventHandler>();
    for (const char* name : {"OnHarvestHit", "OnApplyAttack", "OnBowRopeHold", "OnBowRopeRelease",
                             "OnEnableSwordTrail", "OnDisableSwordTrail", "OnEnableSwordTriggerDamageCheck",
                             "OnDisableSwordTriggerDamageCheck", "OnReadyToNextAttack", "OnSetWeaponDamageMultiplier",
                             "OnFootstep"}) {
        engine::AnimationEvent e;
        e.functionName = name;
        // True means the relay knows the event name, even though there is no weapon here for it to
        // act on.
        EXPECT_TRUE(relay->OnAnimationEvent(e)) << name;
    }
    engine::AnimationEvent other;
    other.functionName = "OnAttacked";
    EXPECT_FALSE(relay->OnAnimationEvent(other)) << "an NPC's event is not the player's";
}

TEST(AnimationEventRelayTest, NpcRelayPassesTheAttackMomentOn) {
    engine::Runtime rt;
    auto* relay = rt.CreateObject("Model")->AddComponent<NPCAnimationEventHandler>();
    int attacks = 0;
    relay->OnAttacked.Subscribe([&] { ++attacks; });
    engine::AnimationEvent e;
    e.functionName = "OnAttacked";
    EXPECT_TRUE(relay->OnAnimationEvent(e));
    e.functionName = "OnHarvestHit";
    // A name the relay doesn't know gives false and must not raise OnAttacked, so the count below
    // stays at 1.
    EXPECT_FALSE(relay->OnAnimationEvent(e));
    EXPECT_EQ(attacks, 1);
}

TEST(WalkingAnimatorTest, WalksToWithinAUnitOfThePointThenStops) {
    // Created before the runtime so that it outlives the animator pointing to it.
    auto controller = MakeController();
    engine::Runtime rt;
    engine::GameObject* figure = rt.CreateObject("Figure");
    auto* animator = figure->AddComponent<engine::Animator>();
    animator->controller = controller.get();
    engine::GameObject* point = rt.CreateObject("Walk Point");
    point->GetTransform().SetPosition(engine::Vector3(10, 0, 0));
    auto* walker = figure->AddComponent<WalkingAnimator>();
    walker->animator = animator;
    walker->walkPoint = &point->GetTransform();
    rt.Frame(kFrame);
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    // The limit is ten seconds of frames for a walk of about 9 units, so a figure that never
    // arrives fails the checks below instead of looping forever.
    for (int i = 0; i < 600 && walker->IsWalking(); ++i) rt.Frame(kFrame);
    EXPECT_FALSE(walker->IsWalking());
    EXPECT_FALSE(animator->GetBool("IsMoving"));
    const float distance = glm::distance(figure->GetTransform().Position(), engine::Vector3(10, 0, 0));
    EXPECT_LE(distance, 1.0f);
    // The figure stops in the frame that brings it within 1 unit, so it can lie inside that limit
    // by no more than its last step. The lower bound allows 0.2 for that.
    EXPECT_GT(distance, 0.8f) << "it stops on reaching the unit, not at the point";
    EXPECT_GT(figure->GetTransform().Forward().x, 0.99f) << "facing the point";
}

}  // namespace
