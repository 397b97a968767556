/*
 * Runs buildings through a simulated runtime: constructions are paid, or replayed from saved
 * preferences, the resulting level picks the visible look, and lost health swaps the building for
 * a ruin whose construction is the repair. Objects are assembled in code, given an id, switched on
 * and then stepped by frames, in that order, because the save keys derive from the id. The
 * preference store links one load to the next, so destroying a building and making it again under
 * the same id stands for a relaunch. Checks read the saved keys as well as the live objects, and a
 * recording store shows which keys were committed together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "CommitRecordingStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/world/navigation/NavMeshObstacle.h"
#include "engine/world/render/ParticleSystem.h"
#include "engine/world/tween/TweenService.h"
#include "game/building/BuildingWeaponAttackManager.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/building/CollapsedBuilding.h"
#include "game/building/Constructable.h"
#include "game/building/Construction.h"
#include "game/building/InteriorBuilding.h"
#include "game/building/WorkerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/Character.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/inventory/ItemData.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/unlockable_areas/SpendArea.h"

using namespace game;
using engine::Vector3;

namespace {

// Seconds per simulated frame. Load already spends one, so twenty more frames after it put a
// building at 0.42 s.
constexpr float kFrame = 0.02f;
// A phase record with an empty list. Stored under a PhaseKey before the load, it makes that phase
// count as paid without any spending.
const char* kPaid = "{\"List\":[]}";
const char* kId = "0_Building4";

// Chains the game's own id builders, building to construction to phase, then adds the spend area's
// suffix, so seeded records land exactly where a loading phase looks for them.
std::string PhaseKey(const std::string& buildingId, int construction, int phase) {
    return Construction::PhaseID(Constructable::ConstructionID(buildingId, construction), phase) +
           SpendArea::SaveKeySuffix;
}

// Buildings built in code: a health of 100, one look per level ("Level k",
// scaled 1.5, with an obstacle and a particle effect) and constructions whose
// phases each cost one wood. Save-then-reload runs destroy the building and
// build it again on the same store.
class BuildingTest : public ::testing::Test {
protected:
    // The log capture is reached through static calls, so errors left by an earlier test would
    // otherwise satisfy or spoil the checks here. The item's ID has to match the "Wood" named in
    // the phase requirements for payments to count.
    void SetUp() override {
        engine::Log::ClearCapture();
        wood.ID = "Wood";
    }

    // The defaults give levels 0 to 2: two constructions raise the level twice, and three looks
    // cover the start and both raises.
    struct Options {
        int looks = 3;
        std::vector<int> phases = {1, 2};  // phase count of each construction
        // With -1 nothing is given for free and a fresh building stays at level 0. A value n
        // completes constructions 0 to n, so 0 starts at level 1 and 1 starts at level 2.
        int defaultLevel = -1;
    };

    // Returns the building still inactive and without an id. The caller must call Initialize and
    // then switch the object on; a ruin template outside the level gets neither and serves only as
    // a source for copies.
    template <class T = Building>
    T* MakeBuilding(const std::string& name, const Options& o,
                    engine::Transform* parent = nullptr) {
        engine::GameObject* object = rt.CreateObject(name, parent);
        // Switched off before any component is added, so the building does not start while its
        // links, looks and constructions are still being filled in.
        object->SetActive(false);
        object->AddComponent<HealthController>()->maxHealth = 100;
        auto* health = object->AddComponent<Damageable>();
        auto* building = object->AddComponent<T>();
        building->damageable = health;
        auto* constructable = object->AddComponent<Constructable>();
        constructable->title = name;
        constructable->defaultLevel = o.defaultLevel;
        for (int k = 0; k < o.looks; ++k) {
            engine::GameObject* look =
                rt.CreateObject("Level " + std::to_string(k), &object->GetTransform());
            // A full scale other than 1 shows that the growth ends at the look's own scale: a
            // tween that always finished at 1 would fail the checks against 1.5.
            look->GetTransform().SetLocalScale(Vector3(1.5f));
            rt.CreateObject("Wall", &look->GetTransform())->AddComponent<engine::NavMeshObstacle>();
            BuildingLevelGroup group;
            group.parent = look;
            group.particleEffect = rt.CreateObject("Sparkle", &look->GetTransform())
                                       ->AddComponent<engine::ParticleSystem>();
            // With automatic play off, an effect found playing later must have been started by the
            // building.
            group.particleEffect->playOnAwake = false;
            building->levelGroups.push_back(group);
        }
        // The position in this list is the construction's number. It goes into the save keys, and
        // construction i is the one on offer at level i.
        for (size_t i = 0; i < o.phases.size(); ++i) {
            engine::GameObject* site =
                rt.CreateObject("Construction " + std::to_string(i), &object->GetTransform());
            auto* construction = site->AddComponent<Construction>();
            for (int k = 0; k < o.phases[i]; ++k) {
                engine::GameObject* group =
                    rt.CreateObject("Phase " + std::to_string(k), &site->GetTransform());
                rt.CreateObject("Spend Area", &group->GetTransform())->AddComponent<SpendArea>();
                ConstructionPhase phase;
                // One unit settles a phase, which is why the tests pay with a single
                // ItemSpent(wood, 1) per phase.
                phase.itemRequirements.List = {InventoryItem("Wood", 0, 1)};
                phase.objectGroup = group;
                construction->phases.push_back(phase);
            }
            constructable->constructions.push_back(construction);
        }
        return building;
    }

    // As the level controller does at load, then the building's first frame.
    Building* Load(const Options& o, const std::string& id = kId) {
        Building* building = MakeBuilding("Workshop", o);
        // The id has to come before the activation, since the first frame reads and writes
        // preference keys built from it.
        building->Initialize(id);
        building->GetGameObject().SetActive(true);
        rt.Frame(kFrame);
        return building;
    }

    // Destroys at once rather than at the end of a frame, so the next Load cannot meet the old
    // building. The preferences stay as they are, which is what makes this a relaunch.
    void Unload(Building* building) { rt.DestroyImmediate(&building->GetGameObject()); }

    static Construction* ConstructionAt(Building* b, int i) {
        return b->GetConstructable()->Constructions()[i].Get();
    }
    static engine::GameObject* Look(Building* b, int level) {
        return b->levelGroups[level].parent.Get();
    }
    // Pays the phases in order through their spend areas, one unit each, so the construction
    // completes within this call and no frame is needed. It expects a construction with nothing
    // paid yet.
    static void PayConstruction(Building* b, int i, const ItemData& item) {
        Construction* construction = ConstructionAt(b, i);
        for (const ConstructionPhase& phase : construction->phases)
            phase.FindSpendArea()->ItemSpent(item, 1);
    }
    // Reads each look's own active flag, so the result does not change when the building above it
    // is switched off.
    std::vector<bool> VisibleLooks(Building* b) {
        std::vector<bool> shown;
        for (size_t k = 0; k < b->levelGroups.size(); ++k)
            shown.push_back(Look(b, k)->IsActiveSelf());
        return shown;
    }
    std::vector<bool> VisibleConstructions(Building* b) {
        std::vector<bool> shown;
        for (const auto& c : b->GetConstructable()->Constructions())
            shown.push_back(c->GetGameObject().IsActiveSelf());
        return shown;
    }
    // Gives -100 for an absent key. No test expects that value, so a key that was never written
    // cannot pass for a saved 0.
    int Int(const std::string& key) { return engine::Preferences::Current().GetInt(key, -100); }

    engine::Runtime rt;
    ItemData wood;
};

// Default level 0 completes construction 0, which leads to level 1, look 1 and construction 1 on
// offer. The rest follows the growth of the look over time.
TEST_F(BuildingTest, AFreshSaveWithDefaultLevelZeroStartsBuiltAndGrowsItsLookIn) {
    Building* building = Load({.defaultLevel = 0});
    EXPECT_EQ(building->Level(), 1);
    EXPECT_EQ(Int(std::string(kId) + "_BuildingLevel"), 1);
    EXPECT_EQ(VisibleLooks(building), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(VisibleConstructions(building), (std::vector<bool>{false, true}));

    engine::GameObject* look = Look(building, 1);
    auto* wall = look->GetComponentInChildren<engine::NavMeshObstacle>(true);
    EXPECT_FALSE(wall->IsEnabled()) << "the walls wait for the growth";
    // Load has already run one frame, so the scale is small but need not be exactly zero.
    float largest = look->GetTransform().LocalScale().x;
    EXPECT_LT(largest, 0.5f) << "grows from nothing";
    for (int i = 0; i < 20; ++i) {  // to 0.42 s
        rt.Frame(kFrame);
        // Keeps the peak rather than the last value, because the overshoot lies somewhere inside
        // these frames and the scale then falls back to 1.5.
        largest = std::max(largest, look->GetTransform().LocalScale().x);
    }
    // The bound is 1.53, two percent above the full scale, so rounding around 1.5 cannot pass as
    // an overshoot.
    EXPECT_GT(largest, 1.5f * 1.02f) << "out-back overshoots the full scale";
    EXPECT_FALSE(wall->IsEnabled());
    // Five more frames reach 0.52 s. The growth must therefore end between 0.42 s, where the wall
    // is still off, and here, where it is on.
    for (int i = 0; i < 5; ++i) rt.Frame(kFrame);
    EXPECT_NEAR(look->GetTransform().LocalScale().x, 1.5f, 1e-4f);
    EXPECT_TRUE(wall->IsEnabled());
}

// Default level 1 completes constructions 0 and 1, three phases in all, which gives level 2 and
// leaves construction 2 to the player.
TEST_F(BuildingTest, DefaultLevelOneCompletesTwoConstructionsAndThePlayerPaysNothing) {
    Building* building = Load({.looks = 3, .phases = {1, 2, 1}, .defaultLevel = 1});
    EXPECT_EQ(building->Level(), 2);
    EXPECT_EQ(Int(std::string(kId) + "_BuildingLevel"), 2);
    EXPECT_EQ(VisibleConstructions(building), (std::vector<bool>{false, false, true}));
    // Reloading keeps level 2 and gives nothing for free again.
    Unload(building);
    building = Load({.looks = 3, .phases = {1, 2, 1}, .defaultLevel = 1});
    EXPECT_EQ(building->Level(), 2);
    EXPECT_FALSE(ConstructionAt(building, 2)->IsCompleted());
}

// Covers the whole path of a payment: spend area, phase, construction, level, saved key, look and
// damageable, then the same state rebuilt from the store.
TEST_F(BuildingTest, PayingAConstructionRaisesTheSavedLevelOnceAcrossAReload) {
    Building* building = Load({});
    EXPECT_EQ(building->Level(), 0);
    EXPECT_EQ(Int(std::string(kId) + "_BuildingLevel"), 0)
        << "the key is written on the first frame";
    EXPECT_FALSE(building->GetDamageable()->IsEnabled())
        << "an unbuilt building cannot be attacked";
    EXPECT_EQ(VisibleConstructions(building), (std::vector<bool>{true, false}));

    // Construction 0 has a single phase, so this one payment completes it. The checks that follow
    // run without a frame in between: level, key and visibility must change during the payment
    // itself.
    PayConstruction(building, 0, wood);
    EXPECT_EQ(building->Level(), 1);
    EXPECT_EQ(Int(std::string(kId) + "_BuildingLevel"), 1);
    EXPECT_TRUE(building->GetDamageable()->IsEnabled());
    EXPECT_EQ(VisibleConstructions(building), (std::vector<bool>{false, true}));
    EXPECT_TRUE(engine::TweenService::Current().IsTweening(&Look(building, 1)->GetTransform()));

    // The first phase of construction 1 paid, then a relaunch.
    ConstructionAt(building, 1)->phases[0].FindSpendArea()->ItemSpent(wood, 1);
    Unload(building);
    building = Load({});
    // Loading replays construction 0 from its record while the saved level is already 1. Counting
    // that replay as a new completion would give 2.
    EXPECT_EQ(building->Level(), 1) << "the replayed construction 0 does not raise the level again";
    EXPECT_EQ(VisibleLooks(building), (std::vector<bool>{false, true, false}));
    // A look restored from a save appears at full scale at once; the growth belongs to a level
    // gained while playing.
    EXPECT_FALSE(engine::TweenService::Current().IsTweening(&Look(building, 1)->GetTransform()));
    EXPECT_EQ(Look(building, 1)->GetTransform().LocalScale(), Vector3(1.5f));
    // Construction 1 has two phases and the first was paid before the reload, so the index stands
    // at 1, the phase still owed.
    EXPECT_EQ(ConstructionAt(building, 1)->CurrentPhaseIndex(), 1);
    EXPECT_TRUE(building->GetDamageable()->IsEnabled());
}

// Seeds a save by hand: both phases of construction 1, the only phase of construction 0 and the
// first of three in construction 2. The level comes out as 2, with construction 2 waiting at its
// second phase.
TEST_F(BuildingTest, AReloadAtLevelTwoShowsItsLookAndTheHalfPaidConstructionAtOnce) {
    engine::PreferencesStore& store = engine::Preferences::Current();
    store.SetInt(std::string(kId) + "_BuildingLevel", 2);
    store.SetString(PhaseKey(kId, 0, 0), kPaid);
    store.SetString(PhaseKey(kId, 1, 0), kPaid);
    store.SetString(PhaseKey(kId, 1, 1), kPaid);
    store.SetString(PhaseKey(kId, 2, 0), kPaid);
    Building* building = Load({.looks = 4, .phases = {1, 2, 3}});
    EXPECT_EQ(building->Level(), 2);
    EXPECT_EQ(VisibleLooks(building), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(VisibleConstructions(building), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(ConstructionAt(building, 2)->CurrentPhaseIndex(), 1);
    // Checks the hidden looks too, since a replay that passed through levels 0 and 1 could leave a
    // tween running on a look no longer shown.
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(
            engine::TweenService::Current().IsTweening(&Look(building, k)->GetTransform()));
}

TEST_F(BuildingTest, ALevelWithoutALookIsReportedOnceAndNothingBreaks) {
    // Completing the one construction raises the level to 1, while the only look sits at index 0.
    // The level stands, LevelGroup gives null, and the look for level 0 is hidden.
    Building* building = Load({.looks = 1, .phases = {1}, .defaultLevel = 0});
    EXPECT_EQ(building->Level(), 1);
    EXPECT_EQ(building->LevelGroup(), nullptr);
    EXPECT_EQ(VisibleLooks(building), std::vector<bool>{false});
    EXPECT_TRUE(engine::Log::Contains("has no level group for level 1", engine::LogLevel::Error));

    // A negative level cannot index a look, so it loads as 0 and is reported under its key.
    engine::Preferences::Current().SetInt("Broken_BuildingLevel", -3);
    Building* broken = Load({}, "Broken");
    EXPECT_EQ(broken->Level(), 0);
    EXPECT_TRUE(engine::Log::Contains("Broken_BuildingLevel", engine::LogLevel::Error));
}

TEST_F(BuildingTest, TheSavedLevelIsRepairedFromWhatTheConstructionsReplay) {
    // Three looks and constructions of one and two phases: levels 0..2.
    struct Case {
        const char* name;
        std::optional<engine::PreferenceValue> saved;  // under the level key; none = absent
        int paidConstructions;                         // 0, 1 or 2, in order
        int level;                                     // shown and saved after the load
        int errors;
        // Set for values of the wrong type, such as text or a decimal, which are copied to a
        // second key before being overwritten. A whole number out of range is reported but not
        // copied.
        bool isKeptAside;
    };
    using engine::PreferenceValue;
    // Each expected level is the larger of two numbers: the saved level held within 0 to 2, with
    // absent or unreadable counting as 0, and the number of paid constructions. Saved 0 with two
    // paid gives 2; saved 7 with two paid is held to 2; the largest whole number with none paid
    // also gives 2.
    const std::vector<Case> cases = {
        {"consistent", PreferenceValue{int32_t{1}}, 1, 1, 0, false},
        {"saving cut short after the last phase", PreferenceValue{int32_t{0}}, 1, 1, 0, false},
        {"cut short twice", PreferenceValue{int32_t{0}}, 2, 2, 0, false},
        {"a missing key while paid", std::nullopt, 1, 1, 0, false},
        {"a negative level while paid", PreferenceValue{int32_t{-3}}, 1, 1, 1, false},
        {"a text level while paid", PreferenceValue{std::string("two")}, 1, 1, 1, true},
        {"a decimal level", PreferenceValue{1.5f}, 0, 0, 1, true},
        {"above its levels", PreferenceValue{int32_t{7}}, 2, 2, 1, false},
        {"the largest whole number", PreferenceValue{std::numeric_limits<int32_t>::max()}, 0, 2, 1,
         false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Errors are counted exactly below, so those of the previous case must not carry over.
        engine::Log::ClearCapture();
        // A fresh id per case keeps one case's keys from being read by the next, as the store is
        // not emptied in between.
        const std::string id = "Repair" + std::to_string(n++);
        const std::string key = id + Building::kLevelKeySuffix;
        engine::PreferencesStore& store = engine::Preferences::Current();
        if (c.saved) {
            // The variant holds one type, so just one of these three writes happens, and the store
            // keeps the value under that type.
            if (const auto* i = std::get_if<int32_t>(&*c.saved)) store.SetInt(key, *i);
            if (const auto* f = std::get_if<float>(&*c.saved)) store.SetFloat(key, *f);
            if (const auto* t = std::get_if<std::string>(&*c.saved)) store.SetString(key, *t);
        }
        if (c.paidConstructions >= 1) store.SetString(PhaseKey(id, 0, 0), kPaid);
        // Construction 1 has two phases and counts as paid when both records exist.
        if (c.paidConstructions >= 2) {
            store.SetString(PhaseKey(id, 1, 0), kPaid);
            store.SetString(PhaseKey(id, 1, 1), kPaid);
        }
        Building* building = Load({}, id);
        EXPECT_EQ(building->Level(), c.level);
        // Compares the typed value, so a corrected level left as a decimal or as text would fail
        // even if its number matched.
        EXPECT_EQ(store.Get(key), PreferenceValue{int32_t{c.level}}) << "saved back corrected";
        std::vector<bool> looks(3, false);
        looks[static_cast<size_t>(c.level)] = true;
        EXPECT_EQ(VisibleLooks(building), looks) << "never invisible";
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), static_cast<size_t>(c.errors));
        if (c.errors > 0) {
            EXPECT_TRUE(engine::Log::Contains("\"" + key + "\"", engine::LogLevel::Error))
                << "the line names the key";
        }
        // For a value that was not kept aside the second key must be absent, not merely empty.
        EXPECT_EQ(store.Get(key + "_Unreadable"), c.isKeptAside ? c.saved : std::nullopt);
        // Level 2 is the last one here: both constructions are done, and index 2 would run past
        // the list.
        if (c.level < 2) {
            // Still payable: the construction for its level is the one shown.
            EXPECT_TRUE(ConstructionAt(building, c.level)->GetGameObject().IsActiveSelf());
            EXPECT_FALSE(ConstructionAt(building, c.level)->IsCompleted());
        }
        Unload(building);
    }
}

// If the phase record and the level were saved separately, a stop between the two would leave a
// paid construction with the old level, the state the repair cases above start from.
TEST_F(BuildingTest, ACompletionIsSavedInOneCommitWithTheLevelItRaises) {
    // Installed before the load, so the building's writes go through the recording store from its
    // first frame on.
    auto& store = testing_game::CommitRecordingStore::Install();
    Building* building = Load({});
    // Drops what loading wrote, leaving only the commits caused by the payment.
    store.commits.clear();
    PayConstruction(building, 0, wood);
    ASSERT_EQ(building->Level(), 1);
    const auto withLevel = store.CommitsOf(std::string(kId) + Building::kLevelKeySuffix);
    // Must be an assertion that stops the test, because the next check indexes the first commit.
    ASSERT_EQ(withLevel.size(), 1u);
    EXPECT_TRUE(withLevel[0].count(PhaseKey(kId, 0, 0)))
        << "the last phase's record and the level commit together";

    // A fresh save's default level: the level key never lands without the defaults it stands for.
    store.commits.clear();
    Building* given = Load({.defaultLevel = 0}, "Given");
    ASSERT_EQ(given->Level(), 1);
    const auto commits = store.CommitsOf("Given" + std::string(Building::kLevelKeySuffix));
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_TRUE(commits[0].count(PhaseKey("Given", 0, 0)));
}

// A built workshop (level 1) with a ruin whose one-phase construction is the
// repair; the ruin sits under the workshop (as level data places it) or is
// a template outside the level copied at the collapse.
class CollapseTest : public BuildingTest {
protected:
    // Starts a run. It can follow a Relaunch: the collapse keys and the repair's records are left
    // as the last run saved them, and the ruin's phase count must match that run for its records
    // to line up.
    void Build(bool isRuinUnderBuilding, std::vector<int> repairPhases = {1}) {
        // Remembered for Relaunch, which has to know whether the template hangs under the level.
        isRuinUnder = isRuinUnderBuilding;
        engine::PreferencesStore& store = engine::Preferences::Current();
        // Written again on each run, so the workshop is always a built one at level 1 with
        // construction 0 paid, whatever happened before.
        store.SetInt(std::string(kId) + "_BuildingLevel", 1);
        store.SetString(PhaseKey(kId, 0, 0), kPaid);
        level = rt.CreateObject("Level 0");
        building = MakeBuilding("Workshop", {}, &level->GetTransform());
        engine::Transform* ruinParent = isRuinUnderBuilding ? &building->GetTransform() : nullptr;
        template_ = MakeBuilding<CollapsedBuilding>("Ruin", {.looks = 2, .phases = repairPhases},
                                                    ruinParent);
        building->collapsedBuildingPrefab = template_;
        // The level's ids: the ruin under the building is initialised with the others.
        building->Initialize(kId);
        // A placed ruin carries an id of its own, as any building in a level does, and its phase
        // records are keyed by it. A template outside the level gets no id here; its copy receives
        // one at the collapse.
        if (isRuinUnderBuilding) template_->Initialize("0_Building5");
        // Only the building is switched on. The ruin stays off, as MakeBuilding left it, until a
        // collapse needs it. The frame that follows is also where a saved collapse is restored.
        building->GetGameObject().SetActive(true);
        rt.Frame(kFrame);
    }

    // The building and its ruin go, as at the end of a run.
    void Relaunch() {
        // A template outside the level goes on its own; one under the building with it.
        if (!isRuinUnder) rt.DestroyImmediate(&template_->GetGameObject());
        // Takes the building and its ruin together: a collapsed building's ruin hangs directly
        // under the level, beside the building.
        rt.DestroyImmediate(level);
        level = nullptr;
        building = nullptr;
        template_ = nullptr;
    }

    // A placed ruin reads its level under the count; a copy has one id for good.
    std::string ExpectedRuinID(bool isRuinUnderBuilding, int count) const {
        return isRuinUnderBuilding ? CollapsedBuilding::RuinID(kId, count)
                                   : CollapsedBuilding::CopiedRuinID(kId);
    }

    // Finds the ruin by the building it stands in for, not by name or id, since both differ
    // between placed and copied ruins. Gives null when the building has none, and needs a level,
    // so it cannot be called between Relaunch and Build.
    CollapsedBuilding* Ruin() {
        for (CollapsedBuilding* ruin : level->GetComponentsInChildren<CollapsedBuilding>(false))
            if (ruin->OriginalBuilding() == building) return ruin;
        return nullptr;
    }

    engine::GameObject* level = nullptr;
    Building* building = nullptr;
    CollapsedBuilding* template_ = nullptr;
    bool isRuinUnder = false;
};

// Follows one full cycle: 100 health drops to 40 and the building stands, a second hit of 60 uses
// up the rest and it collapses, and paying the ruin's only phase brings it back.
TEST_F(CollapseTest, HealthRunningOutSwapsTheBuildingForARuinThatRepairsIt) {
    for (bool isRuinUnderBuilding : {true, false}) {
        SCOPED_TRACE(isRuinUnderBuilding ? "ruin under the building"
                                         : "ruin copied from a template");
        // Both kinds of ruin use the same building id, so the second pass would otherwise start
        // from the first one's saved state.
        engine::Preferences::Current().DeleteAll();
        Build(isRuinUnderBuilding);
        ASSERT_EQ(building->Level(), 1);
        building->GetDamageable()->GetHit(60, nullptr);
        EXPECT_TRUE(building->GetGameObject().IsActiveSelf()) << "still standing at 40";
        building->GetDamageable()->GetHit(60, nullptr);

        EXPECT_FALSE(building->GetGameObject().IsActiveSelf());
        EXPECT_TRUE(building->IsCollapsed());
        EXPECT_EQ(Int(std::string(kId) + "IsCollapsedSave"), 1);
        EXPECT_EQ(Int(std::string(kId) + "_CollapsingCount"), 1);
        CollapsedBuilding* ruin = Ruin();
        ASSERT_NE(ruin, nullptr);
        EXPECT_EQ(ruin->ID(), ExpectedRuinID(isRuinUnderBuilding, 1));
        EXPECT_TRUE(ruin->GetGameObject().IsActiveInHierarchy());
        EXPECT_EQ(ruin->GetTransform().Parent(), &level->GetTransform())
            << "not under the switched-off building";
        // The ruin has just been switched on and needs a frame of its own to load its level and
        // show its construction.
        rt.Frame(kFrame);
        EXPECT_EQ(ruin->Level(), 0);
        EXPECT_EQ(VisibleLooks(ruin), (std::vector<bool>{true, false}));
        EXPECT_EQ(VisibleConstructions(ruin), std::vector<bool>{true});

        // Paying the repair.
        SpendArea* repair = ConstructionAt(ruin, 0)->phases[0].FindSpendArea();
        // Read before paying, because the payment completes the repair and the spend area goes
        // away with the ruin.
        const std::string repairKey = repair->SaveKey();
        repair->ItemSpent(wood, 1);
        EXPECT_TRUE(building->GetGameObject().IsActiveSelf());
        EXPECT_FALSE(building->IsCollapsed());
        EXPECT_EQ(Int(std::string(kId) + "IsCollapsedSave"), 0);
        // The second hit left no health, so the repair has to restore the full 100 and not just
        // switch the object back on.
        EXPECT_EQ(building->GetDamageable()->CurrentHealth(), 100);
        EXPECT_EQ(building->Level(), 1) << "back at its old level";
        EXPECT_TRUE(building->LevelGroup()->particleEffect->IsPlaying());
        EXPECT_EQ(engine::Preferences::Current().GetString(repairKey), "")
            << "the next collapse costs the full price";
        // The finished repair would leave the ruin's level at 1. It must be saved as 0, or the
        // next ruin would load as already repaired.
        EXPECT_EQ(Int(ExpectedRuinID(isRuinUnderBuilding, 1) + "_BuildingLevel"), 0);
        // The building is back during the payment itself, while the ruin is checked as gone only
        // after a frame.
        rt.Frame(kFrame);
        EXPECT_EQ(Ruin(), nullptr) << "the ruin is gone";
        rt.DestroyImmediate(level);
        if (!isRuinUnderBuilding) rt.DestroyImmediate(&template_->GetGameObject());
    }
}

// Seeds a save left while collapsed, with a count of 1. Build's frame must restore the ruin, and
// three launches in a row show that restoring changes nothing: counting it would move the count to
// 2 and a placed ruin to another id.
TEST_F(CollapseTest, AReloadWhileCollapsedCollapsesAgainOnTheFirstFrameWithoutCounting) {
    for (bool isRuinUnderBuilding : {true, false}) {
        SCOPED_TRACE(isRuinUnderBuilding ? "ruin under the building"
                                         : "ruin copied from a template");
        engine::PreferencesStore& store = engine::Preferences::Current();
        store.DeleteAll();
        store.SetInt(std::string(kId) + "IsCollapsedSave", 1);
        store.SetInt(std::string(kId) + "_CollapsingCount", 1);
        for (int launch = 0; launch < 3; ++launch) {
            SCOPED_TRACE("launch " + std::to_string(launch));
            Build(isRuinUnderBuilding);
            EXPECT_FALSE(building->GetGameObject().IsActiveSelf());
            EXPECT_TRUE(building->IsCollapsed());
            EXPECT_EQ(Int(std::string(kId) + "_CollapsingCount"), 1) << "a restore counts nothing";
            ASSERT_NE(Ruin(), nullptr);
            EXPECT_EQ(Ruin()->ID(), ExpectedRuinID(isRuinUnderBuilding, 1));
            Relaunch();
        }
    }
}

// A repair of two phases is left after the first. Two relaunches are needed: the first shows that
// the payment was saved, the second that restoring the ruin did not wipe it.
TEST_F(CollapseTest, AHalfPaidRepairIsKeptAcrossRelaunches) {
    for (bool isRuinUnderBuilding : {true, false}) {
        SCOPED_TRACE(isRuinUnderBuilding ? "ruin under the building"
                                         : "ruin copied from a template");
        engine::Preferences::Current().DeleteAll();
        Build(isRuinUnderBuilding, {2});
        building->GetDamageable()->KillForcefully();
        rt.Frame(kFrame);
        ASSERT_NE(Ruin(), nullptr);
        // The first of the repair's two phases.
        ConstructionAt(Ruin(), 0)->phases[0].FindSpendArea()->ItemSpent(wood, 1);
        rt.Frame(kFrame);

        for (int launch = 0; launch < 2; ++launch) {
            SCOPED_TRACE("relaunch " + std::to_string(launch));
            Relaunch();
            Build(isRuinUnderBuilding, {2});
            CollapsedBuilding* ruin = Ruin();
            ASSERT_NE(ruin, nullptr);
            SpendArea* repair = ConstructionAt(ruin, 0)->phases[0].FindSpendArea();
            // A placed ruin keys its phase records by its own level id, although ID() follows the
            // collapse count. A copy uses its single id for both, so the count passed here makes
            // no difference.
            EXPECT_EQ(repair->SaveKey(),
                      Construction::PhaseID(
                          Constructable::ConstructionID(
                              isRuinUnderBuilding ? "0_Building5" : ExpectedRuinID(false, 1), 0),
                          0) +
                          SpendArea::SaveKeySuffix);
            EXPECT_NE(engine::Preferences::Current().GetString(repair->SaveKey()), "")
                << "the phase paid is still saved";
            EXPECT_EQ(ConstructionAt(ruin, 0)->CurrentPhaseIndex(), 1)
                << "the repair goes on from its second phase";
        }
        // Looked up again, since the ruins of earlier launches were destroyed with their levels.
        CollapsedBuilding* ruin = Ruin();
        ConstructionAt(ruin, 0)->phases[1].FindSpendArea()->ItemSpent(wood, 1);
        EXPECT_FALSE(building->IsCollapsed()) << "the second phase was all the repair lacked";
        Relaunch();
    }
}

// Collapses and repairs the same building three times without a reload. A level, paid phase or
// ruin left over from one repair would show in the next pass as a wrong level, a hidden
// construction or a ruin still found.
TEST_F(CollapseTest, ASecondCollapseInTheSameRunShowsARuinAgain) {
    for (bool isRuinUnderBuilding : {true, false}) {
        SCOPED_TRACE(isRuinUnderBuilding ? "ruin under the building"
                                         : "ruin copied from a template");
        engine::Preferences::Current().DeleteAll();
        Build(isRuinUnderBuilding);
        for (int collapse = 1; collapse <= 3; ++collapse) {
            SCOPED_TRACE("collapse " + std::to_string(collapse));
            building->GetDamageable()->KillForcefully();
            rt.Frame(kFrame);
            CollapsedBuilding* ruin = Ruin();
            ASSERT_NE(ruin, nullptr) << "a ruin stands in for the building";
            EXPECT_TRUE(ruin->GetGameObject().IsActiveInHierarchy());
            EXPECT_EQ(ruin->Level(), 0) << "the repair starts from nothing";
            EXPECT_EQ(VisibleConstructions(ruin), std::vector<bool>{true});
            // The count goes 1, 2, 3: a fresh collapse adds one, unlike a restored one.
            EXPECT_EQ(Int(std::string(kId) + "_CollapsingCount"), collapse);
            ConstructionAt(ruin, 0)->phases[0].FindSpendArea()->ItemSpent(wood, 1);
            EXPECT_FALSE(building->IsCollapsed());
            rt.Frame(kFrame);
            EXPECT_EQ(Ruin(), nullptr);
        }
        Relaunch();
    }
}

// The count already stands at the largest 32-bit value, so one more collapse has to leave it
// there; adding one would overflow.
TEST_F(CollapseTest, ACollapseSavesItsCountWithItAndTheCountStopsAtTheLargest) {
    Build(false);
    auto& store = testing_game::CommitRecordingStore::Install();
    store.SetInt(std::string(kId) + "_CollapsingCount", std::numeric_limits<int32_t>::max());
    // Forgets the write that seeded the count, so that the first commit recorded afterwards is the
    // collapse's own.
    store.commits.clear();
    building->Collapsed();
    EXPECT_EQ(store.GetInt(std::string(kId) + "_CollapsingCount"),
              std::numeric_limits<int32_t>::max())
        << "saturates instead of wrapping";
    ASSERT_FALSE(store.commits.empty());
    // The first commit must hold exactly these two keys. A flag saved ahead of its count could
    // restore a ruin under the wrong count after a stop in between.
    EXPECT_EQ(store.commits[0],
              (testing_game::CommitRecordingStore::Commit{std::string(kId) + "IsCollapsedSave",
                                                          std::string(kId) + "_CollapsingCount"}));
}

// Sets the buildings up by hand instead of through Build, because collapseAtStart has to be set
// before Initialize. No ruin is assigned, so the collapse also has to work without one.
TEST_F(CollapseTest, CollapseAtStartKnocksABuiltBuildingDownAndABuildingWithoutHealthStands) {
    level = rt.CreateObject("Level 0");
    engine::Preferences::Current().SetInt(std::string(kId) + "_BuildingLevel", 1);
    building = MakeBuilding("Workshop", {}, &level->GetTransform());
    building->collapseAtStart = true;
    building->Initialize(kId);
    building->GetGameObject().SetActive(true);
    rt.Frame(kFrame);
    EXPECT_TRUE(building->IsCollapsed());
    EXPECT_EQ(Int(std::string(kId) + "_CollapsingCount"), 1);

    Building* sturdy = MakeBuilding("Sturdy", {}, &level->GetTransform());
    // Only the building's link is cleared; the Damageable component stays on the object. Without
    // that link there is nothing to knock down, and the flag has no effect.
    sturdy->damageable = nullptr;
    sturdy->collapseAtStart = true;
    sturdy->Initialize("Sturdy");
    sturdy->GetGameObject().SetActive(true);
    rt.Frame(kFrame);
    EXPECT_FALSE(sturdy->IsCollapsed());
    EXPECT_TRUE(sturdy->GetGameObject().IsActiveSelf());
}

// Multipliers are set once before the building exists and again afterwards, so both the values
// taken up at start and the later updates are checked.
TEST_F(BuildingTest, TheLevelsStatMultipliersScaleHealthDamagePowerAndAttackSpeedFromTheirDefaults) {
    rt.CreateObject("Game Manager")->AddComponent<GameManager>();
    rt.Frame(kFrame);
    auto* levels = rt.CreateObject("Level Manager")->AddComponent<LevelManager>();
    engine::GameObject* levelObject = rt.CreateObject("Level 0");
    // The level object is never switched on, as the test only needs the controller to hold the
    // multipliers.
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<LevelController>();
    levels->currentLevel = level;
    // Completes the links from game manager to level manager to current level. The next assertion
    // stops the test if the controller cannot be reached, since the multipliers would then have no
    // effect.
    GameManager::Instance()->levelManager = levels;
    ASSERT_EQ(LevelController::Current(), level);
    level->SetBuildingsStatMultiplierForHealth(1.5f);
    level->SetBuildingsStatMultiplierForDamagePower(2);
    level->SetBuildingsStatMultiplierForAttackSpeed(1.5f);

    // A building that fights: its damageable is a character with a tower's attack manager.
    engine::GameObject* object = rt.CreateObject("Keep");
    object->SetActive(false);
    object->AddComponent<HealthController>()->maxHealth = 100;
    auto* fighter = object->AddComponent<Character>();
    fighter->damagePower = 4;
    auto* weapons = object->AddComponent<BuildingWeaponAttackManager>();
    weapons->attackSpeed = 0.8f;
    // Put together without MakeBuilding: this building has no looks and no constructions, which
    // the stat scaling does not need.
    auto* keep = object->AddComponent<Building>();
    keep->damageable = fighter;
    keep->Initialize("Keep");
    object->SetActive(true);
    rt.Frame(kFrame);
    // The defaults scale to 100 x 1.5 = 150 health, 4 x 2 = 8 damage and 0.8 x 1.5 = 1.2 attack
    // speed.
    EXPECT_FLOAT_EQ(fighter->MaxHealth(), 150);
    EXPECT_FLOAT_EQ(fighter->DamagePower(), 8);
    EXPECT_FLOAT_EQ(weapons->AttackSpeed(), 0.8f * 1.5f);
    // A later raise scales the defaults again rather than the raised values.
    level->SetBuildingsStatMultiplierForHealth(2);
    // Health becomes 100 x 2 = 200; scaling the raised value would give 300. Damage stays at 8, so
    // changing one multiplier does not apply another one twice.
    EXPECT_FLOAT_EQ(fighter->MaxHealth(), 200);
    EXPECT_FLOAT_EQ(fighter->DamagePower(), 8);
    level->SetBuildingsStatMultiplierForAttackSpeed(2);
    // Gives 1.6 from the default of 0.8, where building on the earlier 1.2 would give 2.4.
    EXPECT_FLOAT_EQ(weapons->AttackSpeed(), 0.8f * 2);
}

// Loads one building of each role side by side in a single frame, with their own ids keeping the
// saved levels apart.
TEST_F(BuildingTest, SubclassesRunTheBaseLevelsAndRepairs) {
    // The role buildings keep the base behaviour until their own features add to it.
    Building* worker = MakeBuilding<WorkerBuilding>("Mill", {.defaultLevel = 0});
    Building* tower = MakeBuilding<CenterTowerBuilding>("Keep", {.defaultLevel = 1});
    Building* interior = MakeBuilding<InteriorBuilding>("Cellar", {.defaultLevel = 0});
    worker->Initialize("Mill");
    tower->Initialize("Keep");
    // Inside an interior the building keeps its configured id.
    interior->id = "Cellar";
    interior->Initialize("");
    for (Building* b : {worker, tower, interior}) b->GetGameObject().SetActive(true);
    rt.Frame(kFrame);
    EXPECT_EQ(worker->Level(), 1);
    EXPECT_EQ(tower->Level(), 2);
    EXPECT_EQ(interior->Level(), 1);
    EXPECT_EQ(Int("Keep_BuildingLevel"), 2);
    // The level is saved under the configured id, which shows that the empty id passed to
    // Initialize did not replace it.
    EXPECT_EQ(Int("Cellar_BuildingLevel"), 1);
}

}  // namespace
