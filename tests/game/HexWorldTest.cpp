/*
 * Builds small hexagon worlds in an engine Runtime and checks the path from coordinates to bought
 * land. HexMap converts between positions and coordinates; hexes, islands and unlock points are
 * placed at those positions, then InitWorld binds them and restores saved flags. From there a
 * PlayerHexDetector ties a travelling SpendArea to the target of the point it enters, and payment
 * in full unlocks a hex, or a whole island through an UnlockableArea. Fixtures build on one
 * another, so a derived SetUp calls its base first and runs InitWorld after its own objects exist.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/tween/TweenService.h"
#include "game/controllers/LevelController.h"
#include "game/hex/Hex.h"
#include "game/hex/HexIsland.h"
#include "game/hex/HexMap.h"
#include "game/hex/HexUnlockPoint.h"
#include "game/hex/PlayerHexDetector.h"
#include "game/inventory/ItemData.h"
#include "game/unlockable_areas/SpendArea.h"
#include "game/unlockable_areas/UnlockableArea.h"

using namespace game;
using engine::Vector3;

namespace {

constexpr float kFrame = 0.01f;

// The "Wood" id has to match wood.ID in the fixture, since payments and OwedCount look the
// requirement up by it.
ItemRequirements Wood(int count) {
    ItemRequirements r;
    r.List.emplace_back("Wood", 0, count);
    return r;
}

// --- Coordinates ---------------------------------------------------------

struct CoordinateCase {
    const char* name;
    Vector3 position;
    HexCoordinate expected;
};

TEST(HexMapCoordinates, WorldPositionsGoToTheirHexOnBothSidesOfZero) {
    engine::Runtime rt;
    HexMap* map = rt.CreateObject("Map")->AddComponent<HexMap>();
    map->xStep = 2;
    map->yStep = 2;
    // With steps of 2, x / 2 is rounded to the column first, and an odd column then takes 1 off z
    // before z / 2 is rounded to the row. Exact halves go to the even neighbour: 1 / 2 = 0.5 gives
    // 0 and 3 / 2 = 1.5 gives 2. In the last case x gives -0.505, so column -1; that is odd, so z
    // gives (-4.04 - 1) / 2 = -2.52 and row -3.
    const std::vector<CoordinateCase> cases = {
        {"odd column 1 takes half a row off z", {2, 0, 3}, {1, 1}},
        // Column -1 is odd like column 1 (x & 1), so the layout mirrors at x = 0.
        {"odd column -1 takes half a row off z", {-2, 0, 3}, {-1, 1}},
        {"x half between 0 and 1 goes to 0", {1, 0, 0}, {0, 0}},
        {"x half between -1 and 0 goes to 0", {-1, 0, 0}, {0, 0}},
        {"x half between 1 and 2 goes to 2", {3, 0, 0}, {2, 0}},
        {"x half between -2 and -1 goes to -2", {-3, 0, 0}, {-2, 0}},
        {"z half between 1 and 2 goes to 2", {0, 0, 3}, {0, 2}},
        {"z half between -2 and -1 goes to -2", {0, 0, -3}, {0, -2}},
        {"z half between -1 and 0 goes to 0", {0, 0, -1}, {0, 0}},
        {"odd column, z half below zero goes to 0", {-2, 0, 0}, {-1, 0}},
        {"odd column, z half between -2 and -1 goes to -2", {2, 0, -2}, {1, -2}},
        {"just past a half rounds away", {-1.01f, 0, -4.04f}, {-1, -3}},
    };
    for (const CoordinateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(map->GetHexCoordinates(c.position), c.expected);
    }
    // The way back puts the half row on again: column -1, row 1 lies at z = 1 * 2 + 1 = 3, while
    // row 1 of the even column -2 stays at z = 2.
    EXPECT_EQ(map->GetHexPosition(-1, 1), Vector3(-2, 0, 3));
    EXPECT_EQ(map->GetHexPosition(-2, 1), Vector3(-4, 0, 2));
}

TEST(HexMapCoordinates, PositionAndCoordinateAreExactInversesAroundZero) {
    engine::Runtime rt;
    HexMap* map = rt.CreateObject("Map")->AddComponent<HexMap>();
    for (const auto& [xStep, yStep] : {std::pair{2.0f, 2.0f}, std::pair{1.5f, 1.7320508f}}) {
        map->xStep = xStep;
        map->yStep = yStep;
        std::vector<HexCoordinate> seen;
        // -7 to 7 covers odd and even columns on both sides of zero, 225 hexes for each pair of
        // steps.
        for (int x = -7; x <= 7; ++x)
            for (int y = -7; y <= 7; ++y) {
                const Vector3 centre = map->GetHexPosition(x, y);
                // The extra parentheses keep the comma inside the braces from splitting the
                // macro's arguments.
                EXPECT_EQ(map->GetHexCoordinates(centre), (HexCoordinate{x, y})) << x << ", " << y;
                // A point well inside the hex still reads as it.
                const Vector3 inside = centre + Vector3(0.3f * xStep, 0, -0.3f * yStep);
                EXPECT_EQ(map->GetHexCoordinates(inside), (HexCoordinate{x, y})) << x << ", " << y;
            }
    }
}

// --- A small world ---------------------------------------------------------

// A level root carrying the level controller and the map, islands under it,
// hexes made at their map positions.
class HexWorldTest : public ::testing::Test {
protected:
    // The map is made before any hex because AddHex asks it for positions. The listener stamps
    // each area rebuild with the engine time, which lets tests compare it with the moment of
    // payment.
    void SetUp() override {
        levelObject = rt.CreateObject("Level");
        level = levelObject->AddComponent<LevelController>();
        map = levelObject->AddComponent<HexMap>();
        level->hexMap = map;
        home = MakeIsland("Home", true);
        level->OnNavmeshRebuiltAround.Subscribe([this](const Vector3& min, const Vector3& max) {
            rebuilds.push_back({min, max, static_cast<float>(rt.GetTime().time)});
        });
        wood.ID = "Wood";
    }

    // Parenting under the level lets InitWorld find the island through GetComponentsInChildren,
    // and the default flag must be set before InitWorld reads it.
    HexIsland* MakeIsland(const std::string& name, bool isDefault) {
        engine::GameObject* object = rt.CreateObject(name, &levelObject->GetTransform());
        auto* island = object->AddComponent<HexIsland>();
        island->isUunlockedAsDefault = isDefault;
        return island;
    }

    // The position comes from the map's steps at the time of the call, so steps have to be changed
    // before hexes are added. The name "Tile" is temporary: InitWorld leads to the object being
    // named by its coordinates, such as "(0, 0)".
    Hex* AddHex(HexIsland& island, int x, int y, bool isDefault, int price = 3) {
        engine::GameObject* object = rt.CreateObject("Tile", &island.GetTransform());
        object->GetTransform().SetPosition(map->GetHexPosition(x, y));
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->size = Vector3(1.5f, 0.5f, 1.5f);
        auto* hex = object->AddComponent<Hex>();
        hex->isUnlockedAsDefault = isDefault;
        hex->UnlockItemRequirements = Wood(price);
        return hex;
    }

    // The offset gives the far corner of the rectangle of coordinates searched for a target,
    // counted from the hex the point stands on: {1, 1} on (0, 0) takes in (0, 0) to (1, 1). The
    // target itself is chosen later, during InitWorld or when the hex under the point is unlocked
    // and shown.
    HexUnlockPoint* AddPoint(Hex& on, const Vector3& at, const Vector3& forward,
                             HexCoordinate offset = {1, 1}) {
        engine::GameObject* object = rt.CreateObject("Unlock Point", &on.GetTransform());
        object->GetTransform().SetPosition(at);
        if (forward != engine::Vectors::Forward) object->GetTransform().SetForward(forward);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        auto* point = object->AddComponent<HexUnlockPoint>();
        point->coordinateOffset = offset;
        return point;
    }
    // A point on the edge of `from` facing `to`.
    HexUnlockPoint* AddPointToward(Hex& from, int toX, int toY) {
        const Vector3 a = from.GetTransform().Position();
        // The two hexes must differ, as a zero-length vector cannot be normalized.
        const Vector3 dir = glm::normalize(map->GetHexPosition(toX, toY) - a);
        // Narrows the search to the way there: from (0, 0) toward (-1, 0) the offset is {-1, 0}.
        const HexCoordinate o = map->GetHexCoordinates(a);
        return AddPoint(from, a + 0.7f * dir, dir, {toX - o.x, toY - o.y});
    }

    // What the level controller does at start: hide the islands that wait, then the map.
    void InitWorld() {
        for (HexIsland* island : levelObject->GetComponentsInChildren<HexIsland>()) {
            if (island->IsUnlockedAsDefault()) continue;
            // The island is inactive before its own Init and before the map's, and points on it
            // stay unbound until it is shown. The index is fixed at 1, which fits worlds with at
            // most one waiting island.
            island->GetGameObject().SetActive(false);
            island->Init(1);
        }
        map->Init();
    }

    // -1 stands for a flag that was never written, which a default of 0 could not tell apart from
    // a stored 0.
    static int Saved(const std::string& id) {
        return engine::Preferences::Current().GetInt(id + Hex::IsUnlockedSaveSuffix, -1);
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count; a quotient that falls just under 15 would
        // otherwise be cut to 14.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    struct Rebuild {
        Vector3 min, max;
        float at;
    };
    // Height is ignored, and points on the edges count as inside.
    static bool Contains(const Rebuild& r, const Vector3& p) {
        return p.x >= r.min.x && p.x <= r.max.x && p.z >= r.min.z && p.z <= r.max.z;
    }

    // Makes the objects that the pointers below refer to; the fixture deletes none of them itself.
    engine::Runtime rt;
    engine::GameObject* levelObject = nullptr;
    LevelController* level = nullptr;
    HexMap* map = nullptr;
    HexIsland* home = nullptr;
    ItemData wood;
    std::vector<Rebuild> rebuilds;
};

// --- Unlock points -----------------------------------------------------------

TEST_F(HexWorldTest, AnUnlockPointTakesTheNearestHexAheadAndTheFirstOnATie) {
    // Set before any AddHex, so that the distances worked out in the cases hold.
    map->xStep = 2;
    map->yStep = 2;
    Hex* origin = AddHex(*home, 0, 0, true);
    std::map<std::string, Hex*> hexes;
    // The keys come from ToText, so the target strings in the cases must use the same form, with a
    // space after the comma.
    for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {1, 1}, {-1, 0}, {-1, -1}})
        hexes[HexCoordinate{x, y}.ToText()] = AddHex(*home, x, y, false);
    hexes["(0, -1)"] = AddHex(*home, 0, -1, true);

    struct Case {
        const char* name;
        Vector3 at;
        Vector3 forward;
        HexCoordinate offset;
        const char* target;  // null: no target, the point destroys itself
        bool isShown;
    };
    // With steps of 2 the probe must come within 1.5 of a hex centre.
    const std::vector<Case> cases = {
        // (0, 1) at (0, 0, 2) and (1, 0) at (2, 0, 1) both lie 1.118 from (1, 0, 1.5).
        {"a tie goes to the first of the rectangle",
         {1, 0, 0.5f},
         {0, 0, 1},
         {1, 1},
         "(0, 1)",
         true},
        // (-1, -1) at (-2, 0, -1) and (-1, 0) at (-2, 0, 1) both lie 1 from (-2, 0, 0).
        {"a tie on the negative side", {-2, 0, -1}, {0, 0, 1}, {-1, -1}, "(-1, -1)", true},
        {"the nearest wins", {1, 0, 0}, {1, 0, 0}, {1, 1}, "(1, 0)", true},
        {"outside the rectangle is not searched", {1, 0, 0}, {1, 0, 0}, {0, 1}, nullptr, false},
        {"its own hex is never the target", {0, 0, -1}, {0, 0, 1}, {1, 1}, nullptr, false},
        {"an unlocked target hides the point", {0, 0, -1}, {0, 0, -1}, {0, -1}, "(0, -1)", false},
    };
    // A Ref turns false when its object is destroyed, so it can be tested where a raw pointer
    // would dangle. The order matches cases, as the loop below pairs the two by index.
    std::vector<engine::Ref<HexUnlockPoint>> points;
    for (const Case& c : cases) points.push_back(AddPoint(*origin, c.at, c.forward, c.offset));
    InitWorld();

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        if (!c.target) {
            EXPECT_FALSE(points[i]) << "destroyed";
            continue;
        }
        ASSERT_TRUE(points[i]);
        EXPECT_EQ(points[i]->GetHex(), origin);
        EXPECT_EQ(points[i]->TargetHex(), hexes.at(c.target));
        EXPECT_EQ(points[i]->GetGameObject().IsActiveSelf(), c.isShown);
    }
    // The count still includes the two points that destroyed themselves.
    EXPECT_EQ(origin->HexUnlockPoints().size(), cases.size());
    EXPECT_FALSE(hexes.at("(0, 1)")->GetGameObject().IsActiveSelf())
        << "a locked target stays hidden";

    // points[0] faces (0, 1) and points[1] faces (-1, -1), so just the first should react.
    hexes.at("(0, 1)")->SetAsUnlocked(false);
    EXPECT_FALSE(points[0]->GetGameObject().IsActiveSelf()) << "hidden once its target unlocks";
    EXPECT_TRUE(points[1]->GetGameObject().IsActiveSelf()) << "another target's point stays";
}

TEST_F(HexWorldTest, ADestroyedUnlockPointNoLongerHearsItsTarget) {
    Hex* origin = AddHex(*home, 0, 0, true);
    Hex* target = AddHex(*home, 1, 0, false);
    HexUnlockPoint* point = AddPointToward(*origin, 1, 0);
    InitWorld();
    ASSERT_EQ(point->TargetHex(), target);
    EXPECT_EQ(target->OnUnlocked.SubscriberCount(), 1u);
    rt.Destroy(&point->GetGameObject());
    // The frame lets the destruction be carried out before the subscribers are counted.
    rt.Frame(kFrame);
    EXPECT_EQ(target->OnUnlocked.SubscriberCount(), 0u);
    target->SetAsUnlocked(false);  // reaches nobody gone
}

// --- Load -------------------------------------------------------------------

TEST_F(HexWorldTest, SavedUnlocksAreRestoredAtLoadWithoutARise) {
    Hex* origin = AddHex(*home, 0, 0, true);
    Hex* saved = AddHex(*home, 1, 0, false);
    Hex* locked = AddHex(*home, 0, 1, false);
    engine::GameObject* fence = rt.CreateObject("Fence", &levelObject->GetTransform());
    saved->destroyTheseObjectsWhenUnlocked.push_back(fence);
    engine::GameObject* rubble = rt.CreateObject("Rubble", &levelObject->GetTransform());
    locked->destroyTheseObjectsWhenUnlocked.push_back(rubble);
    HexUnlockPoint* towardSaved = AddPointToward(*origin, 1, 0);
    HexUnlockPoint* towardLocked = AddPointToward(*origin, 0, 1);
    HexUnlockPoint* towardNothing = AddPointToward(*saved, 2, 0);
    // (0, 2) holds no hex either, so binding this point would destroy it as happens to
    // towardNothing. That it survives unbound shows that points on locked hexes are left alone at
    // load.
    HexUnlockPoint* onLocked = AddPointToward(*locked, 0, 2);
    engine::Ref<HexUnlockPoint> nothing(towardNothing);
    engine::Ref<engine::GameObject> fenceRef(fence);
    // A rising hex starts below its rest position, so finding this position unchanged helps to
    // rule out a rise.
    const Vector3 restPosition = saved->GetTransform().LocalPosition();
    // Has to be written before InitWorld, which reads the flags. The check below makes sure that
    // the default hex has no flag yet, so that its later 1 comes from the load.
    engine::Preferences::Current().SetInt("Hex(1, 0)IsUnlockedSave", 1);
    ASSERT_EQ(Saved("Hex(0, 0)"), -1);

    InitWorld();

    EXPECT_EQ(Saved("Hex(0, 0)"), 1) << "a default unlock writes its flag on the first load";
    EXPECT_TRUE(origin->IsUnlocked());
    EXPECT_EQ(origin->GetGameObject().Name(), "(0, 0)");
    EXPECT_EQ(saved->ID(), "Hex(1, 0)");
    EXPECT_TRUE(saved->IsUnlocked());
    EXPECT_TRUE(saved->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(engine::TweenService::Current().IsTweening(&saved->GetTransform()))
        << "no rise at load";
    EXPECT_EQ(saved->GetTransform().LocalPosition(), restPosition);
    EXPECT_FALSE(fenceRef) << "its destroy list is gone";
    EXPECT_FALSE(locked->IsUnlocked());
    EXPECT_FALSE(locked->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(rubble->IsActiveSelf()) << "a locked hex keeps its destroy list";

    EXPECT_FALSE(towardSaved->GetGameObject().IsActiveSelf()) << "its target is unlocked: hidden";
    EXPECT_TRUE(towardLocked->GetGameObject().IsActiveSelf());
    EXPECT_EQ(towardLocked->TargetHex(), locked);
    EXPECT_FALSE(nothing) << "no hex ahead: destroyed";
    EXPECT_FALSE(onLocked->IsBound()) << "a point on a hidden hex waits";
}

// --- The hex detector ----------------------------------------------------------

// The home hex (0, 0) with points toward (1, 0) (price 3) and (-1, 0)
// (price 5), a detector on the hero and the travelling spend area.
class HexDetectorTest : public HexWorldTest {
protected:
    // The points are added before InitWorld so that it can bind them. The eastOnward point stays
    // unbound for now, because the hex it stands on is still locked.
    void SetUp() override {
        HexWorldTest::SetUp();
        origin = AddHex(*home, 0, 0, true);
        // The prices differ, so the amount owed tells which hex the area is bound to.
        east = AddHex(*home, 1, 0, false, 3);
        west = AddHex(*home, -1, 0, false, 5);
        farther = AddHex(*home, 2, 0, false, 2);
        toEast = AddPointToward(*origin, 1, 0);
        toWest = AddPointToward(*origin, -1, 0);
        eastOnward = AddPointToward(*east, 2, 0);
        engine::GameObject* areaObject = rt.CreateObject("Hex Spend Area");
        area = areaObject->AddComponent<SpendArea>();
        engine::GameObject* hero = rt.CreateObject("Hero");
        detector = rt.CreateObject("Hex Detector", &hero->GetTransform())
                       ->AddComponent<PlayerHexDetector>();
        detector->spendArea = area;
        detector->OnAHexUnlockedJustNow.Subscribe(
            [this](Hex& h) { unlockedJustNow.push_back(&h); });
        InitWorld();
        rt.Frame(kFrame);
    }

    // Calls the trigger callback directly, so the hero does not have to move. The component must
    // share its object with a Collider, as hexes and unlock points do.
    void Enter(engine::Component& c) {
        static_cast<engine::Behaviour&>(*detector).OnTriggerEnter(
            *c.GetComponent<engine::Collider>());
    }
    void Exit(engine::Component& c) {
        static_cast<engine::Behaviour&>(*detector).OnTriggerExit(
            *c.GetComponent<engine::Collider>());
    }
    int Owed() const { return area->GetItemRequirements()->OwedCount("Wood"); }

    Hex* origin = nullptr;
    Hex* east = nullptr;
    Hex* west = nullptr;
    Hex* farther = nullptr;
    HexUnlockPoint* toEast = nullptr;
    HexUnlockPoint* toWest = nullptr;
    HexUnlockPoint* eastOnward = nullptr;
    SpendArea* area = nullptr;
    PlayerHexDetector* detector = nullptr;
    std::vector<Hex*> unlockedJustNow;
};

TEST_F(HexDetectorTest, TheAreaWaitsHiddenAndStepsOntoHexesAreNoted) {
    EXPECT_FALSE(area->GetGameObject().IsActiveSelf());
    EXPECT_EQ(detector->LastGroundHex(), nullptr);
    Enter(*origin);
    EXPECT_EQ(detector->LastGroundHex(), origin);
    EXPECT_EQ(detector->CurrentHexUnlockPoint(), nullptr) << "a hex is no unlock point";
    EXPECT_FALSE(area->GetGameObject().IsActiveSelf());
}

TEST_F(HexDetectorTest, AnUnlockPointBindsTheAreaToItsTargetInFrontOfIt) {
    Enter(*toEast);
    EXPECT_EQ(detector->CurrentHexUnlockPoint(), toEast);
    EXPECT_TRUE(area->GetGameObject().IsActiveSelf());
    EXPECT_EQ(area->ID(), "Hex(1, 0)");
    EXPECT_EQ(Owed(), 3);
    const Vector3 forward = toEast->GetTransform().Forward();
    // One unit below the centre of the hex and half a unit back toward the point.
    const Vector3 expected = east->GetTransform().Position() - engine::Vectors::Up - 0.5f * forward;
    EXPECT_LT(glm::distance(area->GetTransform().Position(), expected), 1e-4f);
    EXPECT_GT(glm::dot(area->GetTransform().Forward(), forward), 0.999f);
}

TEST_F(HexDetectorTest, RemaindersStayWithTheirHexAcrossVisits) {
    Enter(*toEast);
    // Pays 1 of 3, leaving the 2 that later visits to this point must find.
    area->ItemSpent(wood, 1);
    const Vector3 placed = area->GetTransform().Position();

    Enter(*toWest);  // still at the first point, whose target is locked
    EXPECT_EQ(detector->CurrentHexUnlockPoint(), toEast);
    EXPECT_EQ(area->ID(), "Hex(1, 0)");
    EXPECT_EQ(area->GetTransform().Position(), placed) << "the area did not move";

    Exit(*toWest);  // not the current point: nothing happens
    EXPECT_EQ(detector->CurrentHexUnlockPoint(), toEast);

    struct Visit {
        HexUnlockPoint* point;
        const char* id;
        int owedOnArrival;
        int paid;
    };
    // The remainder follows the hex although one area serves both: east stays at 3 - 1 = 2, while
    // west starts at its own 5 and is down to 5 - 2 = 3 by its second visit.
    const std::vector<Visit> visits = {
        {toEast, "Hex(1, 0)", 2, 0},   // leaving half paid and coming back
        {toWest, "Hex(-1, 0)", 5, 2},  // another point: the other hex's own price
        {toEast, "Hex(1, 0)", 2, 0},
        {toWest, "Hex(-1, 0)", 3, 0},
    };
    // Tracks the point being stood on, since another point is taken up only once this one has been
    // left.
    HexUnlockPoint* at = toEast;
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.id);
        Exit(*at);
        EXPECT_EQ(detector->CurrentHexUnlockPoint(), nullptr);
        EXPECT_EQ(detector->LastHexUnlockPoint(), at);
        Enter(*v.point);
        at = v.point;
        EXPECT_EQ(area->ID(), v.id);
        EXPECT_EQ(Owed(), v.owedOnArrival);
        EXPECT_EQ(area->Required().at(0).Count, v.point == toEast ? 3 : 5)
            << "what is required stays known";
        if (v.paid) area->ItemSpent(wood, v.paid);
    }
}

TEST_F(HexDetectorTest, TheRestrictionListLimitsWhatIsOffered) {
    struct Case {
        const char* name;
        std::vector<Hex*> only;
        bool isEastOffered;
        bool isWestOffered;
    };
    // The cases share one detector and run in order: each list replaces the one before, and an
    // empty list lifts the limit.
    const std::vector<Case> cases = {
        {"no list offers all", {}, true, true},
        {"only east", {east}, true, false},
        {"only a hex no point faces", {farther}, false, false},
        {"lifted again", {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        detector->SetOnlyCanUnlockTheseHexes(c.only);
        for (auto [point, isOffered] :
             {std::pair{toEast, c.isEastOffered}, std::pair{toWest, c.isWestOffered}}) {
            Enter(*point);
            EXPECT_EQ(detector->CurrentHexUnlockPoint() == point, isOffered);
            // Leaving clears the current point, which would otherwise keep the next one from being
            // taken up. For a point that was refused, the call changes nothing.
            Exit(*point);
        }
    }
    std::vector<Hex*> list = {east, west};
    detector->SetOnlyCanUnlockTheseHexes(list);
    list.clear();
    EXPECT_EQ(detector->OnlyCanUnlockTheseHexes().size(), 2u) << "the list is copied";
}

TEST_F(HexDetectorTest, PointsThatCannotOfferAreIgnored) {
    Enter(*eastOnward);  // stands on a locked hex (and was never bound)
    EXPECT_EQ(detector->CurrentHexUnlockPoint(), nullptr);
    // One call changes both answers: toEast no longer has a locked target, while eastOnward gets
    // bound.
    east->SetAsUnlocked(false);
    Enter(*toEast);  // its target is unlocked now
    EXPECT_EQ(detector->CurrentHexUnlockPoint(), nullptr);
    Enter(*eastOnward);  // bound when its hex unlocked
    EXPECT_EQ(detector->CurrentHexUnlockPoint(), eastOnward);
    EXPECT_EQ(area->ID(), "Hex(2, 0)");
}

TEST_F(HexDetectorTest, PayingInFullRaisesTheHexAndRebuildsAroundItAfterThePunch) {
    Enter(*toEast);
    engine::Ref<HexUnlockPoint> point(toEast);
    const Vector3 rest = east->GetTransform().LocalPosition();
    // The payment completes the purchase inside this call: no frame runs before the checks that
    // lead up to the first Run.
    area->ItemSpent(wood, 3);
    const float paidAt = static_cast<float>(rt.GetTime().time);

    ASSERT_EQ(unlockedJustNow.size(), 1u);
    EXPECT_EQ(unlockedJustNow[0], east);
    EXPECT_EQ(Saved("Hex(1, 0)"), 1);
    EXPECT_TRUE(east->IsUnlocked());
    EXPECT_FALSE(point) << "the paid point is destroyed";
    EXPECT_FALSE(area->GetGameObject().IsActiveSelf());
    EXPECT_EQ(eastOnward->TargetHex(), farther) << "the new hex offers its own neighbour at once";
    EXPECT_TRUE(eastOnward->GetGameObject().IsActiveInHierarchy());

    // 0.15 s falls within the rise, when the hex is still below its place and partly scaled.
    Run(0.15f);
    // A live reference, whereas rest is a copy, so the later comparisons set the hex as it is now
    // against its old place.
    const engine::Transform& t = east->GetTransform();
    EXPECT_LT(t.LocalPosition().y, rest.y - 0.1f) << "rising";
    EXPECT_GT(t.LocalScale().x, 0.05f);
    EXPECT_LT(t.LocalScale().x, 0.95f);
    Run(0.25f);  // 0.4 s: risen, the punch under way
    EXPECT_TRUE(rebuilds.empty()) << "not before the punch ends";
    // This makes 0.6 s in total, past the rise, the delay and the punch together. The tolerance of
    // 0.03 s below is three frames.
    Run(0.2f);
    ASSERT_EQ(rebuilds.size(), 1u);
    EXPECT_NEAR(rebuilds[0].at - paidAt,
                Hex::kRiseSeconds + Hex::kPunchDelaySeconds + Hex::kPunchSeconds, 0.03f);
    EXPECT_TRUE(Contains(rebuilds[0], east->GetTransform().Position()));
    EXPECT_FALSE(Contains(rebuilds[0], map->GetHexPosition(4, 0))) << "only around the hex";
    EXPECT_EQ(level->NavmeshRebuildCount(), 0) << "no full rebuild";
    EXPECT_EQ(t.LocalPosition(), rest);
    EXPECT_EQ(t.LocalScale(), Vector3(1));
    EXPECT_EQ(unlockedJustNow.size(), 1u);
}

TEST_F(HexDetectorTest, ACompletionAfterLeavingStillFindsTheLastPoint) {
    Enter(*toWest);
    Exit(*toWest);
    // No point is current any more, so the hex that was paid for has to be found through the last
    // point. 5 is the full price of west.
    area->ItemSpent(wood, 5);  // e.g. a unit that was already on its way
    ASSERT_EQ(unlockedJustNow.size(), 1u);
    EXPECT_EQ(unlockedJustNow[0], west);
    EXPECT_TRUE(west->IsUnlocked());
}

TEST_F(HexDetectorTest, ARemainderFoundPaidAtBindingUnlocksWithoutARaise) {
    // A stop between the last unit and the hex's own flag.
    engine::Preferences::Current().SetString("Hex(1, 0)" + std::string(SpendArea::SaveKeySuffix),
                                             R"({"List":[]})");
    Enter(*toEast);
    EXPECT_TRUE(east->IsUnlocked());
    EXPECT_EQ(Saved("Hex(1, 0)"), 1);
    EXPECT_TRUE(unlockedJustNow.empty()) << "not paid just now";
    EXPECT_FALSE(area->GetGameObject().IsActiveSelf());
    EXPECT_EQ(detector->CurrentHexUnlockPoint(), nullptr);
}

// --- Islands -----------------------------------------------------------------

// A far island of five unlocked hexes, placed out of hierarchy order, and one
// locked hex, bought through an unlockable area west of it.
class HexIslandTest : public HexWorldTest {
protected:
    void SetUp() override {
        HexWorldTest::SetUp();
        AddHex(*home, 0, 0, true);
        far = MakeIsland("Far", false);
        // Created in the order 6, 4, 8, 5, 7 while the area stands west of column 4, so a rise in
        // creation order would not pass for nearest first.
        for (int x : {6, 4, 8, 5, 7}) byColumn[x] = AddHex(*far, x, 0, true);
        locked = AddHex(*far, 6, 1, false);
        waiting = AddPointToward(*byColumn[6], 6, 1);
        engine::GameObject* scenery = rt.CreateObject("Scenery", &far->GetTransform());
        // Children of the listed parents are the island's scenery: they are hidden while it waits
        // and pop up as hexes land.
        far->objectParents.push_back(&scenery->GetTransform());
        tree = rt.CreateObject("Tree", &scenery->GetTransform());
        // Half a unit from the centre of column 4, the first to rise. The rock is placed far from
        // all hexes, so that it has to wait for the last one.
        tree->GetTransform().SetPosition(map->GetHexPosition(4, 0) + Vector3(0.5f, 0, 0));
        rock = rt.CreateObject("Rock", &scenery->GetTransform());
        rock->GetTransform().SetPosition(Vector3(40, 0, 40));
        // A villager standing in a hut on the fifth hex, 3 units from the third.
        engine::GameObject* hut = rt.CreateObject("Hut", &byColumn[8]->GetTransform());
        villager = rt.CreateObject("Villager", &hut->GetTransform());
        villager->GetTransform().SetPosition(map->GetHexPosition(8, 0));
        // The agent is the one component added to the villager; while the island waits, the
        // villager is moved from the hut to the island's root.
        villager->AddComponent<engine::NavMeshAgent>();

        engine::GameObject* areaObject =
            rt.CreateObject("Island Area", &levelObject->GetTransform());
        areaObject->GetTransform().SetPosition(Vector3(3, 0, 0));
        islandArea = areaObject->AddComponent<SpendArea>();
        unlockable = rt.CreateObject("Far Unlock", &levelObject->GetTransform())
                         ->AddComponent<UnlockableArea>();
        unlockable->id = "Far";
        unlockable->spendArea = islandArea;
        unlockable->itemRequirements = Wood(2);
        // Paying the 2 wood activates this object and starts the rise.
        unlockable->unlockedGroup = &far->GetGameObject();
        InitWorld();
        rt.Frame(kFrame);
    }

    HexIsland* far = nullptr;
    std::map<int, Hex*> byColumn;
    Hex* locked = nullptr;
    HexUnlockPoint* waiting = nullptr;
    engine::GameObject* tree = nullptr;
    engine::GameObject* rock = nullptr;
    engine::GameObject* villager = nullptr;
    SpendArea* islandArea = nullptr;
    UnlockableArea* unlockable = nullptr;
};

TEST_F(HexIslandTest, AWaitingIslandHidesItsSceneryAndBindsNothing) {
    EXPECT_FALSE(far->GetGameObject().IsActiveSelf());
    // Five unlocked hexes and the locked one.
    EXPECT_EQ(far->Hexes().size(), 6u);
    EXPECT_EQ(far->Index(), 1);
    EXPECT_FALSE(tree->IsActiveSelf());
    EXPECT_FALSE(rock->IsActiveSelf());
    EXPECT_FALSE(villager->IsActiveSelf());
    EXPECT_EQ(villager->GetTransform().Parent(), &far->GetTransform())
        << "characters wait under the root";
    // The unlocked state is already set although the island is hidden, while binding the points
    // waits until it is shown.
    EXPECT_TRUE(byColumn[4]->IsUnlocked());
    EXPECT_FALSE(waiting->IsBound());
}

TEST_F(HexIslandTest, BoughtInPlayTheHexesRiseNearestFirstAndTheSceneryFollows) {
    islandArea->ItemSpent(wood, 2);
    const float boughtAt = static_cast<float>(rt.GetTime().time);
    ASSERT_TRUE(far->GetGameObject().IsActiveSelf());

    std::map<int, float> shownAt;
    // -1 means not seen yet; the checks in the loop keep the first frame in which something is
    // active.
    float treeShownAt = -1, rockShownAt = -1, lockedShownAt = -1, villagerShownAt = -1;
    // 150 frames of 0.01 s cover 1.5 s, enough for the last hex to land and the rebuild to follow.
    for (int f = 0; f < 150; ++f) {
        rt.Frame(kFrame);
        const float now = static_cast<float>(rt.GetTime().time) - boughtAt;
        for (auto& [x, hex] : byColumn)
            if (hex->GetGameObject().IsActiveSelf() && !shownAt.count(x)) shownAt[x] = now;
        if (tree->IsActiveSelf() && treeShownAt < 0) treeShownAt = now;
        if (rock->IsActiveSelf() && rockShownAt < 0) rockShownAt = now;
        if (villager->IsActiveSelf() && villagerShownAt < 0) villagerShownAt = now;
        if (locked->GetGameObject().IsActiveSelf() && lockedShownAt < 0) lockedShownAt = now;
    }

    std::vector<std::pair<float, int>> order;
    // Pairs sort by time first and then by column.
    for (auto& [x, at] : shownAt) order.emplace_back(at, x);
    std::sort(order.begin(), order.end());
    // Fatal on failure, because order[0] to order[4] are read below.
    ASSERT_EQ(order.size(), 5u);
    const std::vector<int> nearestFirst = {4, 5, 6, 7, 8};
    for (size_t n = 0; n < 5; ++n) {
        EXPECT_EQ(order[n].second, nearestFirst[n]) << "place " << n;
        // Activity is sampled once per frame, so a gap may be off by one frame. The fifth hex
        // comes four gaps after the first, so 0.36 s means 0.09 s per gap.
        EXPECT_NEAR(order[n].first - order[0].first, HexIsland::kRiseStaggerSeconds * n,
                    kFrame + 1e-4f);
    }
    EXPECT_NEAR(order[4].first - order[0].first, 0.36f, kFrame + 1e-4f)
        << "the fifth starts 0.36 s after the first";

    // A hex lands kRiseSeconds after it appears, and the scenery is timed from landings, not from
    // starts.
    const float firstLands = order[0].first + Hex::kRiseSeconds;
    const float lastLands = order[4].first + Hex::kRiseSeconds;
    EXPECT_NEAR(treeShownAt, firstLands, 2 * kFrame) << "pops up when the hex beside it lands";
    EXPECT_NEAR(rockShownAt, lastLands, 2 * kFrame) << "far from every hex: shown after the last";
    // order[2] is column 6, three units from the villager, who therefore appears before column 8
    // under the hut has landed.
    EXPECT_NEAR(villagerShownAt, order[2].first + Hex::kRiseSeconds, 2 * kFrame)
        << "pops up by the third";
    EXPECT_LT(lockedShownAt, 0) << "a locked hex of the island stays hidden";
    EXPECT_NEAR(tree->GetTransform().LocalScale().x, 1.0f, 1e-4f)
        << "the pop-up grew back to its scale";

    ASSERT_EQ(rebuilds.size(), 1u) << "one rebuild for the whole island";
    // The rebuild waits until the last hex has landed, so a single area can take in all five.
    EXPECT_GT(rebuilds[0].at - boughtAt, lastLands);
    for (auto& [x, hex] : byColumn)
        EXPECT_TRUE(Contains(rebuilds[0], hex->GetTransform().Position())) << x;
    EXPECT_TRUE(far->IsRiseComplete());
    EXPECT_EQ(waiting->TargetHex(), locked) << "bound once the island stood";
    EXPECT_TRUE(waiting->GetGameObject().IsActiveInHierarchy());
}

TEST_F(HexIslandTest, RestoredAtLoadEverythingShowsAtOnce) {
    far->GetGameObject().SetActive(true);  // as the unlockable area does first
    // Passing false marks an unlock that was not made just now. No frame runs in this test after
    // the call, so what is checked happens within it, without the stagger or the wait for
    // landings.
    far->OnUnlocked(*islandArea, false);
    EXPECT_TRUE(tree->IsActiveSelf());
    EXPECT_TRUE(rock->IsActiveSelf());
    EXPECT_TRUE(far->IsRiseComplete());
    EXPECT_FALSE(locked->GetGameObject().IsActiveSelf());
    EXPECT_EQ(waiting->TargetHex(), locked) << "its points bind as it shows";
    EXPECT_TRUE(rebuilds.empty());
}

}  // namespace
