/*
 * Tests paying items into a spend area: a payer on the hero takes what is owed from the inventory
 * unit by unit while the hero stands there, and the area counts down its requirement set, saves it
 * under its id and reports completion. The fixture builds that chain in code and drives it frame
 * by frame; some tests pay through the hero, others call the area directly. Progress lives in the
 * preferences, so binding a new area under an old id stands for the next launch, while new ids
 * keep cases apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "CommitRecordingStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/CharacterController.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/collectables/Collectable.h"
#include "game/damageables/HealthController.h"
#include "game/hex/Hex.h"
#include "game/hex/HexIsland.h"
#include "game/hex/HexMap.h"
#include "game/hex/HexUnlockPoint.h"
#include "game/hex/PlayerHexDetector.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/AppManager.h"
#include "game/player/Player.h"
#include "game/player/WeaponsAttackManager.h"
#include "game/unlockable_areas/ItemRequirements.h"
#include "game/unlockable_areas/PlayerSpendManager.h"
#include "game/unlockable_areas/SpendArea.h"
#include "game/unlockable_areas/SpendAreaCompleteInteractableObject.h"
#include "game/unlockable_areas/SpendAreaUI.h"
#include "game/unlockable_areas/UnlockableArea.h"
#include "game/utility/WorldTextEffect.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"
#include "tests/support/ShippedContentRoot.h"

using namespace game;
using engine::Vector3;

namespace {

// At this step 50 frames make one second; frame counts such as the 12.5 frames of a 0.25 s
// interval rest on it.
constexpr float kFrame = 0.02f;  // one fixed step per frame
const Vector3 kAreaPosition(0, 0, 0);
// The areas' boxes reach 1.5 from their centre, so x = 30 lies clear of the one at the origin and
// of those placed at x = 10.
const Vector3 kFarAway(30, 0, 0);

// A player whose walking the test decides.
class StandInPlayer : public Player {
public:
    bool isWalking = false;
    // Overrides the real movement check, so a test can place the hero in an area and choose
    // whether he counts as walking or standing.
    bool IsMoving() const override { return isWalking; }
};

// Numbers the entries by position: {Wood, 3}, {Stone, 2} get the indexes 0 and 1, which the
// expected save texts below spell out as UniqueInventoryIndex.
ItemRequirements Owing(std::vector<std::pair<std::string, int>> entries) {
    ItemRequirements r;
    int index = 0;
    for (auto& [id, count] : entries) r.List.emplace_back(id, index++, count);
    return r;
}

// The shipped item definitions, the inventory, pools laid out like the
// island's (0 the floating text, 1 wood, 2 stone, 3 coins), the application
// manager, a payer on a stand-in player and a spend area at the origin.
class SpendAreaTest : public ::testing::Test {
protected:
    // The order matters: the pools take item data from the inventory, and the player takes the
    // hint prefab made with the pools. The closing frame lets the new components start before a
    // test uses them.
    void SetUp() override {
        engine::Log::ClearCapture();
        app = rt.CreateObject("App Manager")->AddComponent<AppManager>();
        inventory = rt.CreateObject("Inventory")->AddComponent<InventoryManager>();
        MakePools();
        MakePlayer();
        area = MakeArea("Area", kAreaPosition);
        rt.Frame(kFrame);
    }

    void MakePools() {
        engine::GameObject* object = rt.CreateObject("Object Pooling Manager");
        // Kept inactive until the pools are listed, so the manager does not start with an empty
        // list.
        object->SetActive(false);
        pools = object->AddComponent<ObjectPoolingManager>();
        engine::GameObject* text = _templates.CreateObject("World Text");
        hintPrefab = text->AddComponent<WorldTextEffect>();
        hintPrefab->text = text->AddComponent<engine::TextRenderer>();
        AddPool(*text);
        for (const char* id : {"Wood", "Stone", "Currency"}) {
            engine::GameObject* c = _templates.CreateObject(std::string(id) + " Collectable");
            auto* sphere = c->AddComponent<engine::SphereCollider>();
            sphere->isTrigger = true;
            sphere->SetEnabled(false);
            auto* collectable = c->AddComponent<Collectable>();
            collectable->itemData = inventory->GetItemDataByID(id);
            collectable->colliders.push_back(sphere);
            AddPool(*c);
        }
        object->SetActive(true);
    }

    void AddPool(engine::GameObject& prefab) {
        ObjectPool pool;
        pool.poolObjectPrefab = &prefab;
        pools->ObjectPools.push_back(pool);
    }

    void MakePlayer() {
        engine::GameObject* hero = rt.CreateObject("Hero");
        // Inactive while it is put together, so its components start with their references set,
        // and placed far off, so it begins outside the area.
        hero->SetActive(false);
        hero->GetTransform().SetPosition(kFarAway);
        auto* capsule = hero->AddComponent<engine::CharacterController>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        // Half of the height 1.8 puts the capsule's foot at the hero's own position, y = 0.
        capsule->center = Vector3(0, 0.9f, 0);
        hero->AddComponent<HealthController>();
        player = hero->AddComponent<StandInPlayer>();
        payer = hero->AddComponent<PlayerSpendManager>();
        payer->outOfProductInfoTextPrefab = hintPrefab;
        hero->SetActive(true);
    }

    SpendArea* MakeArea(const std::string& name, Vector3 at) {
        engine::GameObject* object = rt.CreateObject(name);
        object->SetActive(false);
        object->GetTransform().SetPosition(at);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // Centred on the object, the trigger reaches 1.5 to each side and 1 up and down, so a hero
        // placed at the area's position is inside.
        box->size = Vector3(3, 2, 3);
        auto* a = object->AddComponent<SpendArea>();
        object->SetActive(true);
        return a;
    }

    // The board: a faded group, a title and a hidden item view template.
    SpendAreaUI* AddBoard(SpendArea& a) {
        engine::GameObject* board = rt.CreateObject("Board", &a.GetTransform());
        auto* ui = board->AddComponent<SpendAreaUI>();
        ui->canvasGroup = board->AddComponent<engine::CanvasGroup>();
        ui->titleText =
            rt.CreateObject("Title", &board->GetTransform())->AddComponent<engine::Text>();
        engine::GameObject* row = rt.CreateObject("Row", &board->GetTransform());
        engine::GameObject* view = rt.CreateObject("Item", &row->GetTransform());
        auto* element = view->AddComponent<SpendAreaItemUIElement>();
        element->iconImage =
            rt.CreateObject("Icon", &view->GetTransform())->AddComponent<engine::Image>();
        element->countText =
            rt.CreateObject("Count", &view->GetTransform())->AddComponent<engine::Text>();
        view->SetActive(false);
        ui->itemUIElementPrefab = element;
        a.SetUI(ui);
        return ui;
    }

    std::shared_ptr<ItemRequirements> Bind(SpendArea& a, const std::string& id, ItemRequirements r,
                                           bool reset = false) {
        // The area and the caller hold the same set, so a test can watch the area count it down or
        // change it behind the area's back.
        auto set = std::make_shared<ItemRequirements>(std::move(r));
        a.Initialize(id, set, reset);
        return set;
    }
    void Give(const std::string& id, int count) {
        inventory->AddItemToInventory(id, count, true, false);
    }
    int Held(const std::string& id) const { return inventory->GetTotalCountByDataID(id); }
    static int Owed(const SpendArea& a, const std::string& id) {
        // Asks the area for its current set, which is no longer the one passed to Bind once
        // completion has been forced.
        return a.GetItemRequirements()->OwedCount(id);
    }
    std::string Record(const std::string& id) const {
        return engine::Preferences::Current().GetString(id + SpendArea::SaveKeySuffix, "");
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.1 / 0.02 may come out just under 5 in
        // floats and would be cut to 4.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    // Walks in (a few steps moving inside), then stands.
    void WalkInto(const SpendArea& a) {
        player->GetTransform().SetPosition(a.GetTransform().Position());
        player->isWalking = true;
        // The hero needs a few frames inside for the trigger to notice him. While walking he pays
        // nothing, so paying can start after this helper, not during it.
        for (int i = 0; i < 3; ++i) rt.Frame(kFrame);
        player->isWalking = false;
    }
    void WalkOut() {
        player->GetTransform().SetPosition(kFarAway);
        player->isWalking = true;
        // This frame lets the area notice that he is gone before the test goes on.
        rt.Frame(kFrame);
        player->isWalking = false;
    }
    // The frame numbers (from now) at which a unit left the inventory.
    std::vector<int> LaunchFrames(const std::string& id, int frames) {
        std::vector<int> at;
        // Compares the held count before and after each frame: 30 at the start, 30 after frame 1
        // and 29 after frame 2 give the entry 2. Two units gone in one frame fail the check.
        int held = Held(id);
        for (int f = 1; f <= frames; ++f) {
            rt.Frame(kFrame);
            const int now = Held(id);
            EXPECT_GE(held - now, 0);
            EXPECT_LE(held - now, 1) << "more than one unit left in one step";
            if (now < held) at.push_back(f);
            held = now;
        }
        return at;
    }

    // The shipped content for the whole life of the runtime, its quit included.
    testsupport::ShippedContentRoot _contentRoot;
    engine::Runtime rt;
    // Must stay below rt: members are set up in the order they are declared, and this one is made
    // by the runtime.
    engine::Scene& _templates = rt.CreateStagingScene("Templates");
    AppManager* app = nullptr;
    InventoryManager* inventory = nullptr;
    ObjectPoolingManager* pools = nullptr;
    WorldTextEffect* hintPrefab = nullptr;
    StandInPlayer* player = nullptr;
    PlayerSpendManager* payer = nullptr;
    SpendArea* area = nullptr;
};

}  // namespace

// --- Paying ---------------------------------------------------------------

TEST_F(SpendAreaTest, PaysWhatIsHeldInTheAreasOrderThenShowsTheHint) {
    // Three wood are owed but one is held: that one goes first and leaves (2, 2). With no wood
    // left the payer moves on to stone, giving (2, 1) and (2, 0).
    Bind(*area, "Order", Owing({{"Wood", 3}, {"Stone", 2}}));
    Give("Wood", 1);
    Give("Stone", 5);
    std::vector<std::pair<int, int>> owedAfterEachUnit;
    area->OnItemSpent.Subscribe(
        [&] { owedAfterEachUnit.emplace_back(Owed(*area, "Wood"), Owed(*area, "Stone")); });
    WalkInto(*area);
    Run(3.0f);

    const std::vector<std::pair<int, int>> expected = {{2, 2}, {2, 1}, {2, 0}};
    EXPECT_EQ(owedAfterEachUnit, expected);
    EXPECT_EQ(Held("Wood"), 0);
    EXPECT_EQ(Held("Stone"), 3) << "only what is owed leaves the inventory";
    EXPECT_FALSE(area->IsCompleted());
    EXPECT_GT(payer->LastSpawnTimeOfOutOfProductInfo(), 2.0f)
        << "the hint shows once nothing more can be paid";
    EXPECT_EQ(payer->FlyingCount(), 0u);
}

TEST_F(SpendAreaTest, WithTheWeaponOutOnlyAnAreaThatAllowsItIsPaid) {
    auto* weapons = player->GetGameObject().AddComponent<WeaponsAttackManager>();
    rt.Frame(kFrame);
    weapons->SwitchToAttackMode();
    ASSERT_TRUE(player->IsInAttackMode());
    Give("Wood", 4);
    // A new id for each flag makes the second case start with its full debt. Four wood cover both
    // cases, so an unpaid area cannot be put down to a lack of wood.
    for (bool isAllowed : {false, true}) {
        SCOPED_TRACE(isAllowed);
        area->isCanInteractWhileInAttackMode = isAllowed;
        Bind(*area, isAllowed ? "Allowed" : "Held Back", Owing({{"Wood", 2}}));
        WalkInto(*area);
        Run(2.0f);
        EXPECT_EQ(Owed(*area, "Wood"), isAllowed ? 0 : 2);
        WalkOut();
    }
    weapons->SwitchToDefaultMode();
    area->isCanInteractWhileInAttackMode = false;
    WalkInto(*area);
    Run(2.0f);
    EXPECT_EQ(Owed(*area, "Wood"), 0) << "the weapon put away, paying goes on";
}

TEST_F(SpendAreaTest, TheIntervalFollowsTheCurveAndWalkingRestartsIt) {
    struct Case {
        const char* name;
        engine::AnimationCurve curve;
        std::vector<int> gaps;  // frames between launches, each within one frame
    };
    // 0.25 s at 0.02 s per frame: 12.5 frames at speed 1, over m at speed m.
    const std::vector<Case> cases = {
        {"flat", engine::AnimationCurve::Constant(0, 10, 1), {13, 13, 13}},
        {"rising", engine::AnimationCurve::Linear(0, 1, 10, 11), {7, 5, 4}},
        {"zero is read as one", engine::AnimationCurve::Constant(0, 10, 0), {13, 13, 13}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        payer->spendSpeedMultiplierCurve = c.curve;
        const std::string id = "Pace" + std::to_string(n++);
        Bind(*area, id, Owing({{"Wood", 30}}));
        Give("Wood", 30);
        WalkInto(*area);
        const std::vector<int> at = LaunchFrames("Wood", 60);
        // Measuring n gaps takes n + 1 launches; with fewer, at[i + 1] would run past the end.
        ASSERT_GE(at.size(), c.gaps.size() + 1);
        // The rising curve reads 1 + x, so after one, two and three units the speed is 2, 3 and 4:
        // 12.5 / 2 = 6.25, 12.5 / 3 = 4.2 and 12.5 / 4 = 3.1 frames, taken up to whole frames as
        // 7, 5 and 4.
        for (size_t i = 0; i < c.gaps.size(); ++i)
            EXPECT_NEAR(at[i + 1] - at[i], c.gaps[i], 1) << "gap " << i;
        EXPECT_GT(payer->SpendRepeatCount(), 0);

        player->isWalking = true;  // a step inside the area
        rt.Frame(kFrame);
        // One moving frame sets the count back, so the next stay starts at the beginning of the
        // speed curve.
        EXPECT_EQ(payer->SpendRepeatCount(), 0);
        player->isWalking = false;
        WalkOut();
        // Takes away the unpaid wood so that the next case again holds exactly 30; the second that
        // follows lets units in the air land.
        inventory->RemoveItemFromInventoryByDataID("Wood", Held("Wood"));
        Run(1.0f);
    }
}

TEST_F(SpendAreaTest, LeavingStopsPayingAndComingBackResumesWithoutTheDelay) {
    area->spendDelay = 0.5f;
    Bind(*area, "Leave", Owing({{"Wood", 6}}));
    Give("Wood", 6);
    WalkInto(*area);
    // Even with the three frames of walking in this makes 0.46 s, short of the 0.5 s delay.
    Run(0.4f);
    EXPECT_EQ(Held("Wood"), 6) << "nothing before the delay";
    Run(0.5f);
    const int heldWhenLeaving = Held("Wood");
    ASSERT_LT(heldWhenLeaving, 6);
    const int pendingWhenLeaving = payer->PendingRequirements().List.at(0).Count;

    struct Interruption {
        const char* name;
        bool isWalkingOut;
    };
    // The order counts: walking inside must come first, because walking away leaves the hero
    // outside the area.
    for (const Interruption& how :
         {Interruption{"walking inside", false}, Interruption{"walking away", true}}) {
        SCOPED_TRACE(how.name);
        const int before = Held("Wood");
        if (how.isWalkingOut) {
            WalkOut();
            Run(1.0f);
        } else {
            player->isWalking = true;
            Run(1.0f);
            player->isWalking = false;
        }
        EXPECT_EQ(Held("Wood"), before) << "nothing is paid while not standing in the area";
    }
    EXPECT_EQ(payer->PendingRequirements().List.at(0).Count, pendingWhenLeaving)
        << "the copy survives the visit";

    WalkInto(*area);
    EXPECT_GE(payer->PassedTimeInSameSpendArea(), area->spendDelay)
        << "the delay is not waited again";
    // A short run, so that one unit leaves but a second has no time to follow.
    Run(0.1f);
    EXPECT_EQ(Held("Wood"), heldWhenLeaving - 1) << "paying resumes at once";
}

TEST_F(SpendAreaTest, TheHintWaitsTwoSecondsAndRepeatsOnlyWhenTheAreaAsks) {
    struct Case {
        bool isRepeated;
        int shows;  // in 7 s of standing without the owed items
    };
    for (const Case& c : {Case{true, 3}, Case{false, 1}}) {
        SCOPED_TRACE(c.isRepeated ? "repeated" : "once per visit");
        // The two areas stand at z = 10 and z = -10, so the hero cannot touch both at once, nor
        // the fixture's area at the origin.
        SpendArea* a =
            MakeArea(c.isRepeated ? "Repeating" : "Once", Vector3(10, 0, c.isRepeated ? 10 : -10));
        a->sendOutOfProductInfoRepeatedly = c.isRepeated;
        Bind(*a, c.isRepeated ? "HintRepeat" : "HintOnce", Owing({{"Stone", 1}}));
        WalkInto(*a);
        const float start = engine::Time::TimeSinceStart();
        std::vector<float> shownAt;
        // The payer keeps this time from one case to the next, so a hint is counted when the value
        // changes, not when it is set.
        float last = payer->LastSpawnTimeOfOutOfProductInfo();
        // 350 frames are 7 s. With more than 2 s between hints, three fit into that time; without
        // repeating there is one.
        for (int f = 0; f < 350; ++f) {
            rt.Frame(kFrame);
            if (payer->LastSpawnTimeOfOutOfProductInfo() != last) {
                last = payer->LastSpawnTimeOfOutOfProductInfo();
                shownAt.push_back(last);
            }
        }
        ASSERT_EQ(static_cast<int>(shownAt.size()), c.shows);
        // True for the first case, which starts moments after the launch; the second starts some 7
        // s later, when the early limit no longer tells anything.
        if (start < 1) {
            EXPECT_GT(shownAt[0], 2.0f) << "never within the first 2 s of game time";
        }
        for (size_t i = 1; i < shownAt.size(); ++i) EXPECT_GT(shownAt[i] - shownAt[i - 1], 2.0f);
        WalkOut();
    }
}

TEST_F(SpendAreaTest, AUnitIsSavedAsPaidWhenItLeavesAndItsFlightOnlyShowsIt) {
    Bind(*area, "Refund", Owing({{"Wood", 5}}));
    Give("Wood", 5);
    WalkInto(*area);
    Run(0.1f);  // one unit in the air
    ASSERT_EQ(payer->FlyingCount(), 1u);
    ASSERT_EQ(Held("Wood"), 4);
    EXPECT_EQ(Owed(*area, "Wood"), 4) << "the area counts the unit as it leaves";
    EXPECT_EQ(Record("Refund"),
              R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":4}]})")
        << "and its record is saved before the unit lands";
    // Searches the saved text for the old count, which would still be there if the inventory had
    // not been saved along with the payment.
    EXPECT_EQ(engine::Preferences::Current()
                  .GetString(InventoryManager::SavedInventoryKey)
                  .find("\"Count\":5"),
              std::string::npos)
        << "the saved inventory no longer holds it";
    // Finishes the area while the unit is still in the air, so that it lands on an area that needs
    // nothing.
    area->SetAsCompletedForcefully();
    Run(1.0f);
    EXPECT_EQ(payer->FlyingCount(), 0u);
    EXPECT_EQ(Held("Wood"), 4)
        << "a paid unit is not handed back when its landing finds the area done";
}

TEST_F(SpendAreaTest, AFlightCutShortLandsAtOnce) {
    Bind(*area, "Cut", Owing({{"Wood", 5}}));
    Give("Wood", 5);
    WalkInto(*area);
    Run(0.1f);
    ASSERT_EQ(payer->FlyingCount(), 1u);
    payer->GetGameObject().SetActive(false);  // a teleport, a ship, an interior
    EXPECT_EQ(payer->FlyingCount(), 0u);
    EXPECT_EQ(Owed(*area, "Wood"), 4);
    EXPECT_EQ(Held("Wood") + (5 - Owed(*area, "Wood")), 5)
        << "every unit is either held or received";
}

TEST_F(SpendAreaTest, AUnitInFlightWhenTheHexAreaMovesOnIsCreditedToTheHexItLeftFor) {
    // A home hex with points toward two locked neighbours, away from the other areas.
    engine::GameObject* world = rt.CreateObject("Hex World");
    world->GetTransform().SetPosition(Vector3(0, 0, -20));
    auto* map = world->AddComponent<HexMap>();
    auto* island = rt.CreateObject("Island", &world->GetTransform())->AddComponent<HexIsland>();
    auto addHex = [&](int x, bool isDefault) {
        engine::GameObject* tile = rt.CreateObject("Tile", &island->GetTransform());
        tile->GetTransform().SetPosition(world->GetTransform().Position() + map->GetHexPosition(x, 0));
        auto* hex = tile->AddComponent<Hex>();
        hex->isUnlockedAsDefault = isDefault;
        hex->UnlockItemRequirements = Owing({{"Wood", 3}});
        return hex;
    };
    Hex* home = addHex(0, true);
    Hex* east = addHex(1, false);
    Hex* west = addHex(-1, false);
    // Puts a trigger 0.7 from the home hex's centre, facing the neighbour, and returns its
    // collider, since that is what the trigger events are given below.
    auto addPoint = [&](Hex& toward) {
        engine::GameObject* marker = rt.CreateObject("Unlock Point", &home->GetTransform());
        const Vector3 from = home->GetTransform().Position();
        const Vector3 dir = glm::normalize(toward.GetTransform().Position() - from);
        marker->GetTransform().SetPosition(from + 0.7f * dir);
        marker->GetTransform().SetForward(dir);
        auto* box = marker->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        auto* point = marker->AddComponent<HexUnlockPoint>();
        point->coordinateOffset = {toward.GetTransform().Position().x > from.x ? 1 : -1, 1};
        return box;
    };
    engine::BoxCollider* towardEast = addPoint(*east);
    engine::BoxCollider* towardWest = addPoint(*west);
    SpendArea* hexArea = MakeArea("Hex Area", Vector3(0, 0, 40));
    auto* detector =
        rt.CreateObject("Hex Detector", &player->GetTransform())->AddComponent<PlayerHexDetector>();
    detector->spendArea = hexArea;
    map->Init();
    rt.Frame(kFrame);
    // The test raises the trigger events by hand through the base class, so the hero does not have
    // to cross the markers.
    engine::Behaviour& heard = *detector;
    auto owedInRecord = [&](const Hex& hex) {
        // Reads the first count in the saved text: the searched key with its quotes and colon is 8
        // characters long, and stoi stops at the first character that is no digit. No record gives
        // -1, which differs from the counts expected here.
        const std::string text = Record(hex.ID());
        return text.empty() ? -1 : std::stoi(text.substr(text.find("\"Count\":") + 8));
    };

    Give("Wood", 3);
    heard.OnTriggerEnter(*towardEast);
    ASSERT_EQ(hexArea->ID(), east->ID());
    WalkInto(*hexArea);
    // Steps until the first unit leaves, at most 100 frames or 2 s, so that the hex is switched
    // while that unit is in the air.
    for (int f = 0; f < 100 && Held("Wood") == 3; ++f) rt.Frame(kFrame);
    ASSERT_EQ(payer->FlyingCount(), 1u) << "one unit on its way to the east hex";

    heard.OnTriggerExit(*towardEast);
    heard.OnTriggerEnter(*towardWest);
    ASSERT_EQ(hexArea->ID(), west->ID()) << "the area moved on before the unit landed";
    Run(1.0f);

    EXPECT_EQ(payer->FlyingCount(), 0u);
    // Three owed less the one that landed after the switch makes 2 for the east hex; the west hex
    // keeps its full 3.
    EXPECT_EQ(owedInRecord(*east), 2) << "the unit is the east hex's";
    EXPECT_EQ(owedInRecord(*west), 3);
    EXPECT_EQ(Owed(*hexArea, "Wood"), 3);
    EXPECT_EQ(Held("Wood"), 2);
    heard.OnTriggerExit(*towardWest);
    // Coming back binds the east hex again from its record, where the debt is 2.
    heard.OnTriggerEnter(*towardEast);
    EXPECT_EQ(Owed(*hexArea, "Wood"), 2) << "and it is still owed one less on return";
}

// --- Binding, saving and completing ----------------------------------------

TEST_F(SpendAreaTest, ProgressIsSavedAfterEveryUnitAndRestoredOnTheNextBind) {
    auto set = Bind(*area, "Saved", Owing({{"Wood", 4}, {"Stone", 1}}));
    EXPECT_EQ(Record("Saved"), R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":4},)"
                               R"({"DataID":"Stone","UniqueInventoryIndex":1,"Count":1}]})")
        << "a first bind writes the full list";
    // Pays the area directly, without the payer. One of four wood leaves 3; the single stone is
    // paid off and its entry drops out of the record.
    area->ItemSpent(*inventory->GetItemDataByID("Wood"), 1);
    area->ItemSpent(*inventory->GetItemDataByID("Stone"), 1);
    EXPECT_EQ(Record("Saved"),
              R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":3}]})");
    EXPECT_EQ(set->OwedCount("Wood"), 3) << "the owner's set is counted down in place";
    set->List[0].Count = 2;  // an owner's change, saved when the game stops
    // False stands for coming back to the game and true for leaving it; the changed count reaches
    // the record with the second.
    app->OnApplicationQuitOrPause.Raise(false);
    EXPECT_NE(Record("Saved").find("\"Count\":3"), std::string::npos) << "resuming writes nothing";
    app->OnApplicationQuitOrPause.Raise(true);
    EXPECT_NE(Record("Saved").find("\"Count\":2"), std::string::npos);
    rt.Destroy(&area->GetGameObject());
    // This frame lets the destroy take effect, so the old area is gone before a new one binds the
    // same id.
    rt.Frame(kFrame);

    // The next launch: a fresh area and the full configured set.
    SpendArea* again = MakeArea("Again", Vector3(10, 0, 0));
    auto fresh = Bind(*again, "Saved", Owing({{"Wood", 4}, {"Stone", 1}}));
    // The full set handed in is cut down to the record: no stone entry, and wood at the 2 saved
    // last rather than the 4 configured.
    ASSERT_EQ(fresh->List.size(), 1u) << "stone was paid off and is not owed again";
    EXPECT_EQ(fresh->List[0].DataID, "Wood");
    EXPECT_EQ(fresh->List[0].Count, 2);
}

TEST_F(SpendAreaTest, ATravellingAreaKeepsTheProgressOfEverySet) {
    Bind(*area, "HexA", Owing({{"Wood", 2}, {"Stone", 2}}));
    // Two wood settle that entry and remove it, which is why index 0 on the next line is stone.
    area->ItemSpent(*inventory->GetItemDataByID("Wood"), 2);
    area->GetItemRequirements()->List[0].Count = 1;  // counted down since the last save
    Bind(*area, "HexB", Owing({{"Stone", 3}}));
    EXPECT_EQ(Record("HexA"), R"({"List":[{"DataID":"Stone","UniqueInventoryIndex":1,"Count":1}]})")
        << "moving on saves the old set";
    EXPECT_EQ(Owed(*area, "Stone"), 3);
    // Two full entries come in; the record of HexA holds one stone, so wood reads as paid and
    // stone as 1.
    auto back = Bind(*area, "HexA", Owing({{"Wood", 2}, {"Stone", 2}}));
    EXPECT_EQ(back->OwedCount("Wood"), 0) << "entries paid off before are not owed again";
    EXPECT_EQ(back->OwedCount("Stone"), 1);
}

TEST_F(SpendAreaTest, SavedCountsAreReadWithinWhatIsRequired) {
    struct Case {
        const char* name;
        const char* record;
        int wood, stone;
    };
    const std::vector<Case> cases = {
        {"entries not listed were paid",
         R"({"List":[{"DataID":"Stone","UniqueInventoryIndex":1,"Count":2}]})", 0, 2},
        {"a count of 0 is paid off",
         R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":0},)"
         R"({"DataID":"Stone","UniqueInventoryIndex":1,"Count":1}]})",
         0, 1},
        {"more than required is capped",
         R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":99},)"
         R"({"DataID":"Stone","UniqueInventoryIndex":1,"Count":1}]})",
         4, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "Counts" + std::to_string(n++);
        engine::Preferences::Current().SetString(id + SpendArea::SaveKeySuffix, c.record);
        SpendArea* a = MakeArea(id, Vector3(10, 0, 0));
        // The result is the smaller of the saved and the required count: a saved 99 wood against 4
        // required gives 4. A kind the record leaves out, or lists with 0, is paid.
        auto set = Bind(*a, id, Owing({{"Wood", 4}, {"Stone", 3}}));
        EXPECT_EQ(set->OwedCount("Wood"), c.wood);
        EXPECT_EQ(set->OwedCount("Stone"), c.stone);
        for (const InventoryItem& e : set->List) EXPECT_GT(e.Count, 0) << "no entry is owed at 0";
    }
}

TEST_F(SpendAreaTest, CompletionIsReportedOnceWithWhetherItHappenedNow) {
    struct Case {
        const char* name;
        const char* record;  // saved before binding; null for none
        ItemRequirements set;
        std::function<void(SpendArea&, const ItemData& wood)> act;
        // One value per expected report: true if the area was completed just then, false for a
        // completion found or replayed, and an empty list if nothing is reported.
        std::vector<bool> reports;
    };
    auto payAll = [](SpendArea& a, const ItemData& wood) {
        a.ItemSpent(wood, 1);
        a.ItemSpent(wood, 1);
        a.CheckIfCompleted();
    };
    auto nothing = [](SpendArea&, const ItemData&) {};
    // Called twice on purpose: the second call finds the area completed and must stay silent.
    auto check = [](SpendArea& a, const ItemData&) {
        a.CheckIfCompleted();
        a.CheckIfCompleted();
    };
    auto force = [](SpendArea& a, const ItemData&) {
        a.SetAsCompletedForcefully();
        a.SetAsCompletedForcefully();
    };
    const std::vector<Case> cases = {
        {"paid off now", nullptr, Owing({{"Wood", 2}}), payAll, {true}},
        {"found paid while binding", R"({"List":[]})", Owing({{"Wood", 2}}), check, {false}},
        {"an empty first set waits for a check", nullptr, Owing({}), check, {true}},
        {"an empty first set alone", nullptr, Owing({}), nothing, {}},
        {"forced", nullptr, Owing({{"Wood", 2}}), force, {true}},
        {"emptied and replayed",
         nullptr,
         Owing({{"Wood", 2}}),
         [](SpendArea& a, const ItemData&) {
             a.GetItemRequirements()->List.clear();
             // The argument reaches the listeners as it is: false gives the report false, though
             // the set has just been emptied.
             a.CheckIfCompleted(false);
             a.CheckIfCompleted(false);
         },
         {false}},
        {"a unit for a kind not owed",
         nullptr,
         Owing({{"Stone", 1}}),
         [](SpendArea& a, const ItemData& wood) { EXPECT_EQ(a.ItemSpent(wood, 1), 0); },
         {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "Done" + std::to_string(n++);
        if (c.record)
            engine::Preferences::Current().SetString(id + SpendArea::SaveKeySuffix, c.record);
        SpendArea* a = MakeArea(id, Vector3(10, 0, 0));
        std::vector<bool> reports;
        // Subscribed before Bind, so a report sent during binding is caught too.
        a->OnCompleted.Subscribe([&](bool isRightNow) { reports.push_back(isRightNow); });
        auto set = Bind(*a, id, c.set);
        c.act(*a, *inventory->GetItemDataByID("Wood"));
        EXPECT_EQ(reports, c.reports);
        // A report and the completed state go together: the two cases that expect no report must
        // leave the area open.
        EXPECT_EQ(a->IsCompleted(), !c.reports.empty());
        if (!c.reports.empty()) {
            EXPECT_EQ(Record(id), R"({"List":[]})");
        }
    }
}

TEST_F(SpendAreaTest, ForcingCompletionLeavesTheOwnersSetAndTheInventoryAlone) {
    auto set = Bind(*area, "Forced", Owing({{"Wood", 2}}));
    Give("Wood", 3);
    area->SetAsCompletedForcefully();
    EXPECT_TRUE(area->IsCompleted());
    // Forcing gives the area an empty set of its own and leaves the shared one as it was, so the
    // owner still reads 2.
    EXPECT_EQ(set->OwedCount("Wood"), 2) << "the owner's object keeps its entries";
    EXPECT_TRUE(area->GetItemRequirements()->IsEmpty());
    WalkInto(*area);
    Run(1.0f);
    EXPECT_EQ(Held("Wood"), 3) << "a completed area takes nothing";
}

TEST_F(SpendAreaTest, AnUnreadableRecordIsKeptAsideAndTheAreaStartsOver) {
    // Each text is refused as a whole: broken syntax, wrong types, a list at the top, an extra
    // key, an item that was not asked for, a negative count. None of it is used, not even an entry
    // that would be valid by itself.
    const std::vector<std::string> records = {
        "{not json", R"({"List":5})",
        R"({"List":[{"DataID":3,"UniqueInventoryIndex":0,"Count":1}]})", R"([1,2])",
        R"({"List":[],"Extra":1})",
        // An entry the set does not require: the set's own entries would read as paid.
        R"({"List":[{"DataID":"Iron","UniqueInventoryIndex":7,"Count":5},)"
        R"({"DataID":"Wood","UniqueInventoryIndex":0,"Count":1}]})",
        // A negative count would read as paid off.
        R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":-1},)"
        R"({"DataID":"Stone","UniqueInventoryIndex":1,"Count":2}]})"};
    // Belongs to no area of this test; handling bad records must leave other keys alone.
    engine::Preferences::Current().SetString("Other_ItemRequirementsSave", "kept");
    int n = 0;
    for (const std::string& bad : records) {
        SCOPED_TRACE(bad);
        engine::Log::ClearCapture();
        const std::string id = "Bad" + std::to_string(n++);
        const std::string key = id + SpendArea::SaveKeySuffix;
        engine::Preferences::Current().SetString(key, bad);
        SpendArea* a = MakeArea(id, Vector3(10, 0, 0));
        std::vector<bool> reports;
        a->OnCompleted.Subscribe([&](bool isRightNow) { reports.push_back(isRightNow); });
        auto set = Bind(*a, id, Owing({{"Wood", 4}, {"Stone", 2}}));
        EXPECT_TRUE(engine::Log::Contains(key, engine::LogLevel::Error))
            << "one error line names the key";
        EXPECT_EQ(engine::Preferences::Current().GetString(key + SpendArea::UnreadableSuffix), bad);
        EXPECT_EQ(set->OwedCount("Wood"), 4);
        EXPECT_EQ(set->OwedCount("Stone"), 2);
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(Record(id), R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":4},)"
                              R"({"DataID":"Stone","UniqueInventoryIndex":1,"Count":2}]})");
    }
    EXPECT_EQ(engine::Preferences::Current().GetString("Other_ItemRequirementsSave"), "kept");

    // A second unreadable text under a key whose first one is already kept.
    engine::Preferences::Current().SetString("Bad0_ItemRequirementsSave", "{again");
    // The copy kept in the first round of the loop is already there, so the new text goes to a key
    // ending in 2 and the older one is not overwritten.
    Bind(*MakeArea("Bad0 Again", Vector3(10, 0, 0)), "Bad0", Owing({{"Wood", 4}}));
    EXPECT_EQ(engine::Preferences::Current().GetString("Bad0_ItemRequirementsSave_Unreadable"),
              "{not json");
    EXPECT_EQ(engine::Preferences::Current().GetString("Bad0_ItemRequirementsSave_Unreadable2"),
              "{again");
}

TEST_F(SpendAreaTest, ARecordOfAnotherKindIsKeptAsideWithItsKind) {
    // Preferences keep a type with each value, so an area can find a number under the key where it
    // saves text.
    const std::vector<engine::PreferenceValue> values = {int32_t{3}, 1.25f};
    int n = 0;
    for (const engine::PreferenceValue& value : values) {
        SCOPED_TRACE(n);
        engine::Log::ClearCapture();
        const std::string id = "Kind" + std::to_string(n++);
        const std::string key = id + SpendArea::SaveKeySuffix;
        if (const auto* i = std::get_if<int32_t>(&value))
            engine::Preferences::Current().SetInt(key, *i);
        if (const auto* f = std::get_if<float>(&value))
            engine::Preferences::Current().SetFloat(key, *f);
        auto set = Bind(*MakeArea(id, Vector3(10, 0, 0)), id, Owing({{"Wood", 4}}));
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(
            engine::Log::Contains("\"" + key + "\" is unreadable", engine::LogLevel::Error));
        // Comparing the variants checks the type as well as the value: a 3 kept as text would
        // fail.
        EXPECT_EQ(engine::Preferences::Current().Get(key + SpendArea::UnreadableSuffix), value);
        EXPECT_EQ(set->OwedCount("Wood"), 4) << "nothing counts as paid";
        EXPECT_EQ(Record(id), R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":4}]})");
    }
}

TEST_F(SpendAreaTest, EachUnitLeavesTheInventoryAndEntersTheRecordInOneCommit) {
    auto& store = testing_game::CommitRecordingStore::Install();
    Bind(*area, "Together", Owing({{"Wood", 2}}));
    Give("Wood", 3);
    // Drops the commits of binding and giving, so that the payments are what is counted.
    store.commits.clear();
    WalkInto(*area);
    Run(1.5f);
    ASSERT_EQ(Held("Wood"), 1);
    const auto payments = store.CommitsOf("Together" + std::string(SpendArea::SaveKeySuffix));
    ASSERT_EQ(payments.size(), 2u);
    for (const auto& commit : payments)
        EXPECT_TRUE(commit.count(InventoryManager::SavedInventoryKey));
    // Both payment commits hold the inventory, so a total of two inventory commits leaves none
    // that came without a payment.
    EXPECT_EQ(store.CommitsOf(InventoryManager::SavedInventoryKey).size(), 2u)
        << "no inventory change of its own";
}

TEST_F(SpendAreaTest, ResetSaveStartsFromTheFullList) {
    engine::Preferences::Current().SetString("Reset_ItemRequirementsSave", R"({"List":[]})");
    // The last argument asks for a reset: the empty list saved above would otherwise mean paid in
    // full.
    auto set = Bind(*area, "Reset", Owing({{"Wood", 2}}), true);
    EXPECT_FALSE(area->IsCompleted());
    EXPECT_EQ(set->OwedCount("Wood"), 2);
}

TEST_F(SpendAreaTest, AUnitInFlightStaysPaidWhenItsAreaGoes) {
    Bind(*area, "Gone", Owing({{"Wood", 3}}));
    Give("Wood", 3);
    WalkInto(*area);
    Run(0.1f);
    ASSERT_EQ(payer->FlyingCount(), 1u);
    // The area goes while its unit is still in the air; the unit must finish its flight without
    // it.
    rt.Destroy(&area->GetGameObject());
    Run(1.0f);
    EXPECT_EQ(payer->FlyingCount(), 0u);
    EXPECT_EQ(Held("Wood"), 2) << "the unit was paid when it left: the record keeps it";
    EXPECT_EQ(Record("Gone"), R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":2}]})");
    EXPECT_EQ(payer->LastSpendArea(), nullptr);
}

// --- The board --------------------------------------------------------------

TEST_F(SpendAreaTest, TheBoardShowsWhatIsOwedAndFollowsThePlayer) {
    SpendAreaUI* board = AddBoard(*area);
    area->hideUIIfPlayerNotHere = true;
    // The object whose scale the area changes when the hero steps in; here it is the board itself.
    area->uiParent = &board->GetTransform();
    Bind(*area, "Board", Owing({{"Wood", 3}, {"Stone", 1200}}));
    // Lists the active entries as icon name and count, such as wood 3. The icon name is not the
    // item's id: Currency reads coin.
    auto shown = [&] {
        std::vector<std::string> out;
        for (const auto& view : board->ItemUIElements())
            if (view && view->GetGameObject().IsActiveSelf())
                out.push_back(view->iconImage->icon + " " + view->countText->text);
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"wood 3", "stone 1.2K"}));
    EXPECT_FLOAT_EQ(board->canvasGroup->alpha, 0) << "hidden until the player is here";

    area->ItemSpent(*inventory->GetItemDataByID("Wood"), 3);
    EXPECT_EQ(shown(), (std::vector<std::string>{"stone 1.2K"}));
    WalkInto(*area);
    // Gives the fade and the scaling time to finish, since both are checked at their final values.
    Run(0.2f);
    EXPECT_FLOAT_EQ(board->canvasGroup->alpha, 1);
    EXPECT_NEAR(board->GetTransform().LocalScale().x, SpendArea::kEnteredBoardScale, 1e-4);
    WalkOut();
    Run(0.2f);
    EXPECT_FLOAT_EQ(board->canvasGroup->alpha, 0);
    EXPECT_NEAR(board->GetTransform().LocalScale().x, 1, 1e-4);

    Bind(*area, "Board2", Owing({{"Currency", 5}}));
    Run(0.02f);
    EXPECT_EQ(shown(), (std::vector<std::string>{"coin 5"}));
    area->SetTitleText("Jetty");
    EXPECT_EQ(board->titleText->text, "Jetty");
}

// --- Owners -----------------------------------------------------------------

TEST_F(SpendAreaTest, AnUnlockableAreaOpensWhenPaidAndStaysOpen) {
    auto makePlace = [&](const std::string& name) {
        engine::GameObject* root = rt.CreateObject(name);
        // Inactive until its groups and area are linked, so that the place starts complete.
        root->SetActive(false);
        auto* place = root->AddComponent<UnlockableArea>();
        // Both places made here carry the same id, so the second one finds the progress of the
        // first.
        place->id = "Jetty";
        place->itemRequirements = Owing({{"Wood", 2}});
        place->lockedGroup = rt.CreateObject("Locked", &root->GetTransform());
        place->unlockedGroup = rt.CreateObject("Unlocked", &root->GetTransform());
        place->spendArea = MakeArea(name + " Area", Vector3(0));
        // Under the locked group the area is switched off together with it once the place opens.
        place->spendArea->GetTransform().SetParent(&place->lockedGroup->GetTransform());
        root->SetActive(true);
        return place;
    };
    // The fixture's area stands at the origin too, where the place's own area goes, and would be
    // entered along with it.
    rt.Destroy(&area->GetGameObject());
    UnlockableArea* place = makePlace("Jetty");
    rt.Frame(kFrame);
    EXPECT_TRUE(place->lockedGroup->IsActiveSelf());
    EXPECT_FALSE(place->unlockedGroup->IsActiveSelf());
    // The place binds its area under its id plus _UnlockableArea, not under the bare id.
    EXPECT_EQ(Record("Jetty_UnlockableArea"),
              R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":2}]})");

    Give("Wood", 5);
    WalkInto(*place->spendArea);
    Run(1.5f);
    EXPECT_TRUE(place->IsUnlocked());
    EXPECT_FALSE(place->lockedGroup->IsActiveSelf());
    EXPECT_TRUE(place->unlockedGroup->IsActiveSelf());
    EXPECT_EQ(Held("Wood"), 3);
    Run(0.5f);
    EXPECT_NEAR(place->unlockedGroup->GetTransform().LocalScale().x, 1, 1e-3) << "grown in";

    // The next launch finds it open at once and takes nothing.
    rt.Destroy(&place->GetGameObject());
    rt.Frame(kFrame);
    UnlockableArea* again = makePlace("Jetty Again");
    rt.Frame(kFrame);
    EXPECT_TRUE(again->IsUnlocked());
    EXPECT_TRUE(again->unlockedGroup->IsActiveSelf());
    // Read one frame after the start and within 1e-6, so a scale still growing would be caught.
    EXPECT_NEAR(again->unlockedGroup->GetTransform().LocalScale().x, 1, 1e-6)
        << "no grow-in for a replay";
    Run(1.0f);
    EXPECT_EQ(Held("Wood"), 3);
}

TEST_F(SpendAreaTest, HoldingTheInteractableCompletesTheAreaWithoutPayment) {
    SpendAreaUI* board = AddBoard(*area);
    Bind(*area, "Gate", Owing({{"Wood", 2}}));
    std::vector<bool> reports;
    area->OnCompleted.Subscribe([&](bool isRightNow) { reports.push_back(isRightNow); });
    Give("Wood", 2);

    engine::GameObject* object = rt.CreateObject("Gate Lever");
    object->SetActive(false);
    object->GetTransform().SetPosition(Vector3(10, 0, 0));
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // The lever's trigger reaches from x = 9 to 11 and the area's from -1.5 to 1.5, so the hero is
    // in one at a time.
    box->size = Vector3(2, 2, 2);
    auto* lever = object->AddComponent<SpendAreaCompleteInteractableObject>();
    lever->id = "GateLever";
    lever->spendArea = area;
    object->SetActive(true);
    rt.Frame(kFrame);
    // The lever takes over the area and switches its trigger off, so standing there with enough
    // wood does nothing.
    EXPECT_FALSE(area->GetGameObject().GetComponent<engine::BoxCollider>()->IsEnabled())
        << "walking in pays nothing";
    EXPECT_FALSE(board->GetGameObject().IsActiveSelf()) << "the board is hidden";

    WalkInto(*area);
    Run(0.5f);
    EXPECT_EQ(Held("Wood"), 2);
    player->GetTransform().SetPosition(Vector3(10, 0, 0));
    // He is placed at the lever with the walking flag off, and 1.2 s of standing there is long
    // enough for the hold to complete.
    Run(1.2f);
    EXPECT_EQ(reports, std::vector<bool>{true});
    EXPECT_EQ(Held("Wood"), 2) << "no item left the inventory";
}
