#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasEventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/physics/Physics.h"
#include "game/collectables/CollectableDropResource.h"
#include "game/equipment/InventoryEquipmentSlot.h"
#include "game/equipment/PlayerEquipmentManager.h"
#include "game/equipment/Weapon.h"
#include "game/interactable/BaseBannerInteractable.h"
#include "game/interactable/InteractableChest.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryUIManager.h"
#include "game/inventory/ItemData.h"
#include "game/inventory/WeaponData.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/marketplace/MarketplaceUI.h"
#include "game/player/Player.h"
#include "game/player_upgrades/PlayerUpgradeOptionSelectUI.h"
#include "game/quests/QCollectItem.h"
#include "game/quests/QEquipTargetItem.h"
#include "game/quests/QInventoryMerge.h"
#include "game/quests/QSpendItemsAtMarketPlace.h"
#include "game/quests/QuestsManager.h"
#include "tests/data/RawStoreFile.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScreenBox.h"
#include "tests/support/ShippedContentRoot.h"

namespace game {
namespace {

constexpr std::uint32_t kGroundMask = 1u << 6;

bool IsOnGround(const engine::Vector3& at) {
    engine::Physics::SyncTransforms();
    return engine::Physics::Raycast(at + engine::Vector3(0, 0.5f, 0), engine::Vector3(0, -1, 0),
                                    1.0f, kGroundMask);
}

void RunFor(engine::Runtime& rt, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) rt.Frame(1.0f / 60);
}

// Tidehold launched with its chain saved at questNo (-1: a fresh save),
// run until the chain has set its quest up.
QuestsManager* LaunchTidehold(engine::Runtime& rt, int questNo) {
    rt.SetSceneLoader(
        std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
    DataManager::SetCurrentLevelIndex(1);
    if (questNo >= 0)
        engine::Preferences::Current().SetInt(QuestsManager::LastSavedQuestNoKey, questNo);
    if (!rt.LoadScene("Game Scene")) return nullptr;
    QuestsManager* manager = nullptr;
    for (int i = 0; i < 120 && !(manager && manager->IsReady()); ++i) {
        rt.Frame(1.0f / 60);
        manager = QuestsManager::Instance();
    }
    RunFor(rt, 0.2f);
    return manager && manager->IsReady() ? manager : nullptr;
}

// The chain's step of type T whose item (read by item) is id, or null.
template <class T, class Item>
const T* FindStep(const QuestsManager& manager, const std::string& id, Item item, int& index) {
    for (size_t i = 0; i < manager.Quests().size(); ++i)
        if (const auto* q = dynamic_cast<const T*>(manager.Quests()[i].Get());
            q && item(*q) && item(*q)->ID == id) {
            index = static_cast<int>(i);
            return q;
        }
    return nullptr;
}

InteractableChest* ChestNamed(engine::Runtime& rt, const std::string& name) {
    for (InteractableChest* chest : rt.FindObjectsOfType<InteractableChest>(true))
        if (chest->GetGameObject().Name() == name) return chest;
    return nullptr;
}

// After the planks come the gear steps, then the marketplace: the swords of
// a closed chest by the road (the step counts the one the hero wears, and
// gives the iron sword), the iron sword put on, two wooden swords merged.
// Launched at the chest's step, none of them is done before the hero does
// it: the chest is shut, the hero wears the wooden sword, not the iron one.
TEST(ShippedGearTest, TheSwordStepsFollowThePlanksAndNoneIsDoneBeforeTheHeroDoesIt) {
    testsupport::ShippedContentRoot content;
    int take = -1, equip = -1, merge = -1, planks = -1, sell = -1;
    {
        engine::Runtime rt;
        QuestsManager* manager = LaunchTidehold(rt, -1);
        ASSERT_NE(manager, nullptr);
        const auto itemOf = [](const QCollectItem& q) { return q.itemData; };
        ASSERT_NE(FindStep<QCollectItem>(*manager, "Plank", itemOf, planks), nullptr);
        ASSERT_NE(FindStep<QCollectItem>(*manager, "WoodenSword", itemOf, take), nullptr);
        ASSERT_NE(FindStep<QEquipTargetItem>(
                      *manager, "IronSword",
                      [](const QEquipTargetItem& q) { return q.targetItemData; }, equip),
                  nullptr);
        ASSERT_NE(FindStep<QInventoryMerge>(
                      *manager, "WoodenSword",
                      [](const QInventoryMerge& q) { return q.targetItemData; }, merge),
                  nullptr);
        ASSERT_NE(FindStep<QSpendItemsAtMarketPlace>(
                      *manager, "Stone",
                      [](const QSpendItemsAtMarketPlace& q) { return q.itemData; }, sell),
                  nullptr);
        EXPECT_EQ(take, planks + 1);
        EXPECT_EQ(equip, take + 1);
        EXPECT_EQ(merge, equip + 1);
        EXPECT_EQ(sell, merge + 1);
    }
    engine::Runtime rt;
    const size_t errorsBefore = engine::Log::Count(engine::LogLevel::Error);
    QuestsManager* manager = LaunchTidehold(rt, take);
    ASSERT_NE(manager, nullptr);
    const auto* step = dynamic_cast<const QCollectItem*>(manager->CurrentQuest());
    ASSERT_NE(step, nullptr);
    InteractableChest* chest = ChestNamed(rt, "Sword Chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->GetGameObject().IsActiveInHierarchy());
    EXPECT_FALSE(chest->IsInteracted());
    EXPECT_TRUE(IsOnGround(chest->GetTransform().Position()));
    ASSERT_NE(step->lineRendererPoint, nullptr);
    EXPECT_EQ(&step->lineRendererPoint->GetGameObject(), &chest->GetGameObject());
    const auto* dropper = chest->GetGameObject().GetComponent<CollectableDropResource>();
    ASSERT_NE(dropper, nullptr);
    const auto loot = dropper->CertainLoot();
    ASSERT_TRUE(loot.has_value());
    ASSERT_NE(loot->data, nullptr);
    EXPECT_EQ(loot->data->ID, "WoodenSword");
    InventoryManager* inventory = InventoryManager::Instance();
    ASSERT_NE(inventory, nullptr);
    const int worn = inventory->GetTotalCountByDataID("WoodenSword");
    EXPECT_EQ(worn, 1);
    EXPECT_EQ(step->TargetValue, worn + loot->units) << "the worn sword and the chest's";
    EXPECT_FALSE(manager->IsCurrentQuestCompleted());
    ASSERT_TRUE(step->HasPrize());
    EXPECT_EQ(step->PrizeItemData->ID, "IronSword");
    EXPECT_EQ(inventory->GetTotalCountByDataID("IronSword"), 0);

    auto* equipStep = dynamic_cast<QEquipTargetItem*>(manager->Quests()[equip].Get());
    ASSERT_NE(equipStep, nullptr);
    InventoryEquipmentSlot* slot = equipStep->TargetSlot();
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->EquippedItem(), nullptr);
    EXPECT_EQ(slot->EquippedItem()->DataID, "WoodenSword");
    EXPECT_FALSE(equipStep->IsTargetEquipped());
    const auto* mergeStep = dynamic_cast<const QInventoryMerge*>(manager->Quests()[merge].Get());
    ASSERT_NE(mergeStep, nullptr);
    ASSERT_NE(mergeStep->targetItemData->MergeResultItemData, nullptr);
    EXPECT_EQ(mergeStep->targetItemData->MergeResultItemData->ID, "IronSword");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errorsBefore);
}

// The chest step's prize, the iron sword, and the chain moving past the step
// are committed together: a quit at any commit leaves the prize unpaid with
// the step still current, or paid with the chain past it, never paid with
// the step to play again (which would pay it twice).
TEST(ShippedGearTest, TheSwordStepsPrizeIsSavedWithTheChainMovingOn) {
    testsupport::ShippedContentRoot content;
    testsupport::ScratchFolder folder("gear-prize");
    int take = -1;
    {
        engine::Runtime rt;
        QuestsManager* manager = LaunchTidehold(rt, -1);
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(
            FindStep<QCollectItem>(
                *manager, "WoodenSword", [](const QCollectItem& q) { return q.itemData; }, take),
            nullptr);
    }
    engine::Runtime rt;
    std::unique_ptr<engine::SqlitePreferencesStore> owned =
        engine::SqlitePreferencesStore::Open(folder.Path() / "store.db");
    ASSERT_NE(owned, nullptr);
    engine::SqlitePreferencesStore* store = owned.get();
    engine::Preferences::Install(std::move(owned));
    QuestsManager* manager = LaunchTidehold(rt, take);
    ASSERT_NE(manager, nullptr);
    InventoryManager* inventory = InventoryManager::Instance();
    ASSERT_NE(inventory, nullptr);
    ItemData* sword = inventory->GetItemDataByID("WoodenSword");
    ASSERT_NE(sword, nullptr);
    inventory->AddItemToInventory(*sword, 1, false);
    inventory->AddItemToInventory(*sword, 1, false);
    RunFor(rt, 0.2f);
    ASSERT_TRUE(manager->IsCurrentQuestCompleted());
    ASSERT_EQ(manager->CurrentQuest()->QuestNo(), take);
    // What a relaunch would find after each commit: the file as another
    // reader sees it (the store itself is locked while it reports one).
    const std::filesystem::path file = folder.Path() / "store.db";
    int paidEarly = 0, commits = 0;
    store->SetCommitListener([&] {
        ++commits;
        std::map<std::string, std::string> rows = testsupport::RawStoreFile(file).Rows();
        const bool isPaid =
            rows[InventoryManager::SavedInventoryKey].find("IronSword") != std::string::npos;
        const bool isMovedOn = std::stoi("0" + rows[QuestsManager::LastSavedQuestNoKey]) > take;
        if (isPaid && !isMovedOn) ++paidEarly;
    });
    manager->CurrentQuestPrizeClaimed();
    store->SetCommitListener(nullptr);
    EXPECT_GT(commits, 0);
    EXPECT_EQ(paidEarly, 0);
    EXPECT_EQ(inventory->GetTotalCountByDataID("IronSword"), 1);
    EXPECT_GT(store->GetInt(QuestsManager::LastSavedQuestNoKey, 0), take);
}

// Every sword kind, worn, shows its own model in the hero's hand and sets the
// hero's damage: a kind without a model would leave the hero unable to strike.
TEST(ShippedGearTest, EverySwordKindWornShowsItsModelAndSetsTheDamage) {
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    ASSERT_NE(LaunchTidehold(rt, -1), nullptr);
    Player* hero = GameManager::Instance()->Player.Get();
    ASSERT_NE(hero, nullptr);
    auto* equipment = hero->GetGameObject().GetComponentInChildren<PlayerEquipmentManager>(true);
    ASSERT_NE(equipment, nullptr);
    std::vector<Weapon*> models = hero->GetGameObject().GetComponentsInChildren<Weapon>(true);
    for (const char* id : {"WoodenSword", "IronSword", "SteelSword"}) {
        SCOPED_TRACE(id);
        auto* data = engine::Resources::Load<WeaponData>(std::string("ItemDatas/") + id);
        ASSERT_NE(data, nullptr);
        engine::Log::ClearCapture();
        equipment->ChangeWeapon(data);
        EXPECT_FALSE(engine::Log::Contains("no weapon model", engine::LogLevel::Warning));
        int shown = 0;
        for (Weapon* model : models)
            if (model->GetWeaponData() == data) ++shown;
        EXPECT_EQ(shown, 1) << "one model of the kind";
        EXPECT_FLOAT_EQ(hero->DamagePower(), data->DamageValue(-1));
    }
    EXPECT_LT(engine::Resources::Load<WeaponData>("ItemDatas/WoodenSword")->DamageValue(-1),
              engine::Resources::Load<WeaponData>("ItemDatas/IronSword")->DamageValue(-1))
        << "the merge gives a better sword";
}

// The upgrade banner at the town's edge is hidden while the tutorial runs;
// on a save past it, it stands on the ground and walking in and stopping
// there opens the upgrade pick with options to choose from.
TEST(ShippedGearTest, TheUpgradeBannerShowsAfterTheTutorialAndOffersAPickOnAWalkIn) {
    testsupport::ShippedContentRoot content;
    int afterTutorial = -1;
    {
        engine::Runtime rt;
        QuestsManager* manager = LaunchTidehold(rt, -1);
        ASSERT_NE(manager, nullptr);
        ASSERT_FALSE(manager->IsTutorialCompleted());
        std::vector<BaseBannerInteractable*> banners =
            rt.FindObjectsOfType<BaseBannerInteractable>(true);
        ASSERT_EQ(banners.size(), 1u);
        EXPECT_FALSE(banners[0]->GetGameObject().IsActiveSelf()) << "hidden in the tutorial";
        ASSERT_NE(manager->tutorialEndQuest.Get(), nullptr);
        afterTutorial = manager->tutorialEndQuest->QuestNo() + 1;
    }
    engine::Runtime rt;
    QuestsManager* manager = LaunchTidehold(rt, afterTutorial);
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->IsTutorialCompleted());
    std::vector<BaseBannerInteractable*> banners =
        rt.FindObjectsOfType<BaseBannerInteractable>(true);
    ASSERT_EQ(banners.size(), 1u);
    BaseBannerInteractable* banner = banners[0];
    ASSERT_TRUE(banner->GetGameObject().IsActiveInHierarchy());
    const engine::Vector3 at = banner->GetTransform().Position();
    EXPECT_TRUE(IsOnGround(at));
    PlayerUpgradeOptionSelectUI* pick = PlayerUpgradeOptionSelectUI::Find();
    ASSERT_NE(pick, nullptr);
    ASSERT_FALSE(pick->IsOpen());

