/*
 * Tests buildings that are paid for phase by phase, and the constructable that groups several of
 * them. The fixtures assemble objects in code, Initialize binds each phase's spend area to a saved
 * record, and payments through the spend area move the construction to its next phase. A
 * completion is reported with a flag that is true for a live one and false for one restored from a
 * save, and the fixtures collect these flags in order. Records therefore have to be written before
 * Initialize, and listeners attached before it, for a restore to be seen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/navigation/NavMeshObstacle.h"
#include "engine/world/render/ParticleSystem.h"
#include "engine/world/tween/TweenService.h"
#include "game/building/Constructable.h"
#include "game/building/Construction.h"
#include "game/inventory/ItemData.h"
#include "game/managers/AudioManager.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/unlockable_areas/SpendArea.h"
#include "game/unlockable_areas/SpendAreaUI.h"

using namespace game;
using engine::Vector3;

namespace {

// Step of 0.02 s; animation checks below count on it, as 0.25 s is 12.5 frames.
constexpr float kFrame = 0.02f;
// The saved record of a phase that owes nothing more: an empty list. It differs from an empty
// string, which means no record and so the full configured cost.
const char* kPaid = "{\"List\":[]}";

// A game manager with the audio manager (for the completion sound), and
// constructions built in code: phase k is an object group "Phase k" (scaled
// 2) with a navigation obstacle and its spend area in a child.
class ConstructionTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        wood.ID = "Wood";
        stone.ID = "Stone";
        engine::GameObject* gmObject = rt.CreateObject("Game Manager");
        // The manager stays inactive until its child managers exist and the sound name is set, so
        // that they start fully configured.
        gmObject->SetActive(false);
        gmObject->AddComponent<GameManager>();
        engine::GameObject* cm = rt.CreateObject("Camera Manager", &gmObject->GetTransform());
        cm->AddComponent<CameraManager>();
        engine::GameObject* camera = rt.CreateObject("Main Camera", &cm->GetTransform());
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::CameraBrain>();
        audio = rt.CreateObject("Audio Manager", &gmObject->GetTransform())
                    ->AddComponent<AudioManager>();
        audio->constructionCompleted = "build";
        gmObject->SetActive(true);
        rt.Frame(kFrame);
    }

    // costs[k] is what phase k asks for.
    Construction* MakeConstruction(engine::GameObject* parent, const std::string& name,
                                   const std::vector<std::vector<InventoryItem>>& costs) {
        engine::GameObject* object =
            rt.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        // Inactive while the phases are assembled, so the construction does not become active with
        // a partly filled list.
        object->SetActive(false);
        auto* construction = object->AddComponent<Construction>();
        for (size_t k = 0; k < costs.size(); ++k) {
            engine::GameObject* group =
                rt.CreateObject("Phase " + std::to_string(k), &object->GetTransform());
            group->GetTransform().SetLocalScale(Vector3(2));
            group->AddComponent<engine::NavMeshObstacle>();
            engine::GameObject* areaObject = rt.CreateObject("Spend Area", &group->GetTransform());
            auto* area = areaObject->AddComponent<SpendArea>();
            // Boards are optional; without one the area has no title to read, so Title is meant
            // for fixtures that set isWithBoards first.
            if (isWithBoards) {
                auto* board = areaObject->AddComponent<SpendAreaUI>();
                board->titleText = rt.CreateObject("Title", &areaObject->GetTransform())
                                       ->AddComponent<engine::Text>();
                area->SetUI(board);
            }
            ConstructionPhase phase;
            phase.itemRequirements.List = costs[k];
            phase.objectGroup = group;
            construction->phases.push_back(phase);
        }
        construction->particle = rt.CreateObject("Dust", &object->GetTransform())
                                     ->AddComponent<engine::ParticleSystem>();
        // Switched off before activation, so a playing particle system can be put down to the
        // construction and not to its own start.
        construction->particle->playOnAwake = false;
        object->SetActive(true);
        // Attached before the test calls Initialize, because a fully paid save reports its
        // completion from inside that call.
        construction->OnCompleted.Subscribe(
            [this](bool isJustNow) { completions.push_back(isJustNow); });
        return construction;
    }

    // Phases cost 2 Wood, 1 Stone and 1 Wood, so neighboring phases ask for different items.
    Construction* MakeThreePhases(const std::string& name = "Workshop Site") {
        return MakeConstruction(nullptr, name,
                                {{InventoryItem("Wood", 0, 2)},
                                 {InventoryItem("Stone", 0, 1)},
                                 {InventoryItem("Wood", 0, 1)}});
    }

    static engine::GameObject* Group(Construction* c, size_t k) {
        return c->phases[k].objectGroup.Get();
    }
    static SpendArea* Area(Construction* c, size_t k) { return c->phases[k].FindSpendArea(); }
    static std::string Title(SpendArea* area) { return area->UI()->titleText->text; }

    // Reads each group's own active flag, so a paid phase that is still shrinking counts as
    // visible.
    std::vector<bool> VisiblePhases(Construction* c) {
        std::vector<bool> shown;
        for (size_t k = 0; k < c->phases.size(); ++k) shown.push_back(Group(c, k)->IsActiveSelf());
        return shown;
    }

    // Rounds to the nearest frame count. Without the 0.5 a quotient such as 0.1 / 0.02 that comes
    // out just below 5 would be cut to 4 frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    // Counts the mixer's current voices. Tests compare it with a value taken beforehand, so other
    // sounds do not matter.
    int Voices() { return engine::AudioService::Current().Mixer().VoiceCount(); }

    engine::Runtime rt;
    ItemData wood, stone;
    AudioManager* audio = nullptr;
    // Shared by the constructions a test makes, in order of completion; true marks a live
    // completion, false a restored one.
    std::vector<bool> completions;
    // Spend areas get a board with a title.
    bool isWithBoards = false;
};

// Covers what a save can hold, from nothing to fully paid. The current phase is the index of the
// first unpaid one, and equals the number of phases, 3, when none is left.
TEST_F(ConstructionTest, LoadingRestoresTheFirstUnpaidPhaseQuietly) {
    // One save state with the result expected from it. An empty completions list means that
    // nothing may be reported, not even a restored completion.
    struct Case {
        const char* name;
        std::vector<std::string> saved;  // per phase; "" = nothing saved
        std::vector<bool> shown;
        int currentPhase;
        std::vector<bool> completions;
    };
    const std::vector<Case> cases = {
        {"fresh", {"", "", ""}, {true, false, false}, 0, {}},
        {"first phase half paid",
         {"{\"List\":[{\"DataID\":\"Wood\",\"UniqueInventoryIndex\":0,\"Count\":1}]}", "", ""},
         {true, false, false},
         0,
         {}},
        {"two of three paid", {kPaid, kPaid, ""}, {false, false, true}, 2, {}},
        {"all paid", {kPaid, kPaid, kPaid}, {false, false, false}, 3, {false}},
        // A save that shows a later phase paid before an earlier one must not
        // show two phases at once.
        {"middle paid alone", {"", kPaid, ""}, {true, false, false}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one runtime and one preference store, so each gets its own ID and cannot
        // read the records of another.
        const std::string id = std::string("Site ") + c.name;
        for (size_t k = 0; k < c.saved.size(); ++k)
            if (!c.saved[k].empty())
                engine::Preferences::Current().SetString(
                    Construction::PhaseID(id, k) + "_ItemRequirementsSave", c.saved[k]);
        completions.clear();
        Construction* site = MakeThreePhases(id);
        // Taken before Initialize, so a completion sound started by the restore would show up as
        // an additional voice.
        const int voices = Voices();
        site->Initialize(id);
        // Everything is settled inside Initialize.
        EXPECT_EQ(VisiblePhases(site), c.shown);
        EXPECT_EQ(site->CurrentPhaseIndex(), c.currentPhase);
        EXPECT_EQ(completions, c.completions);
        // A restored phase must appear or vanish at once: no tween may be running and the scale
        // must already be the configured 2, not a value on the way there.
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_FALSE(
                engine::TweenService::Current().IsTweening(&Group(site, k)->GetTransform()))
                << "phase " << k;
            EXPECT_EQ(Group(site, k)->GetTransform().LocalScale(), Vector3(2)) << "phase " << k;
        }
        EXPECT_FALSE(site->particle->IsPlaying());
        // A further frame runs because a construction can also bind itself on its first frame; an
        // initialized one must not do so again.
        rt.Frame(kFrame);
        EXPECT_EQ(Voices(), voices) << "no completion sound for a restored construction";
        EXPECT_EQ(completions, c.completions) << "the first frame does not bind again";
    }
}

// Records and areas are keyed by the construction ID plus the phase number, so a second Initialize
// under another name must not move them to other keys.
TEST_F(ConstructionTest, PhasesBindUnderTheConstructionIdAndASecondInitializeIsIgnored) {
    Construction* site = MakeThreePhases();
    site->Initialize("0_Building3_Construction1");
    site->Initialize("Other");
    EXPECT_EQ(site->ID(), "0_Building3_Construction1");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Area(site, k)->ID(), "0_Building3_Construction1_Phase" + std::to_string(k));
    // The area counts down the phase's own set, which starts as configured.
    ASSERT_NE(site->phases[0].BoundRequirements(), nullptr);
    // The area and the phase hold the same requirement set, not two copies, so a payment at the
    // area is what the phase sees as still owed.
    EXPECT_EQ(Area(site, 0)->GetItemRequirements(), site->phases[0].BoundRequirements());
    EXPECT_EQ(site->phases[0].BoundRequirements()->OwedCount("Wood"), 2);
}

// The payment acts at once, the animations follow. Measured from it, phase 0 is still shrinking at
// 0.2 s and gone at 0.3 s, while phase 1 is still growing at 0.3 s and finished at 0.4 s, so the
// two overlap.
TEST_F(ConstructionTest, PayingAMiddlePhaseGrowsTheNextOneWithItsObstaclesHeldOff) {
    Construction* site = MakeThreePhases();
    site->Initialize("Site");
    // ItemSpent returns how many units were accepted. The first of two leaves 1 owed and the phase
    // stays; the second pays it off.
    EXPECT_EQ(Area(site, 0)->ItemSpent(wood, 1), 1);
    EXPECT_EQ(VisiblePhases(site), (std::vector<bool>{true, false, false})) << "half paid";
    EXPECT_EQ(Area(site, 0)->ItemSpent(wood, 1), 1);

    engine::GameObject* next = Group(site, 1);
    auto* obstacle = next->GetComponent<engine::NavMeshObstacle>();
    EXPECT_TRUE(next->IsActiveSelf());
    // No frame has run since the payment: the next phase is already active but starts from scale
    // 0, with its obstacle off so that it does not block the way while growing.
    EXPECT_EQ(next->GetTransform().LocalScale(), Vector3(0));
    EXPECT_FALSE(obstacle->IsEnabled());
    EXPECT_TRUE(site->particle->IsPlaying());
    EXPECT_EQ(site->CurrentPhaseIndex(), 1);

    Run(0.2f);  // the paid phase shrinks away over 0.25 s
    EXPECT_TRUE(Group(site, 0)->IsActiveSelf());
    EXPECT_LT(Group(site, 0)->GetTransform().LocalScale().x, 2.0f);
    Run(0.1f);
    EXPECT_FALSE(Group(site, 0)->IsActiveSelf());
    EXPECT_FALSE(obstacle->IsEnabled()) << "still growing at 0.3 s";
    Run(0.1f);
    EXPECT_TRUE(obstacle->IsEnabled()) << "back on once the 0.35 s appearance is over";
    EXPECT_NEAR(next->GetTransform().LocalScale().x, 2.0f, 1e-4f)
        << "grows back to its configured scale";
    EXPECT_TRUE(completions.empty());
}

// The completion is reported inside the paying call, before the group has shrunk away, so
// listeners must not expect the last phase to be hidden yet.
TEST_F(ConstructionTest, PayingTheLastPhaseShrinksItPlaysTheEffectsAndCompletesOnce) {
    Construction* site = MakeConstruction(nullptr, "Hut", {{InventoryItem("Stone", 0, 1)}});
    site->Initialize("Hut");
    const int voices = Voices();
    EXPECT_EQ(Area(site, 0)->ItemSpent(stone, 1), 1);
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_TRUE(site->IsCompleted());
    EXPECT_TRUE(site->particle->IsPlaying());
    EXPECT_EQ(Voices(), voices + 1) << "the construction-completed sound";
    Run(0.1f);
    EXPECT_TRUE(Group(site, 0)->IsActiveSelf()) << "shrinking";
    Run(0.2f);
    EXPECT_FALSE(Group(site, 0)->IsActiveSelf());
    // More items arriving at the paid area change nothing.
    EXPECT_EQ(Area(site, 0)->ItemSpent(stone, 1), 0);
    EXPECT_EQ(completions, std::vector<bool>{true});
}

// Resetting touches the saved records and leaves the running construction at phase 1. The next
// load would find no record and begin at phase 0 again.
TEST_F(ConstructionTest, ResetSaveClearsTheRecordsButNotWhatIsShown) {
    Construction* site = MakeThreePhases();
    site->Initialize("Site");
    // Pays both units in one call, which completes phase 0 and writes the paid record.
    Area(site, 0)->ItemSpent(wood, 2);
    const std::string key = Construction::PhaseID("Site", 0) + "_ItemRequirementsSave";
    EXPECT_EQ(engine::Preferences::Current().GetString(key), kPaid);
    site->ResetSave();
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(engine::Preferences::Current().GetString(Construction::PhaseID("Site", k) +
                                                           "_ItemRequirementsSave"),
                  "");
    EXPECT_EQ(site->CurrentPhaseIndex(), 1);
    EXPECT_TRUE(Group(site, 1)->IsActiveSelf());
}

// Three phases are paid in one go, yet just one completion is reported, for the construction as a
// whole and marked as live.
TEST_F(ConstructionTest, EditorCompletePaysEveryPhaseAsALiveCompletion) {
    Construction* site = MakeThreePhases();
    site->Initialize("Site");
    site->Editor_Complete();
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(site->CurrentPhaseIndex(), 3);
}

// A construction without phases must log an error and not pass as completed merely because nothing
// is left to pay.
TEST_F(ConstructionTest, FaultyConstructionsAreReportedOrSimplyBlocked) {
    Construction* empty = MakeConstruction(nullptr, "Empty Site", {});
    empty->Initialize("Empty");
    EXPECT_TRUE(engine::Log::Contains("has no phases", engine::LogLevel::Error));
    EXPECT_FALSE(empty->IsCompleted());

    // A phase without a spend area never completes, and the phases after it
    // stay hidden even when they are paid.
    Construction* blocked = MakeThreePhases("Blocked Site");
    // Removed before Initialize, so the phase is already without an area when the construction
    // binds.
    rt.DestroyImmediate(&Area(blocked, 0)->GetGameObject());
    blocked->Initialize("Blocked");
    // Phase 1 is paid while phase 0 is stuck. The construction stays at the first phase that is
    // not complete, so the later payment changes nothing on screen.
    Area(blocked, 1)->Editor_Complete();
    EXPECT_EQ(VisiblePhases(blocked), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(completions.empty());
}

// Binding waits for the first frame, which leaves room to set the ID after the object was
// activated. Without an ID nothing is bound, and the construction waits for an explicit
// Initialize.
TEST_F(ConstructionTest, AFreeStandingConstructionWithAnIdBindsItselfOnItsFirstFrame) {
    Construction* site = MakeThreePhases();
    site->id = "Bridge";
    EXPECT_FALSE(site->IsInitialized());
    rt.Frame(kFrame);
    EXPECT_TRUE(site->IsInitialized());
    EXPECT_EQ(Area(site, 2)->ID(), "Bridge_Phase2");

    Construction* unnamed = MakeThreePhases("Unnamed");
    rt.Frame(kFrame);
    EXPECT_FALSE(unnamed->IsInitialized());
}

// A constructable with two constructions: one of one phase, one of three.
class ConstructableTest : public ConstructionTest {
protected:
    // Creates the workshop and initializes it. The boards flag must be set before the
    // constructions are made, since MakeConstruction reads it when it creates the spend areas.
    void Build(int defaultLevel) {
        isWithBoards = true;
        engine::GameObject* object = rt.CreateObject("Workshop");
        // The constructions activate themselves under this inactive parent, so they come alive
        // together when the parent is switched on.
        object->SetActive(false);
        constructable = object->AddComponent<Constructable>();
        constructable->title = "Workshop";
        constructable->defaultLevel = defaultLevel;
        first = MakeConstruction(object, "Construction 0", {{InventoryItem("Wood", 0, 3)}});
        second = MakeConstruction(object, "Construction 1",
                                  {{InventoryItem("Wood", 0, 1)},
                                   {InventoryItem("Stone", 0, 1)},
                                   {InventoryItem("Wood", 0, 1)}});
        constructable->constructions = {first, second};
        object->SetActive(true);
        // Subscribed before Initialize, so that restored completions forwarded during it are
        // recorded too.
        constructable->OnAConstructionCompleted.Subscribe(
            [this](bool isJustNow) { forwarded.push_back(isJustNow); });
        constructable->Initialize("0_Building2");
    }

    Constructable* constructable = nullptr;
    Construction* first = nullptr;
    Construction* second = nullptr;
    // The flags as passed on by the constructable; completions gets the same events directly from
    // the constructions.
    std::vector<bool> forwarded;
};

// Shows both naming schemes. IDs join the building, construction and phase numbers, all from 0.
// Titles use the plain name for the first construction and add Lv. 2 for the second; later phases
// show how many are paid instead, so phase 2 of three reads (2/3).
TEST_F(ConstructableTest, NamesAndTitlesEverySpendArea) {
    Build(-1);
    EXPECT_EQ(Area(first, 0)->ID(), "0_Building2_Construction0_Phase0");
    EXPECT_EQ(Area(second, 2)->ID(), "0_Building2_Construction1_Phase2");
    EXPECT_EQ(Title(Area(first, 0)), "Workshop");
    EXPECT_EQ(Title(Area(second, 0)), "Workshop Lv. 2");
    EXPECT_EQ(Title(Area(second, 1)), "Workshop (1/3)");
    EXPECT_EQ(Title(Area(second, 2)), "Workshop (2/3)");
}

// defaultLevel is the index of the last construction to be given for free: -1 gives none, 0 the
// first, 1 both. 5 lies beyond the end and also gives both.
TEST_F(ConstructableTest, DefaultLevelCompletesTheFirstConstructionsForFree) {
    struct Case {
        int defaultLevel;
        std::vector<bool> forwarded;
        bool isFirstDone, isSecondDone;
    };
    for (const Case& c : std::vector<Case>{{-1, {}, false, false},
                                           {0, {true}, true, false},
                                           {1, {true, true}, true, true},
                                           {5, {true, true}, true, true}}) {
        SCOPED_TRACE("defaultLevel " + std::to_string(c.defaultLevel));
        // Each round builds the same IDs, so records from the previous one are deleted first;
        // otherwise its paid phases would be restored.
        engine::Preferences::Current().DeleteAll();
        forwarded.clear();
        Build(c.defaultLevel);
        constructable->SetToDefaultLevel();
        EXPECT_EQ(forwarded, c.forwarded);
        EXPECT_EQ(first->IsCompleted(), c.isFirstDone);
        EXPECT_EQ(second->IsCompleted(), c.isSecondDone);
        // Destroyed at once, so the next round does not run beside an older workshop with the same
        // IDs.
        rt.DestroyImmediate(&constructable->GetGameObject());
    }
}

TEST_F(ConstructableTest,
       RestoredCompletionsAreForwardedAsReplaysAndResetSaveReachesEveryConstruction) {
    // Written before Build, because Build initializes the workshop and the records are read at
    // that point.
    engine::Preferences::Current().SetString(
        "0_Building2_Construction0_Phase0_ItemRequirementsSave", kPaid);
    Build(-1);
    // One construction was paid in the save, so a single completion is forwarded, and as false
    // because it is a restored one.
    EXPECT_EQ(forwarded, std::vector<bool>{false});
    constructable->ResetSave();
    EXPECT_EQ(engine::Preferences::Current().GetString(
                  "0_Building2_Construction0_Phase0_ItemRequirementsSave"),
              "");
    EXPECT_EQ(engine::Preferences::Current().GetString(
                  "0_Building2_Construction1_Phase2_ItemRequirementsSave"),
              "");
}

}  // namespace
