/*
 * Follows collectables from template to inventory: thrown from a pool or placed by hand, made
 * ready after a delay, caught by the player's trigger, flown to the player, credited and returned
 * to their pool. SetUp wires inventory, overlay, game manager, pools and collector into one
 * runtime; helpers place items or droppers and step frames, and the tests read the outcome from
 * those objects. The pools must be active before the item definitions can learn their pool index,
 * which pool returns and Take rely on. The last test does without the fixture and compares the
 * pools of the shipped play scene with its item definitions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/collectables/Collectable.h"
#include "game/collectables/CollectableDropResource.h"
#include "game/collectables/PlayerCollectManager.h"
#include "game/collectables/ReadyAtStartCollectable.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/UIManager.h"
#include "game/ui/CollectedItemCurrencyUIElement.h"
#include "game/ui/UIOverlay.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

using namespace game;
using engine::Vector3;
namespace fs = std::filesystem;

namespace {

using testing_game::MakeRect;

// Seconds per frame, so a wait of 0.5 s spans about 25 frames.
constexpr float kFrame = 0.02f;
constexpr int kCollectableLayer = 10;

// The game manager in play, the inventory, the screens with their overlay,
// one pool per item kind (templates outside the running scene, like
// prefabs) and the player's collect trigger at the origin.
class CollectableTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        // The content root is static state that outlives the fixture, so the old value is kept for
        // TearDown to restore.
        _previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(fs::path(TIDEHOLD_SOURCE_DIR) / "content");
        wood = MakeData("TestWood", ItemTypes::Other);
        coin = MakeData("TestCoin", ItemTypes::Currency);

        inventory = rt.CreateObject("Inventory")->AddComponent<InventoryManager>();
        engine::GameObject* uiObject = rt.CreateObject("UI Manager");
        // Inactive until its overlay field is set, so the manager does not come to life without
        // one.
        uiObject->SetActive(false);
        auto* ui = uiObject->AddComponent<UIManager>();
        overlay = testing_game::MakeCounterOverlay(rt.ActiveScene());
        ui->overlay = overlay;
        uiObject->SetActive(true);
        gm = rt.CreateObject("Game Manager")->AddComponent<GameManager>();

        engine::GameObject* poolsObject = rt.CreateObject("Object Pooling Manager");
        poolsObject->SetActive(false);
        pools = poolsObject->AddComponent<ObjectPoolingManager>();
        // The order fixes the indexes: wood gets pool 0 and coin pool 1. Both templates are worth
        // 2, the base value that the drop and pool tests calculate with.
        for (ItemData* data : {wood.get(), coin.get()}) {
            ObjectPool pool;
            pool.poolObjectPrefab = &MakeTemplate(*data, 2)->GetGameObject();
            pools->ObjectPools.push_back(pool);
        }
        poolsObject->SetActive(true);
        // Writes the index of the matching pool into OwnerPoolIndex. Run before the pools are
        // filled and active, it would find no pool for the kind and leave -1.
        wood->ManuallyValidate();
        coin->ManuallyValidate();

        engine::GameObject* player = rt.CreateObject("Collect Area");
        auto* trigger = player->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        // Together with the 0.4 radius of the collectables this reaches items up to 1.4 from the
        // origin: one at x = 0.9 touches the trigger, one at x = 10 does not.
        trigger->radius = 1;
        collector = player->AddComponent<PlayerCollectManager>();

        rt.Frame(kFrame);
        gm->SetGameState(GameState::Gameplay);
    }
    // Runs before the members are destroyed, so the runtime goes down with the previous root
    // already back in place.
    void TearDown() override { engine::Resources::SetContentRoot(_previousRoot); }

    static std::unique_ptr<ItemData> MakeData(const std::string& id, ItemTypes type) {
        auto data = std::make_unique<ItemData>();
        data->ID = id;
        data->Type = type;
        return data;
    }

    // A collectable of a kind with a trigger sphere that is off until ready.
    static Collectable* AddCollectable(engine::GameObject& object, ItemData& data, int value) {
        object.SetLayer(kCollectableLayer);
        auto* sphere = object.AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.4f;
        sphere->SetEnabled(false);
        auto* collectable = object.AddComponent<Collectable>();
        collectable->itemData = &data;
        collectable->value = value;
        // Puts the sphere under the collectable's control: becoming ready enables the listed
        // colliders, becoming unready disables them.
        collectable->colliders.push_back(sphere);
        return collectable;
    }
    // Built in the staging scene, so the template stays out of the player's trigger and out of the
    // counts that OutOfPool makes.
    Collectable* MakeTemplate(ItemData& data, int value) {
        return AddCollectable(*_templates.CreateObject(data.ID + " Template"), data, value);
    }
    // A collectable placed in the level, not taken from a pool.
    Collectable* Place(ItemData& data, int value, Vector3 at) {
        engine::GameObject* object = rt.CreateObject(data.ID + " Placed");
        // Inactive while it is moved and filled, so it enters the scene at its final position and
        // with its data set.
        object->SetActive(false);
        object->GetTransform().SetPosition(at);
        Collectable* c = AddCollectable(*object, data, value);
        object->SetActive(true);
        return c;
    }
    // Needs a kind whose OwnerPoolIndex has been set. The result is null if the pooled object is
    // not a Collectable.
    Collectable* Take(const ItemData& data) {
        return dynamic_cast<Collectable*>(pools->GetObjectFromPool(data.OwnerPoolIndex));
    }
    bool IsInPool(const Collectable& c) const {
        // Only for collectables whose kind has a pool: an index of -1 would turn into a huge
        // size_t.
        const ObjectPool& pool = pools->ObjectPools[static_cast<size_t>(c.GetOwnerPoolIndex())];
        // Being listed as idle is not enough; the object must also be switched off.
        return pool.IsIdle(c) && !c.GetGameObject().IsActiveSelf();
    }
    void RunFor(float seconds) {
        // Rounds to the nearest whole frame, so 0.3 s runs 15 frames even if the division comes
        // out slightly below 15.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    // Frames run until the collect trigger has a flight going.
    int FramesUntilPickedUp(int maxFrames = 5) {
        // Returns the number of the frame, counted from 1, in which a flight began, or -1 if none
        // did. Stopping right there leaves the item in the air for the caller to inspect.
        for (int i = 1; i <= maxFrames; ++i) {
            rt.Frame(kFrame);
            if (collector->FlyingCount() > 0) return i;
        }
        return -1;
    }
    int Count(const ItemData& data) const { return inventory->GetTotalCountByData(data); }
    // The table and the limit are set before the object is switched on. With the default limit of
    // 1, a test that wants a second drop has to pass a higher one or switch the object off and on.
    CollectableDropResource* MakeDropper(std::vector<CollectableDrop> drops, int maxDropCount = 1) {
        engine::GameObject* object = rt.CreateObject("Chest");
        object->GetTransform().SetPosition(Vector3(20, 0, 0));  // far from the player
        object->SetActive(false);
        auto* dropper = object->AddComponent<CollectableDropResource>();
        dropper->collectableDrops = std::move(drops);
        dropper->maxDropCount = maxDropCount;
        object->SetActive(true);
        return dropper;
    }
    // Equal ends make a range a fixed number: a multiplier of {3, 3} is 3 on each draw, which lets
    // tests expect exact values.
    static CollectableDrop Row(ItemData& data, float possibility, IntVector2 count, IntVector2 multiplier) {
        CollectableDrop row;
        row.Possibility = possibility;
        row.CountRange = count;
        row.ValueMultiplierRange = multiplier;
        row.CollectableItemData = &data;
        return row;
    }
    // Collectables of a kind out of their pool (thrown or lying about).
    std::vector<Collectable*> OutOfPool(const ItemData& data) {
        // Kinds are compared by the address of their definition, not by ID. An object counts as
        // out when it is active in the hierarchy, so idle pooled ones drop away.
        std::vector<Collectable*> out;
        for (Collectable* c : rt.FindObjectsOfType<Collectable>())
            if (c->GetItemData() == &data && c->GetGameObject().IsActiveInHierarchy()) out.push_back(c);
        return out;
    }

    fs::path _previousRoot;
    engine::Runtime rt;
    // Initialised from rt, so it has to be declared after it.
    engine::Scene& _templates = rt.CreateStagingScene("Templates");
    std::unique_ptr<ItemData> wood, coin;
    InventoryManager* inventory = nullptr;
    UIOverlay* overlay = nullptr;
    GameManager* gm = nullptr;
    ObjectPoolingManager* pools = nullptr;
    PlayerCollectManager* collector = nullptr;
};

// Indexes follow the order in which SetUp adds the pools. The stray kind starts with a false 5 to
// show that validation replaces a stale index with -1 and does not just leave it alone.
TEST_F(CollectableTest, ItemDefinitionsLearnThePoolOfTheirCollectable) {
    EXPECT_EQ(wood->OwnerPoolIndex, 0);
    EXPECT_EQ(coin->OwnerPoolIndex, 1);
    auto stray = MakeData("Stray", ItemTypes::Other);
    stray->OwnerPoolIndex = 5;
    stray->ManuallyValidate();
    EXPECT_EQ(stray->OwnerPoolIndex, -1) << "no pool carries that kind";
}

// A reused pooled object must start from its template's value, so drops do
// not compound on the value a previous drop left behind.
TEST_F(CollectableTest, DropsOnAReusedObjectActOnTheBaseValue) {
    CollectableDropResource* dropper = MakeDropper({Row(*wood, 100, {1, 1}, {3, 3})}, 2);
    dropper->Drop(1);
    ASSERT_EQ(OutOfPool(*wood).size(), 1u);
    Collectable* first = OutOfPool(*wood)[0];
    EXPECT_EQ(first->Value(), 6) << "template value 2 × 3";
    // Returning to the pool puts the value back from 6 to 2. Without that reset, the second drop
    // would be worth 6 × 4.5 = 27, not 9.
    first->Collected();
    ASSERT_TRUE(IsInPool(*first));
    EXPECT_EQ(first->value, 2) << "back in its pool with the template's value";

    dropper->Drop(1.5f);
    ASSERT_EQ(OutOfPool(*wood).size(), 1u);
    Collectable* second = OutOfPool(*wood)[0];
    EXPECT_EQ(second, first) << "the pool handed the same object out again";
    EXPECT_EQ(second->Value(), 9) << "2 × 3 × 1.5, not the previous 6 × 4.5";
}

// The object never came out of a pool, yet it joins the pool of its kind and is the one handed out
// next. Its own value of 5 has to give way to the template's 2, or the next drop would be worth
// too much.
TEST_F(CollectableTest, APlacedItemReturnedToThePoolTakesTheTemplateValue) {
    Collectable* placed = Place(*wood, 5, Vector3(10, 0, 0));
    placed->Collected();
    ASSERT_TRUE(IsInPool(*placed));
    Collectable* taken = Take(*wood);
    EXPECT_EQ(taken, placed);
    EXPECT_EQ(taken->Value(), 2) << "whoever takes it next starts from the kind's base value";
}

// The item lies at 0.5, within the trigger's reach from the start, so only its readiness holds the
// pick-up back.
TEST_F(CollectableTest, ANotReadyCollectableIsNotPickedUpUntilItsDelayHasPassed) {
    Collectable* c = Place(*wood, 1, Vector3(0.5f, 0, 0));
    RunFor(0.3f);
    EXPECT_FALSE(c->IsReadyToCollect());
    EXPECT_EQ(collector->FlyingCount(), 0u);

    c->SetAsReadyToCollect(0.5f);
    const float readyFrom = engine::Time::TimeSinceStart();
    // The limit of one second ends the loop if the item never becomes ready, so the test fails at
    // the next assertion and does not hang.
    while (!c->IsReadyToCollect() && engine::Time::TimeSinceStart() - readyFrom < 1) {
        rt.Frame(kFrame);
        ASSERT_EQ(collector->FlyingCount(), 0u) << "standing on it changes nothing while it waits";
    }
    ASSERT_TRUE(c->IsReadyToCollect());
    // The small tolerance takes up rounding in the summed frame times.
    EXPECT_GE(engine::Time::TimeSinceStart() - readyFrom, 0.5f - 1e-4f);
    EXPECT_EQ(FramesUntilPickedUp(1), 1) << "picked up on the next physics step";
    EXPECT_FALSE(c->IsReadyToCollect()) << "made unready so it cannot be taken twice";
    // Leaves time for the flight, since the count rises and the item returns to its pool only on
    // arrival.
    RunFor(1);
    EXPECT_EQ(Count(*wood), 1);
    EXPECT_TRUE(IsInPool(*c));
}

// At x = 10 the item is out of the trigger's reach, so each change seen here comes from the calls
// made on it.
TEST_F(CollectableTest, UnreadyStopsAPendingReadyAndReturningResetsThePose) {
    Collectable* c = Place(*wood, 1, Vector3(10, 0, 0));
    c->SetAsReadyToCollect(0.2f);
    // Called before the 0.2 s have passed. The run of 0.4 s then goes well beyond them, so a delay
    // that was still counting would show as a ready item.
    c->SetAsUnreadyToCollect();
    RunFor(0.4f);
    EXPECT_FALSE(c->IsReadyToCollect());
    EXPECT_FALSE(c->colliders[0]->IsEnabled());

    // A delay of zero takes effect inside the call, with no frame in between.
    c->SetAsReadyToCollect(0);
    EXPECT_TRUE(c->IsReadyToCollect());
    EXPECT_TRUE(c->colliders[0]->IsEnabled());
    // Scale and rotation are disturbed by hand so that Collected has a pose to undo, much as a
    // flight leaves the item shrunk.
    c->GetTransform().SetLocalScale(Vector3(0.5f));
    c->GetTransform().SetEulerAngles(Vector3(0, 90, 0));
    c->Collected();
    EXPECT_FALSE(c->IsReadyToCollect());
    EXPECT_FALSE(c->colliders[0]->IsEnabled());
    EXPECT_NEAR(c->GetTransform().LocalScale().x, 1, 1e-5f);
    EXPECT_NEAR(glm::length(c->GetTransform().EulerAngles()), 0, 1e-3f);
}

// The item's type picks the multiplier: currency for Currency, experience for Exp and none for
// other kinds. An exact half goes to the even neighbour, so 3 × 1.5 = 4.5 gives 4 while 5 × 1.5 =
// 7.5 gives 8. The product has to stay in 32-bit floats; widening it to double changes the results
// of the last six rows.
TEST_F(CollectableTest, GainMultipliersRoundToTheNearestHalvesToEven) {
    auto exp = MakeData("TestExp", ItemTypes::Exp);
    struct Case {
        ItemData* data;
        float currency, experience;
        int value, expected;
    };
    const std::vector<Case> cases = {
        {coin.get(), 1.5f, 1, 3, 4},    // 4.5 → 4
        {coin.get(), 1.5f, 1, 5, 8},    // 7.5 → 8
        {coin.get(), 1.2f, 1, 4, 5},    // 4.8 → 5
        {exp.get(), 3, 2.5f, 1, 2},     // 2.5 → 2, the currency multiplier ignored
        {exp.get(), 1, 2.5f, 3, 8},     // 7.5 → 8
        {wood.get(), 3, 3, 3, 3},       // other kinds keep their value
        // Decimal multipliers whose 32-bit product is an exact half; in
        // double precision each lies just off the half and rounds the other way.
        {coin.get(), 0.7f, 1, 5, 4},    // 3.5 → 4 (double: 3.4999999 → 3)
        {coin.get(), 0.1f, 1, 5, 0},    // 0.5 → 0 (double: 0.50000001 → 1)
        {coin.get(), 1.7f, 1, 5, 8},    // 8.5 → 8 (double: 8.5000002 → 9)
        {coin.get(), 1.9f, 1, 5, 10},   // 9.5 → 10 (double: 9.4999999 → 9)
        {exp.get(), 1, 0.9f, 15, 14},   // 13.5 → 14 (double: 13.4999996 → 13)
        {exp.get(), 1, 1.1f, 15, 16},   // 16.5 → 16 (double: 16.5000004 → 17)
    };
    for (const Case& c : cases) {
        collector->CurrencyGainMultiplier = c.currency;
        collector->ExpGainMultiplier = c.experience;
        EXPECT_EQ(collector->GainFor(*c.data, c.value), c.expected) << c.data->ID << " worth " << c.value;
    }
}

TEST_F(CollectableTest, ACollectedCoinAddsItsValueWithTheCurrencyMultiplier) {
    collector->CurrencyGainMultiplier = 1.5f;
    Collectable* c = Place(*coin, 3, Vector3(0.5f, 0, 0));
    c->SetAsReadyToCollect(0);
    RunFor(1);
    EXPECT_EQ(Count(*coin), 4);
}

// The inventory changes on arrival, and the arrival sends the flying icon
// to the kind's counter.
TEST_F(CollectableTest, ArrivalAddsToTheInventoryAndRaisesTheOverlayEffect) {
    Collectable* c = Place(*wood, 2, Vector3(0.8f, 0, 0));
    c->SetAsReadyToCollect(0);
    // Stops in the frame where the flight begins, so the next checks see the item still in the
    // air.
    ASSERT_GT(FramesUntilPickedUp(), 0);
    ASSERT_EQ(collector->FlyingCount(), 1u);
    EXPECT_EQ(Count(*wood), 0) << "nothing is added before the item arrives";
    EXPECT_TRUE(overlay->CollectedItemUIElements().empty());

    // Long enough for the item to arrive but not for its icon: the inventory already holds 2 while
    // one icon is still on its way to the counter.
    RunFor(0.5f);
    EXPECT_EQ(collector->FlyingCount(), 0u);
    EXPECT_EQ(Count(*wood), 2);
    EXPECT_TRUE(IsInPool(*c));
    ASSERT_EQ(overlay->CollectedItemUIElements().size(), 1u);
    CollectedItemCurrencyUIElement* counter = overlay->CollectedItemUIElements()[0].Get();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Data(), wood.get());
    EXPECT_EQ(counter->FlyingIconCount(), 1);
    // The counter trails the inventory, so it is read only after the icon has had time to land.
    RunFor(3);
    EXPECT_EQ(counter->ShownCount(), 2) << "the counter shows the count once the icon lands";
}

// Steps through the flight frame by frame. Neither the distance to the end point nor the scale may
// grow from one frame to the next, apart from a small rounding margin.
TEST_F(CollectableTest, TheFlightEndsNearThePlayerShrunkToHalfSize) {
    Collectable* c = Place(*wood, 1, Vector3(0.9f, 0, 0));
    c->SetAsReadyToCollect(0);
    ASSERT_GT(FramesUntilPickedUp(), 0);
    Vector3 last = c->GetTransform().Position();
    // The collector stands still in this test, so the end point can be worked out once, before the
    // loop.
    const Vector3 end = collector->GetTransform().Position() + Vector3(0, PlayerCollectManager::kFollowHeight, 0);
    float lastScale = 1;
    while (collector->FlyingCount() > 0) {
        EXPECT_LE(glm::distance(c->GetTransform().Position(), end), glm::distance(last, end) + 1e-4f);
        EXPECT_LE(c->GetTransform().LocalScale().x, lastScale + 1e-5f);
        last = c->GetTransform().Position();
        // Recorded before the frame that may end the flight, because a finished item goes back to
        // its pool, where its scale is reset to 1. The last value kept is therefore the one to
        // compare with kArrivalScale.
        lastScale = c->GetTransform().LocalScale().x;
        rt.Frame(kFrame);
    }
    EXPECT_NEAR(lastScale, PlayerCollectManager::kArrivalScale, 1e-4f);
    EXPECT_EQ(Count(*wood), 1);
}

// Switching the player's object off (a teleport, a ship, an interior) stops
// its sequences; the flights still in the air are finished at once.
TEST_F(CollectableTest, DeactivatingThePlayerFinishesTheFlightsInTheAir) {
    // One item on each side of the trigger, both made ready before the same physics step, so two
    // flights are in the air together.
    Collectable* a = Place(*wood, 2, Vector3(0.8f, 0, 0));
    Collectable* b = Place(*coin, 3, Vector3(-0.8f, 0, 0));
    a->SetAsReadyToCollect(0);
    b->SetAsReadyToCollect(0);
    ASSERT_GT(FramesUntilPickedUp(), 0);
    ASSERT_EQ(collector->FlyingCount(), 2u);

    // No frame runs between this call and the checks: the flights must be credited and the items
    // returned before SetActive comes back.
    collector->GetGameObject().SetActive(false);
    EXPECT_EQ(collector->FlyingCount(), 0u);
    EXPECT_EQ(Count(*wood), 2);
    EXPECT_EQ(Count(*coin), 3);
    EXPECT_TRUE(IsInPool(*a));
    EXPECT_TRUE(IsInPool(*b));

    // Switched on again and given a second, the collector would show a flight that had been left
    // behind: the wood count would pass 2, or a second return would log the pool warning.
    collector->GetGameObject().SetActive(true);
    RunFor(1);
    EXPECT_EQ(Count(*wood), 2) << "credited once";
    EXPECT_FALSE(engine::Log::Contains("already in its pool", engine::LogLevel::Warning));
}

// The level ends between pick-up and arrival. The flight still finishes and gives the item back,
// so the pool does not lose an object, but the inventory stays at 0.
TEST_F(CollectableTest, AnItemArrivingAfterTheLevelEndedIsReturnedButNotCounted) {
    Collectable* c = Place(*wood, 1, Vector3(0.8f, 0, 0));
    c->SetAsReadyToCollect(0);
    ASSERT_GT(FramesUntilPickedUp(), 0);
    ASSERT_EQ(collector->FlyingCount(), 1u);
    gm->LevelFinish(false);
    RunFor(1);
    EXPECT_EQ(Count(*wood), 0);
    EXPECT_TRUE(IsInPool(*c));
}

// Play is left before the item turns ready, so the overlap alone must not start a flight. The item
// staying available shows that it was not claimed either.
TEST_F(CollectableTest, NothingIsPickedUpOutsideGameplay) {
    gm->SetGameState(GameState::Ready);
    Collectable* c = Place(*wood, 1, Vector3(0.5f, 0, 0));
    c->SetAsReadyToCollect(0);
    RunFor(0.5f);
    EXPECT_EQ(collector->FlyingCount(), 0u);
    EXPECT_TRUE(c->IsAvailableToCollect());
}

// Activation alone does not make the item ready; the first frame does. The check between the two
// keeps these steps apart.
TEST_F(CollectableTest, ReadyAtStartMakesAPlacedCollectableReadyOnItsFirstFrame) {
    engine::GameObject* object = rt.CreateObject("Wood On The Beach");
    object->SetActive(false);
    object->GetTransform().SetPosition(Vector3(10, 0, 0));
    Collectable* c = AddCollectable(*object, *wood, 1);
    object->AddComponent<ReadyAtStartCollectable>()->collectable = c;
    object->SetActive(true);
    EXPECT_FALSE(c->IsReadyToCollect());
    rt.Frame(kFrame);
    EXPECT_TRUE(c->IsReadyToCollect());
}

// Each row's Possibility is compared with the roll on its own, and the chances are not summed. A
// roll of 40 misses the 30 and takes the 50; a roll of 60 misses both and gives -1, although 30 +
// 50 is 80. An empty table gives -1 as well.
TEST_F(CollectableTest, DropTableRowsAreChosenInOrderByTheRoll) {
    const std::vector<CollectableDrop> table = {Row(*wood, 30, {1, 1}, {1, 1}), Row(*coin, 50, {1, 1}, {1, 1})};
    EXPECT_EQ(CollectableDropResource::ChooseRow(table, 10), 0);
    EXPECT_EQ(CollectableDropResource::ChooseRow(table, 40), 1);
    EXPECT_EQ(CollectableDropResource::ChooseRow(table, 60), -1);
    EXPECT_EQ(CollectableDropResource::ChooseRow({}, 0), -1);
}

// The limit counts calls to Drop, not objects: one call throws two pieces here and uses up the
// limit of 1.
TEST_F(CollectableTest, DroppingIsLimitedPerEnableAndCountsEmptyThrows) {
    CollectableDropResource* dropper = MakeDropper({Row(*wood, 100, {2, 2}, {1, 1})});
    dropper->Drop(1);
    EXPECT_EQ(OutOfPool(*wood).size(), 2u);
    dropper->Drop(1);
    EXPECT_EQ(OutOfPool(*wood).size(), 2u) << "maxDropCount 1";
    // Switching the object off and on sets droppedCount back to 0 and opens the limit again. The
    // first two pieces are still lying about, so the next drop brings the total to 4.
    dropper->GetGameObject().SetActive(false);
    dropper->GetGameObject().SetActive(true);
    EXPECT_EQ(dropper->droppedCount, 0);
    dropper->Drop(1);
    EXPECT_EQ(OutOfPool(*wood).size(), 4u);

    CollectableDropResource* empty = MakeDropper({Row(*wood, 100, {0, 0}, {1, 1})});
    empty->Drop(1);
    EXPECT_EQ(empty->droppedCount, 1) << "counted even when nothing was thrown";
    EXPECT_EQ(OutOfPool(*wood).size(), 4u);
}

// A Possibility of 0 stands in for a lost roll. As that does not use up the limit of 1, the same
// dropper can be asked again once the flag is set, and then it has to throw.
TEST_F(CollectableTest, ALostRollThrowsOnlyWhenSomethingMustDrop) {
    CollectableDropResource* dropper = MakeDropper({Row(*coin, 0, {1, 1}, {1, 1})});
    dropper->Drop(1);
    EXPECT_TRUE(OutOfPool(*coin).empty());
    EXPECT_EQ(dropper->droppedCount, 0) << "a lost roll does not count as a drop";
    dropper->isNeedsToDropSomethingForSure = true;
    dropper->Drop(1);
    EXPECT_EQ(OutOfPool(*coin).size(), 1u);
}

TEST_F(CollectableTest, AThrownCollectableLandsAroundTheDropperAndBecomesReady) {
    CollectableDropResource* dropper = MakeDropper({Row(*wood, 100, {1, 1}, {1, 1})});
    dropper->dropOffset = Vector3(0, 0, 2);
    dropper->Drop(1);
    ASSERT_EQ(OutOfPool(*wood).size(), 1u);
    Collectable* c = OutOfPool(*wood)[0];
    EXPECT_FALSE(c->IsReadyToCollect()) << "waits while it flies";
    // The two runs of 0.4 s bracket the landing: the item is still waiting after the first and
    // ready after the second.
    RunFor(0.4f);
    EXPECT_FALSE(c->IsReadyToCollect());
    RunFor(0.4f);
    EXPECT_TRUE(c->IsReadyToCollect());
    // The scatter is measured from the dropper's position plus dropOffset, here (20, 0, 2), not
    // from the dropper itself.
    const Vector3 offset = c->GetTransform().Position() - (dropper->GetTransform().Position() + Vector3(0, 0, 2));
    EXPECT_LE(glm::length(offset), CollectableDropResource::kScatterRadius + 1e-3f);
    EXPECT_GE(offset.y, -1e-3f) << "the scatter never points down";
    EXPECT_NEAR(c->GetTransform().LocalScale().x, 1, 1e-3f) << "the pop scaled it back";
}

// The shipped play scene: each collectable pool's kind names that pool.
TEST(CollectableContentTest, ShippedPoolsAndItemDefinitionsAgree) {
    engine::Log::ClearCapture();
    const fs::path content = fs::path(TIDEHOLD_SOURCE_DIR) / "content";
    const fs::path previous = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(content);
    {
        // The inner block destroys the runtime before the previous content root is put back.
        engine::Runtime rt;
        rt.SetSceneLoader(std::make_unique<engine::ContentSceneLoader>(content));
        ASSERT_TRUE(rt.LoadScene("Game Scene"));
        ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
        ASSERT_NE(pools, nullptr);
        std::vector<std::string> pooledKinds;
        for (size_t i = 0; i < pools->ObjectPools.size(); ++i) {
            // Pools of other objects are skipped but still advance i, since an item definition
            // names its place among all pools, not just among those of collectables.
            auto* collectable = dynamic_cast<Collectable*>(pools->ObjectPools[i].GetPoolObjectPrefab());
            if (!collectable) continue;
            ASSERT_NE(collectable->itemData, nullptr) << "pool " << i;
            ItemData& data = *collectable->itemData;
            pooledKinds.push_back(data.ID);
            EXPECT_EQ(data.OwnerPoolIndex, static_cast<int>(i)) << data.ID;
            // The index is checked twice: as loaded, and after validation has worked it out
            // afresh, which must not change it.
            const int stored = data.OwnerPoolIndex;
            data.ManuallyValidate();
            EXPECT_EQ(data.OwnerPoolIndex, stored) << data.ID;
        }
        // Compared in pool order, so moving, adding or removing a collectable pool fails here even
        // when the indexes agree with each other.
        EXPECT_EQ(pooledKinds, (std::vector<std::string>{"Wood", "Stone", "Currency", "Plank", "WoodenSword",
                                                      "LeatherArmor"}));
        EXPECT_GE(rt.FindObjectsOfType<ReadyAtStartCollectable>(true).size(), 9u);
    }
    engine::Resources::SetContentRoot(previous);
}

}  // namespace