    Player* hero = GameManager::Instance()->Player.Get();
    ASSERT_NE(hero, nullptr);
    hero->GetTransform().SetPosition(at + engine::Vector3(0, 0.05f, -2.4f));
    RunFor(rt, 0.5f);
    ASSERT_FALSE(pick->IsOpen()) << "outside the banner's ring";
    engine::InputService& input = engine::InputService::Current();
    input.FeedGamepadStick(engine::Vector2(0, 1));
    RunFor(rt, 0.3f);
    input.FeedGamepadStick(engine::Vector2(0, 0));
    RunFor(rt, 0.6f);
    EXPECT_TRUE(pick->IsOpen());
    EXPECT_FALSE(pick->ShownViews().empty());
}

using testsupport::BoxOf;
using testsupport::ScreenBox;

bool Overlaps(const ScreenBox& a, const ScreenBox& b) {
    return a.Overlaps(b);
}

const engine::GameObject* Named(engine::Runtime& rt, const std::string& name) {
    for (engine::Button* button : rt.FindObjectsOfType<engine::Button>(true))
        if (button->GetGameObject().Name() == name) return &button->GetGameObject();
    return nullptr;
}

bool IsSelfOrChild(const engine::GameObject& hit, const engine::GameObject& of) {
    for (const engine::Transform* t = &hit.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &of) return true;
    return false;
}

