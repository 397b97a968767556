/*
 * Checks the shipped gear chests from scene load to thrown loot, on a temporary copy of the
 * content with a fixture scene added. The content root, a global setting, points at the copy while
 * a runtime loads the scene and gets its pools by hand. The chests are then opened, the throw is
 * played out in frames, and the item IDs lying in the scene are compared as a sorted list. The
 * runtime lives in an inner block so that it is gone before the root is set back and the copy
 * deleted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "game/collectables/Collectable.h"
#include "game/collectables/CollectableDropResource.h"
#include "game/interactable/InteractableChest.h"
#include "game/inventory/ItemData.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// The pools of "Game Scene", in their order (tools/levelkit.py POOLS).
const char* const kPools[] = {"prefabs/WorldTextEffect",
                              "prefabs/Collectable Wood",
                              "prefabs/Collectable Stone",
                              "prefabs/Collectable Currency",
                              "prefabs/Collectable Plank",
                              "prefabs/Arrow",
                              "prefabs/Ice Effect",
                              "prefabs/Collectable WoodenSword",
                              "prefabs/Collectable LeatherArmor"};

// The gear chests of tools/gearkit.py (its fixture) on the shipped content:
// opened, they throw two wooden swords and a leather armour.
TEST(GearKitContentTest, TheChestsThrowTwoSwordsToMergeAndAnArmour) {
    // Starts the capture empty, so that the error count at the end covers this test's own
    // messages.
    engine::Log::ClearCapture();
    const fs::path root = fs::path(TIDEHOLD_BINARY_DIR) / "test-content-gear";
    // A run that stopped at a failed assertion never reached its own cleanup, so leftovers go
    // first.
    fs::remove_all(root);
    fs::copy(fs::path(TIDEHOLD_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
    fs::copy_file(fs::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/gear/scenes/Gear.json",
                  root / "scenes" / "Gear.json");
    const fs::path previous = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(root);
    {
        engine::Runtime rt;
        rt.SetSceneLoader(std::make_unique<engine::ContentSceneLoader>(root));
        ASSERT_TRUE(rt.LoadScene("Gear"));
        engine::GameObject* poolsObject = rt.CreateObject("Pools");
        // Kept inactive until the nine pool entries have their prefabs, so that the manager is not
        // activated with an empty list.
        poolsObject->SetActive(false);
        auto* pools = poolsObject->AddComponent<ObjectPoolingManager>();
        pools->ObjectPools.resize(std::size(kPools));
        for (size_t i = 0; i < std::size(kPools); ++i)
            pools->ObjectPools[i].poolObjectPrefab = engine::PrefabLibrary::Load(kPools[i]);
        poolsObject->SetActive(true);
        rt.Frame(0.02f);
        std::vector<InteractableChest*> chests = rt.FindObjectsOfType<InteractableChest>(true);
        ASSERT_EQ(chests.size(), 2u);
        for (InteractableChest* chest : chests) chest->Open(true);
        // 60 frames of 0.02 s give the chests 1.2 s to throw.
        for (int i = 0; i < 60; ++i) rt.Frame(0.02f);
        std::vector<std::string> thrown;
        for (Collectable* c : rt.FindObjectsOfType<Collectable>())
            if (c->itemData) thrown.push_back(c->itemData->ID);
        // Sorted because the order in which objects are found is no part of the test.
        std::sort(thrown.begin(), thrown.end());
        EXPECT_EQ(thrown, (std::vector<std::string>{"LeatherArmor", "WoodenSword", "WoodenSword"}));
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
    }
    engine::Resources::SetContentRoot(previous);
    fs::remove_all(root);
}

}  // namespace
