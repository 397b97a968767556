/*
 * Builds a small playable level in code and checks equipment slots, merging, upgrading, selling,
 * the currency balance, stat bars and the inventory quests. GearScene puts together the game
 * manager, inventory, quest chain, screen and hero, keeping components asleep until their fields
 * are set. Tests then act through simulated drags, long presses and button handlers, and let time
 * pass by running frames. Results are read from the live components and from the preferences
 * store, where worn slots, levels and the balance are recorded. Tests about a quit or a relaunch
 * put that store in a file and build a second runtime on it after the first is destroyed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/damageables/HealthController.h"
#include "game/drag_drop_ui/UIDragManager.h"
#include "game/drag_drop_ui/UIDraggableElement.h"
#include "game/drag_drop_ui/UIElementSlot.h"
#include "game/equipment/Armor.h"
#include "game/equipment/InventoryEquipmentSlot.h"
#include "game/equipment/PlayerEquipmentManager.h"
#include "game/equipment/SwordWeapon.h"
#include "game/inventory/ArmorData.h"
#include "game/inventory/InventoryItemInfoPopUp.h"
#include "game/inventory/InventoryItemOperations.h"
#include "game/inventory/InventoryItemUIElement.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryUIManager.h"
#include "game/inventory/StatUIElement.h"
#include "game/inventory/WeaponData.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerWeaponsAttackManager.h"
#include "game/quests/QEquipTargetItem.h"
#include "game/quests/QInventoryMerge.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"

using namespace game;
using testing_game::MakeRect;
namespace fs = std::filesystem;

namespace {

// Item data is looked up under the source tree, so the content does not hang on the directory the
// tests are started from.
const fs::path kFixture = fs::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/equipment";
constexpr float kFrame = 1.0f / 60;

// Looked up anew on each call, because OpenStore can install another store while a scene is being
// prepared. A reference kept from before would still name the earlier store.
engine::PreferencesStore& Store() {
    return engine::Preferences::Current();
}

// Callers use the result without a null check, so pass an object that has a RectTransform, such as
// one made by MakeRect.
engine::RectTransform* Rect(engine::GameObject* o) {
    return o->GetComponent<engine::RectTransform>();
}

// A level in play with the inventory screen: a hero wearing what its slots
// name (a sword model and a vest model under it), a weapon slot (number 0)
// and an armour slot (number 1) above the tile list, the drag manager, and a
// two-quest chain whose second quest ends the tutorial.
struct GearScene {
    // Tests fill this with designated initializers, which must follow the declaration order.
    // Moving a field, or adding one that tests name out of turn, stops them from compiling.
    struct Options {
        // Each entry reads as kind, index, count: {"Sword", 2, 1} is one sword that tests then
        // find under the unique ID "Sword_2".
        std::vector<InventoryItem> starting{};
        // Sets the state of the screen's inner group, not of the screen object, so
        // InventoryUIManager itself is awake even when the screen counts as closed.
        bool isScreenActive = true;
        bool hasSlots = true;
        // A value of 2, the number of plain quests, puts the chain past both of them, so the
        // tutorial counts as completed from the start.
        int savedQuestNo = 0;
        // A file name under ItemDatas/. When empty, the hero is given no starting weapon data.
        std::string startingWeapon{};
        // Runs first in the scene's runtime: a store to install, saved values to set.
        std::function<void()> prepare{};
        // Quests put at the front of the chain, before its two plain ones.
        std::function<void(engine::Runtime&, engine::Transform& chain)> addQuests{};
        // A second weapon slot (number 2), above the first.
        bool hasSecondWeaponSlot = false;
    };

    // The steps depend on their order: stored values first, then the inventory, then the screen
    // with its slots, then the hero who wears what the slots name, and LevelStart last. Options
    // are used only during construction, so lambdas in them may capture the caller's locals by
    // reference.
    explicit GearScene(const Options& o) {
        engine::Log::ClearCapture();
        // Has to come before the first write and the first component. It may swap the store, and
        // anything saved or read earlier would go to the wrong one.
        if (o.prepare) o.prepare();
        engine::Resources::SetContentRoot(kFixture);
        engine::Canvas::SetScreenSize({1000, 2000});
        engine::Scene& scene = rt.ActiveScene();
        // Written on each construction, so it replaces whatever quest number an earlier scene left
        // in a store file. A relaunch that should stay past the tutorial has to pass the number
        // again, as the death test does with 2.
        Store().SetInt(QuestsManager::LastSavedQuestNoKey, o.savedQuestNo);
        gm = rt.CreateObject("Game Manager")->AddComponent<GameManager>();

        engine::GameObject* inventoryObject = rt.CreateObject("Inventory");
        // The object is switched off while the component is added, so InventoryManager wakes at
        // SetActive(true) with its starting list in place rather than with an empty one.
        inventoryObject->SetActive(false);
        inventory = inventoryObject->AddComponent<InventoryManager>();
        inventory->startingInventory = o.starting;
        inventoryObject->SetActive(true);

        engine::GameObject* chain = rt.CreateObject("Quests Manager");
        // Kept asleep for the same reason: the quests and tutorialEndQuest must be in place before
        // QuestsManager wakes.
        chain->SetActive(false);
        std::vector<Quest*> quests;
        // Runs before the loop below, so the extra quests become the first children of the chain
        // and one of them is the current quest at chain position 0.
        if (o.addQuests) o.addQuests(rt, chain->GetTransform());
        for (const char* name : {"Quest 0", "Quest 1"})
            quests.push_back(rt.CreateObject(name, &chain->GetTransform())->AddComponent<Quest>());
        quests_ = chain->AddComponent<QuestsManager>();
        // The last plain quest ends the tutorial even when addQuests has put others in front.
        quests_->tutorialEndQuest = quests.back();
        // A chain with inventory quests wakes once the screen it points at exists.
        if (!o.addQuests) chain->SetActive(true);

        // The screen comes before the hero, so the equipment slots already exist when
        // PlayerEquipmentManager wakes and looks for something to wear.
        MakeScreen(scene, o);
        MakeHero(o);
        if (o.addQuests) chain->SetActive(true);
        // Ten frames, about 0.17 seconds, give the new components their first updates before the
        // level starts.
        for (int i = 0; i < 10; ++i) rt.Frame(kFrame);
        gm->LevelStart();
    }

    // Wires the whole screen while its root object is off. The canvas holds the drag manager, the
    // screen and the pop-up side by side; the list, slots and bars sit in the screen's group,
    // while the tile template sits beside that group.
    void MakeScreen(engine::Scene& scene, const Options& o) {
        engine::GameObject* canvasObject = MakeRect(scene, "Canvas", nullptr);
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject* dragObject = MakeRect(scene, "Drag Manager", canvasObject);
        drag = dragObject->AddComponent<UIDragManager>();
        drag->canvas = canvas;

        engine::GameObject* screenObject = MakeRect(scene, "Inventory Screen", canvasObject);
        // Stays off until the last line of this method, so InventoryUIManager wakes with its
        // slots, tile template, pop-up and bars already assigned.
        screenObject->SetActive(false);
        screen = screenObject->AddComponent<InventoryUIManager>();
        engine::GameObject* group = MakeRect(scene, "Group", screenObject);
        screen->group = group;

        engine::GameObject* list = MakeRect(scene, "Item List", group);
        // The list lies at y -600 while the slots lie at 400 and 700, far enough apart that a drop
        // on a slot is not also a drop on the list.
        Rect(list)->anchoredPosition = {0, -600};
        Rect(list)->sizeDelta = {800, 400};
        mainSlot = list->AddComponent<UIElementSlot>();
        mainSlot->isMainSlot = true;
        // The list has to hold many tiles at once. The equipment slots leave this flag at its
        // default.
        mainSlot->isOnlyForOneElement = false;
        screen->mainSlot = mainSlot;

        // Without slots, weaponSlot and armorSlot stay null, so a test that sets hasSlots to false
        // must not touch them.
        if (o.hasSlots) {
            weaponSlot = MakeSlot(scene, group, "Weapon Slot", ItemTypes::Weapon, 0, {-300, 400});
            armorSlot = MakeSlot(scene, group, "Armor Slot", ItemTypes::Armor, 1, {300, 400});
            if (o.hasSecondWeaponSlot)
                secondWeaponSlot =
                    MakeSlot(scene, group, "Second Weapon Slot", ItemTypes::Weapon, 2, {-300, 700});
        }

        // The template for the item tiles. It has the same 150 by 150 size as a slot and carries
        // both the drag part and the item part that Drag and Tile work with.
        engine::GameObject* tile = MakeRect(scene, "Tile", screenObject);
        Rect(tile)->sizeDelta = {150, 150};
        tile->AddComponent<UIDraggableElement>();
        auto* element = tile->AddComponent<InventoryItemUIElement>();
        element->levelText = MakeRect(scene, "Level", tile)->AddComponent<engine::Text>();
        screen->itemUIElementPrefab = tile;

        // Tests call the OnClick methods directly and read whether a button's object is active, so
        // the buttons need no click wiring. The sell title is the one label assigned here, as a
        // test compares its text.
        engine::GameObject* popUpObject = MakeRect(scene, "Item Pop-Up", canvasObject);
        popUp = popUpObject->AddComponent<InventoryItemInfoPopUp>();
        popUp->sellButton = MakeRect(scene, "Sell", popUpObject)->AddComponent<engine::Button>();
        popUp->salvageButton =
            MakeRect(scene, "Salvage", popUpObject)->AddComponent<engine::Button>();
        popUp->equipButton = MakeRect(scene, "Equip", popUpObject)->AddComponent<engine::Button>();
        popUp->unEquipButton =
            MakeRect(scene, "Unequip", popUpObject)->AddComponent<engine::Button>();
        popUp->sellTitleText =
            MakeRect(scene, "Sell Title", popUpObject)->AddComponent<engine::Text>();
        screen->inventoryItemInfoPopUp = popUp;

        screen->statUIElementHealth = MakeBar(scene, group, "Health Bar");
        screen->statUIElementDamage = MakeBar(scene, group, "Damage Bar");
        // Set before the screen object is switched on, so in the closed case the slots have not
        // been active even once by the time the hero wakes.
        group->SetActive(o.isScreenActive);
        screenObject->SetActive(true);
    }

    // Puts two components on one object: UIElementSlot takes tiles of the given type, and
    // InventoryEquipmentSlot ties it to the numbered record that SlotKey(number) reads. Two slots
    // with the same number would share one record.
    UIElementSlot* MakeSlot(engine::Scene& scene, engine::GameObject* parent,
                            const std::string& name, ItemTypes type, int number,
                            const engine::Vector2& at) {
        engine::GameObject* object = MakeRect(scene, name, parent);
        Rect(object)->anchoredPosition = at;
        Rect(object)->sizeDelta = {150, 150};
        auto* slot = object->AddComponent<UIElementSlot>();
        slot->slotType = type;
        auto* bridge = object->AddComponent<InventoryEquipmentSlot>();
        bridge->equipmentSlotNo = number;
        // The order of this list is the order of the MakeSlot calls: weapon 0, armour 1, second
        // weapon 2. Keep it, since the pop-up test expects a tie to go to the first weapon slot.
        screen->equipmentSlots.push_back(bridge);
        return slot;
    }

    StatUIElement* MakeBar(engine::Scene& scene, engine::GameObject* parent,
                           const std::string& name) {
        engine::GameObject* object = MakeRect(scene, name, parent);
        auto* bar = object->AddComponent<StatUIElement>();
        bar->valueText = MakeRect(scene, name + " Text", object)->AddComponent<engine::Text>();
        bar->valueSlider =
            MakeRect(scene, name + " Slider", object)->AddComponent<engine::Slider>();
        return bar;
    }

    // Makes a hero with max health 10 and damage 1, the figures the tests expect while nothing has
    // been worn. He stays inactive until his models are attached, so the equipment manager finds
    // them all when it wakes.
    void MakeHero(const Options& o) {
        engine::GameObject* heroObject = rt.CreateObject("Hero");
        heroObject->SetActive(false);
        heroObject->AddComponent<HealthController>()->maxHealth = 10;
        hero = heroObject->AddComponent<Player>();
        hero->SetDamagePower(1);
        attack = heroObject->AddComponent<PlayerWeaponsAttackManager>();
        equipment = heroObject->AddComponent<PlayerEquipmentManager>();
        if (!o.startingWeapon.empty())
            equipment->startingWeaponData =
                engine::Resources::Load<WeaponData>("ItemDatas/" + o.startingWeapon);
        // These are asset file names, and "Great Sword" has a space. The data ID inside that asset
        // is "GreatSword" without one, which is what WornWeapon returns and what unique IDs such
        // as "GreatSword_3" begin with.
        for (const char* kind : {"Sword", "Great Sword"}) {
            engine::GameObject* model =
                rt.CreateObject(std::string(kind) + " Model", &heroObject->GetTransform());
            model->AddComponent<SwordWeapon>()->weaponData =
                engine::Resources::Load<WeaponData>(std::string("ItemDatas/") + kind);
        }
        engine::GameObject* vest = rt.CreateObject("Vest Model", &heroObject->GetTransform());
        vest->AddComponent<Armor>()->armorData =
            engine::Resources::Load<ArmorData>("ItemDatas/Vest");
        // Stands for the body without armour: tests expect it active when no vest is worn and
        // inactive when one is.
        bareBody = rt.CreateObject("Bare Body", &heroObject->GetTransform());
        equipment->nonArmorMeshObject = bareBody;
        heroObject->SetActive(true);
        // LevelStart runs after this, so the game manager knows its hero by then.
        gm->Player = hero;
    }

    // Takes a unique ID such as "Sword_2", not a kind. The result is null when no tile shows that
    // entry, and a merged or sold item loses its tile, so take the pointer before such a step if
    // it is needed later.
    InventoryItemUIElement* Tile(const std::string& uniqueID) const {
        return screen->FindUIElement(uniqueID);
    }

    // A finger presses the tile, drags it to a screen point and lets go.
    void Drag(InventoryItemUIElement* tile, const engine::Vector2& to) {
        // A fatal assertion leaves only the function it stands in, so on a null tile the drag is
        // skipped and the calling test runs on to its own checks.
        ASSERT_NE(tile, nullptr);
        UIDraggableElement* element = tile->DraggableElement();
        engine::PointerEventData data;
        // The press starts at the tile's own screen point, wherever it lies at that moment, so the
        // same tile can be dragged several times in a row.
        data.position = UIDragManager::ScreenPointOf(*element->GetRectTransform());
        // The four events come in the order a real finger would cause, with no frame between them.
        // Whatever a test checks straight after Drag was therefore done by the drop itself and not
        // by an animation or an update.
        element->OnPointerDown(data);
        element->OnBeginDrag(data);
        data.position = to;
        element->OnDrag(data);
        element->OnEndDrag(data);
    }

    // Takes a slot or a tile alike, but the component's object must have a RectTransform, as the
    // result is dereferenced at once.
    engine::Vector2 PointOf(engine::Component* c) const {
        return UIDragManager::ScreenPointOf(
            *c->GetGameObject().GetComponent<engine::RectTransform>());
    }

    // Runs whole frames until their sum reaches the given time, so 0.2 seconds is about twelve
    // frames and the end can overshoot by up to one.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) rt.Frame(kFrame);
    }

    // Owns the objects that the pointers below refer to. They are plain observers and end with the
    // scene; a dragged tile that merges is destroyed even earlier.
    engine::Runtime rt;
    GameManager* gm = nullptr;
    InventoryManager* inventory = nullptr;
    QuestsManager* quests_ = nullptr;
    UIDragManager* drag = nullptr;
    InventoryUIManager* screen = nullptr;
    InventoryItemInfoPopUp* popUp = nullptr;
    UIElementSlot* mainSlot = nullptr;
    UIElementSlot* weaponSlot = nullptr;
    UIElementSlot* armorSlot = nullptr;
    // Stays null unless hasSecondWeaponSlot is set.
    UIElementSlot* secondWeaponSlot = nullptr;
    Player* hero = nullptr;
    PlayerWeaponsAttackManager* attack = nullptr;
    PlayerEquipmentManager* equipment = nullptr;
    engine::GameObject* bareBody = nullptr;
};

// Gives the preferences key of a slot's record, for example the prefix followed by "0" for the
// weapon slot. The stored value is the unique ID of the worn entry, empty when the slot was
// cleared.
std::string SlotKey(int number) {
    return InventoryEquipmentSlot::SaveKeyPrefix + std::to_string(number);
}

// The saved slots of an earlier run (and the starting equipment handed out then).
std::function<void()> SavedSlots(std::string weaponID, std::string armorID) {
    // Both strings are captured by value, because the function runs later, inside the GearScene
    // constructor.
    return [weaponID, armorID] {
        // With this mark set no starting weapon is handed out, so SavedSlots("", "") gives a hero
        // who wears nothing.
        Store().SetInt(PlayerEquipmentManager::IsGotStartingEquipmentKey, 1);
        // An empty ID writes nothing at all, so a record already in the store is left as it is.
        if (!weaponID.empty()) Store().SetString(SlotKey(0), weaponID);
        if (!armorID.empty()) Store().SetString(SlotKey(1), armorID);
    };
}

// Returns the data ID, or "none" both for no weapon and for a weapon without data. The fallback is
// static because the function returns a reference, which would otherwise dangle.
const std::string& WornWeapon(const GearScene& s) {
    static const std::string none = "none";
    const Weapon* w = s.attack->CurrentWeapon();
    return w && w->GetWeaponData() ? w->GetWeaponData()->ID : none;
}

// A store file that outlives the runtimes of a test, as the game's does a relaunch.
class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process ID keeps test processes that run side by side out of each other's files.
        // Tests within one process share the name, which is why the directory is emptied first.
        _dir = fs::temp_directory_path() / ("tidehold-gear-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    // Runs after the test body has ended and its scenes are destroyed, so the runtimes are gone
    // before their directory is removed.
    void TearDown() override { fs::remove_all(_dir); }
    // Returns a function for Options::prepare that installs the store file and then runs the given
    // step, so that what SavedSlots writes lands in the file. Each call within a test names the
    // same file, which is how a second scene sees what the first one saved.
    std::function<void()> OpenStore(std::function<void()> then = {}) {
        const fs::path file = _dir / "prefs.sqlite";
        return [file, then] {
            engine::Preferences::Install(engine::SqlitePreferencesStore::Open(file));
            if (then) then();
        };
    }

private:
    fs::path _dir;
};

// Killed between the drop and the end of the merge animation, the game comes
// back with the merged piece and without the two inputs.
// --- Slots restored at start and the stats they set ---------------------------

TEST(EquipmentSlotTest, SavedSlotsAreWornAgainAtStartAndSetTheHerosStats) {
    struct Case {
        const char* name;
        std::string weaponID, armorID;
        std::string weapon;
        float damage, maxHealth;
        bool isBareBody;
    };
    // A hero with nothing worn has damage 1 and max health 10. The sword makes it 10 and the vest
    // 40. The second row wears no vest, so health stays 10 and the bare body shows. In the third,
    // "Sword_9" and "Vest_8" match no entry, as the list has only indexes 2, 3 and 4.
    const Case cases[] = {
        {"sword and vest", "Sword_2", "Vest_4", "Sword", 10, 40, false},
        {"the better sword, its speed from its third stat", "GreatSword_3", "", "GreatSword", 16,
         10, true},
        {"a saved id whose entry is gone", "Sword_9", "Vest_8", "none", 1, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearScene s({.starting = {{"Sword", 2, 1}, {"GreatSword", 3, 1}, {"Vest", 4, 1}},
                     .prepare = SavedSlots(c.weaponID, c.armorID)});
        EXPECT_EQ(WornWeapon(s), c.weapon);
        EXPECT_FLOAT_EQ(s.hero->DamagePower(), c.damage);
        EXPECT_FLOAT_EQ(s.hero->MaxHealth(), c.maxHealth);
        EXPECT_EQ(s.bareBody->IsActiveSelf(), c.isBareBody);
        // Only the last row expects "none", so that value also marks the row whose records point
        // at nothing.
        const bool isEntryGone = c.weapon == "none";
        EXPECT_EQ(Store().GetString(SlotKey(0)), isEntryGone ? "" : c.weaponID)
            << "a missing entry empties the record";
        if (c.weapon == "GreatSword") {
            EXPECT_FLOAT_EQ(s.attack->AttackSpeed(), 1.5f);
        }
        // The restored tile sits in its slot.
        if (!isEntryGone) {
            // Fatal on purpose: the next line indexes the first element, which must exist.
            ASSERT_EQ(s.weaponSlot->CurrentElements().size(), 1u);
            EXPECT_EQ(s.weaponSlot->CurrentElements()[0], s.Tile(c.weaponID)->DraggableElement());
        }
    }
}

// One scene is carried through the whole sequence, so each drag starts from what the one before
// left behind. Moving a step changes what the later checks mean.
TEST(EquipmentSlotTest, DraggingTilesInAndOutWearsAndTakesOffAndSwaps) {
    GearScene s({.starting = {{"Sword", 2, 1}, {"GreatSword", 3, 1}, {"Vest", 4, 1}},
                 .prepare = SavedSlots("", "")});
    ASSERT_EQ(WornWeapon(s), "none");
    EXPECT_FLOAT_EQ(s.hero->DamagePower(), 1);

    s.Drag(s.Tile("Vest_4"), s.PointOf(s.weaponSlot));
    EXPECT_TRUE(s.weaponSlot->CurrentElements().empty()) << "armour never goes into a weapon slot";
    s.Drag(s.Tile("Vest_4"), s.PointOf(s.armorSlot));
    EXPECT_FLOAT_EQ(s.hero->MaxHealth(), 40);
    EXPECT_FALSE(s.bareBody->IsActiveSelf());

    s.Drag(s.Tile("Sword_2"), s.PointOf(s.weaponSlot));
    EXPECT_EQ(WornWeapon(s), "Sword");
    EXPECT_FLOAT_EQ(s.hero->DamagePower(), 10);
    // Read with no frame run since the drop, so the record must be written by the drop itself.
    EXPECT_EQ(Store().GetString(SlotKey(0)), "Sword_2");

    // A swap: the great sword comes in, the sword goes back to the list.
    s.Drag(s.Tile("GreatSword_3"), s.PointOf(s.weaponSlot));
    EXPECT_EQ(WornWeapon(s), "GreatSword");
    EXPECT_EQ(Store().GetString(SlotKey(0)), "GreatSword_3");
    EXPECT_EQ(s.Tile("Sword_2")->DraggableElement()->LastSlot(), s.mainSlot);

    // Taken out onto the list far from every slot: off, damage 0, level -1.
    s.Drag(s.Tile("GreatSword_3"), {500, 50});
    EXPECT_EQ(WornWeapon(s), "none");
    // Taking a weapon off leaves 0, not the 1 the hero was created with. Armour goes the same way
    // further down: max health ends at 1 rather than 10.
    EXPECT_FLOAT_EQ(s.hero->DamagePower(), 0);
    EXPECT_EQ(Store().GetString(SlotKey(0)), "");
    s.Drag(s.Tile("Vest_4"), {500, 50});
    EXPECT_FLOAT_EQ(s.hero->MaxHealth(), 1);
    EXPECT_TRUE(s.bareBody->IsActiveSelf());
}

TEST(EquipmentSlotTest, StartingEquipmentIsGivenIntoInactiveSlotsAndMarkedOnlyWhenGiven) {
    struct Case {
        const char* name;
        bool isScreenActive, hasSlots;
        std::vector<InventoryItem> starting{};
        bool isMarked;
        std::string worn;
    };
    // The third row starts with wood alone, so the sword entry itself has to be created. In the
    // first two rows it exists already and must be used, not doubled. The last row expects no mark
    // although earlier rows set one, so the cases rely on each scene beginning with an empty
    // store.
    const Case cases[] = {
        {"screen open", true, true, {{"Sword", 1, 1}}, true, "Sword"},
        {"screen closed: its slots are inactive", false, true, {{"Sword", 1, 1}}, true, "Sword"},
        {"an older save without the sword entry", false, true, {{"Wood", 1, 3}}, true, "Sword"},
        {"no slot at all", true, false, {{"Sword", 1, 1}}, false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearScene s({.starting = c.starting,
                     .isScreenActive = c.isScreenActive,
                     .hasSlots = c.hasSlots,
                     .startingWeapon = "Sword"});
        EXPECT_EQ(PlayerEquipmentManager::IsGotStartingEquipment(), c.isMarked);
        // Checks that the key is absent, not just false, when there was no slot to put the weapon
        // in.
        EXPECT_EQ(Store().HasKey(PlayerEquipmentManager::IsGotStartingEquipmentKey), c.isMarked);
        EXPECT_EQ(WornWeapon(s), c.worn);
        if (c.hasSlots) {
            // Found by kind, because in the row without a sword entry the index of the new one is
            // not known beforehand.
            const InventoryItemPtr sword =
                s.inventory->GetTheFirstUniqueInventoryItemByDataID("Sword");
            ASSERT_NE(sword, nullptr);
            EXPECT_EQ(Store().GetString(SlotKey(0)), sword->UniqueID());
            EXPECT_EQ(s.inventory->GetTotalCountByDataID("Sword"), 1) << "given once";
        }
    }
}

TEST(EquipmentSlotTest, EquipFromThePopUpTakesAnEmptySlotElseTheOneHoldingTheLowestLevel) {
    struct Case {
        const char* name;
        int levelInFirst, levelInSecond;
        // The slot's number, 0 or 2, as used in its record key, not its place in the screen's
        // list.
        int replacedSlot;
    };
    // The slot holding the lower level gives way: with levels 1 and 0 the sword in slot 2 is
    // replaced, with 0 and 1 the one in slot 0, and with 0 and 0 again slot 0.
    const Case cases[] = {
        {"second lower", 1, 0, 2}, {"first lower", 0, 1, 0}, {"a tie: the first", 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearScene s({.starting = {{"Sword", 2, 1}, {"Sword", 3, 1}, {"GreatSword", 4, 1}},
                     .prepare =
                         [&] {
                             // SavedSlots covers numbers 0 and 1 only, so it is called on the spot
                             // and the record of slot 2 is written by hand after it.
                             SavedSlots("Sword_2", "")();
                             Store().SetString(SlotKey(2), "Sword_3");
                             // An item's level is saved under its unique ID followed by "_Level".
                             // It must be there before the inventory wakes, hence in prepare.
                             Store().SetInt("Sword_2_Level", c.levelInFirst);
                             Store().SetInt("Sword_3_Level", c.levelInSecond);
                         },
                     .hasSecondWeaponSlot = true});
        s.Tile("GreatSword_4")->OnLongPressed();
        ASSERT_TRUE(s.popUp->equipButton->GetGameObject().IsActiveSelf());
        s.popUp->OnClickEquipButton();
        const std::string replaced = c.replacedSlot == 0 ? "Sword_2" : "Sword_3";
        const std::string kept = c.replacedSlot == 0 ? "Sword_3" : "Sword_2";
        EXPECT_EQ(Store().GetString(SlotKey(c.replacedSlot)), "GreatSword_4");
        EXPECT_EQ(Store().GetString(SlotKey(c.replacedSlot == 0 ? 2 : 0)), kept);
        EXPECT_EQ(s.Tile(replaced)->DraggableElement()->LastSlot(), s.mainSlot)
            << "back to the list";
        // The weapon put on last is the current one, whichever of the two slots it went into.
        EXPECT_EQ(WornWeapon(s), "GreatSword");
    }
    // With an empty weapon slot, that one is taken.
    GearScene s({.starting = {{"Sword", 2, 1}, {"GreatSword", 4, 1}},
                 .prepare = SavedSlots("Sword_2", ""),
                 .hasSecondWeaponSlot = true});
    s.Tile("GreatSword_4")->OnLongPressed();
    s.popUp->OnClickEquipButton();
    // The sword in slot 0 stays where it is. An empty slot is preferred even though it comes
    // second and the sword's level is low.
    EXPECT_EQ(Store().GetString(SlotKey(0)), "Sword_2");
    EXPECT_EQ(Store().GetString(SlotKey(2)), "GreatSword_4");
}

// --- The death penalty keeps the worn pieces ----------------------------------

using EquipmentDeathTest = StoreFileTest;

TEST_F(EquipmentDeathTest, ADeathAfterTheTutorialKeepsTheWornEntriesSoTheHeroRestartsArmed) {
    {
        // The enclosing block ends this scene, and with it the runtime, before the next scene
        // opens the same store file.
        GearScene s({.starting = {{"Currency", 1, 30},
                                  {"Sword", 2, 1},
                                  {"GreatSword", 3, 1},
                                  {"Vest", 4, 1},
                                  {"Wood", 5, 6}},
                     .savedQuestNo = 2,
                     .prepare = OpenStore(SavedSlots("Sword_2", "Vest_4"))});
        // The case is about a death after the tutorial, so this must hold before the kill. It
        // comes from savedQuestNo being 2.
        ASSERT_TRUE(s.quests_->IsTutorialCompleted());
        ASSERT_FLOAT_EQ(s.hero->MaxHealth(), 40);
        s.hero->KillForcefully();
        EXPECT_EQ(s.inventory->GetTotalCountByDataID("Wood"), 0);
        EXPECT_EQ(s.inventory->GetTotalCountByDataID("GreatSword"), 0) << "unworn gear is lost";
        EXPECT_EQ(s.inventory->GetTotalCountByDataID("Currency"), 30);
        // The very entries the slots name are still there, not copies.
        EXPECT_NE(s.inventory->GetUniqueInventoryItem("Sword_2"), nullptr);
        EXPECT_NE(s.inventory->GetUniqueInventoryItem("Vest_4"), nullptr);
        EXPECT_EQ(s.inventory->GetTotalCountByDataID("Sword"), 1);
    }
    // The level starts again from the saved state.
    GearScene again({.savedQuestNo = 2, .prepare = OpenStore()});
    // This scene is given neither a starting list nor saved slots, so the sword and the stats can
    // come only from the file. Without them the figures would be damage 1 and max health 10.
    EXPECT_EQ(WornWeapon(again), "Sword");
    EXPECT_FLOAT_EQ(again.hero->DamagePower(), 10);
    EXPECT_FLOAT_EQ(again.hero->MaxHealth(), 40);
}

// --- Merge -----------------------------------------------------------------------

TEST(MergeTest, DroppingASwordOnAnEqualOneGivesTheBetterOneAtOnceAndTheTileGoesAfter) {
    GearScene s({.starting = {{"Sword", 2, 1}, {"Sword", 3, 1}, {"Vest", 4, 1}},
                 .prepare = SavedSlots("", "")});
    // Both pointers are taken before the drop. Afterwards "Sword_2" finds no tile, while the
    // target's tile lives on and shows the merged item.
    InventoryItemUIElement* dragged = s.Tile("Sword_2");
    InventoryItemUIElement* target = s.Tile("Sword_3");
    ASSERT_NE(target, nullptr);
    // A Ref turns false once its object is destroyed, which a plain pointer cannot tell. The test
    // needs this to see the tile alive at the drop and gone later.
    engine::Ref<engine::GameObject> draggedObject = &dragged->GetGameObject();
    s.Drag(dragged, s.PointOf(target));

    // At the drop, before any animation: the result is held, the inputs gone.
    EXPECT_EQ(s.inventory->GetTotalCountByDataID("Sword"), 0);
    EXPECT_EQ(s.inventory->GetTotalCountByDataID("GreatSword"), 1);
    ASSERT_NE(target->Item(), nullptr);
    EXPECT_EQ(target->Item()->DataID, "GreatSword");
    EXPECT_EQ(s.drag->LastMergeResultElement.Get(), target);
    EXPECT_TRUE(engine::Resources::Load<WeaponData>("ItemDatas/Great Sword")->IsUnlocked());
    EXPECT_TRUE(draggedObject) << "the dragged tile shrinks away first";

    // One second, about sixty frames, is enough for the shrinking to end and the tile to be
    // destroyed.
    s.Run(1.0f);
    EXPECT_FALSE(draggedObject) << "and is destroyed after";
    EXPECT_EQ(s.screen->FindUIElement("Sword_2"), nullptr);
    // The surviving tile must be found under the new item's unique ID, not under its old
    // "Sword_3".
    EXPECT_EQ(s.screen->FindUIElement(target->Item()->UniqueID()), target);
}

// Two equal pieces meet just as in the sword case, so the missing merge result is what makes the
// difference. Both vests stay, and the dragged one goes back to the list.
TEST(MergeTest, ATileOfAKindWithoutAMergeResultIsDroppedNotMerged) {
    GearScene s({.starting = {{"Vest", 2, 1}, {"Vest", 3, 1}}, .prepare = SavedSlots("", "")});
    s.Drag(s.Tile("Vest_2"), s.PointOf(s.Tile("Vest_3")));
    EXPECT_EQ(s.inventory->GetTotalCountByDataID("Vest"), 2);
    EXPECT_EQ(s.Tile("Vest_2")->DraggableElement()->LastSlot(), s.mainSlot);
}

using MergeKillTest = StoreFileTest;

TEST_F(MergeKillTest, AKillDuringTheMergeAnimationKeepsTheResultAndLosesTheInputs) {
    {
        GearScene s({.starting = {{"Sword", 2, 1}, {"Sword", 3, 1}},
                     .prepare = OpenStore(SavedSlots("", ""))});
        s.Drag(s.Tile("Sword_2"), s.PointOf(s.Tile("Sword_3")));
        // A single frame starts the animation, and the block then ends the scene long before the
        // animation can finish.
        s.rt.Frame(kFrame);  // the animation has begun; the process dies here
    }
    GearScene relaunched({.prepare = OpenStore()});
    EXPECT_EQ(relaunched.inventory->GetTotalCountByDataID("Sword"), 0);
    EXPECT_EQ(relaunched.inventory->GetTotalCountByDataID("GreatSword"), 1);
    // Counts entries rather than units, so a leftover record of either sword would show up here
    // even with a count of zero.
    EXPECT_EQ(relaunched.inventory->Items().size(), 1u);
    EXPECT_TRUE(engine::Resources::Load<WeaponData>("ItemDatas/Great Sword")->IsUnlocked());
}

// --- Upgrade, sell and salvage ------------------------------------------------

TEST(ItemOperationsTest, AnUpgradeTakesItsRequirementAcrossEntriesAndPaysFromTheCurrencyItem) {
    GearScene s({.starting = {{"Currency", 1, 7}, {"Vest", 2, 1}, {"Wood", 3, 2}}});
    // A second wood entry, as a conversion building's list can make.
    s.inventory->AddItemToInventory("Wood", 2, false, false);
    const InventoryItemPtr vest = s.inventory->GetUniqueInventoryItem("Vest_2");
    const ItemData& data = *s.inventory->GetItemDataByID("Vest");
    ASSERT_TRUE(InventoryItemOperations::CanUpgrade(*vest, data));

    // Wood lies in two entries of 2 and the upgrade needs 3, so neither entry is enough alone and
    // both must be drawn on: 2 + 2 - 3 leaves 1. The price of 5 takes the coins from 7 to 2.
    EXPECT_TRUE(InventoryItemOperations::Upgrade(*vest, data));
    EXPECT_EQ(vest->Level(), 1);
    EXPECT_EQ(s.inventory->GetTotalCountByDataID("Wood"), 1);
    // The total alone could hide a wrong split: entries of -1 and 2 also add up to 1.
    for (const InventoryItemPtr& e : s.inventory->GetAllInventoryItemsByDataID("Wood"))
        EXPECT_GE(e->Count, 0);
    EXPECT_EQ(s.inventory->GetTotalCountByDataID("Currency"), 2);
    EXPECT_EQ(Store().GetInt(DataManager::PlayerPrefKeys::CurrencyKey), 2)
        << "the saved value follows";

    // Short of wood (1 of 3) and coins (2 of 5): refused, nothing moves.
    EXPECT_FALSE(InventoryItemOperations::Upgrade(*vest, data));
    EXPECT_EQ(vest->Level(), 1);
    EXPECT_EQ(s.inventory->GetTotalCountByDataID("Wood"), 1);
    EXPECT_EQ(s.inventory->GetTotalCountByDataID("Currency"), 2);
}

TEST(ItemOperationsTest, ThePopUpSellsAndSalvagesWholeEntriesButNotAWornOne) {
    GearScene s({.starting = {{"Currency", 1, 0}, {"Sword", 2, 1}, {"Sword", 3, 1}, {"Vest", 4, 1}},
                 .prepare = SavedSlots("Sword_3", "")});
    // Sets the level directly, without paying for it, so the coin and wood totals below come from
    // selling and salvaging alone.
    s.inventory->GetUniqueInventoryItem("Vest_4")->SetLevel(1);

    // The worn sword offers Unequip and neither sell nor salvage.
    s.Tile("Sword_3")->OnLongPressed();
    EXPECT_TRUE(s.popUp->unEquipButton->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(s.popUp->equipButton->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(s.popUp->sellButton->GetGameObject().IsActiveSelf());

    // Long-pressing another tile refills the pop-up that is already open; the sword's buttons
    // replace those of the worn one.
    s.Tile("Sword_2")->OnLongPressed();
    EXPECT_EQ(s.popUp->ShownItem()->UniqueID(), "Sword_2");
    EXPECT_TRUE(s.popUp->sellButton->GetGameObject().IsActiveSelf());
    EXPECT_EQ(s.popUp->sellTitleText->text, "SELL");
    s.popUp->OnClickSellButton();
    EXPECT_EQ(s.inventory->GetUniqueInventoryItem("Sword_2"), nullptr);
    EXPECT_EQ(s.inventory->GetTotalCountByDataID("Currency"), 10);
    // The balance is read in two ways, as the count of the currency item and through DataManager,
    // and both must agree after the sale.
    EXPECT_EQ(DataManager::Currency(), 10);
    EXPECT_EQ(s.screen->FindUIElement("Sword_2"), nullptr) << "the list rebuilt without it";

    // The vest at level 1: its price 8 + 4, and half of the 3 wood paid, rounded up.
    s.Tile("Vest_4")->OnLongPressed();
    EXPECT_TRUE(s.popUp->salvageButton->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(s.popUp->sellButton->GetGameObject().IsActiveSelf());
    s.popUp->OnClickSalvageButton();
    EXPECT_EQ(s.inventory->GetUniqueInventoryItem("Vest_4"), nullptr);
    // The 10 coins from the sword plus 12 for the vest, 8 + 4, make 22.
    EXPECT_EQ(s.inventory->GetTotalCountByDataID("Currency"), 22);
    // Half of 3 is 1.5, rounded up to 2. The scene started without wood, so the whole amount comes
    // from the salvage.
    EXPECT_EQ(s.inventory->GetTotalCountByDataID("Wood"), 2);
    EXPECT_EQ(Store().GetInt(DataManager::PlayerPrefKeys::CurrencyKey), 22);
}

TEST(ItemOperationsTest, TheSellGroupCountIsHeldToTheEntry) {
    GearScene s({.starting = {{"Sword", 2, 1}}, .prepare = SavedSlots("", "")});
    s.Tile("Sword_2")->OnLongPressed();
    struct Case {
        const char* typed;
        int count;
    };
    // The entry holds one sword, so the allowed range is 1 to 1. "0" and "-4" are raised to it and
    // "99" is lowered; "abc" and the empty text are no numbers at all. The last has twenty digits,
    // more than a 64-bit integer can hold, and must still give a count.
    for (const Case c : {Case{"0", 1}, Case{"99", 1}, Case{"abc", 1}, Case{"", 1}, Case{"-4", 1},
                         Case{"99999999999999999999", 1}})
        EXPECT_EQ(s.popUp->SellCountFor(c.typed), c.count) << c.typed;
}

// --- One balance -----------------------------------------------------------------

using CurrencyBalanceTest = StoreFileTest;

TEST_F(CurrencyBalanceTest, AnOlderSavedValueMovesIntoTheItemOnceAndTheValueFollowsAfter) {
    // No GearScene is used here to set the content root, so the test does it itself before an
    // inventory looks up its item data.
    engine::Resources::SetContentRoot(kFixture);
    const std::function<void()> open = OpenStore();
    {
        // An older save: a saved value, an inventory record without the item.
        engine::Runtime rt;
        // Called after the runtime is made, as in each block of this test, so that the store is
        // installed in the runtime that will use it.
        open();
        // No InventoryManager exists in this block, so the two values go in raw and nothing can
        // bring them into line before the first launch.
        Store().SetInt(DataManager::PlayerPrefKeys::CurrencyKey, 70);
        Store().SetString(InventoryManager::SavedInventoryKey,
                          R"({"Items":[{"DataID":"Wood","UniqueInventoryIndex":1,"Count":4}]})");
    }
    // The first pass moves the saved 70 into the item. The second finds it already there, and
    // moving it again would give 140.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        engine::Runtime rt;
        open();
        // The object is active, so the component wakes at once. That is fine here, because the
        // stored record takes the place of a starting list.
        auto* inventory = rt.CreateObject("Inventory")->AddComponent<InventoryManager>();
        EXPECT_EQ(inventory->GetTotalCountByDataID("Currency"), 70) << "moved once, never twice";
        EXPECT_EQ(inventory->GetTotalCountByDataID("Wood"), 4);
        EXPECT_EQ(DataManager::Currency(), 70);
        EXPECT_EQ(Store().GetInt(DataManager::PlayerPrefKeys::CurrencyKey), 70);
    }
    engine::Runtime rt;
    open();
    auto* inventory = rt.CreateObject("Inventory")->AddComponent<InventoryManager>();
    // Gains and spending of the item, and the balance's own setter, are one balance.
    inventory->AddItemToInventory(*inventory->CurrencyItemData(), 5, false);
    // Going one way, a gain of the item carries over to the saved value: 70 + 5.
    EXPECT_EQ(Store().GetInt(DataManager::PlayerPrefKeys::CurrencyKey), 75);
    // Going the other way, setting the balance changes the item's count to match.
    DataManager::SetCurrency(60);
    EXPECT_EQ(inventory->GetTotalCountByDataID("Currency"), 60);
    EXPECT_EQ(Store().GetInt(DataManager::PlayerPrefKeys::CurrencyKey), 60);
}

// --- Stat bars and counters -----------------------------------------------------

TEST(StatBarTest, TheBarLiesBetweenItsEndsAndIsFullWithoutARange) {
    struct Case {
        float value, lo, hi, bar;
    };
    // A value at the lower end still shows a bar of 0.1, and the middle of 0 to 20 shows 0.6. In 5
    // to 5 the range is zero, where a plain division would be 0 / 0, and in 9 to 3 it is reversed;
    // both give a full bar.
    for (const Case c :
         {Case{10, 0, 20, 0.6f}, Case{0, 0, 20, 0.1f}, Case{5, 5, 5, 1.0f}, Case{7, 9, 3, 1.0f}}) {
        const float bar = StatUIElement::BarFraction(c.value, c.lo, c.hi);
        // Checked on its own so that a division without a range is named as the cause, not just
        // reported as a wrong number.
        EXPECT_FALSE(std::isnan(bar));
        EXPECT_FLOAT_EQ(bar, c.bar) << c.value << " in " << c.lo << ".." << c.hi;
    }
}

TEST(OverlayCounterTest, TwoLiveEntriesOfAStackableKindHaveACounterEach) {
    engine::Resources::SetContentRoot(kFixture);
    engine::Runtime rt;
    engine::GameObject* object = rt.CreateObject("Inventory");
    auto* inventory = object->AddComponent<InventoryManager>();
    UIOverlay* overlay = testing_game::MakeCounterOverlay(rt.ActiveScene());
    rt.Frame(kFrame);
    // Two separate entries of the same kind. The lookups below pass the same item data, so only
    // the entry itself can tell the two counters apart.
    const InventoryItemPtr first = inventory->AddItemToInventory("Wood", 3, true, false);
    const InventoryItemPtr second = inventory->AddItemToInventory("Wood", 5, false, false);
    rt.Frame(kFrame);
    const ItemData& wood = *inventory->GetItemDataByID("Wood");
    CollectedItemCurrencyUIElement* a = overlay->GetCollectedCurrencyUIElement(first, wood);
    CollectedItemCurrencyUIElement* b = overlay->GetCollectedCurrencyUIElement(second, wood);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Each counter must keep its own entry even after the other one has been asked for.
    EXPECT_EQ(a->Item(), first);
    EXPECT_EQ(b->Item(), second);
}

// --- The inventory quests ---------------------------------------------------------

TEST(InventoryQuestTest, TheEquipQuestPointsAtTheButtonThenCompletesWhenTheSlotHoldsTheKind) {
    // Declared before the scene because addQuests fills them in by reference while the scene is
    // being constructed.
    QEquipTargetItem* quest = nullptr;
    engine::GameObject* openHand = nullptr;
    GearScene s({.starting = {{"Sword", 2, 1}, {"Vest", 3, 1}},
                 .isScreenActive = false,
                 .prepare = SavedSlots("", ""),
                 .addQuests = [&](engine::Runtime& rt, engine::Transform& chain) {
                     // The chain is still inactive at this point, so the quest does not wake until
                     // its target and hands have been assigned.
                     quest = rt.CreateObject("Equip", &chain)->AddComponent<QEquipTargetItem>();
                     quest->targetItemData = engine::Resources::Load<WeaponData>("ItemDatas/Sword");
                     openHand = rt.CreateObject("Open Hand");
                     quest->tutorialHand_inventoryOpen = openHand;
                     quest->tutorialHand_merge = rt.CreateObject("Drag Hand");
                 }});
    // A level's quest names no slot: it takes the weapon slot of the screen.
    EXPECT_EQ(quest->TargetSlot(),
              s.weaponSlot->GetGameObject().GetComponent<InventoryEquipmentSlot>());
    s.Run(0.2f);
    ASSERT_EQ(s.quests_->CurrentQuest(), quest);
    EXPECT_TRUE(openHand->IsActiveSelf()) << "the screen is closed";
    // The hero is held in place while the quest waits for the player.
    EXPECT_FALSE(s.hero->IsCanMove());
    s.screen->OnClickShowInventoryButton();
    s.Run(0.1f);
    EXPECT_FALSE(openHand->IsActiveSelf());
    // An item is worn, but not the target. This tells a quest that checks the slot's kind from one
    // that reacts to just any change of equipment.
    s.Drag(s.Tile("Vest_3"), s.PointOf(s.armorSlot));
    s.Run(0.1f);
    EXPECT_FALSE(s.quests_->IsCurrentQuestCompleted()) << "armour is not the target";
    s.Drag(s.Tile("Sword_2"), s.PointOf(s.weaponSlot));
    s.Run(0.1f);
    // Within the 0.1 seconds the chain may already have moved on to a quest that is not done yet,
    // so a position above 0 counts as completion too.
    EXPECT_TRUE(s.quests_->IsCurrentQuestCompleted() || s.quests_->ChainPosition() > 0);
}

TEST(InventoryQuestTest, TheMergeQuestCompletesWhenTheLastMergeGaveTheTargetsResult) {
    QInventoryMerge* quest = nullptr;
    GearScene s({.starting = {{"Sword", 2, 1}, {"Sword", 3, 1}},
                 .isScreenActive = false,
                 .prepare = SavedSlots("", ""),
                 .addQuests = [&](engine::Runtime& rt, engine::Transform& chain) {
                     quest = rt.CreateObject("Merge", &chain)->AddComponent<QInventoryMerge>();
                     // The target names the kind that goes into the merge. The quest is done when
                     // the last merge gave what a sword merges into, the great sword.
                     quest->targetItemData = engine::Resources::Load<WeaponData>("ItemDatas/Sword");
                     quest->tutorialHand_merge = rt.CreateObject("Drag Hand");
                 }});
    s.Run(0.2f);
    ASSERT_EQ(s.quests_->CurrentQuest(), quest);
    s.screen->OnClickShowInventoryButton();
    s.Run(0.1f);
    // Opening the screen is not enough; the quest must still be waiting before the merge, or the
    // check at the end would prove nothing.
    EXPECT_FALSE(s.quests_->IsCurrentQuestCompleted());
    s.Drag(s.Tile("Sword_2"), s.PointOf(s.Tile("Sword_3")));
    s.Run(0.1f);
    EXPECT_TRUE(s.quests_->IsCurrentQuestCompleted() || s.quests_->ChainPosition() > 0);
}

}  // namespace

// A quit can come between a step's result being saved and the quest's
// completion being saved: the relaunch must not leave the frozen hero on a
// quest that can no longer be done.
using InventoryQuestKillTest = StoreFileTest;

TEST_F(InventoryQuestKillTest, AKillRightAfterAMergeRelaunchesWithTheMergeQuestDone) {
    // Shared by both scenes, so the relaunch is given the same quest at the front of its chain.
    const auto addMerge = [](engine::Runtime& rt, engine::Transform& chain) {
        auto* quest = rt.CreateObject("Merge", &chain)->AddComponent<QInventoryMerge>();
        quest->targetItemData = engine::Resources::Load<WeaponData>("ItemDatas/Sword");
    };
    {
        GearScene s({.starting = {{"Sword", 2, 1}, {"Sword", 3, 1}},
                     .isScreenActive = false,
                     .prepare = OpenStore(SavedSlots("", "")),
                     .addQuests = addMerge});
        s.Run(0.2f);
        s.screen->OnClickShowInventoryButton();
        s.Run(0.1f);
        s.Drag(s.Tile("Sword_2"), s.PointOf(s.Tile("Sword_3")));
        // The process dies at the drop, before another frame.
    }
    // The constructor sets the saved quest number to 0 again, so the merge quest is up once more,
    // with no starting list to supply new swords. Only what the drop saved can complete it.
    GearScene relaunched({.isScreenActive = false, .prepare = OpenStore(), .addQuests = addMerge});
    relaunched.Run(0.2f);
    EXPECT_EQ(relaunched.inventory->GetTotalCountByDataID("Sword"), 0) << "nothing left to merge";
    EXPECT_TRUE(relaunched.quests_->IsCurrentQuestCompleted() ||
                relaunched.quests_->ChainPosition() > 0);
}

// One scene is enough here: SavedSlots writes the state that such a quit leaves behind, a sword
// recorded in its slot while the quest number is still 0.
TEST_F(InventoryQuestKillTest, ATargetWornBeforeTheEquipQuestsCompletionWasSavedCompletesIt) {
    GearScene s({.starting = {{"Sword", 2, 1}},
                 .isScreenActive = false,
                 .prepare = OpenStore(SavedSlots("Sword_2", "")),
                 .addQuests = [](engine::Runtime& rt, engine::Transform& chain) {
                     auto* quest =
                         rt.CreateObject("Equip", &chain)->AddComponent<QEquipTargetItem>();
                     quest->targetItemData = engine::Resources::Load<WeaponData>("ItemDatas/Sword");
                 }});
    // No tile is dragged and the screen is not opened, so the quest has to notice by itself that
    // its target is already worn.
    s.Run(0.3f);
    EXPECT_TRUE(s.quests_->IsCurrentQuestCompleted() || s.quests_->ChainPosition() > 0)
        << "the screen stays closed: the sword is worn already";
}