// The play screen's round buttons down the right edge and the settings
// button keep clear of each other and on screen, in the phone-portrait
// reference and in landscape windows; with the inventory's button shown, a
// tap on the marketplace's close button reaches that button, not another.
TEST(ShippedGearTest, TheRightEdgeButtonsKeepClearAndUnderThePopUpsInPortraitAndLandscape) {
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    ASSERT_NE(LaunchTidehold(rt, -1), nullptr);
    InventoryUIManager* inventory = InventoryUIManager::Instance();
    ASSERT_NE(inventory, nullptr);
    inventory->ShowOpenButton();
    MarketplaceUI* market = MarketplaceUI::Find();
    ASSERT_NE(market, nullptr);
    market->ShowPopUp();
    RunFor(rt, 0.6f);
    ASSERT_TRUE(market->IsShowing());
    const char* const names[] = {"Gear Button", "Villager Assign Button", "Player Upgrades Button",
                                 "Inventory Button"};
    const engine::Vector2 sizes[] = {
        {1080, 1920}, {540, 960}, {1280, 720}, {1920, 1080}, {800, 600}};
    for (const engine::Vector2& size : sizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + " x " +
                     std::to_string(static_cast<int>(size.y)));
        engine::Canvas::SetScreenSize(size);
        engine::LayoutRebuilder::RebuildAllCanvases();
        std::vector<ScreenBox> boxes;
        for (const char* name : names) {
            const engine::GameObject* button = Named(rt, name);
            ASSERT_NE(button, nullptr) << name;
            const ScreenBox box = BoxOf(*button);
            EXPECT_GE(box.left, 0) << name;
            EXPECT_GE(box.bottom, 0) << name;
            EXPECT_LE(box.right, size.x) << name;
            EXPECT_LE(box.top, size.y) << name;
            for (size_t i = 0; i < boxes.size(); ++i)
                EXPECT_FALSE(Overlaps(box, boxes[i])) << name << " on " << names[i];
            boxes.push_back(box);
        }
        const engine::Button* close = market->CloseButton();
        ASSERT_NE(close, nullptr);
        const ScreenBox box = BoxOf(close->GetGameObject());
        const engine::Vector2 centre{(box.left + box.right) / 2, (box.bottom + box.top) / 2};
        const engine::Graphic* hit = engine::CanvasEventSystem::Current().Raycast(centre);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(IsSelfOrChild(hit->GetGameObject(), close->GetGameObject()))
            << "the tap lands on " << hit->GetGameObject().Name();
    }
    engine::Canvas::SetScreenSize({1080, 1920});
}

