/*
 * Checks that a chest's loot stays owed until it is picked up: opening writes a pending record,
 * each pick-up shrinks that record in the same commit as the inventory, and a chest built over an
 * existing record lays the loot out again. The fixture creates inventory, game manager, pools and
 * collector in one runtime; tests add chests, run frames and compare the recording store with the
 * chest's own PendingLoot. Saved keys must be written before MakeChest, because the chest has read
 * them by the time it returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "CommitRecordingStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/collectables/Collectable.h"
#include "game/collectables/CollectableDropResource.h"
#include "game/collectables/PlayerCollectManager.h"
#include "game/interactable/InteractableChest.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/GameManager.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"
#include "tests/support/ShippedContentRoot.h"

using namespace game;
using engine::Vector3;
using testing_game::CommitRecordingStore;

namespace {

// Seconds per frame, so Run(1.0f) makes 50 frames.
constexpr float kFrame = 0.02f;
const Vector3 kFarAway(30, 0, 0);
// The chests' saved keys: no level is current, so section 0 and level 0.
std::string Key(const std::string& id, const char* suffix) {
    // Key("chest", "_PendingLoot") gives "0_0_chest_PendingLoot".
    return "0_0_" + id + suffix;
}

// The shipped item definitions and the inventory on a store that records its commits,
// the game in play, pools laid out like the island's (3 is the coins'), a collector far
// from everything (pick-ups are started by hand) and chests that drop three coins.
class ChestLootTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        inventory = rt.CreateObject("Inventory")->AddComponent<InventoryManager>();
        gm = rt.CreateObject("Game Manager")->AddComponent<GameManager>();
        engine::GameObject* poolsObject = rt.CreateObject("Object Pooling Manager");
        // Inactive while the pools are filled, so the manager comes to life with its whole list.
        poolsObject->SetActive(false);
        pools = poolsObject->AddComponent<ObjectPoolingManager>();
        // The position in this list is the pool index. Wood stands twice so that Stone lands at 2
        // and Currency at 3.
        for (const char* id : {"Wood", "Wood", "Stone", "Currency"}) {
            engine::GameObject* c = _templates.CreateObject(std::string(id) + " Collectable");
            auto* sphere = c->AddComponent<engine::SphereCollider>();
            sphere->isTrigger = true;
            sphere->SetEnabled(false);
            auto* collectable = c->AddComponent<Collectable>();
            // The definitions come from the inventory, which therefore has to be created before
            // the pools.
            collectable->itemData = inventory->GetItemDataByID(id);
            collectable->colliders.push_back(sphere);
            ObjectPool pool;
            pool.poolObjectPrefab = c;
            pools->ObjectPools.push_back(pool);
        }
        poolsObject->SetActive(true);
        engine::GameObject* hero = rt.CreateObject("Collect Area");
        hero->GetTransform().SetPosition(kFarAway);
        collector = hero->AddComponent<PlayerCollectManager>();
        rt.Frame(kFrame);
        gm->SetGameState(GameState::Gameplay);
    }

    // Equal ends in CountRange fix the drop at three coins, whatever the random draw. The id is
    // set while the object is inactive, since the saved keys are built from it, and the closing
    // frame lets the chest start up before the caller looks at it.
    InteractableChest* MakeChest(const std::string& id) {
        engine::GameObject* object = rt.CreateObject("Chest " + id);
        object->SetActive(false);
        auto* chest = object->AddComponent<InteractableChest>();
        chest->id = id;
        chest->isJustOneTimeForAllGame = true;
        auto* dropper = object->AddComponent<CollectableDropResource>();
        CollectableDrop coins;
        coins.CountRange = {3, 3};
        coins.CollectableItemData = inventory->GetItemDataByID("Currency");
        dropper->collectableDrops = {coins};
        object->SetActive(true);
        rt.Frame(kFrame);
        return chest;
    }

    // Loot lying in the world that a chest still owes.
    std::vector<Collectable*> OwedLoot() {
        // Pieces come in whatever order the search finds them, so callers compare counts and sums,
        // not a particular element.
        std::vector<Collectable*> out;
        for (Collectable* c : rt.FindObjectsOfType<Collectable>())
            if (c->HasPickUpClaim()) out.push_back(c);
        return out;
    }
    // Starts the pick-up directly, as the collector is out of reach, then runs a second of frames
    // so the flight has arrived and the inventory is credited before the caller checks.
    void PickUp(Collectable& c) {
        collector->Collect(c);
        Run(1.0f);
    }
    // Rounds to the nearest number of frames. Without the added half, a quotient falling just
    // under 50 would be cut to 49.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    int Coins() const { return inventory->GetTotalCountByDataID("Currency"); }

    // Declared ahead of the runtime: members are destroyed in reverse order, so this one outlives
    // it.
    testsupport::ShippedContentRoot _contentRoot;
    engine::Runtime rt;
    // Installed before SetUp runs, so the inventory and the chests created there and later find
    // the recording store in place.
    CommitRecordingStore& store = CommitRecordingStore::Install();
    engine::Scene& _templates = rt.CreateStagingScene("Templates");
    InventoryManager* inventory = nullptr;
    GameManager* gm = nullptr;
    ObjectPoolingManager* pools = nullptr;
    PlayerCollectManager* collector = nullptr;
};

}  // namespace

TEST_F(ChestLootTest, AnOpeningSavesItsLootAsPendingAndEachPickUpSettlesItsPieceWithTheInventory) {
    InteractableChest* chest = MakeChest("chest");
    // Drops the commits made while the chest was being built, so the count below covers the
    // opening alone.
    store.commits.clear();
    chest->Open(true);
    ASSERT_EQ(store.commits.size(), 1u) << "the opening and the loot it owes are one commit";
    // Equality also rules out further keys: opening by itself does not write the inventory.
    EXPECT_EQ(store.commits[0], (CommitRecordingStore::Commit{Key("chest", "_IsInteracted"),
                                                              Key("chest", "_PendingLoot")}));
    // The whole string is compared, so field names and their order are part of the check. Three
    // coins become three entries with indexes 0 to 2, not one entry with a count of 3.
    EXPECT_EQ(store.GetString(Key("chest", "_PendingLoot")),
              R"({"List":[{"DataID":"Currency","UniqueInventoryIndex":0,"Count":1},)"
              R"({"DataID":"Currency","UniqueInventoryIndex":1,"Count":1},)"
              R"({"DataID":"Currency","UniqueInventoryIndex":2,"Count":1}]})");
    Run(1.0f);  // landed and ready
    // Taken once for all three pick-ups: pieces 1 and 2 are still on the ground when their turn
    // comes.
    std::vector<Collectable*> loot = OwedLoot();
    ASSERT_EQ(loot.size(), 3u);

    store.commits.clear();
    PickUp(*loot[0]);
    EXPECT_EQ(Coins(), 1);
    EXPECT_EQ(chest->PendingLoot().size(), 2u);
    // One pick-up may touch the record in one commit only, and that commit must hold the inventory
    // key too. Were they separate, a stop between them could lose the coin or pay it out twice.
    const auto settled = store.CommitsOf(Key("chest", "_PendingLoot"));
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_TRUE(settled[0].count(InventoryManager::SavedInventoryKey))
        << "the gain and the settled piece commit together";

    PickUp(*loot[1]);
    PickUp(*loot[2]);
    EXPECT_EQ(Coins(), 3);
    EXPECT_TRUE(chest->PendingLoot().empty());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

// Plants a record as an earlier run would have left it, with index 1 already settled. The entries
// 0 and 2 must become two collectables, not five: each carries its entry's count as its value, 1 +
// 4 = 5.
TEST_F(ChestLootTest, ARelaunchLaysThePendingLootByTheChestUntilItIsPickedUp) {
    store.SetInt(Key("chest", "_IsInteracted"), 1);
    store.SetString(Key("chest", "_PendingLoot"),
                    R"({"List":[{"DataID":"Currency","UniqueInventoryIndex":0,"Count":1},)"
                    R"({"DataID":"Currency","UniqueInventoryIndex":2,"Count":4}]})");
    InteractableChest* chest = MakeChest("chest");
    EXPECT_TRUE(chest->IsInteracted());
    EXPECT_FALSE(chest->GetGameObject().IsActiveSelf());
    EXPECT_EQ(chest->GetGameObject().GetComponent<CollectableDropResource>()->droppedCount, 0)
        << "no new drop";
    std::vector<Collectable*> loot = OwedLoot();
    ASSERT_EQ(loot.size(), 2u);
    int value = 0;
    for (Collectable* c : loot) {
        // Only MakeChest's single frame has run, so relaid pieces are ready without the wait that
        // a thrown piece goes through.
        EXPECT_TRUE(c->IsReadyToCollect());
        EXPECT_LT(glm::distance(c->GetTransform().Position(), chest->GetTransform().Position()),
                  CollectableDropResource::kScatterRadius);
        value += c->Value();
    }
    EXPECT_EQ(value, 5);

    // Collected in the opposite order to the list, so settling cannot lean on the first entry
    // being taken first.
    PickUp(*loot[1]);
    EXPECT_EQ(chest->PendingLoot().size(), 1u);
    PickUp(*loot[0]);
    EXPECT_EQ(Coins(), 5);
    EXPECT_TRUE(chest->PendingLoot().empty());

    // The next launch owes nothing more.
    rt.Destroy(&chest->GetGameObject());
    // Lets the destruction go through before a chest with the same id, and so the same keys, is
    // built.
    rt.Frame(kFrame);
    MakeChest("chest");
    EXPECT_TRUE(OwedLoot().empty());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

// Each case plants one malformed record under its own chest id, so nothing saved by one case
// reaches the next. The chest must still count as opened, lay out no loot and leave the planted
// value where it was.
TEST_F(ChestLootTest, UnreadablePendingLootIsKeptAsideWithOneLine) {
    struct Case {
        const char* name;
        // Holds a string, an integer or a float, so a case can also plant the wrong kind of value.
        engine::PreferenceValue value;
    };
    const std::vector<Case> cases = {
        {"not JSON", std::string("{\"List\":[")},
        {"a number under the record's key", int32_t{7}},
        {"a decimal under the record's key", 2.5f},
        {"not the record's shape", std::string(R"({"Pieces":[]})")},
        {"an unknown item",
         std::string(R"({"List":[{"DataID":"Gold","UniqueInventoryIndex":0,"Count":1}]})")},
        {"a negative count",
         std::string(R"({"List":[{"DataID":"Currency","UniqueInventoryIndex":0,"Count":-3}]})")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::ClearCapture();
        const std::string id = "bad" + std::to_string(n++);
        const std::string key = Key(id, "_PendingLoot");
        store.SetInt(Key(id, "_IsInteracted"), 1);
        // Picks the setter that matches the kind held, so 2.5f goes through SetFloat and stays a
        // float in the store. The type is decayed because v arrives as a const reference.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int32_t>)
                    store.SetInt(key, v);
                else if constexpr (std::is_same_v<T, float>)
                    store.SetFloat(key, v);
                else
                    store.SetString(key, v);
            },
            c.value);
        InteractableChest* chest = MakeChest(id);
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(
            engine::Log::Contains("\"" + key + "\" is unreadable", engine::LogLevel::Error));
        // Comparing the variants checks kind as well as content: an integer 7 copied as the text
        // "7" would fail.
        EXPECT_EQ(store.Get(key + "_Unreadable"), c.value) << "kept aside with its kind";
        EXPECT_EQ(store.Get(key), c.value) << "the record itself is not written over";
        EXPECT_TRUE(chest->IsInteracted());
        EXPECT_TRUE(OwedLoot().empty());
        EXPECT_EQ(store.GetInt(Key(id, "_IsInteracted")), 1);
        rt.Destroy(&chest->GetGameObject());
        rt.Frame(kFrame);
    }
}
