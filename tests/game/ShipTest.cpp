// Ships on a small archipelago: a square island of land (x and z in -5..5,
// height 0) in a sea 0.3 below it (x -5..45, z -15..15). The dock stands on
// the island's east shore; its volume reaches from the land (player point at
// x 3.5) out over the water (ship point at x 9).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "HeroControllerFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Preferences.h"
#include "engine/input/InputService.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/camera/VirtualCamera.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "engine/world/navigation/Navigation.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/CharacterController.h"
#include "engine/world/physics/SphereCollider.h"
#include "engine/world/render/MeshRenderer.h"
#include "game/building/BuildingLevelGroup.h"
#include "game/collectables/Collectable.h"
#include "game/collectables/PlayerCollectManager.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemData.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerMovement.h"
#include "game/ship/PlayerShipController.h"
#include "game/ship/Ship.h"
#include "game/ship/ShipDock.h"
#include "game/ship/ShipyardBuilding.h"
#include "game/unlockable_areas/ItemRequirements.h"
#include "game/unlockable_areas/PlayerSpendManager.h"
#include "game/unlockable_areas/SpendArea.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"
#include "tests/support/ShippedContentRoot.h"

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

// Fixed step of the simulation, 50 frames to a second. The durations in the tests are turned into
// frame counts with it.
constexpr float kFrame = 0.02f;
constexpr int kGroundLayer = 6;
constexpr float kSeaLevel = -0.3f;
const Vector3 kPlayerPoint(3.5f, 0, 0);
const Vector3 kShipPoint(9, kSeaLevel, 0);

// Samples at sea level whatever the height of p, so only the position on the ground plane matters.
// A point up to 0.3 away from the water mesh still passes.
bool IsOnWater(const Vector3& p) {
    engine::NavMeshHit hit;
    return engine::Navigation::SamplePosition(engine::NavMeshKind::Water,
                                              Vector3(p.x, kSeaLevel, p.z), hit, 0.3f,
                                              engine::Navigation::kWalkableAreas);
}

class ShipTest : public ::testing::Test {
protected:
    // The order matters: the navigation meshes are built before any agent exists, the managers
    // before the hero that is assigned to gm, and the dock gets its default ship before the first
    // frame. Play starts only after that frame, and ten more let things settle.
    void SetUp() override {
        engine::Log::ClearCapture();
        engine::InputService::Current().gamepadDeadZone = 0;
        BuildWorld();
        BuildManagers();
        BuildHero();
        dock = BuildDock();
        ship = BuildShip("Boat", Vector3(20, kSeaLevel, 0), true);
        dock->defaultShip = ship;
        rt.Frame(kFrame);
        gm->SetGameState(GameState::Gameplay);
        Run(0.2f);
    }

    // The box's centre is half its height below the origin, which puts the walkable top of the
    // island at height 0. Land and sea are separate sources, told apart by meshKind, and each has
    // its own surface to build from.
    void BuildWorld() {
        engine::GameObject* island = rt.CreateObject("Island");
        island->SetLayer(kGroundLayer);
        auto* box = island->AddComponent<engine::BoxCollider>();
        box->size = Vector3(10, 1, 10);
        box->center = Vector3(0, -0.5f, 0);
        auto* land = island->AddComponent<engine::NavMeshSourceTag>();
        land->shape = engine::NavSourceShape::BoxTop;
        land->size = Vector3(10, 1, 10);
        engine::GameObject* sea = rt.CreateObject("Sea");
        sea->GetTransform().SetPosition(Vector3(20, kSeaLevel, 0));
        auto* water = sea->AddComponent<engine::NavMeshSourceTag>();
        water->shape = engine::NavSourceShape::BoxTop;
        water->size = Vector3(50, 1, 30);
        water->meshKind = engine::NavMeshKind::Water;
        engine::GameObject* level = rt.CreateObject("Level");
        auto* ground = level->AddComponent<engine::NavMeshSurface>();
        auto* waterSurface = level->AddComponent<engine::NavMeshSurface>();
        // Has to come before BuildNavMesh, since this surface would otherwise be built with the
        // same settings as the ground one.
        waterSurface->UseWaterSettings();
        ASSERT_TRUE(ground->BuildNavMesh());
        ASSERT_TRUE(waterSurface->BuildNavMesh());
    }