const engine::GameObject* ObjectNamed(engine::Runtime& rt, const std::string& name) {
    for (engine::RectTransform* rect : rt.FindObjectsOfType<engine::RectTransform>(true))
        if (rect->GetGameObject().Name() == name) return &rect->GetGameObject();
    return nullptr;
}

// The inventory's panel and the pop-ups over it sit below the hero in the
// middle of a portrait phone and beside it in landscape windows (16:9 and
// 4:3), and stay on screen.
TEST(ShippedGearTest, TheInventoryPanelsKeepClearOfTheHeroInPortraitAndLandscape) {
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    ASSERT_NE(LaunchTidehold(rt, -1), nullptr);
    const engine::Vector2 sizes[] = {
        {1080, 1920}, {540, 960}, {1280, 720}, {1920, 1080}, {800, 600}};
    for (const engine::Vector2& size : sizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + " x " +
                     std::to_string(static_cast<int>(size.y)));
        engine::Canvas::SetScreenSize(size);
        // The hero's figure in the middle of the screen.
        const ScreenBox hero{size.x * 0.48f, size.y * 0.47f, size.x * 0.52f, size.y * 0.53f};
        for (const char* name : {"Inventory Panel", "Item Body", "New Item Panel"}) {
            const engine::GameObject* panel = ObjectNamed(rt, name);
            ASSERT_NE(panel, nullptr) << name;
            const ScreenBox box = BoxOf(*panel);
            EXPECT_FALSE(Overlaps(box, hero)) << name << " covers the hero";
            EXPECT_GT(box.top - box.bottom, size.y * 0.2f) << name << " laid out at its size";
            EXPECT_GE(box.left, 0) << name;
            EXPECT_GE(box.bottom, 0) << name;
            EXPECT_LE(box.right, size.x) << name;
            EXPECT_LE(box.top, size.y) << name;
        }
    }
    engine::Canvas::SetScreenSize({1080, 1920});
}

}  // namespace
}  // namespace game
