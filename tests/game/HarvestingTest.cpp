/*
 * Plays harvesting headless: nodes lose health, shed parts, throw collectables and regrow, while a
 * hero with an axe and a pickaxe picks tools and swings at what is in reach. The fixture builds
 * the whole world in code, and its order matters: pools give the collectable prefabs that the
 * nodes need, and the game manager must exist before the hero is handed to it. Tests of the nodes
 * hit the damageable directly, far from the hero. Tests of the hero first walk a step, since
 * standing still from the start harvests nothing. Time passes only through frames of fixed length,
 * so timings can be checked to within a few frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeroControllerFixture.h"
#include "engine/audio/AudioService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/input/InputService.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/camera/VirtualCamera.h"
#include "engine/world/navigation/NavMeshGeometry.h"
#include "engine/world/navigation/NavigationService.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/CharacterController.h"
#include "engine/world/physics/SphereCollider.h"
#include "engine/world/render/MeshRenderer.h"
#include "game/collectables/Collectable.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/harvesting/GlobalHarvestableRestoreManager.h"
#include "game/harvesting/HarvestTool.h"
#include "game/harvesting/Harvestable.h"
#include "game/harvesting/PlayerHarvestManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimationEventHandler.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerCollision.h"
#include "game/player/PlayerMovement.h"
#include "game/player/WeaponsAttackManager.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

// Frame length in seconds; with it fixed, a duration turns into the same number of frames on each
// run.
constexpr float kFrame = 1.0f / 60;
constexpr int kGroundLayer = 6;
constexpr int kCollectableLayer = 10;
constexpr int kTreeLayer = 14;
constexpr int kRockLayer = 16;
// Part heights in hierarchy order: deliberately not sorted.
constexpr float kPartHeights[] = {0.9f, 0.3f, 1.8f, 1.2f, 0.6f, 1.5f};

// The names must match what the tests read back and the flags given to the tools in MakeHero:
// "IsHarvesting" for the axe, "IsMining" for the pickaxe.
std::unique_ptr<engine::AnimatorControllerData> HeroController() {
    return testing_game::MakeHeroController({{"Speed", "float"},
                                        {"HarvestSpeed", "float"},
                                        {"IsHarvesting", "bool"},
                                        {"IsMining", "bool"},
                                        {"IsDead", "bool"},
                                        {"Cancel", "trigger"}});
}

// Filled by position in the tests, so the order of the fields counts: {kTreeLayer, {3, 4}, 1} is a
// tree that drops 3 and regrows after 1 s, and {kRockLayer} a rock with the defaults for the rest.
// The prefabIndex is used for trees alone, as MakeNode gives rocks index 1.
struct NodeSpec {
    int layer = kTreeLayer;
    IntVector2 drops{3, 4};
    float restoreDuration = -1;
    int prefabIndex = 0;
};

// A walkable field with ground, the game manager with camera and audio, the
// pools of wood and stone, the restore manager with a tree and a rock
// template, and the hero at the origin facing +z with its harvest manager
// (reach 1.5 around a point 0.5 ahead), an axe for trees and a pickaxe for
// rocks. Nodes: a stump (never shed) and six parts at mixed heights.
class HarvestingTest : public ::testing::Test {
protected:
    // The item IDs are set before MakePools, which names the templates after them, and MakePools
    // runs before any MakeNode, which copies the prefab pointers into the node.
    void SetUp() override {
        engine::Log::ClearCapture();
        _previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(std::filesystem::path(TIDEHOLD_SOURCE_DIR) / "content");
        engine::InputService::Current().gamepadDeadZone = 0;
        leaves.color = engine::Color(0, 1, 0, 1);
        shedMaterial.color = engine::Color(0.4f, 0.3f, 0.2f, 1);
        wood.ID = "Wood";
        stone.ID = "Stone";

        engine::NavMeshGeometry geometry;
        // The walkable top is 30 by 30 at height 0. The ground collider matches it: 1 high with
        // its centre at -0.5, so its top is at 0 too.
        geometry.AddBoxTop({-15, -1, -15}, {15, 0, 15});
        ASSERT_TRUE(engine::NavigationService::Current()
                        .Mesh(engine::NavMeshKind::Ground)
                        .Build(geometry, {}));
        engine::GameObject* ground = rt.CreateObject("Ground");
        ground->SetLayer(kGroundLayer);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->size = Vector3(30, 1, 30);
        box->center = Vector3(0, -0.5f, 0);

        MakeGameManager();
        MakePools();
        engine::GameObject* restorerObject = rt.CreateObject("Restore Manager");
        restorer = restorerObject->AddComponent<GlobalHarvestableRestoreManager>();
        // The position in this list is the prefabIndex of a node: 0 for the tree, 1 for the rock.
        // A new template goes at the end, or the indices in MakeNode have to move with it.
        restorer->harvestablePrefabs = {
            MakeNode(_templates, "Tree Template", Vector3(0), {}),
            MakeNode(_templates, "Rock Template", Vector3(0), {kRockLayer})};
        joystick = rt.CreateObject("Joystick")->AddComponent<engine::FloatingJoystick>();
        MakeHero();

        // One frame passes before the state changes to gameplay, then 12 more, so that each test
        // begins with a hero that has stood still in a running game.
        rt.Frame(kFrame);
        gm->SetGameState(GameState::Gameplay);
        Run(0.2f);
    }
    // Runs while the members, the runtime among them, still exist. The stick is centred so that no
    // direction fed by a test stays behind, and the content root, which outlasts the fixture, is
    // put back.
    void TearDown() override {
        Stick(Vector2(0, 0));
        engine::Resources::SetContentRoot(_previousRoot);
    }

    void MakeGameManager() {
        engine::GameObject* gmObject = rt.CreateObject("Game Manager");
        // The children are built below an inactive parent and the fields filled in, and the whole
        // group is switched on at the end.
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        engine::GameObject* cm = rt.CreateObject("Camera Manager", &gmObject->GetTransform());
        auto* cameraManager = cm->AddComponent<CameraManager>();
        engine::GameObject* cam = rt.CreateObject("Main Camera", &cm->GetTransform());
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->AddComponent<engine::CameraBrain>();
        cameraManager->defaultVirtualCamera = rt.CreateObject("Follow Shot", &cm->GetTransform())
                                                  ->AddComponent<engine::VirtualCamera>();
        engine::GameObject* shot = rt.CreateObject("Targeted Shot", &cm->GetTransform());
        cameraManager->targetedVirtualCamera = shot->AddComponent<engine::VirtualCamera>();
        // Of the two virtual cameras only the follow shot starts active.
        shot->SetActive(false);
        auto* audio = rt.CreateObject("Audio Manager", &gmObject->GetTransform())
                          ->AddComponent<AudioManager>();
        // Two different clip names, so that a tree and a rock hit in the same frame are two
        // separate sounds.
        audio->woodHit = "chop";
        audio->stoneHit = "pick";
        gmObject->SetActive(true);
    }

    // Builds one pool per item, wood before stone, from collectables that live in the staging
    // scene and not in the played one. Nodes refer to the same prefab objects as the pools do,
    // which lets a drop be matched to its pool.
    void MakePools() {
        engine::GameObject* poolsObject = rt.CreateObject("Object Pooling Manager");
        poolsObject->SetActive(false);
        auto* pools = poolsObject->AddComponent<ObjectPoolingManager>();
        // The conditional further down picks which member is assigned, so each pass fills the
        // prefab pointer of its own item.
        for (ItemData* data : {&wood, &stone}) {
            engine::GameObject* object = _templates.CreateObject(data->ID + " Collectable");
            object->SetLayer(kCollectableLayer);
            auto* sphere = object->AddComponent<engine::SphereCollider>();
            sphere->isTrigger = true;
            sphere->SetEnabled(false);
            auto* collectable = object->AddComponent<Collectable>();
            collectable->itemData = data;
            collectable->colliders.push_back(sphere);
            (data == &wood ? woodPrefab : stonePrefab) = collectable;
            ObjectPool pool;
            pool.poolObjectPrefab = object;
            pools->ObjectPools.push_back(pool);
        }
        poolsObject->SetActive(true);
        // Both items are validated once the pools are active.
        wood.ManuallyValidate();
        stone.ManuallyValidate();
    }

    // The hero stays inactive until its components, detect point, model and tools are in place.
    // The game manager gets the player last, so MakeGameManager has to run earlier.
    void MakeHero() {
        engine::GameObject* hero = rt.CreateObject("Hero");
        hero->SetActive(false);
        hero->GetTransform().SetPosition(Vector3(0, 0.05f, 0));
        auto* controller = hero->AddComponent<engine::CharacterController>();
        controller->radius = 0.3f;
        controller->height = 1.8f;
        // Half the height, which puts the bottom of the capsule at the hero's own position.
        controller->center = Vector3(0, 0.9f, 0);
        hero->AddComponent<HealthController>();
        player = hero->AddComponent<Player>();
        auto* movement = hero->AddComponent<PlayerMovement>();
        // A mask with one bit per layer and not the layer number: layer 6 becomes 64.
        movement->groundLayer = 1u << kGroundLayer;
        movement->edgeCheckDistance = 5;
        hero->AddComponent<PlayerCollision>();
        harvest = hero->AddComponent<PlayerHarvestManager>();
        engine::GameObject* detect = rt.CreateObject("Detect Point", &hero->GetTransform());
        // At the start this point is at z = 0.5, so with a radius of 1.5 the reach ends at z = 2.
        // A node at z = 1.2 is inside it, the nodes at 8 are far outside.
        detect->GetTransform().SetLocalPosition(Vector3(0, 0.5f, 0.5f));
        harvest->detectTransform = &detect->GetTransform();
        harvest->detectRadius = 1.5f;
        engine::GameObject* model = rt.CreateObject("Model", &hero->GetTransform());
        animator = model->AddComponent<engine::Animator>();
        // A plain pointer; the fixture keeps the data alive in _controller.
        animator->controller = _controller.get();
        model->AddComponent<PlayerAnimator>();
        events = model->AddComponent<PlayerAnimationEventHandler>();
        // The axe is created before the pickaxe, and the test with both kinds in reach expects the
        // first tool to win. Swapping the two lines would change that result.
        axe = MakeTool(*model, "Axe", 1u << kTreeLayer, "IsHarvesting");
        pickaxe = MakeTool(*model, "Pickaxe", 1u << kRockLayer, "IsMining");
        hero->SetActive(true);
        gm->Player = player;
    }

    // The mask says which layers the tool works on, and the flag names the animator bool that is
    // on while it swings, so it has to be one of the parameters in HeroController.
    HarvestTool* MakeTool(engine::GameObject& parent, const char* name, std::uint32_t mask,
                          const char* flag) {
        engine::GameObject* object = rt.CreateObject(name, &parent.GetTransform());
        auto* tool = object->AddComponent<HarvestTool>();
        tool->targetLayer = mask;
        tool->animationBoolKey = flag;
        return tool;
    }

    // A node in a scene (or, in the staging scene, a template).
    Harvestable* MakeNode(engine::Scene& scene, const std::string& name, Vector3 at,
                          NodeSpec spec) {
        engine::GameObject* object = scene.CreateObject(name);
        // Inactive until the node has its parts and settings; activating it earlier would start it
        // with a half-built hierarchy.
        object->SetActive(false);
        object->SetLayer(spec.layer);
        object->GetTransform().SetPosition(at);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->size = Vector3(0.4f, 2, 0.4f);
        box->center = Vector3(0, 1, 0);
        // With 100 as full health, damage in the tests reads as a percentage.
        object->AddComponent<HealthController>()->maxHealth = 100;
        object->AddComponent<Damageable>();
        engine::GameObject* stump = scene.CreateObject("Stump", &object->GetTransform());
        stump->AddComponent<engine::MeshRenderer>()->sharedMaterial = &leaves;
        for (size_t i = 0; i < std::size(kPartHeights); ++i) {
            engine::GameObject* part =
                scene.CreateObject("Part " + std::to_string(i), &object->GetTransform());
            // Each part gets its own place and turn, so a part restored to another one's pose is
            // noticed: part 2 is at x 0.2, height 1.8, turned by 30 degrees.
            part->GetTransform().SetLocalPosition(
                Vector3(0.1f * static_cast<float>(i), kPartHeights[i], 0));
            part->GetTransform().SetLocalEulerAngles(Vector3(0, 15.0f * static_cast<float>(i), 0));
            // Differs from 1 on purpose of the regrow test, which compares each part with the
            // template's scale: a reset to plain unit scale would fail there.
            part->GetTransform().SetLocalScale(Vector3(0.8f));
            part->AddComponent<engine::MeshRenderer>()->sharedMaterial = &leaves;
        }
        auto* node = object->AddComponent<Harvestable>();
        node->collectablePrefab = spec.layer == kRockLayer ? stonePrefab : woodPrefab;
        node->dropCountRange = spec.drops;
        node->restoreDuration = spec.restoreDuration;
        // Has to agree with the order of harvestablePrefabs in SetUp, from which the default look
        // is fetched by this index.
        node->prefabIndex = spec.layer == kRockLayer ? 1 : spec.prefabIndex;
        // The stump has a renderer like the parts; being named here is what keeps it out of them.
        node->restoreRootObject = stump;
        node->harvestedPartMaterial = &shedMaterial;
        object->SetActive(true);
        return node;
    }
    // Puts the node into the played scene, where it is active at once; the templates go through
    // MakeNode with the staging scene instead.
    Harvestable* Node(Vector3 at, NodeSpec spec = {}) {
        return MakeNode(rt.ActiveScene(), "Node", at, spec);
    }

    void Run(float seconds) {
        // The half rounds to the nearest frame count. 0.1 s is 6 frames; plain truncation could
        // make it 5 when the division ends just below 6.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    void Stick(Vector2 direction) { engine::InputService::Current().FeedGamepadStick(direction); }
    // A short step (east unless told), then standing: harvesting may start.
    void WalkOneStep(Vector2 direction = Vector2(1, 0)) {
        Stick(direction);
        Run(0.1f);
        Stick(Vector2(0, 0));
        Run(0.1f);
        // A failed assertion in a helper leaves the helper and not the test, so the test goes on
        // and its later checks may fail as well.
        ASSERT_FALSE(player->IsMoving());
    }
    Vector3 HeroPosition() const { return player->GetTransform().Position(); }
    // Collectables of a kind out of their pool.
    std::vector<Collectable*> Thrown(const ItemData& data) {
        // Matches by the address of the item data and not by its ID, so the fixture's own wood and
        // stone objects have to be passed in.
        std::vector<Collectable*> out;
        for (Collectable* c : rt.FindObjectsOfType<Collectable>())
            if (c->GetItemData() == &data && c->GetGameObject().IsActiveInHierarchy())
                out.push_back(c);
        return out;
    }
    static float Health(const Harvestable& node) { return node.GetDamageable()->CurrentHealth(); }
    // Goes straight to the damageable, so a node can be harvested without hero, tool or swing.
    static void Hit(Harvestable& node, float damage) {
        node.GetDamageable()->GetHit(damage, nullptr);
    }
    // Counts the voices in the mixer at this moment. Tests take a value beforehand and compare the
    // difference.
    int Voices() { return engine::AudioService::Current().Mixer().VoiceCount(); }

    // Declared before the runtime and so destroyed after it, as members go in reverse order. The
    // animator's pointer to it stays valid for as long as the runtime lives.
    std::unique_ptr<engine::AnimatorControllerData> _controller = HeroController();
    std::filesystem::path _previousRoot;
    engine::Runtime rt;
    // Has to stand below rt, which its initializer uses.
    engine::Scene& _templates = rt.CreateStagingScene("Templates");
    engine::MaterialData leaves, shedMaterial;
    ItemData wood, stone;
    // This and the pointers below are filled during SetUp and own nothing; the objects belong to
    // the scenes.
    Collectable* woodPrefab = nullptr;
    Collectable* stonePrefab = nullptr;
    GameManager* gm = nullptr;
    GlobalHarvestableRestoreManager* restorer = nullptr;
    engine::FloatingJoystick* joystick = nullptr;
    Player* player = nullptr;
    PlayerHarvestManager* harvest = nullptr;
    engine::Animator* animator = nullptr;
    PlayerAnimationEventHandler* events = nullptr;
    HarvestTool* axe = nullptr;
    HarvestTool* pickaxe = nullptr;
};

TEST_F(HarvestingTest, PartsAreTheRenderersOutsideTheStumpHighestFirst) {
    Harvestable* node = Node(Vector3(8, 0, 8));
    ASSERT_EQ(node->TotalHarvestPartCount(), 6);
    // Starts above any part, so the first comparison passes. The expected run is 1.8, 1.5, 1.2,
    // 0.9, 0.6, 0.3, although the parts were created in mixed order.
    float last = 100;
    for (const auto& t : node->HarvestPartTransforms()) {
        EXPECT_NE(t->GetGameObject().Name(), "Stump");
        EXPECT_LT(t->Position().y, last);
        last = t->Position().y;
    }
    EXPECT_EQ(node->TotalDropCount(), 3);
}

TEST_F(HarvestingTest, PartsAndDropsFollowTheHealthLost) {
    Harvestable* node = Node(Vector3(8, 0, 8));
    // Both counts are the lost share of health times the total, rounded down. After 40 of 100 that
    // is 6 * 0.4 = 2.4, so 2 parts, and 3 * 0.4 = 1.2, so 1 drop. At 90 lost it is 5.4 and 2.7, so
    // 5 and 2; at 100 all 6 and 3.
    struct Step {
        float damage;
        int shedParts;
        int thrown;
    };
    // 100 % -> 60 % -> 10 % -> dead, and a hit on the dead node.
    const Step steps[] = {{40, 2, 1}, {50, 5, 2}, {10, 6, 3}, {10, 6, 3}};
    for (const Step& step : steps) {
        Hit(*node, step.damage);
        // Checked without a frame in between: the counts and the thrown collectables change within
        // the hit itself, and only the sinking of the parts takes time.
        EXPECT_EQ(node->HarvestedPartsCount(), step.shedParts) << "after " << step.damage;
        EXPECT_EQ(node->DroppedCount(), step.thrown);
        EXPECT_EQ(Thrown(wood).size(), static_cast<size_t>(step.thrown));
        Run(1.1f);
        // The shed parts are the highest ones, gone once they sank.
        const auto& parts = node->HarvestPartTransforms();
        // Index 0 is the highest part, so after the first step parts 0 and 1 are off and 2 to 5
        // still on.
        for (int i = 0; i < static_cast<int>(parts.size()); ++i)
            EXPECT_EQ(parts[static_cast<size_t>(i)]->GetGameObject().IsActiveSelf(),
                      i >= step.shedParts)
                << "part " << i << " after " << step.damage;
    }
    EXPECT_TRUE(node->restoreRootObject->IsActiveInHierarchy()) << "the stump is never shed";
    for (Collectable* c : Thrown(wood)) {
        EXPECT_TRUE(c->IsReadyToCollect());
        const Vector3 p = c->GetTransform().Position();
        EXPECT_NEAR(p.y, 0, 0.15f) << "landed on the walkable ground";
        EXPECT_LE(glm::distance(Vector2(p.x, p.z), Vector2(8, 8)), 5.1f) << "near the node";
    }
}

TEST_F(HarvestingTest, QuickHitsLeaveTheNodeAtItsOwnScale) {
    Harvestable* node = Node(Vector3(8, 0, 8));
    // The hits come 6 frames apart, close enough to fall into each other's reaction; the last wait
    // of 0.6 s lets it settle. A reaction that took the current scale for the node's own would end
    // off 1 here.
    Hit(*node, 10);
    Run(0.1f);
    Hit(*node, 10);
    Run(0.1f);
    Hit(*node, 10);
    Run(0.6f);
    const Vector3 scale = node->GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, 1, 1e-4f);
    EXPECT_NEAR(scale.y, 1, 1e-4f);
    EXPECT_NEAR(scale.z, 1, 1e-4f);
}

TEST_F(HarvestingTest, ForcedKillShedsEverythingAndThrowsOneOnlyOnce) {
    // The forced kill adds one drop to those already thrown: 0 + 1 without damage, 1 + 1 after 40
    // damage. It does not make up the full 3, yet it sheds all 6 parts.
    struct Case {
        float damageBefore;
        int thrownInAll;
    };
    for (const Case c : {Case{0, 1}, Case{40, 2}}) {
        Harvestable* node = Node(Vector3(8, 0, 8), {kTreeLayer, {3, 4}, 1});
        // Skipped for 0, so that the first case is a kill on an untouched node and not one after
        // an empty hit.
        if (c.damageBefore > 0) Hit(*node, c.damageBefore);
        node->GetDamageable()->KillForcefully();
        EXPECT_EQ(node->HarvestedPartsCount(), 6);
        EXPECT_EQ(node->DroppedCount(), c.thrownInAll) << "one more, whatever was left";
        Hit(*node, 10);
        EXPECT_EQ(node->DroppedCount(), c.thrownInAll) << "a dead node throws nothing more";

        // Once regrown, ordinary hits harvest it as usual although the
        // damageable still reads as killed forcefully.
        Run(1.7f);
        ASSERT_TRUE(node->GetDamageable()->IsAlive());
        ASSERT_TRUE(node->GetDamageable()->IsKilledForcefully());
        // 40 damage gives 2 parts and 1 drop as on a new node, which shows that the counts began
        // again at 0 and that the old forced kill no longer matters.
        Hit(*node, 40);
        EXPECT_EQ(node->HarvestedPartsCount(), 2);
        EXPECT_EQ(node->DroppedCount(), 1);
        // The next case puts its node at the same spot, so this one goes first and the wait lets
        // what is still moving finish.
        rt.Destroy(&node->GetGameObject());
        Run(1.2f);
    }
}

TEST_F(HarvestingTest, DropRangeExcludesItsUpperEndUnlessBothAreEqual) {
    struct Case {
        IntVector2 range;
        int drops;
    };
    for (const Case c : {Case{{3, 4}, 3}, Case{{2, 2}, 2}}) {
        // Repeated with fresh nodes, so that a count that varied between nodes would have several
        // chances to show.
        for (int n = 0; n < 5; ++n) {
            Harvestable* node = Node(Vector3(-8, 0, -8), {kTreeLayer, c.range});
            EXPECT_EQ(node->TotalDropCount(), c.drops);
            // Twice the full health: the excess must not throw more than the total.
            Hit(*node, 200);
            EXPECT_EQ(node->DroppedCount(), c.drops);
            rt.Destroy(&node->GetGameObject());
        }
    }
}

TEST_F(HarvestingTest, NodesDueTogetherRegrowOnConsecutiveFramesInTheirTemplatesLook) {
    Harvestable* first = Node(Vector3(8, 0, 8), {kTreeLayer, {3, 4}, 1});
    // Same duration and hit in the same frame as the first, so both fall due together and the
    // restorer has to choose.
    Harvestable* second = Node(Vector3(-8, 0, 8), {kTreeLayer, {3, 4}, 1});
    Hit(*first, 100);
    Hit(*second, 100);
    ASSERT_EQ(restorer->HarvestablesInRestoring().size(), 2u);
    EXPECT_EQ(first->GetDamageable()->GetHealthController()->CurrentHealth(), 0);
    EXPECT_EQ(first->HarvestPartRenderers()[0]->sharedMaterial, &shedMaterial);

    int frames = 0;
    // Ends as soon as the list shrinks; the limit of 200 frames, over 3 s, turns a node that never
    // regrows into a failure and not a hang.
    while (restorer->HarvestablesInRestoring().size() == 2 && frames < 200) {
        rt.Frame(kFrame);
        ++frames;
    }
    ASSERT_EQ(restorer->HarvestablesInRestoring().size(), 1u);
    EXPECT_EQ(restorer->HarvestablesInRestoring()[0].Get(), second) << "list order";
    // 1 s is 60 frames, with two frames of tolerance either way.
    EXPECT_NEAR(frames * kFrame, 1.0f, 2 * kFrame);
    rt.Frame(kFrame);
    EXPECT_TRUE(restorer->HarvestablesInRestoring().empty()) << "the next one on the next frame";

    // Leaves time for the regrowing to finish, since scale and poses are compared exactly
    // afterwards.
    Run(0.6f);
    // Index 0 is the tree template, the default prefabIndex of both nodes.
    const HarvestableDefaultValues* look = restorer->GetDefaultValuesByIndex(0);
    ASSERT_NE(look, nullptr);
    ASSERT_EQ(look->PartCount(), 6u) << "the template's stump is no part";
    for (Harvestable* node : {first, second}) {
        EXPECT_TRUE(node->GetDamageable()->IsMaxHealth());
        EXPECT_EQ(node->HarvestedPartsCount(), 0);
        EXPECT_EQ(node->DroppedCount(), 0);
        EXPECT_EQ(node->TotalDropCount(), 3);
        EXPECT_NEAR(node->GetTransform().LocalScale().x, 1, 1e-4f);
        // The same index is used for the node's parts and the template's stored values, so both
        // lists have to be in the same order.
        for (size_t i = 0; i < 6; ++i) {
            const engine::Transform& part = *node->HarvestPartTransforms()[i];
            EXPECT_TRUE(part.GetGameObject().IsActiveSelf());
            EXPECT_EQ(node->HarvestPartRenderers()[i]->sharedMaterial, &leaves);
            EXPECT_NEAR(
                glm::distance(part.LocalPosition(), look->_harvestPartTransformDefaultPoses[i]), 0,
                1e-4f);
            EXPECT_NEAR(
                glm::distance(part.LocalScale(), look->_harvestPartTransformDefaultScales[i]), 0,
                1e-4f);
        }
    }
    EXPECT_FALSE(engine::Log::Contains("parts, the node", engine::LogLevel::Error));
    // A regrown node is harvested again like a new one.
    Hit(*first, 40);
    EXPECT_EQ(first->HarvestedPartsCount(), 2);
    EXPECT_EQ(first->DroppedCount(), 1);
}

TEST_F(HarvestingTest, StandingStillHarvestsOnlyAfterAWalk) {
    // Within reach from the start, so a missing tool can't be blamed on a missing target.
    Node(Vector3(0, 0, 1.2f));
    Run(1.0f);
    EXPECT_EQ(harvest->CurrentTool(), nullptr) << "the scene started with the hero standing";
    EXPECT_FALSE(axe->GetGameObject().IsActiveSelf());

    struct Blocker {
        const char* name;
        std::function<void(bool)> set;
    };
    auto* weapons = player->GetGameObject().AddComponent<WeaponsAttackManager>();
    // Each entry switches one reason not to harvest on and off again. The first one is inverted,
    // because the player is told that it can move.
    const Blocker blockers[] = {{"dialogue", [&](bool on) { player->SetIsCanMove(!on); }},
                                {"interaction", [&](bool on) { player->SetIsInInteraction(on); }},
                                {"weapon out", [&](bool on) {
                                     if (on)
                                         weapons->SwitchToAttackMode();
                                     else
                                         weapons->SwitchToDefaultMode();
                                 }}};
    Vector2 step(1, 0);
    for (const Blocker& b : blockers) {
        WalkOneStep(step);
        // Steps go east, west, east, so the hero does not drift out of reach over the three
        // rounds.
        step = -step;  // stay by the tree
        ASSERT_EQ(harvest->CurrentTool(), axe) << b.name;
        EXPECT_TRUE(axe->GetGameObject().IsActiveSelf());
        EXPECT_TRUE(animator->GetBool("IsHarvesting"));
        b.set(true);
        // A single frame has to be enough: a blocker ends harvesting at once, unlike a target that
        // is gone, which has a grace time.
        rt.Frame(kFrame);
        EXPECT_EQ(harvest->CurrentTool(), nullptr) << b.name;
        EXPECT_FALSE(axe->GetGameObject().IsActiveSelf());
        EXPECT_FALSE(animator->GetBool("IsHarvesting"));
        Run(0.3f);
        // With the blocker gone and the tree still in reach, a full second of standing must not
        // bring the tool back; the next round's step does.
        b.set(false);
        Run(1.0f);
        EXPECT_EQ(harvest->CurrentTool(), nullptr)
            << "after the " << b.name << " it waits for a step";
    }
}

TEST_F(HarvestingTest, ToolsSwitchAtOnceAndArePutAwayAfterTheGraceTime) {
    WalkOneStep();
    // After a step east the hero faces +x, so this is in front of it. The -0.05 takes off the
    // height at which the hero was placed, which puts the node on the ground.
    const Vector3 ahead = HeroPosition() + Vector3(0.9f, -0.05f, 0);
    Harvestable* tree = Node(ahead);
    Harvestable* rock = Node(ahead + Vector3(0, 0, 0.3f), {kRockLayer});
    rt.Frame(kFrame);
    EXPECT_EQ(harvest->CurrentTool(), axe) << "both in reach: the first tool wins";
    EXPECT_FALSE(pickaxe->GetGameObject().IsActiveSelf());

    // The tree leaves while the rock stays, so the tool changes without the grace time, which
    // applies only when nothing is left to harvest.
    tree->GetGameObject().SetActive(false);
    rt.Frame(kFrame);
    rt.Frame(kFrame);
    EXPECT_EQ(harvest->CurrentTool(), pickaxe);
    EXPECT_TRUE(pickaxe->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(axe->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(animator->GetBool("IsMining"));
    EXPECT_FALSE(animator->GetBool("IsHarvesting")) << "the axe's swing ends with it";

    rock->GetGameObject().SetActive(false);
    Run(0.6f);
    EXPECT_EQ(harvest->CurrentTool(), pickaxe) << "within the 1 s grace time";
    EXPECT_TRUE(animator->GetBool("IsMining"));
    // Together with the first wait this makes 1.2 s, past the limit of 1 s.
    Run(0.6f);
    EXPECT_EQ(harvest->CurrentTool(), nullptr);
    EXPECT_FALSE(pickaxe->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(animator->GetBool("IsMining"));

    harvest->SetHarvestSpeed(1.4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("HarvestSpeed"), 1.4f);
}

TEST_F(HarvestingTest, SwingsHitOnlyLivingAllowedTargets) {
    WalkOneStep();
    const Vector3 ahead = HeroPosition() + Vector3(0.9f, -0.05f, 0);
    // The two stand 0.35 to either side of the middle; with boxes 0.4 wide there is a gap of 0.3
    // between them, and both are in reach.
    Harvestable* a = Node(ahead + Vector3(0, 0, -0.35f));
    Harvestable* b = Node(ahead + Vector3(0, 0, 0.35f));
    rt.Frame(kFrame);
    rt.Frame(kFrame);
    ASSERT_EQ(harvest->DetectedCount(), 2);
    axe->damagePower = 10;
    harvest->HarvestPowerMultiplier = 1.5f;

    harvest->SetOnlyAttackTargets({a->GetDamageable()});
    // Setting the same list twice must replace it and not add to it, hence the size of 1 below.
    harvest->SetOnlyAttackTargets({a->GetDamageable()});
    EXPECT_EQ(harvest->OnlyAttackTargets().size(), 1u);
    engine::AnimationEvent hitMoment;
    hitMoment.functionName = "OnHarvestHit";
    // Takes the way of a real swing, through the handler on the model. 10 power times 1.5 is 15
    // damage, so 85 is left.
    EXPECT_TRUE(events->OnAnimationEvent(hitMoment));
    EXPECT_EQ(Health(*a), 85);
    EXPECT_EQ(Health(*b), 100) << "the swing animates but spares it";

    harvest->ResetOnlyAttackTargets();
    int hitsOnA = 0;
    a->GetDamageable()->OnGotHit.Subscribe([&](float) { ++hitsOnA; });
    a->GetDamageable()->KillForcefully();
    // The kill itself may report a hit, so the counter starts again here. No frame runs before the
    // next swing, so the dead node is still among the detected ones.
    hitsOnA = 0;
    harvest->DoHarvestHit();
    EXPECT_EQ(hitsOnA, 0) << "the dead node of the last query takes no hit";
    EXPECT_EQ(Health(*b), 85);
}

TEST_F(HarvestingTest, HitSoundsPlayOncePerKindInAFrame) {
    Harvestable* trees[] = {Node(Vector3(8, 0, 8)), Node(Vector3(-8, 0, 8))};
    Harvestable* rock = Node(Vector3(8, 0, -8), {kRockLayer});
    rt.Frame(kFrame);
    // Taken after the nodes exist, so that only voices from the hits below are counted.
    const int before = Voices();
    Hit(*trees[0], 5);
    Hit(*trees[1], 5);
    Hit(*rock, 5);
    EXPECT_EQ(Voices() - before, 2) << "one chop and one pick";
    rt.Frame(kFrame);
    // The limit per kind holds for one frame only: a new frame allows another chop, which makes 3
    // with the two still in the mixer.
    Hit(*trees[0], 5);
    EXPECT_EQ(Voices() - before, 3);
}

}  // namespace
