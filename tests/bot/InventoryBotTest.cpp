/*
 * Lets the whole bot play two inventory quests, equipping a sword and merging two, through a
 * screen built by hand. SetUp wires the inventory, screen and hero; a test then makes its quest
 * and hands it to Play, which installs the bot. From there the test only runs frames and watches
 * the quest, the inventory and the screen for the result. Each wait has a frame limit, so a stuck
 * bot fails a check, most of which print what it was doing, instead of hanging.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bot/PlayBot.h"
#include "bot/QuestTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasEventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/damageables/HealthController.h"
#include "game/drag_drop_ui/UIDragManager.h"
#include "game/drag_drop_ui/UIDraggableElement.h"
#include "game/drag_drop_ui/UIElementSlot.h"
#include "game/equipment/InventoryEquipmentSlot.h"
#include "game/equipment/PlayerEquipmentManager.h"
#include "game/equipment/SwordWeapon.h"
#include "game/inventory/InventoryItemUIElement.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryUIManager.h"
#include "game/inventory/WeaponData.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerWeaponsAttackManager.h"
#include "game/quests/QEquipTargetItem.h"
#include "game/quests/QInventoryMerge.h"
#include "tests/bot/OneQuest.h"

using engine::Vector2;

namespace {

constexpr float kFrame = 0.02f;
// Built from the source directory given at compile time, so the fixture is found whatever the
// working directory is.
const std::filesystem::path kItems =
    std::filesystem::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/equipment";

using testsupport::OneQuest;

// The inventory screen on a 1080 x 1920 canvas, closed: its open button at
// the right, the weapon slot above the tile list, the close button; a hero
// with a sword model; two swords in the inventory.
class InventoryBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        engine::Resources::SetContentRoot(kItems);
        engine::Canvas::SetScreenSize({1080, 1920});
        game::GameManager* gm = rt.CreateObject("Game Manager")->AddComponent<game::GameManager>();
        engine::GameObject* inventoryObject = rt.CreateObject("Inventory");
        // Stays inactive until the starting list is filled, so the component does not wake up with
        // an empty one.
        inventoryObject->SetActive(false);
        inventory = inventoryObject->AddComponent<game::InventoryManager>();
        // Two entries of the same item, one for each end of the merge drag; the equip test counts
        // on the total of 2.
        inventory->startingInventory = {{"Sword", 2, 1}, {"Sword", 3, 1}};
        inventoryObject->SetActive(true);
        game::PlayerEquipmentManager::SetIsGotStartingEquipment(true);

        engine::GameObject* canvas = Rect("Canvas", nullptr, {0, 0}, {1080, 1920});
        auto* c = canvas->AddComponent<engine::Canvas>();
        engine::GameObject* holder = Rect("Inventory Screen", canvas, {0, 0}, {1080, 1920});
        // The holder is switched on only after its buttons, slots and tile prefab are all assigned
        // below. The screen component must not wake before them.
        holder->SetActive(false);
        screen = holder->AddComponent<game::InventoryUIManager>();
        holder->AddComponent<game::UIDragManager>()->canvas = c;
        // A child of the holder and not of the group, so it can show while the group is hidden.
        // The close button sits inside the group and appears only with it.
        screen->openButtonObject = AddButton(holder, "Inventory Button", {900, 1000}, {1040, 1140});
        engine::GameObject* group = Rect("Group", holder, {0, 0}, {1080, 1920});
        // Left inactive even when the holder is switched on: this is what makes the screen start
        // closed.
        group->SetActive(false);
        screen->group = group;
        screen->closeButton = AddButton(group, "Inventory Close", {960, 860}, {1040, 940})
                                  ->GetComponent<engine::Button>();
        engine::GameObject* list = Rect("Item List", group, {40, 40}, {1040, 500});
        list->AddComponent<engine::Image>();
        list->AddComponent<engine::GridLayoutGroup>()->cellSize = {150, 150};
        list->AddComponent<game::UIElementSlot>()->isMainSlot = true;
        // The list has to hold both sword tiles at once, so the limit of one element is lifted
        // here.
        list->GetComponent<game::UIElementSlot>()->isOnlyForOneElement = false;
        screen->mainSlot = list->GetComponent<game::UIElementSlot>();
        weaponSlot = Rect("Weapon Slot", group, {100, 620}, {270, 790});
        weaponSlot->AddComponent<engine::Image>();
        weaponSlot->AddComponent<game::UIElementSlot>()->slotType = game::ItemTypes::Weapon;
        auto* bridge = weaponSlot->AddComponent<game::InventoryEquipmentSlot>();
        screen->equipmentSlots.push_back(bridge);

        // An ordinary scene object stands in for the tile prefab. It hangs under the holder,
        // outside the group and the item list, so it is not itself one of the listed items.
        engine::GameObject* tile = Rect("Tile", holder, {0, 0}, {150, 150});
        tile->AddComponent<engine::Image>();
        tile->AddComponent<game::UIDraggableElement>();
        tile->AddComponent<game::InventoryItemUIElement>();
        screen->itemUIElementPrefab = tile;
        holder->SetActive(true);

        engine::GameObject* heroObject = rt.CreateObject("Hero");
        // As with the screen, the hero wakes only once its components and the sword model are in
        // place, so the equipment manager can find the model among its children.
        heroObject->SetActive(false);
        heroObject->AddComponent<game::HealthController>();
        gm->Player = heroObject->AddComponent<game::Player>();
        heroObject->AddComponent<game::PlayerWeaponsAttackManager>();
        heroObject->AddComponent<game::PlayerEquipmentManager>();
        engine::GameObject* model = rt.CreateObject("Sword Model", &heroObject->GetTransform());
        model->AddComponent<game::SwordWeapon>()->weaponData =
            engine::Resources::Load<game::WeaponData>("ItemDatas/Sword");
        heroObject->SetActive(true);
        engine::CanvasEventSystem::Current();
        // A few frames let everything start and the tiles settle before a bot is installed.
        for (int i = 0; i < 5; ++i) rt.Frame(kFrame);
    }

    // Places a rectangle by its corners, counted from the parent's lower left. Anchors and pivot
    // all sit at that corner, so the position is min and the size is max - min: the weapon slot
    // from (100, 620) to (270, 790) becomes 170 by 170. The parents used here all start at (0, 0),
    // so the numbers are also canvas coordinates. Without a parent both corners are ignored and
    // the rectangle keeps its defaults.
    engine::GameObject* Rect(const char* name, engine::GameObject* parent, Vector2 min,
                             Vector2 max) {
        engine::GameObject* go = rt.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        auto* r = go->AddComponent<engine::RectTransform>();
        if (parent) {
            r->anchorMin = r->anchorMax = r->pivot = {0, 0};
            r->anchoredPosition = min;
            r->sizeDelta = max - min;
        }
        return go;
    }
    engine::GameObject* AddButton(engine::GameObject* parent, const char* name, Vector2 min,
                                  Vector2 max) {
        engine::GameObject* go = Rect(name, parent, min, max);
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        return go;
    }
    // Wraps the quest in a source that offers it forever, so the bot never runs out of work and
    // the tests decide when to stop. The target keeps a bare pointer, so the quest must live as
    // long as the bot does. The type name is passed separately and must fit the quest object.
    bot::PlayBot& Play(game::Quest& quest, const char* typeName) {
        bot::QuestTarget target;
        target.questNo = 0;
        target.typeName = typeName;
        target.targetValue = 1;
        target.quest = &quest;
        screen->ShowOpenButton();  // as the quest's start does in the chain
        return bot::PlayBot::Install(rt, std::make_unique<OneQuest>(target));
    }

    engine::Runtime rt;
    game::InventoryManager* inventory = nullptr;
    game::InventoryUIManager* screen = nullptr;
    engine::GameObject* weaponSlot = nullptr;
};

TEST_F(InventoryBotTest, TheBotOpensTheScreenDragsTheSwordIntoTheSlotAndClosesIt) {
    auto* quest = rt.CreateObject("Equip")->AddComponent<game::QEquipTargetItem>();
    quest->targetItemData = engine::Resources::Load<game::WeaponData>("ItemDatas/Sword");
    // The same slot the screen lists, so a sword dropped there is what the quest looks for.
    quest->targetSlot = weaponSlot->GetComponent<game::InventoryEquipmentSlot>();
    bot::PlayBot& playBot = Play(*quest, "QEquipTargetItem");
    // The screen is closed at the start too, so being closed counts as the end only after it has
    // been seen open.
    bool wasOpen = false;
    // At most 400 frames of 0.02 s, 8 seconds of play.
    for (int i = 0; i < 400 && !(wasOpen && !screen->IsOpen() && quest->IsTargetEquipped()); ++i) {
        rt.Frame(kFrame);
        wasOpen = wasOpen || screen->IsOpen();
    }
    EXPECT_TRUE(wasOpen) << playBot.What();
    EXPECT_TRUE(quest->IsTargetEquipped()) << playBot.What();
    EXPECT_FALSE(screen->IsOpen()) << "closed again";
    EXPECT_FALSE(screen->IsItemInfoPopUpShowing()) << "a drag is no tap";
    // An equipped sword still counts as owned, and the total of 2 also shows that the drag did not
    // merge the pair.
    EXPECT_EQ(inventory->GetTotalCountByDataID("Sword"), 2);
}

TEST_F(InventoryBotTest, TheBotMergesTwoSwordsByDraggingOneOntoTheOther) {
    auto* quest = rt.CreateObject("Merge")->AddComponent<game::QInventoryMerge>();
    quest->targetItemData = engine::Resources::Load<game::WeaponData>("ItemDatas/Sword");
    bot::PlayBot& playBot = Play(*quest, "QInventoryMerge");
    for (int i = 0; i < 400 && inventory->GetTotalCountByDataID("GreatSword") == 0; ++i)
        rt.Frame(kFrame);
    EXPECT_EQ(inventory->GetTotalCountByDataID("GreatSword"), 1) << playBot.What();
    // Both swords are used up by the merge: two go in and one GreatSword comes out.
    EXPECT_EQ(inventory->GetTotalCountByDataID("Sword"), 0);
    // The first loop ends as soon as the merged sword exists, when the screen may still be open.
    // The bot gets another 100 frames, 2 seconds, to close it.
    for (int i = 0; i < 100 && screen->IsOpen(); ++i) rt.Frame(kFrame);
    EXPECT_FALSE(screen->IsOpen()) << playBot.What();
}

}  // namespace
