/*
 * Walks a test hero in and out of trigger volumes and checks how interactable objects fill, open,
 * give feedback, reset and remember that they were opened. The fixture keeps the hero away from
 * the origin, where Make builds an object with its trigger and fill bar. A test sets the object's
 * options, runs one frame so that it starts with them, then calls Enter or Leave and advances
 * frames, because a move is noticed only when the runtime steps. Later tests cover chests, item
 * drops and saved state, and the last one covers points, which react to a visit instead of filling
 * up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeroControllerFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/collectables/CollectableDropResource.h"
#include "game/interactable/EventTriggerInteractableObject.h"
#include "game/interactable/InteractableChest.h"
#include "game/interactable/InteractableItemDrop.h"
#include "game/interactable/InteractableObject.h"
#include "game/interactable/InteractablePoint.h"
#include "game/damageables/HealthController.h"
#include "game/managers/DataManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerMovement.h"

using namespace game;
using engine::Vector3;

namespace {

constexpr float kStep = 0.02f;  // one frame is one physics step
// Well outside a trigger of radius 1 at the origin, even for the hero's collect area of radius 2,
// so a hero placed here touches nothing the tests build there.
const Vector3 kFarAway(30, 0, 0);

// The hero whose walking the test decides.
class WalkingPlayer : public Player {
public:
    // Set by the tests because the hero is teleported, so whether it counts as walking is
    // independent of its position.
    bool isWalking = false;
    bool IsMoving() const override { return isWalking; }
};

// A point that remembers how often it reacted.
class CountingPoint : public InteractablePoint {
public:
    int reactions = 0;
    void OnPlayerInteracted(Player& player) override {
        // The base reaction runs first, so counting does not replace the real behaviour.
        InteractablePoint::OnPlayerInteracted(player);
        ++reactions;
    }
};

// The hero far from everything: its own solid capsule-like sphere, an
// animator with the interaction parameters, and a wide collect trigger among
// its children (which must not count as the hero standing somewhere).
class InteractableTest : public ::testing::Test {
protected:
    // The hero stays inactive while it is put together and is switched on last, so its components
    // do not start before their siblings, the model and the animator controller exist.
    void SetUp() override {
        engine::Log::ClearCapture();
        // Declares the parameters the tests read back: "Interact" when an interaction starts and
        // "Cancel" when it ends.
        heroController = testing_game::MakeHeroController(
            {{"Speed", "float"}, {"Cancel", "trigger"}, {"Interact", "trigger"}});
        engine::GameObject* hero = rt.CreateObject("Hero");
        hero->SetActive(false);
        hero->GetTransform().SetPosition(kFarAway);
        hero->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        hero->AddComponent<HealthController>();
        player = hero->AddComponent<WalkingPlayer>();
        hero->AddComponent<PlayerMovement>();
        engine::GameObject* model = rt.CreateObject("Model", &hero->GetTransform());
        animator = model->AddComponent<engine::Animator>();
        animator->controller = heroController.get();
        model->AddComponent<PlayerAnimator>();
        engine::GameObject* collectArea = rt.CreateObject("Collect Area", &hero->GetTransform());
        // Reaches much further than the body's 0.3, so an object that took it for the hero would
        // start filling too early.
        auto* collect = collectArea->AddComponent<engine::SphereCollider>();
        collect->isTrigger = true;
        collect->radius = 2;
        hero->SetActive(true);
        rt.Frame(kStep);
    }

    // An interactable of type T at the origin with a trigger volume and a
    // world-space canvas holding the fill bar (inside a bar group).
    template <class T>
    T* Make(const std::string& id, const std::string& name = "Interactable") {
        engine::GameObject* object = rt.CreateObject(name);
        // Inactive until the id, trigger and bar are in place. Callers set the remaining fields
        // after Make returns and before the next frame, which is when the object picks them up.
        object->SetActive(false);
        auto* trigger = object->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 1;
        T* interactable = object->AddComponent<T>();
        interactable->id = id;
        engine::GameObject* canvas = MakeRect("Canvas", object);
        canvas->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
        // The group between canvas and bar lets the bar be hidden while the canvas stays visible;
        // IsBarGroupShown depends on this nesting.
        engine::GameObject* group = MakeRect("Bar Group", canvas);
        interactable->interactFillBarImage = MakeRect("Bar", group)->AddComponent<engine::Image>();
        object->SetActive(true);
        return interactable;
    }

    engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = rt.CreateObject(name, &parent->GetTransform());
        go->AddComponent<engine::RectTransform>();
        return go;
    }

    // Teleports without passing through the space between; the overlap starts with the next frame.
    void Enter() { player->GetTransform().SetPosition(Vector3(0, 0, 0)); }
    void Leave() { player->GetTransform().SetPosition(kFarAway); }
    void Run(float seconds) {
        // Rounds to the nearest whole frame, so 0.3 s is 15 frames.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) rt.Frame(kStep);
    }
    // Seconds of standing inside until the object opens (-1 when it does not within limit).
    float SecondsUntilOpened(const InteractableObject& object, float limit) {
        // Runs frames itself and counts from the moment of the call, so after a partial fill it
        // measures the remaining time. The frame in which the object opens is included: opening in
        // the 50th frame gives 1 s.
        for (int i = 1; i <= static_cast<int>(limit / kStep); ++i) {
            rt.Frame(kStep);
            if (object.IsInteracted()) return static_cast<float>(i) * kStep;
        }
        return -1;
    }
    bool IsBarGroupShown(const InteractableObject& object) const {
        // Reads the group's own flag, so a hidden canvas above it does not change the answer. The
        // object must have its bar image set.
        return object.interactFillBarImage->GetTransform().Parent()->GetGameObject().IsActiveSelf();
    }
    static const std::vector<engine::HapticPreset>& Haptics() {
        // The record belongs to the platform services and not to one object, so tests clear it
        // before the stretch they want to observe.
        return engine::PlatformServices::Current().GetHaptics().Played();
    }
    static bool HasHaptic(engine::HapticPreset preset) {
        for (engine::HapticPreset p : Haptics())
            if (p == preset) return true;
        return false;
    }

    // Holds the scene the pointers below lead into; the hero and its animator are created anew in
    // SetUp for each test.
    engine::Runtime rt;
    // Owned by the fixture, since the animator is handed just a raw pointer to it.
    std::unique_ptr<engine::AnimatorControllerData> heroController;
    WalkingPlayer* player = nullptr;
    engine::Animator* animator = nullptr;
};

// ---------------------------------------------------------------- filling

TEST_F(InteractableTest, FillTimeFollowsDurationAndInteractSpeed) {
    struct Case {
        float interactSpeed;
        float duration;
        float expectedSeconds;
    };
    // The expected time is duration divided by speed: 3 / 1.5 = 2 s and 1 / 0.5 = 2 s.
    const Case cases[] = {{1, 1, 1}, {2, 1, 0.5f}, {1, 0.5f, 0.5f}, {0.5f, 1, 2}, {1.5f, 3, 2}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.interactSpeed) + ", duration " + std::to_string(c.duration));
        player->InteractSpeed = c.interactSpeed;
        // A fresh id for each case keeps the objects' identities apart. The previous object has
        // hidden itself by then, so it cannot hold the hero at the same spot.
        auto* object = Make<InteractableObject>("timed" + std::to_string(n++));
        object->interactTriggerDuration = c.duration;
        rt.Frame(kStep);
        Enter();
        // The step in which the player is first seen may or may not count.
        EXPECT_NEAR(SecondsUntilOpened(*object, 5), c.expectedSeconds, 1.5f * kStep);
        EXPECT_FALSE(object->GetGameObject().IsActiveSelf()) << "the base hides itself when opened";
        EXPECT_FALSE(player->IsInInteraction());
        Leave();
        rt.Frame(kStep);
    }
}

TEST_F(InteractableTest, AnInteractionShowsTheBarHoldsThePlayerAndGivesFeedback) {
    auto* object = Make<InteractableObject>("feedback");
    object->animationTriggerKey = "Interact";
    rt.Frame(kStep);
    EXPECT_FALSE(object->IsCanvasShown()) << "hidden until the player stands there";
    // Drops whatever was played before, so the first entry checked below comes from this
    // interaction.
    engine::PlatformServices::Current().GetHaptics().ClearPlayed();

    Enter();
    // After 15 frames of a one-second fill the amount is near 0.3; the bounds of 0.2 and 0.35
    // leave room for the step in which the hero is first noticed.
    Run(0.3f);
    EXPECT_TRUE(object->IsCanvasShown());
    EXPECT_TRUE(player->IsInInteraction());
    EXPECT_TRUE(object->IsFilling());
    EXPECT_TRUE(animator->GetBool("Interact"));
    EXPECT_NEAR(object->interactFillBarImage->fillAmount, object->FillAmount(), 1e-6f);
    EXPECT_GT(object->FillAmount(), 0.2f);
    EXPECT_LT(object->FillAmount(), 0.35f);
    ASSERT_FALSE(Haptics().empty());
    // The selection haptic marks the start; the medium impact must wait for the opening.
    EXPECT_EQ(Haptics().front(), engine::HapticPreset::Selection);
    EXPECT_FALSE(HasHaptic(engine::HapticPreset::MediumImpact));

    // Brings the visit to 1.1 s, past the one-second fill.
    Run(0.8f);
    EXPECT_TRUE(object->IsInteracted());
    EXPECT_FALSE(player->IsInInteraction());
    EXPECT_TRUE(animator->GetBool("Cancel")) << "leaving the interaction cancels its animation";
    EXPECT_TRUE(HasHaptic(engine::HapticPreset::MediumImpact));
}

TEST_F(InteractableTest, WithoutATriggerKeyNoAnimationTriggerFires) {
    // The trigger key is left at its default. The interaction itself must still begin, which shows
    // that the missing animation is not caused by a missing interaction.
    Make<InteractableObject>("quiet");
    rt.Frame(kStep);
    Enter();
    Run(0.2f);
    EXPECT_TRUE(player->IsInInteraction());
    EXPECT_FALSE(animator->GetBool("Interact"));
}

TEST_F(InteractableTest, LeavingResetsTheFillAndComingBackStartsFromZero) {
    auto* object = Make<InteractableObject>("again");
    rt.Frame(kStep);
    Enter();
    // Stops just short of the one-second opening, so nearly the whole fill is there to be lost.
    Run(0.9f);
    ASSERT_FALSE(object->IsInteracted());
    EXPECT_GT(object->FillAmount(), 0.85f);

    Leave();
    rt.Frame(kStep);
    // Compared with exact zero, because leaving must clear the amount at once and not let it
    // drain.
    EXPECT_EQ(object->FillAmount(), 0);
    EXPECT_EQ(object->interactFillBarImage->fillAmount, 0);
    EXPECT_FALSE(player->IsInInteraction());
    EXPECT_FALSE(object->IsCanvasShown());

    Enter();
    // Had the 0.9 from the first visit been kept, another 0.5 s would have opened the object.
    // Starting from zero, half the fill is still to come, which the last check measures.
    Run(0.5f);
    EXPECT_FALSE(object->IsInteracted()) << "progress of the first visit was kept";
    EXPECT_NEAR(SecondsUntilOpened(*object, 2), 0.5f, 1.5f * kStep);
}

TEST_F(InteractableTest, WalkingInsideResetsOnlyWhenInteractingWhileMovingIsOff) {
    for (bool isCanInteractWhileMoving : {false, true}) {
        SCOPED_TRACE(isCanInteractWhileMoving ? "may walk" : "must stand");
        auto* object = Make<InteractableObject>(isCanInteractWhileMoving ? "walk" : "stand");
        object->isCanInteractWhileMoving = isCanInteractWhileMoving;
        rt.Frame(kStep);
        Enter();
        // Half a second standing fills about half in both cases; what follows differs only by the
        // flag.
        Run(0.5f);
        ASSERT_TRUE(player->IsInInteraction());

        player->isWalking = true;
        // When walking is allowed the fill goes on to about 0.8, leaving 0.2 s. Otherwise it drops
        // to zero, and the full second is needed once the hero stands again.
        Run(0.3f);
        if (isCanInteractWhileMoving) {
            EXPECT_GT(object->FillAmount(), 0.7f);
            EXPECT_TRUE(player->IsInInteraction());
        } else {
            EXPECT_EQ(object->FillAmount(), 0);
            EXPECT_FALSE(player->IsInInteraction());
            EXPECT_FALSE(object->IsCanvasShown());
        }

        player->isWalking = false;
        const float remaining = isCanInteractWhileMoving ? 0.2f : 1.0f;
        EXPECT_NEAR(SecondsUntilOpened(*object, 2), remaining, 1.5f * kStep);
        // Moves the hero out before the next object is built at the same place, so that one also
        // sees a proper entry.
        Leave();
        rt.Frame(kStep);
    }
}

TEST_F(InteractableTest, KeepingTheCanvasShownHidesOnlyTheBarGroup) {
    auto* object = Make<InteractableObject>("board");
    // Set before the first frame, so the canvas is already expected to be visible while nobody has
    // entered.
    object->doNotHideCanvas = true;
    rt.Frame(kStep);
    EXPECT_TRUE(object->IsCanvasShown());
    EXPECT_FALSE(IsBarGroupShown(*object));
    Enter();
    Run(0.2f);
    EXPECT_TRUE(IsBarGroupShown(*object));
    Leave();
    rt.Frame(kStep);
    EXPECT_TRUE(object->IsCanvasShown());
    EXPECT_FALSE(IsBarGroupShown(*object));
}

TEST_F(InteractableTest, HidingTheObjectMidFillLetsThePlayerGo) {
    auto* object = Make<InteractableObject>("hidden");
    rt.Frame(kStep);
    Enter();
    Run(0.4f);
    ASSERT_TRUE(player->IsInInteraction());
    // The hero does not move here; the object itself goes away, and it must still release the hero
    // and clear its fill.
    object->GetGameObject().SetActive(false);
    rt.Frame(kStep);
    EXPECT_FALSE(player->IsInInteraction()) << "the player would stay untargetable for good";
    EXPECT_EQ(object->FillAmount(), 0);
}

TEST_F(InteractableTest, ABadDurationIsReportedAndFallsBackToOneSecond) {
    auto* object = Make<InteractableObject>("broken", "Broken Chest");
    // A duration of zero cannot give a usable fill speed. The frame below must log an error naming
    // the object, and the fill then takes one second.
    object->interactTriggerDuration = 0;
    rt.Frame(kStep);
    EXPECT_TRUE(engine::Log::Contains("Broken Chest", engine::LogLevel::Error));
    Enter();
    EXPECT_NEAR(SecondsUntilOpened(*object, 3), 1.0f, 1.5f * kStep);
}

// ------------------------------------------------------- opening and reset

TEST_F(InteractableTest, OpeningTwiceIsRefusedAndResetAllowsANewOpening) {
    auto* object = Make<EventTriggerInteractableObject>("twice", "Lever");
    int raised = 0;
    object->onInteractedEvent.Subscribe([&] { ++raised; });
    rt.Frame(kStep);
    // The first call raises the event; the second is refused with a warning naming the object, so
    // the count stays at 1.
    object->Open(true);
    object->Open(true);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(engine::Log::Contains("Lever", engine::LogLevel::Warning));

    object->ResetInteractable();
    EXPECT_FALSE(object->IsInteracted());
    EXPECT_EQ(object->FillAmount(), 0);
    // Opening hid the object, so the test switches it on itself before opening it again.
    object->GetGameObject().SetActive(true);
    object->Open(true);
    EXPECT_EQ(raised, 2);
}

TEST_F(InteractableTest, TheChestSwingsItsLidDropsItsLootOnceAndShrinksAway) {
    auto* chest = Make<InteractableChest>("chest");
    engine::GameObject& object = chest->GetGameObject();
    auto* dropper = object.AddComponent<CollectableDropResource>();
    CollectableDrop nothing;  // a row that throws no collectable: only the drop itself is seen
    nothing.CountRange = {0, 0};
    dropper->collectableDrops = {nothing};
    // Leaves room for further drops, so a count that stays at 1 comes from the chest refusing to
    // reopen and not from this limit.
    dropper->maxDropCount = 5;
    engine::GameObject* lid = rt.CreateObject("Lid", &object.GetTransform());
    engine::GameObject* open = rt.CreateObject("Lid Open", &object.GetTransform());
    // The lid is meant to end at this marker's rotation, 100 degrees away from its closed pose.
    open->GetTransform().SetLocalEulerAngles(Vector3(-100, 0, 0));
    chest->capTransform = &lid->GetTransform();
    chest->capOpenTargetPoint = &open->GetTransform();
    rt.Frame(kStep);

    Enter();
    ASSERT_GT(SecondsUntilOpened(*chest, 2), 0);
    EXPECT_EQ(dropper->droppedCount, 1);
    EXPECT_TRUE(object.IsActiveSelf()) << "it shrinks before it goes";
    Run(0.5f);
    // Multiplying by the inverse of the target leaves the rotation still missing, and its angle is
    // the remaining error: 0 for a lid that matches the marker, 100 degrees for one that never
    // moved.
    const float lidAngle = glm::degrees(glm::angle(lid->GetTransform().LocalRotation() *
                                                   glm::inverse(open->GetTransform().LocalRotation())));
    EXPECT_LT(lidAngle, 1.0f);
    // Together with the half second above this gives the chest 0.9 s after opening to shrink and
    // hide itself.
    Run(0.4f);
    EXPECT_FALSE(object.IsActiveSelf());
    EXPECT_NEAR(object.GetTransform().LocalScale().x, InteractableChest::kShrinkScale, 1e-3f);
    chest->Open(true);
    EXPECT_EQ(dropper->droppedCount, 1);
}

TEST_F(InteractableTest, TheItemDropJumpsToItsPointAndIsCollectableOnlyWhenLanded) {
    auto* source = Make<InteractableItemDrop>("bush");
    engine::GameObject* item = rt.CreateObject("Key");
    // A scale other than 1 shows that the item lands with its own size and not with a default one.
    item->GetTransform().SetLocalScale(Vector3(2));
    auto* itemCollider = item->AddComponent<engine::SphereCollider>();
    // The item waits unseen; opening the source is what activates it.
    item->SetActive(false);
    engine::GameObject* point = rt.CreateObject("Landing");
    point->GetTransform().SetPosition(Vector3(4, 0, 1));
    source->drop = &item->GetTransform();
    source->dropPoint = &point->GetTransform();
    rt.Frame(kStep);

    source->Open(true);
    EXPECT_TRUE(item->IsActiveSelf());
    // The collider is off during the flight, so the item cannot be picked up before it lands.
    EXPECT_FALSE(itemCollider->IsEnabled());
    EXPECT_FALSE(source->GetGameObject().IsActiveSelf());
    // The landing point is at height 0, so a height above 1 at this moment can come only from the
    // arc of the jump.
    Run(0.25f);
    EXPECT_GT(item->GetTransform().Position().y, 1.0f) << "it jumps";
    // Makes 0.55 s in total, after which position, scale and collider must all have settled.
    Run(0.3f);
    EXPECT_NEAR(glm::length(item->GetTransform().Position() - Vector3(4, 0, 1)), 0, 1e-3f);
    EXPECT_NEAR(item->GetTransform().LocalScale().x, 2, 1e-3f);
    EXPECT_TRUE(itemCollider->IsEnabled());
}

// ------------------------------------------------------------ saved state

TEST_F(InteractableTest, TheIdNamesSectionLevelAndOwnId) {
    // Set before the object is made, because the level index becomes the middle part of the id.
    DataManager::SetCurrentLevelIndex(3);
    auto* object = Make<InteractableObject>("well");
    EXPECT_EQ(object->ID(), "0_3_well");
}

TEST_F(InteractableTest, AnOpeningIsRestoredAtTheNextLoadAsConfigured) {
    struct Case {
        const char* name;
        bool isJustOneTimeForAllGame;
        bool showResultAgainAfterGameLoad;
        bool isOpenedAtLoad;
        bool isShownAtLoad;
        int raisedAtLoad;
    };
    // The first case saves nothing and comes back closed. The second comes back opened and hidden,
    // without raising its event. The third does the same but raises the event once, so the objects
    // it switches on appear again.
    const Case cases[] = {
        {"every run anew", false, false, false, true, 0},
        {"once, hidden at load", true, false, true, false, 0},
        {"once, replayed at load", true, true, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is part of the id, so a key saved by one case cannot be found by the next.
        const std::string id = std::string("gate ") + c.name;
        auto* first = Make<EventTriggerInteractableObject>(id);
        first->isJustOneTimeForAllGame = c.isJustOneTimeForAllGame;
        rt.Frame(kStep);
        Enter();
        ASSERT_GT(SecondsUntilOpened(*first, 2), 0);
        Leave();
        // The frame after Destroy lets the removal take effect before the second object with the
        // same id is made.
        rt.Destroy(&first->GetGameObject());
        rt.Frame(kStep);
        // The key is written only for one-time objects; an object that opens afresh in every run
        // must leave none behind.
        EXPECT_EQ(engine::Preferences::Current().HasKey("0_0_" + id + "_IsInteracted"), c.isJustOneTimeForAllGame);

        // The next load builds the object again from the same level data.
        engine::GameObject* opened = rt.CreateObject("Opened Marker");
        // Starts inactive, so finding it active later proves that the result was replayed.
        opened->SetActive(false);
        auto* second = Make<EventTriggerInteractableObject>(id);
        second->isJustOneTimeForAllGame = c.isJustOneTimeForAllGame;
        second->showResultAgainAfterGameLoad = c.showResultAgainAfterGameLoad;
        second->activateTheseObjects = {opened};
        int raised = 0;
        second->onInteractedEvent.Subscribe([&] { ++raised; });
        engine::PlatformServices::Current().GetHaptics().ClearPlayed();
        // The saved state is applied in this frame. The hero is far away, so nothing seen
        // afterwards can come from a new visit.
        rt.Frame(kStep);
        EXPECT_EQ(second->IsInteracted(), c.isOpenedAtLoad);
        EXPECT_EQ(second->GetGameObject().IsActiveSelf(), c.isShownAtLoad);
        EXPECT_EQ(raised, c.raisedAtLoad);
        EXPECT_EQ(opened->IsActiveSelf(), c.raisedAtLoad > 0);
        EXPECT_TRUE(Haptics().empty()) << "no feedback for a replay";
        rt.Destroy(&second->GetGameObject());
        rt.Frame(kStep);
    }
}

TEST_F(InteractableTest, ARestoredChestIsHiddenWithoutDroppingAgain) {
    auto* chest = Make<InteractableChest>("loot");
    chest->isJustOneTimeForAllGame = true;
    // Opened directly, without a visit, to leave the saved key that the second chest finds.
    chest->Open(true);
    rt.Destroy(&chest->GetGameObject());
    rt.Frame(kStep);

    auto* again = Make<InteractableChest>("loot");
    again->isJustOneTimeForAllGame = true;
    again->showResultAgainAfterGameLoad = true;
    // Added before the frame that restores the chest, so a replayed drop would be counted.
    auto* dropper = again->GetGameObject().AddComponent<CollectableDropResource>();
    CollectableDrop row;
    row.CountRange = {0, 0};
    dropper->collectableDrops = {row};
    rt.Frame(kStep);
    EXPECT_TRUE(again->IsInteracted());
    EXPECT_FALSE(again->GetGameObject().IsActiveSelf());
    EXPECT_EQ(dropper->droppedCount, 0);
}

TEST_F(InteractableTest, AOneTimeObjectWithoutIdSavesNothingThatOthersWouldShare) {
    auto* first = Make<InteractableObject>("", "Nameless A");
    first->isJustOneTimeForAllGame = true;
    // Passes an empty id on purpose. Two such objects in one level would build the same key,
    // "0_0__IsInteracted", so opening one would also open the other. The object must log an error
    // with its name and save nothing.
    first->Initialize("");
    first->Open(true);
    EXPECT_TRUE(engine::Log::Contains("Nameless A", engine::LogLevel::Error));
    EXPECT_FALSE(engine::Preferences::Current().HasKey("0_0__IsInteracted"));

    auto* second = Make<InteractableObject>("", "Nameless B");
    second->isJustOneTimeForAllGame = true;
    second->Initialize("");
    // Still closed and visible although the first nameless object was opened, because no shared
    // key was stored.
    EXPECT_FALSE(second->IsInteracted());
    EXPECT_TRUE(second->GetGameObject().IsActiveSelf());
}

TEST_F(InteractableTest, AnObjectWithoutIdWaitsForItsOwnerButStillOpens) {
    auto* object = Make<InteractableObject>("");
    rt.Frame(kStep);
    // Without an id of its own the object does not initialize itself in the first frame; an owner
    // is expected to call Initialize with one. The fill works regardless.
    EXPECT_FALSE(object->IsInitialized());
    Enter();
    EXPECT_GT(SecondsUntilOpened(*object, 2), 0);
}

// ---------------------------------------------------------------- points

TEST_F(InteractableTest, APointReactsOncePerWalkInOnceThePlayerStands) {
    // One stretch of the visit: where the hero is, whether it walks, and the total number of
    // reactions expected once it is over.
    struct Step {
        const char* what;
        bool isInside;
        bool isWalking;
        int reactionsAfter;
    };
    struct Case {
        const char* name;
        bool isCanInteractWhileMoving;
        std::vector<Step> steps;
    };
    // Walking in arms the point and a reaction uses that up until the hero leaves and walks in
    // again. In the first case the reaction waits for the stop, so the count goes 0, 1, and stays
    // at 1 until the second entry and stop make it 2. In the second case the entry itself is
    // enough. In the third the hero appears inside without walking, which never arms the point, so
    // later walking and stopping inside add nothing.
    const Case cases[] = {
        {"stand to be served", false,
         {{"walk in", true, true, 0},
          {"stop", true, false, 1},
          {"walk about inside", true, true, 1},
          {"stop again", true, false, 1},
          {"leave", false, true, 1},
          {"walk in again", true, true, 1},
          {"stop", true, false, 2}}},
        {"served while walking", true,
         {{"walk in", true, true, 1}, {"stop", true, false, 1}, {"leave", false, true, 1}, {"walk in", true, true, 2}}},
        {"set down standing", false,
         {{"appear inside", true, false, 0}, {"walk about", true, true, 0}, {"stop", true, false, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built by hand with just a trigger, as the points here have no fill bar or canvas to set
        // up.
        engine::GameObject* object = rt.CreateObject("Market");
        object->SetActive(false);
        auto* trigger = object->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 1;
        auto* point = object->AddComponent<CountingPoint>();
        point->isCanInteractWhileMoving = c.isCanInteractWhileMoving;
        object->SetActive(true);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.what);
            // Set before the move, so the frame that notices the entry already sees whether the
            // hero is walking.
            player->isWalking = s.isWalking;
            if (s.isInside)
                Enter();
            else
                Leave();
            // Ten frames, long enough for a wrongly repeated reaction to show up in the count.
            Run(0.2f);
            EXPECT_EQ(point->reactions, s.reactionsAfter);
        }
        // Restores the hero's starting state and lets the removal run, so the next case's point
        // begins without a hero inside.
        player->isWalking = false;
        Leave();
        rt.Destroy(object);
        rt.Frame(kStep);
    }
}

}  // namespace