    void BuildManagers() {
        engine::GameObject* gmObject = rt.CreateObject("Game Manager");
        // The whole manager tree is assembled while its root is inactive and switched on at the
        // end, so the camera manager and its default camera are already wired when the objects
        // become active.
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        engine::GameObject* cmObject = rt.CreateObject("Camera Manager", &gmObject->GetTransform());
        cameraManager = cmObject->AddComponent<CameraManager>();
        gm->cameraManager = cameraManager;
        engine::GameObject* cam = rt.CreateObject("Main Camera", &cmObject->GetTransform());
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->AddComponent<engine::CameraBrain>();
        cameraManager->defaultVirtualCamera =
            rt.CreateObject("Follow Shot", &cmObject->GetTransform())
                ->AddComponent<engine::VirtualCamera>();
        gmObject->SetActive(true);
        joystick = rt.CreateObject("Joystick")->AddComponent<engine::FloatingJoystick>();
    }

    // Builds the hero inactive and activates it once the components, the model and the renderer
    // list are complete. The controller's centre is half its height, so the capsule's bottom sits
    // at the object's origin, which starts slightly above the island.
    void BuildHero() {
        engine::GameObject* hero = rt.CreateObject("Hero");
        hero->SetActive(false);
        hero->GetTransform().SetPosition(Vector3(0, 0.05f, 0));
        auto* controller = hero->AddComponent<engine::CharacterController>();
        controller->radius = 0.3f;
        controller->height = 1.8f;
        controller->center = Vector3(0, 0.9f, 0);
        hero->AddComponent<HealthController>();
        player = hero->AddComponent<Player>();
        auto* movement = hero->AddComponent<PlayerMovement>();
        // A bit mask, not a layer number: layer 6 becomes 64. It must name the layer BuildWorld
        // gives the island, or the hero finds no ground there.
        movement->groundLayer = 1u << kGroundLayer;
        movement->edgeCheckDistance = 5;
        engine::GameObject* model = rt.CreateObject("Model", &hero->GetTransform());
        model->AddComponent<engine::Animator>()->controller = _heroController.get();
        model->AddComponent<PlayerAnimator>();
        body = model->AddComponent<engine::MeshRenderer>();
        player->displayRenderers.push_back(body);
        hero->SetActive(true);
        gm->Player = player;
    }

    ShipDock* BuildDock() {
        engine::GameObject* object = rt.CreateObject("Dock");
        object->GetTransform().SetPosition(Vector3(7, 0, 0));
        auto* volume = object->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        // Centred at x 7, the volume covers x 3..11 and z -3..3, which takes in both the player
        // point at 3.5 and the ship point at 9.
        volume->size = Vector3(8, 4, 6);
        auto* shipDock = object->AddComponent<ShipDock>();
        engine::GameObject* playerPoint = rt.CreateObject("Player Point");
        playerPoint->GetTransform().SetPosition(kPlayerPoint);
        shipDock->playerPoint = &playerPoint->GetTransform();
        engine::GameObject* shipPoint = rt.CreateObject("Ship Point");
        shipPoint->GetTransform().SetPosition(kShipPoint);
        shipDock->shipPoint = &shipPoint->GetTransform();
        return shipDock;
    }

    // A ship with a trigger hull; only a player's ship has the steering.
    Ship* BuildShip(const std::string& name, const Vector3& at, bool isSteerable) {
        engine::GameObject* object = rt.CreateObject(name);
        // Kept inactive until the hull, health, agent and steering are all present, so the ship
        // becomes active as a complete object.
        object->SetActive(false);
        object->GetTransform().SetPosition(at);
        auto* hull = object->AddComponent<engine::SphereCollider>();
        hull->isTrigger = true;
        hull->radius = 1;
        object->AddComponent<HealthController>();
        auto* agent = object->AddComponent<engine::NavMeshAgent>();
        agent->radius = engine::NavMeshSurface::kShipRadius;
        auto* vessel = object->AddComponent<Ship>();
        if (isSteerable) object->AddComponent<PlayerShipController>();
        object->SetActive(true);
        return vessel;
    }

