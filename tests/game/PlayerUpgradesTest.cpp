/*
 * Plays through offering, buying and keeping player upgrades in a small hand-built scene that uses
 * the game's own managers and screens. A test first describes its options, stats and weapons, then
 * calls MakeHero, which reads those lists while building the hero, and only then acts through the
 * manager, the pick screen, the panel or a quest. Coins sit in the inventory and picks in the
 * preferences store. Relaunch replaces the hero but leaves both alone, so whatever the new hero
 * shows must have been applied again at its start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/collectables/PlayerCollectManager.h"
#include "game/damageables/HealthController.h"
#include "game/equipment/SwordWeapon.h"
#include "game/interactable/BaseBannerInteractable.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/player/WeaponsAttackManager.h"
#include "game/player_upgrades/PIUWeapon.h"
#include "game/player_upgrades/PlayerStatUpgrade.h"
#include "game/player_upgrades/PlayerUpgradeOptionData.h"
#include "game/player_upgrades/PlayerUpgradeOptionSelectUI.h"
#include "game/player_upgrades/PlayerUpgradeOptionUIElement.h"
#include "game/player_upgrades/PlayerUpgradesManager.h"
#include "game/player_upgrades/PlayerUpgradesUIElement.h"
#include "game/player_upgrades/PlayerUpgradesUIManager.h"
#include "game/player_upgrades/UnlockableFeatureData.h"
#include "game/quests/QBuyPlayerUpgrade.h"
#include "game/quests/QuestsManager.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"
#include "tests/support/ShippedContentRoot.h"

using namespace game;
using Cat = PlayerUpgradeCategories;

namespace {

// Frames are stepped by this amount throughout, so one second of game time is 50 frames.
constexpr float kFrame = 0.02f;

// The hero with its upgrades under it, the pick screen and the upgrades
// panel as the play screen has them (holders that stay on, roots that are
// switched), and the inventory with the shipped item definitions. A relaunch
// builds the hero again over the same store.
class PlayerUpgradesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        gm = rt.CreateObject("Game Manager")->AddComponent<GameManager>();
        inventory = rt.CreateObject("Inventory")->AddComponent<InventoryManager>();
        // The relaunch test writes a preferences key by hand that starts with this id, so the two
        // must change together.
        tripleFire.SetId("TestTripleFire");
        // Indexed by the current level: leaving level 0 costs 10, level 1 costs 20 and level 2
        // costs 30.
        price.valuesByLevel = {10, 20, 30};
        // The screens are built before any hero because MakeHero hands the pick screen to the
        // upgrades manager.
        MakePickScreen();
        MakePanel();
    }

    // Each option is held by unique_ptr, so the raw pointer returned here stays good when the
    // vector grows and when the hero is rebuilt. The order of calls is the order of the manager's
    // list, and options made after MakeHero are not in that list until the next Relaunch.
    PlayerUpgradeOptionData* Option(const std::string& id, Cat category, int cost = 50) {
        auto option = std::make_unique<PlayerUpgradeOptionData>();
        option->ID = id;
        option->Category = category;
        option->Price = cost;
        options.push_back(std::move(option));
        return options.back().get();
    }

    // Levelled options share the category Utility and point at the fixture's one price table. A
    // test that edits the table therefore changes the cost of all of them, and without picks only
    // the first one still below its top level can be offered.
    PlayerUpgradeOptionData* Levelled(const std::string& id, int maxLevel) {
        PlayerUpgradeOptionData* option = Option(id, Cat::Utility);
        option->IsHaveUpgradeLevel = true;
        option->UpgradePriceData = &price;
        option->MaxLevel = maxLevel;
        return option;
    }

    // Stat upgrades and weapon upgrades are described before the hero is
    // built, as content has them under the player.
    struct StatSpec {
        // Tests fill this by position, so the order of the fields matters: {might, 0, 50, 5, 0.5f}
        // means level 0, 50 health, 5 damage and 0.5 attack speed. The last field may be left off
        // and is then 0.
        PlayerUpgradeOptionData* option;
        int level;
        float health, damage, attackSpeed;
        float currencyGain = 0;
    };
    // Two options that each raise the weapon by one step need three weapons: the one for no picks,
    // the one after the first pick and the one after the second.
    struct WeaponSpec {
        std::vector<PlayerUpgradeOptionData*> options;
        int weapons;  // weapons by level, level 0 included
    };

    // Builds the hero from the options, stats and weaponSpecs filled in so far, and points player,
    // weapons, collector, manager and swords at the new objects. Pointers that a test took from an
    // earlier hero must be fetched again after this.
    void MakeHero() {
        engine::GameObject* hero = rt.CreateObject("Hero");
        // The hero stays off while it is put together, so nothing below it is active until the
        // option lists, stat values and weapon lists are filled in. Switching it on any earlier
        // would start components on half-filled data.
        hero->SetActive(false);
        hero->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        hero->AddComponent<HealthController>()->maxHealth = 100;
        player = hero->AddComponent<Player>();
        hero->AddComponent<PlayerMovement>();
        weapons = hero->AddComponent<WeaponsAttackManager>();
        collector =
            rt.CreateObject("Collect", &hero->GetTransform())->AddComponent<PlayerCollectManager>();
        engine::GameObject* upgrades = rt.CreateObject("Upgrades", &hero->GetTransform());
        manager = upgrades->AddComponent<PlayerUpgradesManager>();
        for (auto& option : options) manager->upgradeOptionDatas.push_back(option.get());
        manager->unlockableFeatureDatas = {&tripleFire};
        manager->optionSelectUI = pick;
        // Emptied so that swords[0] is again the first sword of the hero being built; otherwise
        // the indexes would still lead to the swords of the hero before it.
        swords.clear();
        // One child per description, so several can share an option and differ only in the level
        // they ask for, as the levelled stat test does.
        for (const StatSpec& s : stats) {
            auto* stat = rt.CreateObject("Stat", &upgrades->GetTransform())
                             ->AddComponent<PlayerStatUpgrade>();
            stat->optionData = s.option;
            stat->optionUpgradeLevel = s.level;
            stat->playerHealthIncrease = s.health;
            stat->playerDamagePowerIncrease = s.damage;
            stat->playerAttackSpeedIncrease = s.attackSpeed;
            stat->currencyGainMultiplierIncrease = s.currencyGain;
        }
        for (const WeaponSpec& w : weaponSpecs) {
            engine::GameObject* holder =
                rt.CreateObject("Weapon Upgrade", &upgrades->GetTransform());
            holder->SetActive(false);  // found even while switched off
            auto* item = holder->AddComponent<PIUWeapon>();
            item->optionDatas = w.options;
            for (int i = 0; i < w.weapons; ++i) {
                engine::GameObject* go =
                    rt.CreateObject("Sword " + std::to_string(i), &hero->GetTransform());
                go->AddComponent<engine::SphereCollider>()->isTrigger = true;
                swords.push_back(go->AddComponent<SwordWeapon>());
                // Position in the list is the weapon's level, so the order of creation decides
                // which sword a pick leads to. With several specs, swords runs on across them,
                // while each item's own list starts again at 0.
                item->weaponsByLevel.emplace_back(swords.back());
            }
        }
        // Everything is wired by now, so the whole hierarchy comes alive together. The frame that
        // follows lets start-up work run before a test looks at the result.
        hero->SetActive(true);
        gm->Player = player;
        rt.Frame(kFrame);
    }

    // Stands in for closing and reopening the game. Only the hero's hierarchy goes; the option
    // objects, inventory, screens and preferences stay as they were. The frame between the two
    // steps lets the old hero go before its successor is built over the same store.
    void Relaunch() {
        rt.Destroy(&player->GetGameObject());
        rt.Frame(kFrame);
        MakeHero();
    }

    // A null parent makes a root object. The name matters where a screen's own constant is passed
    // in, as for the confirm, cancel, open and close buttons.
    engine::GameObject* Rect(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = rt.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        go->AddComponent<engine::RectTransform>();
        return go;
    }

    void MakePickScreen() {
        engine::GameObject* holder = Rect("Upgrade Pick", nullptr);
        // Off until the references below are set, then switched on at the end. The panel beneath
        // it stays off, so the screen begins closed although its holder is on.
        holder->SetActive(false);
        pick = holder->AddComponent<PlayerUpgradeOptionSelectUI>();
        engine::GameObject* root = Rect("Upgrade Pick Panel", holder);
        root->SetActive(false);
        pick->canvasGroup = root->AddComponent<engine::CanvasGroup>();
        // Three views, matching the three categories the tests use, as at most one option per
        // category is offered. They are not handed to the screen through a field; they only sit
        // below its panel.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* v = Rect("Option " + std::to_string(i), root);
            v->AddComponent<engine::Button>();
            auto* view = v->AddComponent<PlayerUpgradeOptionUIElement>();
            view->titleText = Rect("Title", v)->AddComponent<engine::Text>();
            view->outlineImage = Rect("Outline", v)->AddComponent<engine::Image>();
        }
        engine::GameObject* confirm = Rect(PlayerUpgradeOptionSelectUI::kConfirmButtonName, root);
        pick->confirmButtonObject = confirm;
        pick->confirmButtonCanvasGroup = confirm->AddComponent<engine::CanvasGroup>();
        pick->confirmButton = confirm->AddComponent<engine::Button>();
        pick->priceText = Rect("Price", confirm)->AddComponent<engine::Text>();
        pick->cancelButton = Rect(PlayerUpgradeOptionSelectUI::kCancelButtonName, root)
                                 ->AddComponent<engine::Button>();
        holder->SetActive(true);
    }

    void MakePanel() {
        engine::GameObject* holder = Rect("Player Upgrades", nullptr);
        holder->SetActive(false);
        panel = holder->AddComponent<PlayerUpgradesUIManager>();
        panel->openButtonObject = Rect(PlayerUpgradesUIManager::kOpenButtonName, holder);
        panel->openButtonObject->AddComponent<engine::Button>();
        engine::GameObject* root = Rect("Player Upgrades Pop-Up", holder);
        root->SetActive(false);
        panel->canvasGroup = root->AddComponent<engine::CanvasGroup>();
        panel->closeButton = Rect(PlayerUpgradesUIManager::kCloseButtonName, root);
        engine::GameObject* list = Rect("Rows", root);
        panel->uiElementsListParent = &list->GetTransform();
        // This single row serves as the pattern for the panel's rows, so its parts must be
        // complete before the holder is switched on. The rows a test reads come from UIElements(),
        // not from this object.
        engine::GameObject* row = Rect("Row", list);
        auto* element = row->AddComponent<PlayerUpgradesUIElement>();
        element->levelText = Rect("Level", row)->AddComponent<engine::Text>();
        element->priceText = Rect("Price", row)->AddComponent<engine::Text>();
        element->levelSlider = Rect("Bar", row)->AddComponent<engine::Slider>();
        engine::GameObject* buy = Rect("Buy", row);
        element->upgradeButtonCanvasGroup = buy->AddComponent<engine::CanvasGroup>();
        element->upgradeButton = buy->AddComponent<engine::Button>();
        element->maxLevelGroup = Rect("Max", row);
        element->freeUpgradeButtonObject = Rect("Free", row);
        element->freeUpgradeButtonObject->AddComponent<engine::Button>();
        panel->uiElementPrefab = element;
        holder->SetActive(true);
    }

    // Needs the shipped item definitions, since the currency item is dereferenced without a check.
    void GiveCoins(int count) {
        inventory->AddItemToInventory(*inventory->CurrencyItemData(), count, false);
    }
    int Coins() const { return inventory->GetTotalCountByDataID(InventoryManager::CurrencyDataID); }
    std::string SavedPicks() const {
        // The fallback text tells a record that was never written from one that was written with
        // no picks in it, which reads {"OptionIDs":[]}.
        return engine::Preferences::Current().GetString(PlayerUpgradesManager::SaveKey, "<absent>");
    }
    std::vector<std::string> Ids(const std::vector<PlayerUpgradeOptionData*>& list) const {
        std::vector<std::string> ids;
        for (const auto* o : list) ids.push_back(o->ID);
        return ids;
    }
    void RunFor(float seconds) {
        // Runs whole frames until the time is reached, so it can go slightly past it: half a
        // second takes about 25 frames.
        for (float t = 0; t < seconds; t += kFrame) rt.Frame(kFrame);
    }
    // UIElements() is filled once the panel has been shown, so tests call ShowPopUp first. An
    // index past the end throws instead of reading stray memory.
    PlayerUpgradesUIElement* Row(size_t i) const { return panel->UIElements().at(i).Get(); }

    // Declared before the runtime so that the content root is set up first and is given up only
    // after the runtime has been destroyed.
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    GameManager* gm = nullptr;
    InventoryManager* inventory = nullptr;
    // Null until the first MakeHero; the levelled stat test relies on this to choose between a
    // first build and a relaunch.
    Player* player = nullptr;
    WeaponsAttackManager* weapons = nullptr;
    PlayerCollectManager* collector = nullptr;
    PlayerUpgradesManager* manager = nullptr;
    PlayerUpgradeOptionSelectUI* pick = nullptr;
    PlayerUpgradesUIManager* panel = nullptr;
    UnlockableFeatureData tripleFire;
    IncrementalIntegerData price;
    std::vector<std::unique_ptr<PlayerUpgradeOptionData>> options;
    std::vector<StatSpec> stats;
    std::vector<WeaponSpec> weaponSpecs;
    std::vector<SwordWeapon*> swords;
};

// --- Offering -------------------------------------------------------------

TEST_F(PlayerUpgradesTest, OffersTheFirstUnpickedOptionOfEachCategoryInListOrder) {
    PlayerUpgradeOptionData* a = Option("A", Cat::Offensive);
    Option("B", Cat::Offensive);
    Option("C", Cat::Defensive);
    Option("D", Cat::Utility);
    MakeHero();
    // B is passed over because A already stands for Offensive, which leaves one option for each of
    // three categories. Asking for two cuts the same list short, and zero or a negative count
    // gives an empty list.
    EXPECT_EQ(Ids(manager->GetOptions(3)), (std::vector<std::string>{"A", "C", "D"}));
    EXPECT_EQ(Ids(manager->GetOptions(2)), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(manager->GetOptions(0).empty());
    EXPECT_TRUE(manager->GetOptions(-1).empty());
    // With A picked, B moves up as the first open option of its category and takes A's place at
    // the front.
    manager->AOptionConfirmed(a);
    EXPECT_EQ(Ids(manager->GetOptions(3)), (std::vector<std::string>{"B", "C", "D"}));
}

TEST_F(PlayerUpgradesTest, OnlyOneCategoryLeftOffersOneOption) {
    Option("A", Cat::Offensive);
    Option("B", Cat::Offensive);
    MakeHero();
    // Three are asked for but the second option shares the first one's category, so the offer is
    // shorter than the request.
    EXPECT_EQ(Ids(manager->GetOptions(3)), (std::vector<std::string>{"A"}));
}

TEST_F(PlayerUpgradesTest, OptionsAtTheirTopLevelAreNotOffered) {
    Levelled("Full", 2)->SetLevel(2);
    // Level 5 of 2 makes sure the limit is tested as "at or above"; a check for equality would let
    // this option through.
    Levelled("Beyond", 2)->SetLevel(5);
    Levelled("Open", 2)->SetLevel(1);
    Option("Shield", Cat::Defensive);
    MakeHero();
    // All three levelled options are Utility, and Open is the first of them with room left, at 1
    // of 2. It comes before Shield because it was added earlier.
    EXPECT_EQ(Ids(manager->GetOptions(3)), (std::vector<std::string>{"Open", "Shield"}));
}

// --- The pick screen --------------------------------------------------------

TEST_F(PlayerUpgradesTest, WithNothingLeftToOfferThePickDoesNotOpenOrStopThePlayer) {
    PlayerUpgradeOptionData* a = Option("A", Cat::Offensive);
    // The two options run out in different ways: this one is at its top level, and the other is
    // picked below.
    Levelled("Full", 1)->SetLevel(1);
    MakeHero();
    manager->AOptionConfirmed(a);
    // If the player were stopped here no screen would be open to release them, so movement has to
    // remain possible as well as the screen staying shut.
    manager->StartNewUpgradeSelectingSequence();
    EXPECT_FALSE(pick->IsOpen());
    EXPECT_FALSE(manager->IsSelecting());
    EXPECT_TRUE(player->IsCanMove());
    EXPECT_FALSE(pick->Initialize(manager)) << "the screen itself refuses an empty offer";
    EXPECT_FALSE(pick->IsOpen());
    EXPECT_TRUE(player->IsCanMove());
}

TEST_F(PlayerUpgradesTest, APickShowsTheOffersSelectsOneAndConfirmPaysAndPicks) {
    Option("A", Cat::Offensive, 30);
    Option("C", Cat::Defensive, 30);
    MakeHero();
    // 40 coins cover one price of 30, so the confirm button is at full strength and paying leaves
    // 10.
    GiveCoins(40);
    manager->StartNewUpgradeSelectingSequence();
    ASSERT_TRUE(pick->IsOpen());
    EXPECT_FALSE(player->IsCanMove());
    const std::vector<PlayerUpgradeOptionUIElement*> views = pick->ShownViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->Option()->ID, "A");
    EXPECT_EQ(views[1]->Option()->ID, "C");
    ASSERT_NE(pick->SelectedOptionData(), nullptr) << "one offer starts selected";
    // Choosing the second view has to move the mark off the first as well as on to itself; exactly
    // one offer is left selected.
    views[1]->OnClickButton();
    EXPECT_EQ(pick->SelectedOptionData()->ID, "C");
    EXPECT_TRUE(views[1]->IsMarkedSelected());
    EXPECT_FALSE(views[0]->IsMarkedSelected());
    EXPECT_EQ(pick->priceText->text, "30");
    EXPECT_FLOAT_EQ(pick->confirmButtonCanvasGroup->alpha, 1);
    pick->OnClickConfirm();
    EXPECT_FALSE(pick->IsOpen());
    EXPECT_TRUE(player->IsCanMove());
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Ids(manager->SelectedUpgradeOptionDatas()), (std::vector<std::string>{"C"}));
    // The record holds option ids, not positions, so a later start can match them against whatever
    // list it has.
    EXPECT_EQ(SavedPicks(), R"({"OptionIDs":["C"]})");
}

TEST_F(PlayerUpgradesTest, ConfirmWithoutTheMoneyDoesNothingAndCancelPaysNothingButSaves) {
    Option("A", Cat::Offensive, 30);
    MakeHero();
    GiveCoins(20);
    // Starting the hero already wrote an empty record. Removing it here means that the record
    // found at the end can only have come from the cancel.
    engine::Preferences::Current().DeleteKey(PlayerUpgradesManager::SaveKey);
    manager->StartNewUpgradeSelectingSequence();
    ASSERT_TRUE(pick->IsOpen());
    EXPECT_FLOAT_EQ(pick->confirmButtonCanvasGroup->alpha,
                    PlayerUpgradeOptionSelectUI::kUnaffordableAlpha);
    // 20 coins do not cover 30. The screen has to stay open after the refusal, so that the player
    // can still leave through cancel.
    pick->OnClickConfirm();
    EXPECT_TRUE(pick->IsOpen());
    EXPECT_EQ(Coins(), 20);
    pick->OnClickCancel();
    EXPECT_FALSE(pick->IsOpen());
    EXPECT_TRUE(player->IsCanMove());
    EXPECT_EQ(Coins(), 20);
    EXPECT_TRUE(manager->SelectedUpgradeOptionDatas().empty());
    EXPECT_EQ(SavedPicks(), R"({"OptionIDs":[]})");
}

TEST_F(PlayerUpgradesTest, ABaseBannerOpensThePickOncePerWalkIn) {
    Option("A", Cat::Offensive);
    MakeHero();
    auto* banner = rt.CreateObject("Banner")->AddComponent<BaseBannerInteractable>();
    // The interaction is called directly instead of walking the hero in. The flag reading false
    // afterwards shows that this entry has been used up and will not open the pick a second time.
    banner->OnPlayerInteracted(*player);
    EXPECT_TRUE(pick->IsOpen());
    EXPECT_FALSE(banner->IsPlayerEnteredWhileMoving());
}

// --- Saved picks and what a start applies -----------------------------------

TEST_F(PlayerUpgradesTest, AFirstStartLocksEveryFeatureAndWritesAnEmptyRecord) {
    // Unlocked beforehand so that the lock below is the work of the start. Both the state in
    // memory and the saved one must be cleared, or the feature would come back later without a
    // pick.
    tripleFire.SetAsUnlocked();
    MakeHero();
    EXPECT_FALSE(tripleFire.IsUnlocked());
    EXPECT_FALSE(tripleFire.IsUnlockedSave());
    EXPECT_EQ(SavedPicks(), R"({"OptionIDs":[]})");
}

TEST_F(PlayerUpgradesTest, PicksAndTheirFeatureSurviveARelaunchAndUnknownIdsAreSkipped) {
    PlayerUpgradeOptionData* a = Option("A", Cat::Offensive);
    a->FeatureData = &tripleFire;
    Option("C", Cat::Defensive);
    MakeHero();
    manager->AOptionConfirmed(a);
    EXPECT_TRUE(tripleFire.IsUnlocked());
    // Replaces the record with one naming an option that is not in the list, placed ahead of the
    // real one, so that skipping it must not end the reading early.
    engine::Preferences::Current().SetString(PlayerUpgradesManager::SaveKey,
                                             R"({"OptionIDs":["Gone","A"]})");
    // Locks the feature in memory and then marks it unlocked in the store, which is how things
    // stand when a new session begins. The relaunch has to bring the two back together.
    tripleFire.SetAsLocked();
    engine::Preferences::Current().SetInt("TestTripleFire_IsUnlockedSave", 1);
    Relaunch();
    EXPECT_EQ(Ids(manager->SelectedUpgradeOptionDatas()), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(tripleFire.IsUnlocked());
    EXPECT_EQ(Ids(manager->GetOptions(3)), (std::vector<std::string>{"C"}));
}

TEST_F(PlayerUpgradesTest, PickedStatsApplyOnceAtConfirmAndAgainAtEveryStart) {
    PlayerUpgradeOptionData* might = Option("Might", Cat::Offensive);
    stats = {{might, 0, 50, 5, 0.5f}};
    MakeHero();
    HealthController* health = player->GetHealthController();
    EXPECT_FLOAT_EQ(health->MaxHealth(), 100) << "nothing before the pick";
    manager->AOptionConfirmed(might);
    // A null confirmation must change nothing. If it applied the picked stats again, maximum
    // health would read 200 rather than 150.
    manager->AOptionConfirmed(nullptr);
    EXPECT_FLOAT_EQ(health->MaxHealth(), 150);
    EXPECT_FLOAT_EQ(player->DamagePower(), player->damagePower + 5);
    EXPECT_FLOAT_EQ(weapons->AttackSpeed(), 1.5f);
    // The new hero begins at 100 health again, so 150 afterwards shows that the saved pick was
    // applied exactly once. The health controller is fetched anew because the old one went with
    // its hero.
    Relaunch();
    EXPECT_FLOAT_EQ(player->GetHealthController()->MaxHealth(), 150);
    EXPECT_FLOAT_EQ(player->DamagePowerAddition, 5);
    EXPECT_FLOAT_EQ(weapons->AttackSpeed(), 1.5f);
}

TEST_F(PlayerUpgradesTest, AGainBonusReachesWhatCollectingCredits) {
    PlayerUpgradeOptionData* greed = Option("Greed", Cat::Utility);
    // The 0.4 lands in the currency gain field; the zeros before it are level, health, damage and
    // attack speed.
    stats = {{greed, 0, 0, 0, 0, 0.4f}};
    MakeHero();
    ItemData* coin = inventory->CurrencyItemData();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(collector->GainFor(*coin, 5), 5);
    manager->AOptionConfirmed(greed);
    EXPECT_FLOAT_EQ(collector->CurrencyGainMultiplier, 1.4f);
    // The multiplier starts at 1 and rises to 1.4, so five coins are credited as 5 * 1.4 = 7.
    EXPECT_EQ(collector->GainFor(*coin, 5), 7);
    Relaunch();
    EXPECT_FLOAT_EQ(collector->CurrencyGainMultiplier, 1.4f)
        << "applied again at start, not added twice";
}

TEST_F(PlayerUpgradesTest, ALevelledStatAppliesAtAStartOnceTheSavedLevelReachesIt) {
    PlayerUpgradeOptionData* vigour = Levelled("Vigour", 3);
    // Three pieces of one option, each worth 10 health and each asking for its own level. A piece
    // counts when the level is at or above what it asks: at level 2 the first two apply and give
    // 100 + 10 + 10 = 120, while matching the level exactly would give just 110.
    stats = {{vigour, 1, 10, 0, 0}, {vigour, 2, 10, 0, 0}, {vigour, 3, 10, 0, 0}};
    struct Case {
        int level;
        float maxHealth;
    };
    for (const Case& c : {Case{0, 100}, Case{1, 110}, Case{2, 120}, Case{3, 130}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        vigour->SetLevel(c.level);
        // The first round has no hero to destroy yet; the later ones rebuild it, so health is
        // counted from 100 each time instead of piling up between rounds.
        if (player)
            Relaunch();
        else
            MakeHero();
        EXPECT_FLOAT_EQ(player->GetHealthController()->MaxHealth(), c.maxHealth);
    }
}

TEST_F(PlayerUpgradesTest, AWeaponRaisedByPicksIsHandedBackAtStart) {
    PlayerUpgradeOptionData* steel = Option("Steel", Cat::Offensive);
    PlayerUpgradeOptionData* edge = Option("Edge", Cat::Offensive);
    weaponSpecs = {{{steel, edge}, 3}};
    MakeHero();
    EXPECT_EQ(weapons->CurrentWeapon(), nullptr)
        << "nothing picked leaves the starting weapon alone";
    manager->AOptionConfirmed(steel);
    // One pick leads to the sword at index 1. Index 0 belongs to having no picks, and that one is
    // not handed over, as the null check above shows.
    EXPECT_EQ(weapons->CurrentWeapon(), swords[1]);
    Relaunch();
    // swords was refilled by the relaunch, so this compares with the new hero's sword, not with
    // the one held before.
    EXPECT_EQ(weapons->CurrentWeapon(), swords[1])
        << "the weapon the pick raised is lost on relaunch";
    manager->AOptionConfirmed(edge);
    EXPECT_EQ(weapons->CurrentWeapon(), swords[2]);
    Relaunch();
    EXPECT_EQ(weapons->CurrentWeapon(), swords[2]);
}

// --- The upgrades panel -----------------------------------------------------

TEST_F(PlayerUpgradesTest, PanelRowsShowLevelBarAndPriceAndBuyingRefreshesEveryRow) {
    Option("Pick", Cat::Offensive);
    PlayerUpgradeOptionData* a = Levelled("A", 3);
    // Both levelled options stand at level 1 of 3, where the price is 20. The 25 coins pay for
    // either one but not for both.
    Levelled("B", 3)->SetLevel(1);
    a->SetLevel(1);
    MakeHero();
    GiveCoins(25);
    panel->ShowPopUp();
    ASSERT_EQ(panel->UIElements().size(), 2u) << "only levelled options get rows";
    // The label counts from one while the stored level counts from zero, so level 1 reads "Level
    // 2". The bar uses the stored level over the maximum, 1 of 3.
    EXPECT_EQ(Row(0)->levelText->text, "Level 2");
    EXPECT_NEAR(Row(0)->levelSlider->Value(), 1.0f / 3, 1e-5f);
    EXPECT_EQ(Row(0)->priceText->text, "20");
    EXPECT_FALSE(panel->IsOpenButtonShown());
    EXPECT_FLOAT_EQ(Row(1)->UpgradeButtonCanvasGroup()->alpha, 1);
    // Pays 20 of 25 and moves A to level 2, where the next step costs 30. B still costs 20, but 5
    // coins are left, so its button must fade although B itself was not touched.
    Row(0)->OnClickUpgradeButton();
    EXPECT_EQ(a->Level(), 2);
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(Row(0)->Price(), 30);
    EXPECT_FLOAT_EQ(Row(1)->UpgradeButtonCanvasGroup()->alpha,
                    PlayerUpgradesUIElement::kUnaffordableAlpha)
        << "the other row no longer covered by the balance";
    Row(1)->OnClickUpgradeButton();
    EXPECT_EQ(Coins(), 5) << "unaffordable: nothing paid";
    panel->HidePopUp();
    EXPECT_TRUE(panel->IsOpenButtonShown());
}

TEST_F(PlayerUpgradesTest, ThePanelRefusesToUpgradeAtTheTopLevel) {
    PlayerUpgradeOptionData* a = Levelled("A", 2);
    a->SetLevel(1);
    // A flat table with an entry for level 2 as well, and coins to spare: once the top is reached
    // neither a missing price nor a short balance can explain a refusal, only the level itself.
    price.valuesByLevel = {10, 10, 10};
    MakeHero();
    GiveCoins(100);
    panel->ShowPopUp();
    Row(0)->OnClickUpgradeButton();
    EXPECT_EQ(a->Level(), 2);
    EXPECT_TRUE(Row(0)->IsMaxLevelGroupShown());
    EXPECT_FALSE(Row(0)->IsUpgradeButtonShown());
    EXPECT_EQ(Coins(), 90);
    // Three ways past the hidden button are tried at the top level: the click handler, the upgrade
    // call itself and the free offer. The level must stay at 2 and the balance at 90.
    Row(0)->OnClickUpgradeButton();
    Row(0)->Upgrade();
    Row(0)->ShowFreeUpgradeButton();
    EXPECT_EQ(a->Level(), 2);
    EXPECT_EQ(Coins(), 90);
    EXPECT_FALSE(Row(0)->IsFreeUpgradeButtonShown());
}

TEST_F(PlayerUpgradesTest, TheFreeUpgradeRaisesTheLevelWithoutPaying) {
    PlayerUpgradeOptionData* a = Levelled("A", 3);
    // No coins are given, so the rise from level 0 to 1 cannot depend on the balance.
    MakeHero();
    panel->ShowPopUp();
    Row(0)->ShowFreeUpgradeButton();
    EXPECT_TRUE(Row(0)->IsFreeUpgradeButtonShown());
    Row(0)->Upgrade();
    EXPECT_EQ(a->Level(), 1);
    EXPECT_FALSE(Row(0)->IsFreeUpgradeButtonShown());
}

TEST_F(PlayerUpgradesTest, ADialogueHoldsTheOpenButtonBackAndGivesBackWhatWasAskedMeanwhile) {
    MakeHero();
    struct Case {
        bool isShownBefore;
        int askedDuring;  // 0 nothing, 1 show, -1 hide
        bool isShownAfter;
    };
    // The two middle rounds start from the same hidden button and differ only in what is asked
    // while it is held back. A show request then stays without effect until the release, when it
    // decides the outcome; with no request the earlier state returns.
    for (const Case& c : {Case{true, 0, true}, Case{false, 0, false}, Case{false, 1, true}, Case{true, -1, false}}) {
        SCOPED_TRACE(std::to_string(c.isShownBefore) + " " + std::to_string(c.askedDuring));
        if (c.isShownBefore)
            panel->ShowOpenButton();
        else
            panel->HideOpenButton();
        panel->SetOpenButtonHeldBack(true);
        EXPECT_FALSE(panel->IsOpenButtonShown());
        if (c.askedDuring > 0) panel->ShowOpenButton();
        if (c.askedDuring < 0) panel->HideOpenButton();
        EXPECT_FALSE(panel->IsOpenButtonShown());
        panel->SetOpenButtonHeldBack(false);
        EXPECT_EQ(panel->IsOpenButtonShown(), c.isShownAfter);
    }
}

// --- The buy-upgrade quest --------------------------------------------------

TEST_F(PlayerUpgradesTest, BuyUpgradeQuestHandsOpenThenPointsAtTheFirstRowAndCompletesOnItsRise) {
    PlayerUpgradeOptionData* a = Levelled("A", 3);
    MakeHero();
    // Hidden first, so that finding the button shown later proves that the quest brought it back.
    panel->HideOpenButton();
    engine::GameObject* chain = rt.CreateObject("Quests");
    // The chain is off while the quest and its hands are set up, and the manager is added after
    // the quest exists, so that it comes alive with a complete child to run.
    chain->SetActive(false);
    auto* quest = rt.CreateObject("Buy", &chain->GetTransform())->AddComponent<QBuyPlayerUpgrade>();
    engine::GameObject* openHand = rt.CreateObject("Open Hand");
    engine::GameObject* buyHand = rt.CreateObject("Buy Hand");
    quest->tutorialHand_panelOpen = openHand;
    quest->tutorialHand_upgradeBuy = buyHand;
    chain->AddComponent<QuestsManager>();
    chain->SetActive(true);
    RunFor(0.5f);
    ASSERT_TRUE(quest->IsCurrentQuest());
    EXPECT_TRUE(panel->IsOpenButtonShown());
    EXPECT_FALSE(panel->CloseButton()->IsActiveSelf())
        << "the panel cannot be closed before the buy";
    EXPECT_FALSE(player->IsCanMove());
    EXPECT_TRUE(openHand->IsActiveSelf());
    EXPECT_FALSE(buyHand->IsActiveSelf());

    // Raised through the button's event, not by calling the panel, so the wiring between the two
    // is covered too.
    panel->openButtonObject->GetComponent<engine::Button>()->onClick.Raise();
    RunFor(0.5f);
    ASSERT_TRUE(panel->IsShowing());
    EXPECT_FALSE(openHand->IsActiveSelf());
    EXPECT_TRUE(buyHand->IsActiveSelf());
    // Level 0 is the starting point the quest remembers. The free button lets a player without
    // coins finish, and opening the panel alone must not complete the quest.
    EXPECT_EQ(quest->WatchedRow(), Row(0));
    EXPECT_EQ(quest->UpgradeCurrentLevel(), 0);
    EXPECT_TRUE(Row(0)->IsFreeUpgradeButtonShown());
    EXPECT_FALSE(QuestsManager::Instance()->IsCurrentQuestCompleted());

    Row(0)->freeUpgradeButtonObject->GetComponent<engine::Button>()->onClick.Raise();
    RunFor(0.1f);
    EXPECT_EQ(a->Level(), 1);
    // Still zero, as the rise was free.
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(QuestsManager::Instance()->IsCurrentQuestCompleted());
    EXPECT_FALSE(openHand->IsActiveSelf());
    EXPECT_FALSE(buyHand->IsActiveSelf());
    // The close button and the player's movement are checked only after this longer run, since
    // they are given back as the quest winds up and not in the moment of buying.
    RunFor(2);
    EXPECT_TRUE(panel->CloseButton()->IsActiveSelf());
    EXPECT_TRUE(player->IsCanMove());
}

}  // namespace