    void Run(float seconds) {
        // Adding one half rounds to the nearest frame. Without it a quotient such as 34.99 for 0.7
        // seconds would be cut to 34 frames instead of 35.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    // The direction stays in force over the following frames, so a test has to feed zero to let
    // go.
    void Stick(Vector2 direction) { engine::InputService::Current().FeedGamepadStick(direction); }
    // Walks the hero east into the dock's volume and lets go of the stick.
    void WalkIntoDock() {
        // The target of 3.4 is just inside the volume, which begins at x 3. The limit of 200
        // frames, four seconds, ends the walk if the hero gets stuck. Releasing the stick matters,
        // because the dock's bar fills while the hero stands still.
        Stick({1, 0});
        for (int i = 0; i < 200 && player->GetTransform().Position().x < 3.4f; ++i)
            rt.Frame(kFrame);
        Stick({0, 0});
    }
    void Board() {
        WalkIntoDock();
        // The bar takes about a second to fill, so 1.2 seconds leaves some margin.
        Run(1.2f);
        ASSERT_TRUE(player->IsInShip);
    }
    // Distance on the ground plane from p to the island's square.
    static float DistanceToIsland(const Vector3& p) {
        // Each axis contributes only what lies beyond the square's edge. The point x 8, z 9 gives
        // (3, 4) and so a distance of 5, and a point on the island gives 0.
        const Vector2 outside(std::max(std::abs(p.x) - 5, 0.0f), std::max(std::abs(p.z) - 5, 0.0f));
        return glm::length(outside);
    }
    engine::Transform* CameraFollow() const {
        return cameraManager->defaultVirtualCamera->follow.Get();
    }
    float Distance2D(const Vector3& a, const Vector3& b) const {
        return glm::length(Vector2(a.x - b.x, a.z - b.z));
    }

    // Declared ahead of rt on purpose: members are destroyed in reverse order, so the controller
    // data outlives the Animator, which holds a bare pointer to it.
    std::unique_ptr<engine::AnimatorControllerData> _heroController =
        testing_game::MakeHeroController(
            {{"Speed", "float"}, {"IsDead", "bool"}, {"Cancel", "trigger"}});
    testsupport::ShippedContentRoot _contentRoot;
    engine::Runtime rt;
    GameManager* gm = nullptr;
    CameraManager* cameraManager = nullptr;
    engine::FloatingJoystick* joystick = nullptr;
    Player* player = nullptr;
    engine::MeshRenderer* body = nullptr;
    ShipDock* dock = nullptr;
    Ship* ship = nullptr;
};

// The ship is built at x 20, so finding it at x 9 shows that the dock brought it to its ship
// point. It is not the player's and cannot be steered until someone boards.
TEST_F(ShipTest, DefaultShipIsMooredAtTheShipPointOnTheWaterMesh) {
    EXPECT_EQ(dock->AssignedShip(), ship);
    EXPECT_LT(Distance2D(ship->GetTransform().Position(), kShipPoint), 0.1f);
    // BuildShip never sets the mesh kind, so this value has to come from the ship's own set-up.
    EXPECT_EQ(ship->Agent()->meshKind, engine::NavMeshKind::Water);
    EXPECT_TRUE(ship->Agent()->IsOnNavMesh());
    EXPECT_FALSE(ship->ShipController()->IsReadyToMove());
    EXPECT_FALSE(ship->IsPlayersShip());
}

// Follows one boarding from start to end. The two waits add up to 1.2 seconds, with the bar seen
// part filled in between.
TEST_F(ShipTest, StandingStillInTheVolumeBoardsAfterTheBarFillsAndHandsOverTheCamera) {
    WalkIntoDock();
    Run(0.5f);
    EXPECT_FALSE(player->IsInShip) << "half a second fills half the bar";
    EXPECT_GT(dock->FillAmount(), 0.3f);
    Run(0.7f);
    EXPECT_TRUE(player->IsInShip);
    EXPECT_FALSE(player->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(player->IsCanMove());
    EXPECT_TRUE(player->IsDisplayHided());
    // Boarding takes the ship away from the dock, which is left empty until a ship lands there
    // again.
    EXPECT_EQ(dock->AssignedShip(), nullptr);
    EXPECT_TRUE(ship->ShipController()->IsReadyToMove());
    EXPECT_TRUE(ship->IsPlayersShip());
    EXPECT_EQ(CameraFollow(), &ship->GetTransform());
    EXPECT_EQ(dock->FillAmount(), 0);
}

// The hero is put on the player point with the stick at rest, so there is no walk into the volume.
// Two seconds is twice the time the bar needs, so an armed dock would have boarded by then.
TEST_F(ShipTest, EnteringTheVolumeWhileStandingStillDoesNotArmTheDock) {
    player->SetPositionAndRotation(dock->playerPoint.Get());
    Run(2.0f);
    EXPECT_FALSE(dock->IsReadyToInteract());
    EXPECT_FALSE(player->IsInShip);
}

TEST_F(ShipTest, WalkingInsideTheVolumeKeepsTheBarButLeavingItEmptiesIt) {
    struct Case {
        const char* what;
        Vector2 stick;
        float seconds;
        bool isBarKept;
    };
    // The sideways step is short enough to stay within z 3 of the dock's centre, whereas a second
    // of walking west takes the hero past x 3 and out.
    const Case cases[] = {{"a step along the shore, inside", {0, 1}, 0.2f, true},
                          {"back onto the island, outside", {-1, 0}, 1.0f, false}};
    for (const Case& c : cases) {
        WalkIntoDock();
        Run(0.5f);
        ASSERT_GT(dock->FillAmount(), 0.3f) << c.what;
        const float filled = dock->FillAmount();
        Stick(c.stick);
        Run(c.seconds);
        Stick({0, 0});
        rt.Frame(kFrame);
        if (c.isBarKept)
            EXPECT_GE(dock->FillAmount(), filled) << c.what;
        else
            EXPECT_EQ(dock->FillAmount(), 0) << c.what;
        // Half a second was already on the bar, so 0.7 more completes it only if it was kept. A
        // bar starting again from zero could not be full yet, and the hero is outside the volume
        // in that case anyway.
        Run(0.7f);
        EXPECT_EQ(player->IsInShip, c.isBarKept) << c.what;
        if (player->IsInShip) dock->Interacted(ship);  // back on land for the next case
        ASSERT_FALSE(player->IsInShip);
        player->GetTransform().SetPosition(Vector3(0, 0.05f, 0));
        Run(0.2f);
    }
}

// The headings run one after another without a reset, so each starts wherever the previous one
// left the ship.
TEST_F(ShipTest, SteeringTowardLandKeepsTheShipOnTheWater) {
    Board();
    struct Case {
        const char* what;
        Vector2 stick;
    };
    // The island lies west; every heading that leads onto it.
    for (const Case& c : {Case{"west", {-1, 0}}, Case{"north-west", {-0.7f, 0.7f}},
                          Case{"south-west", {-0.7f, -0.7f}}}) {
        Stick(c.stick);
        // 250 frames are five seconds per heading, checked on every frame so that a brief slip
        // onto land is caught as well. The distance to the island is worked out from its square,
        // independently of the navigation mesh.
        for (int i = 0; i < 250; ++i) {
            rt.Frame(kFrame);
            const Vector3 p = ship->GetTransform().Position();
            ASSERT_TRUE(IsOnWater(p)) << c.what << " at " << p.x << ", " << p.z;
            ASSERT_GT(DistanceToIsland(p), 0.5f) << c.what << ": the hull stays clear of the shore";
        }
        EXPECT_TRUE(ship->IsMoving()) << c.what;
    }
}

TEST_F(ShipTest, TheShipSailsAlongItsBowAndCoastsToAStopWhenReleased) {
    Board();
    Stick({1, 0});
    Run(2.0f);
    const Vector3 sailed = ship->GetTransform().Position();
    EXPECT_GT(sailed.x, kShipPoint.x + 5) << "east, away from the island";
    // A forward x of 0.95 allows the bow to be about 18 degrees off due east.
    EXPECT_GT(ship->GetTransform().Forward().x, 0.95f) << "the bow turned toward the stick";
    // Measured only after two seconds of sailing, so that turning and gathering speed do not
    // shorten the distance.
    const float x0 = ship->GetTransform().Position().x;
    Run(1.0f);
    EXPECT_NEAR(ship->GetTransform().Position().x - x0, ship->ShipController()->movementSpeed, 1.0f)
        << "a second of sailing covers movementSpeed, no more";
    Stick({0, 0});
    rt.Frame(kFrame);
    // IsMoving goes false as soon as the stick is released, even though the hull still drifts.
    // Code that needs a ship at rest cannot rely on it alone.
    EXPECT_FALSE(ship->IsMoving());
    const Vector3 released = ship->GetTransform().Position();
    Run(0.1f);
    EXPECT_GT(ship->GetTransform().Position().x, released.x + 0.01f)
        << "coasting goes on for a moment";
    Run(2.0f);
    const Vector3 coasted = ship->GetTransform().Position();
    Run(0.5f);
    EXPECT_LT(Distance2D(ship->GetTransform().Position(), coasted), 0.01f) << "and ends";
}

TEST_F(ShipTest, StoppingInADocksVolumeLandsOnlyThePlayersOwnShip) {
    Board();
    // Out of the volume, then back in.
    Stick({1, 0});
    // The ship has to leave the volume first, because landing depends on coming in. The way back
    // gets more time, as the ship must also turn around.
    Run(1.5f);
    Stick({-1, 0});
    Run(2.5f);
    Stick({0, 0});
    struct Case {
        const char* what;
        float seconds;
        bool isLanded;
    };
    const Case steps[] = {{"still coasting, then a part-filled bar", 0.6f, false},
                          {"stopped long enough", 2.5f, true}};
    for (const Case& c : steps) {
        // The waits add up, so the second check comes 3.1 seconds after the stick was released.
        Run(c.seconds);
        EXPECT_EQ(player->IsInShip, !c.isLanded) << c.what;
    }
    EXPECT_EQ(dock->AssignedShip(), ship);
    EXPECT_LT(Distance2D(ship->GetTransform().Position(), kShipPoint), 0.1f);
    EXPECT_LT(Distance2D(player->GetTransform().Position(), kPlayerPoint), 0.1f);
    EXPECT_TRUE(player->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(player->IsCanMove());
    // Boarding hid the hero's renderers, so landing has to show them again as well as reactivate
    // the object.
    EXPECT_TRUE(body->IsEnabled());
    EXPECT_FALSE(ship->ShipController()->IsReadyToMove());
    EXPECT_EQ(CameraFollow(), &player->GetTransform());
}

// The player stays aboard the first ship, which is left unsteered at the place of boarding. That
// ship must not land either while the other one is tried out.
TEST_F(ShipTest, ADockIgnoresShipsThePlayerIsNotAboard) {
    struct Case {
        const char* what;
        bool isSteerable;
    };
    Board();
    for (const Case& c :
         {Case{"an unsteered ship", false}, Case{"a steerable ship left empty", true}}) {
        Ship* other = BuildShip(c.what, Vector3(30, kSeaLevel, 8), c.isSteerable);
        Run(0.1f);
        // It sails into the volume and stops there, long enough to land.
        other->Agent()->SetDestination(kShipPoint);
        Run(4.0f);
        EXPECT_TRUE(player->IsInShip) << c.what;
        EXPECT_EQ(dock->AssignedShip(), nullptr) << c.what;
        dock->Interacted(other);
        EXPECT_TRUE(player->IsInShip) << c.what << ": even a direct call lands no one";
        EXPECT_FALSE(player->GetGameObject().IsActiveSelf()) << c.what;
        // Removed at once, so the next case does not find this ship still in the volume.
        rt.DestroyImmediate(&other->GetGameObject());
        Run(0.5f);
    }
}

// This dock has no trigger volume, so boarding can come only from givePlayerShipAtStart and not
// from the hero walking in.
TEST_F(ShipTest, GivePlayerShipAtStartPutsThePlayerAboardAtTheEndOfTheFirstFrame) {
    engine::GameObject* object = rt.CreateObject("Start Dock");
    object->SetActive(false);
    object->GetTransform().SetPosition(Vector3(30, 0, -10));
    auto* startDock = object->AddComponent<ShipDock>();
    startDock->shipPoint = dock->shipPoint;
    startDock->playerPoint = dock->playerPoint;
    Ship* boat = BuildShip("Start Boat", Vector3(30, kSeaLevel, -10), true);
    startDock->defaultShip = boat;
    startDock->givePlayerShipAtStart = true;
    // The island's dock lets its own ship go, so that only one ship is the player's.
    dock->UnassignCurrentShip(false);
    // Activated last, when the points, the ship and the flag are set. A single frame then has to
    // be enough to put the player aboard.
    object->SetActive(true);
    rt.Frame(kFrame);
    EXPECT_TRUE(player->IsInShip);
    EXPECT_TRUE(boat->IsPlayersShip());
    EXPECT_EQ(startDock->AssignedShip(), nullptr);
    EXPECT_EQ(CameraFollow(), &boat->GetTransform());
}

// The shipped item definitions; the hero carries a collect area and a payer.
// Wood lying by the dock flies to the hero, and a spend area on the dock's
// landward end takes wood from it.
class ShipFlightTest : public ShipTest {
protected:
    // The inventory comes first because the item definition is looked up in it, and AddWood needs
    // that definition for the pool's template. The pool is listed before its manager is activated.
    void SetUp() override {
        ShipTest::SetUp();
        inventory = rt.CreateObject("Inventory")->AddComponent<InventoryManager>();
        wood = inventory->GetItemDataByID("Wood");
        ASSERT_NE(wood, nullptr);
        engine::GameObject* poolsObject = rt.CreateObject("Object Pooling Manager");
        poolsObject->SetActive(false);
        pools = poolsObject->AddComponent<ObjectPoolingManager>();
        ObjectPool pool;
        // The template lives in the staging scene, apart from the objects being played with, and
        // the pool refers to it as its prefab.
        pool.poolObjectPrefab =
            &AddWood(*_templates.CreateObject("Wood Template"))->GetGameObject();
        pools->ObjectPools.push_back(pool);
        poolsObject->SetActive(true);
        wood->ManuallyValidate();
        engine::GameObject* collectArea = rt.CreateObject("Collect Area", &player->GetTransform());
        auto* trigger = collectArea->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 1.5f;
        collector = collectArea->AddComponent<PlayerCollectManager>();
        payer = player->GetGameObject().AddComponent<PlayerSpendManager>();
        rt.Frame(kFrame);
    }
    Collectable* AddWood(engine::GameObject& object) {
        auto* sphere = object.AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.4f;
        // Template wood has its trigger switched off, so a piece fresh from the pool cannot be
        // touched until it is made ready to collect.
        sphere->SetEnabled(false);
        auto* collectable = object.AddComponent<Collectable>();
        collectable->itemData = wood;
        collectable->colliders.push_back(sphere);
        return collectable;
    }
    // Wood out of its pool, lying ready to be picked up.
    void PlaceWood(int value, const Vector3& at) {
        // The cast yields null both when the pool hands out nothing and when the object is not a
        // Collectable, and the assertion below covers the two together.
        auto* collectable =
            dynamic_cast<Collectable*>(pools->GetObjectFromPool(wood->OwnerPoolIndex));
        ASSERT_NE(collectable, nullptr);
        collectable->value = value;
        collectable->GetTransform().SetPosition(at);
        collectable->GetGameObject().SetActive(true);
        collectable->SetAsReadyToCollect(0);
    }
    SpendArea* MakeSpendArea(const std::string& id, int owedWood) {
        engine::GameObject* object = rt.CreateObject("Spend Area");
        object->SetActive(false);
        object->GetTransform().SetPosition(kPlayerPoint);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Around the player point this covers x 2..5, so a hero who stops at about 3.4 for the
        // dock stands in the spend area too.
        box->size = Vector3(3, 2, 3);
        auto* spendArea = object->AddComponent<SpendArea>();
        object->SetActive(true);
        ItemRequirements owed;
        owed.List.emplace_back("Wood", 0, owedWood);
        spendArea->Initialize(id, std::make_shared<ItemRequirements>(owed), false);
        return spendArea;
    }
    int Held() const { return inventory->GetTotalCountByData(*wood); }

    // The base class is constructed first, so rt already exists when this initializer uses it.
    engine::Scene& _templates = rt.CreateStagingScene("Templates");
    ItemData* wood = nullptr;
    ObjectPoolingManager* pools = nullptr;
    InventoryManager* inventory = nullptr;
    PlayerCollectManager* collector = nullptr;
    PlayerSpendManager* payer = nullptr;
};

// The pieces are worth 2 and 3, so a mistake shows in the total: losing one leaves 3 or 2, and
// crediting one twice gives 7 or 8.
TEST_F(ShipFlightTest, BoardingWhileWoodFliesToTheHeroCreditsItOnce) {
    WalkIntoDock();
    Run(0.2f);
    // Both pieces lie 0.8 away, well within the collect area's radius of 1.5.
    PlaceWood(2, player->GetTransform().Position() + Vector3(0.8f, 0, 0));
    PlaceWood(3, player->GetTransform().Position() + Vector3(0, 0, 0.8f));
    for (int i = 0; i < 5 && collector->FlyingCount() < 2; ++i) rt.Frame(kFrame);
    ASSERT_EQ(collector->FlyingCount(), 2u);
    // Called directly to board at a chosen moment, without waiting for the bar, while both pieces
    // are still in the air. The flights must be settled within this call, since no frame runs
    // before the checks.
    dock->Interacted(player);
    ASSERT_TRUE(player->IsInShip);
    EXPECT_EQ(collector->FlyingCount(), 0u);
    EXPECT_EQ(Held(), 5);
    Run(2.0f);
    EXPECT_EQ(Held(), 5) << "nothing is credited twice while aboard";
}

TEST_F(ShipFlightTest, BoardingWhileWoodFliesIntoASpendAreaKeepsEveryUnit) {
    SpendArea* spendArea = MakeSpendArea("Dock Repairs", 5);
    inventory->AddItemToInventory("Wood", 5, true, false);
    WalkIntoDock();
    // Stops at the first unit in flight, so that boarding interrupts a payment that is under way.
    for (int i = 0; i < 50 && payer->FlyingCount() == 0; ++i) rt.Frame(kFrame);
    ASSERT_GT(payer->FlyingCount(), 0u);
    dock->Interacted(player);
    ASSERT_TRUE(player->IsInShip);
    EXPECT_EQ(payer->FlyingCount(), 0u);
    Run(1.0f);
    // The area started out owing 5, so whatever is no longer owed has been received. If it got 2,
    // the hero must hold 3. Requiring more than zero rules out a pass in which nothing was paid.
    const int received = 5 - spendArea->GetItemRequirements()->OwedCount("Wood");
    EXPECT_GT(received, 0);
    EXPECT_EQ(Held() + received, 5) << "every unit is either held or received";
}

// A shipyard built in code with three looks (levels 0..2) and its saved level set.
class ShipyardTest : public ShipTest {
protected:
    // Expects to be called with the fixture's ship and dock, which the yard borrows. The caller
    // destroys the yard before making another, because they would share an id.
    ShipyardBuilding* MakeShipyard(int savedLevel) {
        // Written before Initialize and under the same id, so that the building starts from this
        // level.
        engine::Preferences::Current().SetInt(std::string(kId) + Building::kLevelKeySuffix,
                                              savedLevel);
        engine::GameObject* object = rt.CreateObject("Shipyard");
        object->SetActive(false);
        object->AddComponent<HealthController>()->maxHealth = 100;
        auto* health = object->AddComponent<Damageable>();
        auto* yard = object->AddComponent<ShipyardBuilding>();
        yard->damageable = health;
        for (int k = 0; k < 3; ++k) {
            BuildingLevelGroup group;
            group.parent = rt.CreateObject("Level " + std::to_string(k), &object->GetTransform());
            yard->levelGroups.push_back(group);
        }
        // The fixture has already moored the ship, so it is released here. Finding it assigned
        // afterwards then shows that the shipyard moored it.
        dock->UnassignCurrentShip(false);
        yard->ship = ship;
        yard->shipDock = dock;
        yard->Initialize(kId);
        object->SetActive(true);
        rt.Frame(kFrame);
        return yard;
    }
    static constexpr const char* kId = "0_Shipyard";
};

// Ship and dock are reused from pass to pass, so level 1 also has to switch on again what level 0
// hid. The mooring holds at level 0 too, while both are inactive.
TEST_F(ShipyardTest, ShipAndDockAppearOnlyAtLevelOneOrMore) {
    for (int level : {0, 1, 2}) {
        ShipyardBuilding* yard = MakeShipyard(level);
        ASSERT_EQ(yard->Level(), level);
        EXPECT_EQ(ship->GetGameObject().IsActiveSelf(), level >= 1) << "level " << level;
        EXPECT_EQ(dock->GetGameObject().IsActiveSelf(), level >= 1) << "level " << level;
        EXPECT_EQ(dock->AssignedShip(), ship) << "moored at its home dock";
        rt.DestroyImmediate(&yard->GetGameObject());
    }
}

TEST_F(ShipyardTest, BuildingTheShipyardShowsTheShipAndDock) {
    ShipyardBuilding* yard = MakeShipyard(0);
    // Confirms the hidden start, without which the later checks could pass with no change at all.
    ASSERT_FALSE(ship->GetGameObject().IsActiveSelf());
    yard->LevelUpped(true);
    // One second, 50 frames, gives the level change time to complete before the result is read.
    Run(1.0f);
    EXPECT_EQ(yard->Level(), 1);
    EXPECT_TRUE(ship->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(dock->GetGameObject().IsActiveSelf());
}

}  // namespace
