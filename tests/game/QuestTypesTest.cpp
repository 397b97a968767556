/*
 * Runs the game's quest chain in a scene built by code and checks, for each quest type tested,
 * what completes it, what it hides or ignores while another quest is current, and what a second
 * load restores. A test hands Define a build function, Launch loads the scene and waits for the
 * quests manager, and Run steps the game by whole frames. Saved preferences link the loads: a
 * second Launch without a Fresh in between acts as a relaunch, while Fresh starts from nothing.
 * Saved values and levelCount must be set before the Launch that reads them. Scene pointers belong
 * to one load, so they are looked up again after each Launch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/building/Building.h"
#include "game/building/Constructable.h"
#include "game/building/Construction.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/dialogues/DialogueUI.h"
#include "game/hex/Hex.h"
#include "game/hex/HexMap.h"
#include "game/hex/PlayerHexDetector.h"
#include "game/interactable/InteractableObject.h"
#include "game/interior/InteriorEntrance.h"
#include "game/interior/InteriorManager.h"
#include "game/interior/InteriorPlace.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/npc/AttackerNPC.h"
#include "game/npc/Villager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/quests/QCollectItem.h"
#include "game/quests/QCompleteConstruction.h"
#include "game/quests/QCompleteDialogue.h"
#include "game/quests/QCompleteSpendArea.h"
#include "game/quests/QCurrencyCollect.h"
#include "game/quests/QDefeatAttackers.h"
#include "game/quests/QDefeatTargets.h"
#include "game/quests/QEscortingToVillagers.h"
#include "game/quests/QExploreAreas.h"
#include "game/quests/QFirstTimeWakeUp.h"
#include "game/quests/QGetUpAfterTornadoAccident.h"
#include "game/quests/QGoBackTown.h"
#include "game/quests/QInteractShipDock.h"
#include "game/quests/QInteractWithObject.h"
#include "game/quests/QReachTargetPoint.h"
#include "game/quests/QSkipToNextLevel.h"
#include "game/quests/QTornado.h"
#include "game/quests/QTriggerInteriorEntrance.h"
#include "game/quests/QUnlockHex.h"
#include "game/quests/QWaitDuration.h"
#include "game/quests/QuestReachPoint.h"
#include "game/quests/QuestsManager.h"
#include "game/ship/PlayerShipController.h"
#include "game/ship/Ship.h"
#include "game/unlockable_areas/SpendArea.h"
#include "tests/game/CodeSceneLoader.h"
#include "tests/game/CommitRecordingStore.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Game time per frame in seconds, so 50 frames make one second. Run and the bounded waiting loops
// count in this unit.
constexpr float kFrame = 0.02f;
// Where the things the hero must walk to stand (the hero starts at the origin).
const engine::Vector3 kAway(20, 0, 0);
// The content root that Fresh sets. Data("Wood") therefore loads "ItemDatas/Wood" from below this
// folder.
const fs::path kItems = fs::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/inventory";

// The hero whose walking a test decides.
class HeroOnFoot : public Player {
public:
    // Set by the test. The interior entrance case keeps it true while the hero passes the doorway
    // and clears it to let him stop there.
    bool isWalking = false;
    bool IsMoving() const override { return isWalking; }
};

// Where a point lies on the ground plane (the player is put down a little above a point).
engine::Vector3 Ground(engine::Vector3 p) {
    p.y = 0;
    return p;
}

// The play scene of these tests, built by code on every load of "Game
// Scene" (a load on the same store is a relaunch): a game manager, the hero
// with a hex detector, the inventory, a dialogue screen, and the quest chain
// under the quests manager, filled by each test's build function. The
// pointers are those of the last load.
// Puts the hero aboard when the scene starts, before the chain's first check.
class AboardAtStart : public engine::Behaviour {
protected:
    // Sets the flag in Awake, so the hero counts as aboard before a test can act. Without it the
    // leave-the-ship case would begin with its condition already met and fail the check that
    // nothing is completed before the player acts.
    void Awake() override {
        for (Player* player : engine::Runtime::Current().FindObjectsOfType<Player>(true))
            player->IsInShip = true;
    }
};

// Fixture that owns the runtime and offers builders, lookups and time steps. Its members are
// public because the lambdas in the case tables reach them through a QuestTypesTest reference, and
// a test class derived from this one could not use protected non-static members that way.
class QuestTypesTest : public ::testing::Test {
public:
    using Build = std::function<void(engine::Scene&, engine::Transform& chain)>;

    // Gives a test without a case table its runtime. The table tests call Fresh again for each
    // case, so no case sees what an earlier one saved.
    void SetUp() override { Fresh(); }

    // A new runtime: a fresh store and nothing loaded.
    void Fresh() {
        // Log capture and content root are set through static calls and not on the runtime object,
        // so they are put in order here for each new runtime.
        engine::Log::ClearCapture();
        engine::Resources::SetContentRoot(kItems);
        // Destroys the old runtime before the new one is constructed. With the assignment alone,
        // the new runtime would be built while the old one was still alive, and both are reached
        // through the one Runtime::Current().
        _rt.reset();
        _rt = std::make_unique<engine::Runtime>();
        auto loader = std::make_unique<testing_game::CodeSceneLoader>();
        // The raw pointer is taken before the move empties the unique_ptr. Define needs it later
        // to register the scene.
        scenes = loader.get();
        _rt->SetSceneLoader(std::move(loader));
    }
    engine::Runtime& Rt() { return *_rt; }

    // Registers how the scene is built but builds nothing yet: the lambda runs on each load of
    // "Game Scene", also on a reload that the game itself asks for. The build function is held by
    // value, but whatever it captures by reference must live until the last load; the loop's case
    // entry does.
    void Define(Build build) {
        scenes->scenes["Game Scene"] = [this, build](engine::Scene& s) {
            engine::GameObject* gm = s.CreateObject("Game Manager");
            gm->AddComponent<GameManager>();
            // levelCount is read when the scene loads and not when Define is called, so a test has
            // to set it before Launch.
            if (levelCount > 0) MakeLevels(s, *gm);
            MakeHero(s);
            s.CreateObject("Inventory")->AddComponent<InventoryManager>();
            MakeDialogueScreen(s);
            engine::GameObject* chain = s.CreateObject("Quests");
            build(s, chain->GetTransform());
            // The manager is added after build has run, so every quest of the chain already exists
            // below this object when the manager is created.
            chain->AddComponent<QuestsManager>();
        };
    }

    // Loads the scene and runs until the chain's start-up is over.
    void Launch() {
        // The ASSERT macros leave a function with a bare return, which is why this helper returns
        // void.
        ASSERT_TRUE(Rt().LoadScene("Game Scene"));
        // Steps at most 20 frames, 0.4 s of game time, so a chain that does not get ready fails
        // the next line instead of hanging the test.
        for (int i = 0; i < 20 && !Manager().IsReady(); ++i) Rt().Frame(kFrame);
        ASSERT_TRUE(Manager().IsReady());
        // Five more frames let the first quest's start take effect. Tests with tight timings have
        // to add this 0.1 s to the time they run themselves.
        Run(0.1f);
    }

    // Turns seconds into whole frames, rounded to the nearest: 1.5 s gives 75 and kFrame gives 1.
    // Without the added 0.5, a quotient that floating point leaves just below a whole number would
    // lose a frame.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) Rt().Frame(kFrame);
    }

    // Dereferences the instance without a check, so a scene with a quests manager must be loaded
    // first.
    static QuestsManager& Manager() { return *QuestsManager::Instance(); }
    static engine::PreferencesStore& Store() { return engine::Preferences::Current(); }
    // Quests are numbered from 0 in chain order; -1 stands for no current quest, which keeps it
    // apart from the first quest.
    static int CurrentNo() {
        const Quest* quest = Manager().CurrentQuest();
        return quest ? quest->QuestNo() : -1;
    }
    // True while the quest is completed and still current. Once the chain has moved on it is false
    // again, so tests ask this before they run the second or so in which the next quest takes
    // over.
    static bool IsCompleted(int questNo) {
        return CurrentNo() == questNo && Manager().IsCurrentQuestCompleted();
    }

    // Searches by component type and object name and returns the first match, or nullptr. Inactive
    // objects are included, which lets tests look at hidden things, and a nullptr result means
    // that the object is gone and not merely hidden. T may be a base class: Find<Player>("Hero")
    // finds the HeroOnFoot.
    template <class T>
    static T* Find(const std::string& name) {
        for (T* found : engine::Runtime::Current().FindObjectsOfType<T>(true))
            if (found->GetGameObject().Name() == name) return found;
        return nullptr;
    }

    // Creates the quest as a child of the chain object. The order of these calls decides the quest
    // numbers, so the first quest added is number 0.
    template <class Q>
    static Q* AddQuest(engine::Scene& s, engine::Transform& chain, const std::string& name) {
        return s.CreateObject(name, &chain)->template AddComponent<Q>();
    }
    // A quest in front that waits far longer than any test runs.
    static void AddWaitingQuest(engine::Scene& s, engine::Transform& chain,
                                const std::string& name = "Long Wait") {
        // Tests that need to get past this quest end it by setting its progression to 1 through
        // the manager.
        AddQuest<QWaitDuration>(s, chain, name)->waitDuration = 1000;
    }

    // A level manager choosing among levelCount empty levels by the saved index.
    void MakeLevels(engine::Scene& s, engine::GameObject& gm) {
        auto* levels =
            s.CreateObject("Level Manager", &gm.GetTransform())->AddComponent<LevelManager>();
        for (int k = 0; k < levelCount; ++k) {
            // The level's own index equals its place in the list, so a test can compare
            // IndexInSection directly with the saved level index.
            auto* level =
                s.CreateObject("Level " + std::to_string(k))->AddComponent<LevelController>();
            level->indexInSection = k;
            levels->levels.push_back(level);
        }
    }

    // Builds the hero at the origin. Things he must not touch by accident are placed at kAway, 20
    // units off.
    void MakeHero(engine::Scene& s) {
        engine::GameObject* hero = s.CreateObject("Hero");
        hero->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        hero->AddComponent<HealthController>();
        // The test's own Player class stands in for the plain one, so a test can decide whether he
        // is moving.
        hero->AddComponent<HeroOnFoot>();
        hero->AddComponent<PlayerMovement>();
        // The detector sits on a child object with its own name, so tests look it up as "Hex
        // Detector" and not through the hero.
        engine::GameObject* detector = s.CreateObject("Hex Detector", &hero->GetTransform());
        auto* area = s.CreateObject("Hex Spend Area")->AddComponent<SpendArea>();
        detector->AddComponent<PlayerHexDetector>()->spendArea = area;
    }

    static engine::GameObject* MakeRect(engine::Scene& s, const std::string& name,
                                        engine::GameObject* parent) {
        // A null parent makes a root object, as for the canvas.
        engine::GameObject* go = s.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        go->AddComponent<engine::RectTransform>();
        return go;
    }

    static void MakeDialogueScreen(engine::Scene& s) {
        engine::GameObject* canvas = MakeRect(s, "Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* holder = MakeRect(s, "Dialogue Screen", canvas);
        auto* screen = holder->AddComponent<DialogueUI>();
        engine::GameObject* panel = MakeRect(s, "Dialogue Panel", holder);
        // The panel starts inactive and fully transparent, which is the closed state. DialogueUI
        // sits on the holder above it, which stays active, so the screen can be found and opened
        // while its panel is hidden.
        panel->SetActive(false);
        auto* group = panel->AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
        screen->canvasGroup = group;
        screen->characterIconImage = MakeRect(s, "Portrait", panel)->AddComponent<engine::Image>();
        screen->nameLabelText = MakeRect(s, "Name", panel)->AddComponent<engine::Text>();
        screen->innerNameLabelText = MakeRect(s, "Inner Name", panel)->AddComponent<engine::Text>();
        screen->dialogueText = MakeRect(s, "Text", panel)->AddComponent<engine::Text>();
        engine::GameObject* next = MakeRect(s, "Dialogue Next", panel);
        next->AddComponent<engine::Button>();
        screen->nextDialogueButtonObject = next;
    }

    static DialogueTrigger* MakeDialogue(engine::Scene& s, const std::string& name) {
        engine::GameObject* object = s.CreateObject(name);
        // Placed away from the origin so that the hero does not stand in the trigger volume when
        // the scene starts.
        object->GetTransform().SetPosition(kAway);
        auto* volume = object->AddComponent<engine::SphereCollider>();
        volume->isTrigger = true;
        auto* trigger = object->AddComponent<DialogueTrigger>();
        Dialogue line;
        line.CharacterName = "Fisher";
        line.DialogueText = "The boat needs wood.";
        // One line of dialogue, which is why FinishDialogue gets by with a single press of next.
        trigger->dialogues.push_back(line);
        return trigger;
    }
    // Plays the open dialogue to its end as the player would: waits for the
    // screen to open, then presses next.
    void FinishDialogue() {
        DialogueUI* screen = DialogueUI::Current();
        ASSERT_NE(screen, nullptr);
        // Waits up to 50 frames, one second, because the screen need not open in the same frame in
        // which the dialogue is triggered.
        for (int i = 0; i < 50 && !screen->IsOpen(); ++i) Rt().Frame(kFrame);
        ASSERT_TRUE(screen->IsOpen());
        Run(0.5f);  // the line types out
        screen->OnClickNextDialogueButton();
        // Leaves time for the screen to close and for the quest to hear that the dialogue is over.
        Run(0.5f);
    }

    // Hexes (x, 0) of one map for x in xs.
    static std::vector<Hex*> MakeHexes(engine::Scene& s, const std::vector<int>& xs) {
        // Each call creates a map of its own. A scene should call this once, since two maps could
        // both hold a tile at the same coordinate and FindHex would return whichever comes first.
        auto* map = s.CreateObject("Map")->AddComponent<HexMap>();
        std::vector<Hex*> hexes;
        for (int x : xs) {
            auto* hex = s.CreateObject("Tile", &map->GetTransform())->AddComponent<Hex>();
            hex->Init(*map, HexCoordinate{x, 0});
            hexes.push_back(hex);
        }
        // The result keeps the order of xs, so front() of {1, 2} is hex (1, 0).
        return hexes;
    }
    // Looks up by coordinate because each tile has the same name, "Tile". Tests call it after a
    // launch, as the pointers from MakeHexes belong to the build of one load.
    static Hex* FindHex(int x) {
        for (Hex* hex : engine::Runtime::Current().FindObjectsOfType<Hex>(true))
            if (hex->Coordinate() == HexCoordinate{x, 0}) return hex;
        return nullptr;
    }

    // A sailable ship away from the hero.
    static Ship* MakeShip(engine::Scene& s, const std::string& name = "Boat") {
        engine::GameObject* object = s.CreateObject(name);
        object->GetTransform().SetPosition(kAway);
        // The collider is also what the reach point case hands to OnTriggerEnter as the body that
        // enters.
        object->AddComponent<engine::SphereCollider>()->radius = 1;
        object->AddComponent<HealthController>();
        object->AddComponent<engine::NavMeshAgent>();
        object->AddComponent<PlayerShipController>();
        return object->AddComponent<Ship>();
    }
    // The hero aboard the ship, which the stick steers.
    static void Board(Ship& ship) {
        // Both steps are needed for the ship to count as the player's: the flag puts the hero
        // aboard, and activating the controller hands him the helm. The reach point case shows
        // that a ship without this does not complete the quest.
        Find<Player>("Hero")->IsInShip = true;
        ship.GetComponent<PlayerShipController>()->Activate();
    }

    // Builds a spend area that owes the given amount of wood. The name serves both as object name,
    // for Find, and as the id passed to Initialize.
    static SpendArea* MakeSpendArea(engine::Scene& s, const std::string& name, int wood) {
        auto* area = s.CreateObject(name)->AddComponent<SpendArea>();
        auto owed = std::make_shared<ItemRequirements>();
        owed->List.emplace_back("Wood", 0, wood);
        area->Initialize(name, owed, false);
        return area;
    }

    // Loads item data from the content root set by Fresh, so a runtime must have been set up
    // before.
    static ItemData* Data(const std::string& id) {
        return engine::Resources::Load<ItemData>(std::string("ItemDatas/") + id);
    }

    // Not owned: the runtime holds the loader, so this pointer is good until the next Fresh
    // replaces both.
    testing_game::CodeSceneLoader* scenes = nullptr;
    // Levels of the play scene (none: no level manager).
    int levelCount = 0;

private:
    std::unique_ptr<engine::Runtime> _rt;
};

// --- Each type completes on the system it watches ------------------------------

struct CompletionCase {
    // Shown through SCOPED_TRACE, so a failure inside the shared loop names its case.
    const char* name;
    // Adds the quest (with TargetValue and what it watches) to the chain.
    std::function<void(engine::Scene&, engine::Transform&)> build;
    // What the player does to complete it.
    std::function<void(QuestTypesTest&)> act;
};

// Each case runs alone in a new runtime with its quest as number 0. The loop checks that the quest
// starts uncompleted, lets act play the player's part, steps one frame and expects completion. An
// act that needs more time runs its own frames, and many check halfway that an incomplete effort
// is not enough.
TEST_F(QuestTypesTest, EachTypeCompletesOnItsSystemAndNotBefore) {
    const std::vector<CompletionCase> cases = {
        {"reach point",
         [](engine::Scene& s, engine::Transform& chain) {
             auto* quest = AddQuest<QReachTargetPoint>(s, chain, "Q");
             engine::GameObject* point = s.CreateObject("Reach Point");
             point->GetTransform().SetPosition(kAway);
             point->AddComponent<engine::SphereCollider>()->isTrigger = true;
             auto* reach = point->AddComponent<QuestReachPoint>();
             // The link goes both ways: the point reports an entry to its quest, and the quest
             // shows or hides its point.
             reach->quest = quest;
             quest->reachPoint = reach;
         },
         [](QuestTypesTest&) {
             auto* point = Find<QuestReachPoint>("Reach Point");
             ASSERT_TRUE(point->GetGameObject().IsActiveSelf()) << "shown at the start";
             // Sends the physics event directly, so the test does not depend on moving the hero
             // there. The cast to Behaviour makes the call use the base class's access rules,
             // whatever access the derived class gives its override.
             static_cast<engine::Behaviour&>(*point).OnTriggerEnter(
                 *Find<Player>("Hero")->GetComponent<engine::Collider>());
         }},
        {"unlock hex",
         [](engine::Scene& s, engine::Transform& chain) {
             AddQuest<QUnlockHex>(s, chain, "Q")->hex = MakeHexes(s, {1}).front();
         },
         [](QuestTypesTest&) { FindHex(1)->SetAsUnlocked(true); }},
        {"explore two hexes",
         [](engine::Scene& s, engine::Transform& chain) {
             // No hexes are named to the quest. It counts the detector's event, so two raised
             // events reach the target of 2.
             AddQuest<QExploreAreas>(s, chain, "Q")->TargetValue = 2;
             MakeHexes(s, {1, 2});
         },
         [](QuestTypesTest& t) {
             auto* detector = Find<PlayerHexDetector>("Hex Detector");
             detector->OnAHexUnlockedJustNow.Raise(*FindHex(1));
             EXPECT_EQ(t.Manager().CurrentProgression(), 1);
             detector->OnAHexUnlockedJustNow.Raise(*FindHex(2));
         }},
        {"interact with object",
         [](engine::Scene& s, engine::Transform& chain) {
             engine::GameObject* chest = s.CreateObject("Chest");
             chest->GetTransform().SetPosition(kAway);
             chest->AddComponent<engine::SphereCollider>()->isTrigger = true;
             auto* object = chest->AddComponent<InteractableObject>();
             object->id = "Chest";
             AddQuest<QInteractWithObject>(s, chain, "Q")->interactableObject = object;
         },
         [](QuestTypesTest&) {
             auto* chest = Find<InteractableObject>("Chest");
             // The quest switches the collider on when it starts; the waiting test checks that it
             // is off before that.
             ASSERT_TRUE(chest->GetComponent<engine::Collider>()->IsEnabled()) << "usable now";
             chest->Open(true);
         }},
        {"interior entrance",
         [](engine::Scene& s, engine::Transform& chain) {
             auto* door = s.CreateObject("Hut Door")->AddComponent<InteriorEntrance>();
             door->GetTransform().SetPosition(engine::Vector3(4, 0, 2));
             AddQuest<QTriggerInteriorEntrance>(s, chain, "Q")->targetInteriorEntrance = door;
         },
         [](QuestTypesTest& t) {
             // The quest object itself has moved to the door's position, (4, 0, 2).
             EXPECT_EQ(Find<QTriggerInteriorEntrance>("Q")->GetTransform().Position(),
                       engine::Vector3(4, 0, 2))
                 << "the guide line leads to the door";
             // The hero walks into the doorway and stops there.
             auto* door = Find<InteriorEntrance>("Hut Door");
             auto* hero = Find<HeroOnFoot>("Hero");
             engine::Collider& body = *hero->GetComponent<engine::Collider>();
             // While he is walking, neither the enter nor the stay event completes the quest, even
             // after five more frames.
             hero->isWalking = true;
             static_cast<engine::Behaviour&>(*door).OnTriggerEnter(body);
             static_cast<engine::Behaviour&>(*door).OnTriggerStay(body);
             t.Run(0.1f);
             EXPECT_FALSE(t.Manager().IsCurrentQuestCompleted()) << "not while walking through";
             hero->isWalking = false;
             // A second stay event is sent because the quest is completed by a stay with the hero
             // standing still; entering happened once and is over.
             static_cast<engine::Behaviour&>(*door).OnTriggerStay(body);
         }},
        {"wait",
         [](engine::Scene& s, engine::Transform& chain) {
             AddQuest<QWaitDuration>(s, chain, "Q")->waitDuration = 1.5f;
         },
         [](QuestTypesTest& t) {
             // 1.2 s plus the 0.1 s from Launch stays below the wait of 1.5 s, and the further 0.4
             // s goes past it.
             t.Run(1.2f);
             EXPECT_FALSE(t.Manager().IsCurrentQuestCompleted()) << "not after 1.2 s";
             t.Run(0.4f);
         }},
        {"dialogue walked into",
         [](engine::Scene& s, engine::Transform& chain) {
             AddQuest<QCompleteDialogue>(s, chain, "Q")->dialogueTrigger =
                 MakeDialogue(s, "Fisher Talk");
         },
         [](QuestTypesTest& t) {
             auto* trigger = Find<DialogueTrigger>("Fisher Talk");
             ASSERT_TRUE(trigger->GetGameObject().IsActiveSelf());
             // Half a second shows that the dialogue does not start on its own when the quest has
             // no automatic start set.
             t.Run(0.5f);
             EXPECT_FALSE(trigger->IsTriggered()) << "not started without the player";
             static_cast<engine::Behaviour&>(*trigger).OnTriggerEnter(
                 *Find<Player>("Hero")->GetComponent<engine::Collider>());
             t.FinishDialogue();
         }},
        {"dialogue started by the quest",
         [](engine::Scene& s, engine::Transform& chain) {
             auto* quest = AddQuest<QCompleteDialogue>(s, chain, "Q");
             quest->dialogueTrigger = MakeDialogue(s, "Fisher Talk");
             // With this set, the quest opens the dialogue itself, so the act has nothing to do
             // but finish it.
             quest->triggerDialogueAutomaticallyAtStart = true;
         },
         [](QuestTypesTest& t) { t.FinishDialogue(); }},
        {"waking up",
         [](engine::Scene& s, engine::Transform& chain) {
             auto* quest = AddQuest<QFirstTimeWakeUp>(s, chain, "Q");
             quest->dialogueTrigger = MakeDialogue(s, "Knock");
             quest->bedSleepPoint = &s.CreateObject("Bed")->GetTransform();
             // The bed point is raised by 0.5 to look like a real bed. Ground drops the height
             // before comparing, so the hero is expected at (1, 0, 1), and after the dialogue at
             // (2, 0, 1).
             quest->bedSleepPoint->SetPosition(engine::Vector3(1, 0.5f, 1));
             quest->bedWakeUpPoint = &s.CreateObject("Beside Bed")->GetTransform();
             quest->bedWakeUpPoint->SetPosition(engine::Vector3(2, 0, 1));
         },
         [](QuestTypesTest& t) {
             EXPECT_EQ(Ground(Find<Player>("Hero")->GetTransform().Position()),
                       engine::Vector3(1, 0, 1))
                 << "asleep in bed";
             t.FinishDialogue();
             EXPECT_EQ(Ground(Find<Player>("Hero")->GetTransform().Position()),
                       engine::Vector3(2, 0, 1))
                 << "up beside the bed";
         }},
        {"collect wood",
         [](engine::Scene& s, engine::Transform& chain) {
             auto* quest = AddQuest<QCollectItem>(s, chain, "Q");
             quest->TargetValue = 3;
             quest->itemData = Data("Wood");
         },
         [](QuestTypesTest& t) {
             InventoryManager* inventory = InventoryManager::Instance();
             // The count follows what is held: 2 added gives 2, 1 removed gives 1, and 2 more give
             // 3, which meets the target.
             inventory->AddItemToInventory(*Data("Wood"), 2, true);
             EXPECT_EQ(t.Manager().CurrentProgression(), 2);
             inventory->RemoveItemFromInventoryByDataID("Wood", 1);
             EXPECT_EQ(t.Manager().CurrentProgression(), 1) << "the count may go down";
             inventory->AddItemToInventory(*Data("Wood"), 2, true);
         }},
        {"currency gained as the currency item",
         [](engine::Scene& s, engine::Transform& chain) {
             AddQuest<QCurrencyCollect>(s, chain, "Q")->TargetValue = 55;
         },
         [](QuestTypesTest& t) {
             InventoryManager* inventory = InventoryManager::Instance();
             // Gains add up and losses are left out: 30, then 20 spent, then 25 gives exactly the
             // target of 55. If spending were subtracted the sum would be 35 and the quest would
             // stay open.
             inventory->AddItemToInventory(*Data("Currency"), 30, true);
             inventory->RemoveItemFromInventoryByDataID("Currency", 20);  // a purchase
             EXPECT_EQ(t.Manager().CurrentProgression(), 30) << "spending is ignored";
             inventory->AddItemToInventory(*Data("Currency"), 25, true);
         }},
        {"currency gained as the saved value",
         [](engine::Scene& s, engine::Transform& chain) {
             AddQuest<QCurrencyCollect>(s, chain, "Q")->TargetValue = 40;
         },
         [](QuestTypesTest& t) {
             // The same rule when the saved value is written directly: plus 25, minus 5 ignored,
             // plus 15 reaches 40.
             DataManager::SetCurrency(DataManager::Currency() + 25);
             DataManager::SetCurrency(DataManager::Currency() - 5);
             EXPECT_EQ(t.Manager().CurrentProgression(), 25);
             DataManager::SetCurrency(DataManager::Currency() + 15);
         }},
        {"spend area paid",
         [](engine::Scene& s, engine::Transform& chain) {
             AddQuest<QCompleteSpendArea>(s, chain, "Q")->spendArea =
                 MakeSpendArea(s, "Boat Repair", 2);
         },
         [](QuestTypesTest& t) {
             auto* area = Find<SpendArea>("Boat Repair");
             ASSERT_TRUE(area->GetGameObject().IsActiveSelf());
             // Pays one of two pieces of wood. Half the price must leave the quest open even after
             // some frames have passed.
             area->ItemSpent(*Data("Wood"), 1);
             t.Run(0.1f);
             EXPECT_FALSE(t.Manager().IsCurrentQuestCompleted());
             area->ItemSpent(*Data("Wood"), 1);
             t.Run(0.1f);
         }},
        {"construction paid",
         [](engine::Scene& s, engine::Transform& chain) {
             // A site with one phase that costs one piece of wood. The phase's spend area is
             // placed below its object group, where the construction looks for it.
             engine::GameObject* site = s.CreateObject("Workshop Site");
             auto* construction = site->AddComponent<Construction>();
             construction->id = "Workshop";
             engine::GameObject* group = s.CreateObject("Phase 0", &site->GetTransform());
             s.CreateObject("Phase Area", &group->GetTransform())->AddComponent<SpendArea>();
             ConstructionPhase phase;
             phase.itemRequirements.List = {InventoryItem("Wood", 0, 1)};
             phase.objectGroup = group;
             construction->phases.push_back(phase);
             AddQuest<QCompleteConstruction>(s, chain, "Q")->construction = construction;
         },
         [](QuestTypesTest& t) {
             // The wait is long enough to take in the later look the quest takes at its
             // construction shortly after it starts, so an unpaid site is shown not to pass that
             // look either.
             t.Run(0.3f);
             EXPECT_FALSE(t.Manager().IsCurrentQuestCompleted()) << "still unpaid";
             Find<SpendArea>("Phase Area")->ItemSpent(*Data("Wood"), 1);
         }},
        {"reach point entered by the player's ship",
         [](engine::Scene& s, engine::Transform& chain) {
             auto* quest = AddQuest<QReachTargetPoint>(s, chain, "Q");
             engine::GameObject* point = s.CreateObject("Reach Point");
             point->GetTransform().SetPosition(kAway);
             point->AddComponent<engine::SphereCollider>()->isTrigger = true;
             auto* reach = point->AddComponent<QuestReachPoint>();
             reach->quest = quest;
             quest->reachPoint = reach;
             MakeShip(s);
         },
         [](QuestTypesTest& t) {
             auto& point = static_cast<engine::Behaviour&>(*Find<QuestReachPoint>("Reach Point"));
             Ship* ship = Find<Ship>("Boat");
             // The first entry must do nothing because nobody is aboard. After Board the event is
             // sent again, since the point reacts to entries and the ship is already inside.
             point.OnTriggerEnter(*ship->GetComponent<engine::Collider>());
             t.Run(kFrame);
             EXPECT_FALSE(t.Manager().IsCurrentQuestCompleted())
                 << "a ship without the hero aboard";
             Board(*ship);
             point.OnTriggerEnter(*ship->GetComponent<engine::Collider>());
         }},
        {"board a ship",
         [](engine::Scene& s, engine::Transform& chain) {
             // No ship is needed here: the quest watches the hero's IsInShip flag, and with
             // isEnter at its default it waits for the flag to become true.
             AddQuest<QInteractShipDock>(s, chain, "Q");
         },
         [](QuestTypesTest&) { Find<Player>("Hero")->IsInShip = true; }},
        {"leave the ship",
         [](engine::Scene& s, engine::Transform& chain) {
             AddQuest<QInteractShipDock>(s, chain, "Q")->isEnter = false;
             // Aboard from the first frame, as a level that starts at sea.
             s.CreateObject("Aboard")->AddComponent<AboardAtStart>();
         },
         [](QuestTypesTest&) { Find<Player>("Hero")->IsInShip = false; }},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Define(c.build);
        Launch();
        ASSERT_EQ(CurrentNo(), 0);
        EXPECT_FALSE(Manager().IsCurrentQuestCompleted()) << "completed before the player acted";
        c.act(*this);
        // One frame is enough for quests that look at their condition on each update; those that
        // react to an event may be done already.
        Run(kFrame);
        EXPECT_TRUE(IsCompleted(0));
    }
}

// --- While another quest is current ----------------------------------------------

struct WaitingCase {
    // A case for a quest that is not yet current. The wait in front is quest 0 and the quest under
    // test is quest 1.
    const char* name;
    // Adds the quest under test; a long wait stands in front of it.
    std::function<void(engine::Scene&, engine::Transform&)> build;
    // While the wait is current: what must stay hidden, and what the player does.
    std::function<void(QuestTypesTest&)> whileWaiting;
    // Once the quest under test is current.
    std::function<void(QuestTypesTest&)> atStart;
};

// Checks both halves of waiting: before its turn a quest keeps its objects hidden and leaves the
// chain's progress alone, and at its start it shows them. It also separates quests that count
// events from the moment they start (explore, currency) from quests that read a state when they
// start (unlock hex, collect item).
TEST_F(QuestTypesTest, AWaitingQuestHidesWhatItWatchesAndIgnoresWhatHappens) {
    const std::vector<WaitingCase> cases = {
        {"reach point",
         [](engine::Scene& s, engine::Transform& chain) {
             auto* quest = AddQuest<QReachTargetPoint>(s, chain, "Q");
             engine::GameObject* point = s.CreateObject("Reach Point");
             point->GetTransform().SetPosition(kAway);
             point->AddComponent<engine::SphereCollider>()->isTrigger = true;
             quest->reachPoint = point->AddComponent<QuestReachPoint>();
             quest->reachPoint->quest = quest;
         },
         [](QuestTypesTest&) {
             EXPECT_FALSE(Find<QuestReachPoint>("Reach Point")->GetGameObject().IsActiveSelf());
         },
         [](QuestTypesTest&) {
             EXPECT_TRUE(Find<QuestReachPoint>("Reach Point")->GetGameObject().IsActiveSelf());
         }},
        {"interactable",
         [](engine::Scene& s, engine::Transform& chain) {
             engine::GameObject* chest = s.CreateObject("Chest");
             chest->GetTransform().SetPosition(kAway);
             chest->AddComponent<engine::SphereCollider>()->isTrigger = true;
             auto* object = chest->AddComponent<InteractableObject>();
             object->id = "Chest";
             AddQuest<QInteractWithObject>(s, chain, "Q")->interactableObject = object;
         },
         [](QuestTypesTest&) {
             EXPECT_FALSE(
                 Find<InteractableObject>("Chest")->GetComponent<engine::Collider>()->IsEnabled());
         },
         [](QuestTypesTest&) {
             EXPECT_TRUE(
                 Find<InteractableObject>("Chest")->GetComponent<engine::Collider>()->IsEnabled());
         }},
        {"dialogue",
         [](engine::Scene& s, engine::Transform& chain) {
             AddQuest<QCompleteDialogue>(s, chain, "Q")->dialogueTrigger =
                 MakeDialogue(s, "Fisher Talk");
         },
         [](QuestTypesTest&) {
             EXPECT_FALSE(Find<DialogueTrigger>("Fisher Talk")->GetGameObject().IsActiveSelf());
         },
         [](QuestTypesTest&) {
             EXPECT_TRUE(Find<DialogueTrigger>("Fisher Talk")->GetGameObject().IsActiveSelf());
         }},
        {"spend area",
         [](engine::Scene& s, engine::Transform& chain) {
             AddQuest<QCompleteSpendArea>(s, chain, "Q")->spendArea =
                 MakeSpendArea(s, "Boat Repair", 2);
         },
         [](QuestTypesTest&) {
             EXPECT_FALSE(Find<SpendArea>("Boat Repair")->GetGameObject().IsActiveSelf());
         },
         [](QuestTypesTest& t) {
             // The area grows into view, so its scale is compared after half a second and not at
             // the first frame.
             t.Run(0.5f);
             EXPECT_TRUE(Find<SpendArea>("Boat Repair")->GetGameObject().IsActiveSelf());
             EXPECT_EQ(Find<SpendArea>("Boat Repair")->GetTransform().LocalScale(),
                       engine::Vector3(1))
                 << "grown back to its size";
         }},
        {"hexes unlocked earlier do not count",
         [](engine::Scene& s, engine::Transform& chain) {
             AddQuest<QExploreAreas>(s, chain, "Q")->TargetValue = 3;
             MakeHexes(s, {1});
         },
         [](QuestTypesTest&) {
             // Raised while the wait is current, so the explore quest must start from 0 later.
             Find<PlayerHexDetector>("Hex Detector")->OnAHexUnlockedJustNow.Raise(*FindHex(1));
         },
         [](QuestTypesTest& t) { EXPECT_EQ(t.Manager().CurrentProgression(), 0); }},
        {"currency gained earlier does not count",
         [](engine::Scene& s, engine::Transform& chain) {
             AddQuest<QCurrencyCollect>(s, chain, "Q")->TargetValue = 10;
         },
         [](QuestTypesTest&) {
             // Gains currency by both routes, as an item and as the saved value, as the quest
             // listens to either of them.
             InventoryManager::Instance()->AddItemToInventory(*Data("Currency"), 30, true);
             DataManager::SetCurrency(DataManager::Currency() + 30);
         },
         [](QuestTypesTest& t) { EXPECT_EQ(t.Manager().CurrentProgression(), 0); }},
        {"a hex unlocked earlier completes it at its start",
         [](engine::Scene& s, engine::Transform& chain) {
             // The unlocked state stays on the hex, so the quest finds it at its start and
             // completes without a new event.
             AddQuest<QUnlockHex>(s, chain, "Q")->hex = MakeHexes(s, {1}).front();
         },
         [](QuestTypesTest&) { FindHex(1)->SetAsUnlocked(true); },
         [](QuestTypesTest&) { EXPECT_TRUE(IsCompleted(1)); }},
        {"items held already count at its start",
         [](engine::Scene& s, engine::Transform& chain) {
             auto* quest = AddQuest<QCollectItem>(s, chain, "Q");
             quest->itemData = Data("Wood");
             quest->TargetValue = 10;
         },
         [](QuestTypesTest&) {
             InventoryManager::Instance()->AddItemToInventory(*Data("Wood"), 12, true);
         },
         [](QuestTypesTest& t) {
             // Progress is not cut off at the target: 12 pieces held against a target of 10 shows
             // as 12.
             EXPECT_EQ(t.Manager().CurrentProgression(), 12);
             EXPECT_TRUE(IsCompleted(1));
         }},
    };
    for (const WaitingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Captures the case by reference. That holds because the load happens inside the loop
        // body, while the table entry is alive.
        Define([&c](engine::Scene& s, engine::Transform& chain) {
            AddWaitingQuest(s, chain);
            c.build(s, chain);
        });
        Launch();
        c.whileWaiting(*this);
        Run(0.2f);
        EXPECT_EQ(CurrentNo(), 0);
        // The progression belongs to the current quest, the wait. Anything other than 0 would mean
        // that the waiting quest had written to it.
        EXPECT_EQ(Manager().CurrentProgression(), 0) << "the waiting quest moved the chain";
        EXPECT_FALSE(Manager().IsCurrentQuestCompleted());

        Manager().SetQuestProgression(1);  // the wait is over
        // A completed quest stays current for a while before the next one takes over; 1.2 s covers
        // that pause and the first moments of the new quest.
        Run(1.2f);
        ASSERT_EQ(CurrentNo(), 1);
        c.atStart(*this);
    }
}

// Two quests of one kind in a row: what the first heard must not reach the
// second, and the second counts each event once.
struct SuccessionCase {
    // One kind of quest placed twice in the chain, with a step that gains exactly one unit for it.
    const char* name;
    std::function<void(engine::Scene&, engine::Transform&, const std::string& name)> add;
    std::function<void()> gainOne;
};

// Guards against listeners left behind. Two gains complete the first quest; after the change a
// third gain must raise the second quest's count by exactly one. A listener still attached from
// the first quest, or attached twice, would raise it by more.
TEST_F(QuestTypesTest, AFinishedQuestNoLongerCounts) {
    const std::vector<SuccessionCase> cases = {
        {"explore",
         [](engine::Scene& s, engine::Transform& chain, const std::string& name) {
             AddQuest<QExploreAreas>(s, chain, name)->TargetValue = 2;
             // The tiles are made for the first quest alone, because a second call would create
             // another map with the same coordinate. The same hex is raised each time, as the
             // quest counts events and not distinct hexes.
             if (name == "First") MakeHexes(s, {1});
         },
         [] { Find<PlayerHexDetector>("Hex Detector")->OnAHexUnlockedJustNow.Raise(*FindHex(1)); }},
        {"currency item",
         [](engine::Scene& s, engine::Transform& chain, const std::string& name) {
             AddQuest<QCurrencyCollect>(s, chain, name)->TargetValue = 2;
         },
         [] { InventoryManager::Instance()->AddItemToInventory(*Data("Currency"), 1, true); }},
        {"saved currency",
         [](engine::Scene& s, engine::Transform& chain, const std::string& name) {
             AddQuest<QCurrencyCollect>(s, chain, name)->TargetValue = 2;
         },
         [] { DataManager::SetCurrency(DataManager::Currency() + 1); }},
        {"collect",
         [](engine::Scene& s, engine::Transform& chain, const std::string& name) {
             auto* quest = AddQuest<QCollectItem>(s, chain, name);
             quest->itemData = Data("Wood");
             // Collecting reads what is held, so the second quest begins at 2. Its target of 4
             // leaves it open after the third piece; a target of 2 would complete it at once.
             quest->TargetValue = name == "First" ? 2 : 4;
         },
         [] { InventoryManager::Instance()->AddItemToInventory(*Data("Wood"), 1, true); }},
    };
    for (const SuccessionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Define([&c](engine::Scene& s, engine::Transform& chain) {
            c.add(s, chain, "First");
            c.add(s, chain, "Second");
        });
        Launch();
        c.gainOne();
        c.gainOne();
        ASSERT_TRUE(IsCompleted(0));
        Run(1.2f);
        ASSERT_EQ(CurrentNo(), 1);
        // Read here and not assumed to be 0, since the collect quest starts with the wood already
        // held while the other kinds start their count anew.
        const int atStart = Manager().CurrentProgression();
        c.gainOne();
        EXPECT_EQ(Manager().CurrentProgression(), atStart + 1);
        EXPECT_FALSE(Manager().IsCurrentQuestCompleted());
    }
}

// --- Combat quest types -----------------------------------------------------------

// A figure of type T with health, standing at `at`.
template <class T>
T* MakeFighter(engine::Scene& s, const std::string& name, const engine::Vector3& at) {
    engine::GameObject* object = s.CreateObject(name);
    object->GetTransform().SetPosition(at);
    object->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    // Ten points of health, so in the tests a hit of 4 wounds and a further hit of 10 kills.
    object->AddComponent<HealthController>()->maxHealth = 10;
    object->AddComponent<engine::NavMeshAgent>();
    T* fighter = object->template AddComponent<T>();
    // NPC types have an agent field that must be set. The check is made at compile time because
    // Damageable, for which this template is also used, would not compile with that assignment.
    if constexpr (std::is_base_of_v<NPC, T>)
        fighter->agent = object->GetComponent<engine::NavMeshAgent>();
    return fighter;
}

// Four raiders against a target of 4 show three ways of being out of the fight: one inactive from
// the start (1), one killed (2) and one destroyed (3). Raider 2 stays alive, so the quest is still
// open until it is completed by force.
TEST_F(QuestTypesTest, DefeatAttackersCountsTheGoneTheInactiveAndTheDeadAndWakesThemAtItsStart) {
    Define([](engine::Scene& s, engine::Transform& chain) {
        auto* quest = AddQuest<QDefeatAttackers>(s, chain, "Q");
        quest->TargetValue = 4;
        for (int i = 0; i < 4; ++i)
            quest->attackers.emplace_back(MakeFighter<AttackerNPC>(
                s, "Raider " + std::to_string(i), kAway + engine::Vector3(i, 0, 0)));
        quest->attackers[3]->GetGameObject().SetActive(false);
        // With this set, the quest removes its attackers once it is finished, which the relaunch
        // at the end checks.
        quest->destroyAttackersIfCompleted = true;
        AddWaitingQuest(s, chain);
    });
    Launch();
    auto* quest = Find<QDefeatAttackers>("Q");
    ASSERT_EQ(CurrentNo(), 0);
    EXPECT_EQ(Manager().CurrentProgression(), 1) << "the inactive one counts at once";
    EXPECT_TRUE(quest->attackers[0]->IsReady()) << "acting from the quest's start";
    quest->attackers[0]->KillForcefully();
    Rt().Destroy(&quest->attackers[1]->GetGameObject());
    Run(0.1f);
    EXPECT_EQ(Manager().CurrentProgression(), 3);
    EXPECT_FALSE(Manager().IsCurrentQuestCompleted());
    // Ends the quest although Raider 2 is still alive. That makes the relaunch check meaningful:
    // he has to be removed because the quest is finished and not because he was beaten.
    quest->Editor_CompleteForcefully();
    Run(0.1f);
    EXPECT_TRUE(IsCompleted(0));
    Run(1.5f);
    ASSERT_EQ(CurrentNo(), 1);

    // The scene is built again with its raiders, so finding none of them shows that the quest
    // cleared them from its saved completion.
    Launch();  // the relaunch: the finished quest removes its attackers
    Run(0.1f);
    EXPECT_EQ(Find<AttackerNPC>("Raider 2"), nullptr);
    EXPECT_EQ(Find<AttackerNPC>("Raider 0"), nullptr);
}

// Checks that wounding does not count, that dying and being destroyed each count one, and that the
// rebuilt targets are removed when the chain is loaded past this quest.
TEST_F(QuestTypesTest, DefeatTargetsCountsTheGoneAndTheDeadAndRemovesThemAfterARelaunch) {
    Define([](engine::Scene& s, engine::Transform& chain) {
        auto* quest = AddQuest<QDefeatTargets>(s, chain, "Q");
        quest->TargetValue = 2;
        quest->damageables.emplace_back(MakeFighter<Damageable>(s, "Totem A", kAway));
        quest->damageables.emplace_back(MakeFighter<Damageable>(s, "Totem B", -kAway));
        AddWaitingQuest(s, chain);
    });
    Launch();
    auto* quest = Find<QDefeatTargets>("Q");
    EXPECT_EQ(Manager().CurrentProgression(), 0);
    quest->damageables[0]->GetHit(4, nullptr);
    Run(0.1f);
    EXPECT_EQ(Manager().CurrentProgression(), 0) << "hurt is not defeated";
    // After the hit of 4 the totem has 6 points left, so this one brings it to zero.
    quest->damageables[0]->GetHit(10, nullptr);
    Run(0.1f);
    EXPECT_EQ(Manager().CurrentProgression(), 1);
    Rt().Destroy(&quest->damageables[1]->GetGameObject());
    Run(0.1f);
    EXPECT_TRUE(IsCompleted(0));
    Run(1.5f);
    ASSERT_EQ(CurrentNo(), 1);
    Launch();
    Run(0.1f);
    EXPECT_EQ(Find<Damageable>("Totem A"), nullptr);
    EXPECT_EQ(Find<Damageable>("Totem B"), nullptr);
}

// The swap must happen when the quest starts and not earlier. On later loads the scene is built
// with the intact town again, so the finished quest has to repeat the swap although it is no
// longer current.
TEST_F(QuestTypesTest, GoBackTownSwapsTheTownForItsRuinAtItsStartAndAgainAfterEveryLoad) {
    Define([](engine::Scene& s, engine::Transform& chain) {
        // A short wait in front lets the chain move on by itself, so the town can be seen both
        // before and after the quest's start.
        AddQuest<QWaitDuration>(s, chain, "Short Wait")->waitDuration = 0.5f;
        auto* quest = AddQuest<QGoBackTown>(s, chain, "Q");
        // Each town is found by its marker part.
        for (const char* name : {"Town", "Ruined Town"}) {
            engine::GameObject* town = s.CreateObject(name);
            town->GetTransform().SetPosition(-2.0f * kAway);
            // The assignment that follows fills defaultTown on the first pass, while it is still
            // empty, and demolishedTown on the second. The order of the two names in the loop
            // therefore matters.
            town->AddComponent<engine::SphereCollider>();
            (quest->defaultTown ? quest->demolishedTown : quest->defaultTown) = town;
        }
        engine::GameObject* point = s.CreateObject("Town Gate");
        point->GetTransform().SetPosition(kAway);
        point->AddComponent<engine::SphereCollider>()->isTrigger = true;
        quest->reachPoint = point->AddComponent<QuestReachPoint>();
        quest->reachPoint->quest = quest;
        AddWaitingQuest(s, chain);
    });
    Launch();
    ASSERT_EQ(CurrentNo(), 0);
    EXPECT_TRUE(Find<engine::SphereCollider>("Town")->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Find<engine::SphereCollider>("Ruined Town")->GetGameObject().IsActiveSelf());
    // Two seconds cover the 0.5 s wait and the pause before the next quest takes over.
    Run(2);
    ASSERT_EQ(CurrentNo(), 1);
    Run(0.1f);
    // Find also sees inactive objects, so nullptr means that the intact town was destroyed and not
    // hidden.
    EXPECT_EQ(Find<engine::SphereCollider>("Town"), nullptr);
    EXPECT_TRUE(Find<engine::SphereCollider>("Ruined Town")->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(Manager().IsCurrentQuestCompleted());
    static_cast<engine::Behaviour&>(*Find<QuestReachPoint>("Town Gate"))
        .OnTriggerEnter(*Find<Player>("Hero")->GetComponent<engine::Collider>());
    EXPECT_TRUE(IsCompleted(1));
    Run(1.5f);
    ASSERT_EQ(CurrentNo(), 2);
    Launch();
    Run(0.1f);
    EXPECT_EQ(Find<engine::SphereCollider>("Town"), nullptr);
    EXPECT_TRUE(Find<engine::SphereCollider>("Ruined Town")->GetGameObject().IsActiveSelf());
}

// The quest's own position is the goal, and villagers[0] alone is measured against it. The second
// villager stands on the goal from the start to show that he does not complete it.
TEST_F(QuestTypesTest, EscortingCompletesWhenTheFirstVillagerIsInRangeAndFreesThemAtTheEnd) {
    Define([](engine::Scene& s, engine::Transform& chain) {
        AddQuest<QWaitDuration>(s, chain, "Short Wait")->waitDuration = 0.5f;
        auto* quest = AddQuest<QEscortingToVillagers>(s, chain, "Q");
        quest->GetTransform().SetPosition(kAway);
        quest->range = 5;
        quest->villagers.emplace_back(MakeFighter<Villager>(s, "Lead", -kAway));
        quest->villagers.emplace_back(MakeFighter<Villager>(s, "Second", kAway));
        AddWaitingQuest(s, chain);
    });
    Launch();
    auto* quest = Find<QEscortingToVillagers>("Q");
    // Both pointers stay usable to the end because this test loads the scene once.
    Villager* lead = quest->villagers[0].Get();
    Villager* second = quest->villagers[1].Get();
    EXPECT_FALSE(lead->IsReady) << "held still while it waits";
    EXPECT_FALSE(lead->IsFollowingThePlayer());
    Run(2);
    ASSERT_EQ(CurrentNo(), 1);
    EXPECT_TRUE(lead->IsFollowingThePlayer());
    EXPECT_TRUE(second->IsFollowingThePlayer());
    Run(0.2f);
    EXPECT_FALSE(Manager().IsCurrentQuestCompleted())
        << "the second one at the spot does not count";
    // Puts the lead villager 4.9 units from the goal, just inside the range of 5.
    lead->GetTransform().SetPosition(kAway + engine::Vector3(4.9f, 0, 0));
    Run(0.1f);
    EXPECT_TRUE(IsCompleted(1));
    // The villagers are let go when the chain moves past the quest, so the test runs over that
    // pause before it looks at them.
    Run(1.5f);
    ASSERT_EQ(CurrentNo(), 2);
    EXPECT_TRUE(lead->IsReady);
    EXPECT_FALSE(lead->IsFollowingThePlayer());
    EXPECT_FALSE(second->IsFollowingThePlayer());
}

// --- After a relaunch ------------------------------------------------------------

// A workshop raised by two constructions of one phase each; the chain pays
// construction 0 through its spend area, then construction 1.
void BuildWorkshopChain(engine::Scene& s, engine::Transform& chain) {
    engine::GameObject* object = s.CreateObject("Workshop");
    object->AddComponent<HealthController>()->maxHealth = 100;
    auto* building = object->AddComponent<Building>();
    building->id = "Workshop";
    building->damageable = object->AddComponent<Damageable>();
    auto* constructable = object->AddComponent<Constructable>();
    // Three looks for two constructions: one for level 0 and one for the level reached after each
    // construction, so the level runs from 0 to 2.
    for (int k = 0; k < 3; ++k) {
        BuildingLevelGroup look;
        look.parent = s.CreateObject("Look " + std::to_string(k), &object->GetTransform());
        building->levelGroups.push_back(look);
    }
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* site =
            s.CreateObject("Construction " + std::to_string(i), &object->GetTransform());
        auto* construction = site->AddComponent<Construction>();
        engine::GameObject* group = s.CreateObject("Phase", &site->GetTransform());
        s.CreateObject("Area " + std::to_string(i), &group->GetTransform())
            ->AddComponent<SpendArea>();
        ConstructionPhase phase;
        phase.itemRequirements.List = {InventoryItem("Wood", 0, 1)};
        phase.objectGroup = group;
        construction->phases.push_back(phase);
        // The place in this list is the construction's index, which also goes into the id its
        // saved record is kept under.
        constructable->constructions.push_back(construction);
    }
    // Quest 0 watches the spend area of construction 0 directly, while quest 1 watches
    // construction 1 as a whole. Only the first can replay a spend area's completion after a
    // relaunch.
    auto* payArea = s.CreateObject("Pay Area", &chain)->AddComponent<QCompleteSpendArea>();
    payArea->spendArea = constructable->constructions[0]->phases[0].FindSpendArea();
    auto* raise = s.CreateObject("Raise", &chain)->AddComponent<QCompleteConstruction>();
    raise->construction = constructable->constructions[1];
}

// After a relaunch, the finished spend area quest applies its completion again. The building was
// already raised to level 1 by it, so a second raise would give level 2. The cases repeat this
// with construction 0's saved record intact, unreadable and deleted, and the result must be the
// same.
TEST_F(QuestTypesTest, AReplayedSpendAreaCompletionNeverRaisesABuildingAgain) {
    struct Case {
        const char* name;
        // What happens to construction 0's saved record between the runs.
        std::function<void(const std::string& key)> damage;
    };
    const std::vector<Case> cases = {
        {"record intact", [](const std::string&) {}},
        {"record unreadable", [](const std::string& key) { Store().SetString(key, "[broken"); }},
        {"record lost", [](const std::string& key) { Store().DeleteKey(key); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Define(BuildWorkshopChain);
        Launch();
        SpendArea* area = Find<SpendArea>("Area 0");
        ASSERT_TRUE(area->GetGameObject().IsActiveInHierarchy());
        area->ItemSpent(*Data("Wood"), 1);
        Run(1.2f);
        ASSERT_EQ(Find<Building>("Workshop")->Level(), 1);
        ASSERT_EQ(CurrentNo(), 1) << "on to the second construction";
        // Copied before the relaunch, because the area it comes from belongs to the scene that is
        // about to be replaced.
        const std::string key = area->SaveKey();

        c.damage(key);
        Launch();  // the relaunch
        Building* workshop = Find<Building>("Workshop");
        // Both the shown and the saved level are checked, so a wrong raise cannot hide in the
        // saved value until the next load.
        EXPECT_EQ(workshop->Level(), 1);
        EXPECT_EQ(workshop->SavedLevel(), 1);
        EXPECT_TRUE(workshop->GetConstructable()->Constructions()[0]->IsCompleted());
        EXPECT_EQ(CurrentNo(), 1);
        EXPECT_FALSE(Manager().IsCurrentQuestCompleted()) << "construction 1 is still unpaid";

        // The second construction must still work as usual after the relaunch: one payment
        // completes the quest at once and raises the building from 1 to 2.
        Find<SpendArea>("Area 1")->ItemSpent(*Data("Wood"), 1);
        EXPECT_TRUE(IsCompleted(1));
        EXPECT_EQ(Find<Building>("Workshop")->Level(), 2);
    }
}

// Covers a construction that was already paid for when its quest begins, so no payment event will
// come. The quest has to find this out by looking, which it does a short time after its start.
TEST_F(QuestTypesTest, AConstructionFinishedBeforeItsQuestCompletesItShortlyAfterItsStart) {
    Define(BuildWorkshopChain);
    // Writes the record of construction 1, phase 0, with an empty list of owed items, which means
    // paid in full. It has to be in the store before Launch, because the record is read when the
    // scene starts.
    Store().SetString(Construction::PhaseID(Constructable::ConstructionID("Workshop", 1), 0) +
                          SpendArea::SaveKeySuffix,
                      "{\"List\":[]}");
    Launch();
    Find<SpendArea>("Area 0")->ItemSpent(*Data("Wood"), 1);
    // 1.1 s ends soon after quest 1 has started, before it looks at its construction; the further
    // 0.2 s takes it past that point.
    Run(1.1f);
    ASSERT_EQ(CurrentNo(), 1);
    EXPECT_FALSE(Manager().IsCurrentQuestCompleted()) << "not at once";
    Run(0.2f);
    EXPECT_TRUE(IsCompleted(1));
}

// A restriction on which hexes may be unlocked is not rebuilt by the current quest, so the
// finished quest must put it back after a load as it stood when the game was left: lifted, kept,
// or not set in the first place.
TEST_F(QuestTypesTest, AFinishedHexQuestLeavesTheUnlockRestrictionAsItWasBeforeTheQuit) {
    struct Case {
        const char* name;
        bool isOnlyThisHex;
        bool isClearedAfter;
        size_t restricted;  // hexes in the restriction once the quest is over
    };
    const std::vector<Case> cases = {
        {"only this hex, lifted after", true, true, 0},
        {"only this hex, kept after", true, false, 1},
        {"any hex", false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Define([&c](engine::Scene& s, engine::Transform& chain) {
            auto* quest = AddQuest<QUnlockHex>(s, chain, "Q");
            // Two hexes exist and the quest watches hex 1, so a restriction to one hex really
            // leaves another one out.
            quest->hex = MakeHexes(s, {1, 2}).front();
            quest->onlyCanInteractWithThisHex = c.isOnlyThisHex;
            quest->clearOnlyCanInteractListAfterThisQuest = c.isClearedAfter;
            AddWaitingQuest(s, chain);
        });
        Launch();
        auto* detector = Find<PlayerHexDetector>("Hex Detector");
        EXPECT_EQ(detector->OnlyCanUnlockTheseHexes().size(), c.isOnlyThisHex ? 1u : 0u);
        // Completes the quest. The restriction is compared after the chain has moved on, when the
        // quest has lifted or kept it.
        FindHex(1)->SetAsUnlocked(true);
        Run(1.2f);
        ASSERT_EQ(CurrentNo(), 1);
        EXPECT_EQ(detector->OnlyCanUnlockTheseHexes().size(), c.restricted);

        Launch();
        detector = Find<PlayerHexDetector>("Hex Detector");
        // An ASSERT, because the next step reads element 0 and needs the expected size.
        ASSERT_EQ(detector->OnlyCanUnlockTheseHexes().size(), c.restricted);
        if (c.restricted) {
            // Compares with the hex of the new scene, so the restriction must have been set up
            // again and not point to a tile of the earlier load.
            EXPECT_EQ(detector->OnlyCanUnlockTheseHexes()[0].Get(), FindHex(1));
        }
    }
}

// One hex is counted before the relaunch and two after it. The target of 3 can be reached only if
// the saved count of 1 is taken up again.
TEST_F(QuestTypesTest, ACurrentQuestResumesItsCountAfterARelaunch) {
    Define([](engine::Scene& s, engine::Transform& chain) {
        AddQuest<QExploreAreas>(s, chain, "Q")->TargetValue = 3;
        MakeHexes(s, {1, 2, 3});
    });
    Launch();
    Find<PlayerHexDetector>("Hex Detector")->OnAHexUnlockedJustNow.Raise(*FindHex(1));
    Launch();
    EXPECT_EQ(Manager().CurrentProgression(), 1);
    for (int x : {2, 3})
        Find<PlayerHexDetector>("Hex Detector")->OnAHexUnlockedJustNow.Raise(*FindHex(x));
    EXPECT_TRUE(IsCompleted(0));
}

// A one-time object opened in an earlier run must complete its quest without being opened again.
// The second case leaves the object uninitialized, so the quest has to rely on the saved flag.
TEST_F(QuestTypesTest, AnObjectOpenedInAnEarlierRunCountsAndIsNotShownAgain) {
    struct Case {
        const char* name;
        // When true, the flag for an opened object is written to the store before the scene is
        // first loaded.
        bool isSavedOpened;
        bool isInitializedByItself;  // else its owner never binds it before the quest
        bool isCompleted;
    };
    const std::vector<Case> cases = {
        {"opened earlier, restored", true, true, true},
        {"opened earlier, not bound yet", true, false, true},
        {"never opened", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Define([&c](engine::Scene& s, engine::Transform& chain) {
            engine::GameObject* chest = s.CreateObject("Chest");
            chest->GetTransform().SetPosition(kAway);
            chest->AddComponent<engine::SphereCollider>()->isTrigger = true;
            auto* object = chest->AddComponent<InteractableObject>();
            object->id = "Chest";
            object->isJustOneTimeForAllGame = true;
            object->initializeAutomaticallyAtStart = c.isInitializedByItself;
            AddQuest<QInteractWithObject>(s, chain, "Q")->interactableObject = object;
        });
        if (c.isSavedOpened)
            DataManager::WriteBool(
                std::string("0_0_Chest") + InteractableObject::kInteractedSaveSuffix, true);
        Launch();
        EXPECT_EQ(IsCompleted(0), c.isCompleted);
        // The hidden state is checked only for an object that initializes itself, since that is
        // when it restores its own opened state.
        if (c.isSavedOpened && c.isInitializedByItself) {
            EXPECT_FALSE(Find<InteractableObject>("Chest")->GetGameObject().IsActiveSelf())
                << "an opened chest stays hidden";
        }
    }
}

// The skip saves the index of the loaded level plus one, and does so together with the chain's
// step and not when it completes. In the third case level 0 is loaded while index 1 is already
// saved: the result is 0 + 1 = 1, and not the saved 1 raised to 2.
TEST_F(QuestTypesTest, SkippingALevelSavesTheLoadedLevelPlusOneAndReloadsOnceTheChainMovedOn) {
    struct Case {
        const char* name;
        int savedAtLaunch;
        int savedMeanwhile;  // written before the skip starts (-1: nothing)
        int expected;
    };
    const std::vector<Case> cases = {
        {"from level 0", 0, -1, 1},
        {"from level 1", 1, -1, 2},
        {"a raise already saved is not added to", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        levelCount = 3;
        Define([](engine::Scene& s, engine::Transform& chain) {
            AddWaitingQuest(s, chain, "Before");
            auto* skip = AddQuest<QSkipToNextLevel>(s, chain, "Skip");
            // Keeps the completed skip current for 0.3 s, which gives the test a span in which to
            // see that nothing has been saved or reloaded yet.
            skip->CompleteWaitDurationWithoutPrize = 0.3f;
            skip->fadeOutString = "Days later";
            AddWaitingQuest(s, chain, "After");
        });
        // Set before Launch, because the level manager picks its level by the saved index when the
        // scene loads.
        DataManager::SetCurrentLevelIndex(c.savedAtLaunch);
        Launch();
        ASSERT_EQ(LevelController::Current()->IndexInSection(), c.savedAtLaunch);
        if (c.savedMeanwhile >= 0) DataManager::SetCurrentLevelIndex(c.savedMeanwhile);
        Manager().SetQuestProgression(1);
        Run(1.1f);  // the wait's continuation, then the skip starts
        ASSERT_TRUE(IsCompleted(1));
        EXPECT_EQ(DataManager::CurrentLevelIndex(),
                  c.savedMeanwhile >= 0 ? c.savedMeanwhile : c.savedAtLaunch)
            << "the level moves on with the chain, not before";
        EXPECT_EQ(DataManager::BlackoutString(), "Days later");
        // Kept for comparison only. The level it points to goes away with the reload, so it must
        // not be dereferenced after that.
        const LevelController* before = LevelController::Current();
        Run(0.2f);
        EXPECT_EQ(LevelController::Current(), before) << "no reload before the chain moved on";

        // Together with the 0.2 s above this passes the skip's 0.3 s, so the chain moves on and
        // the scene is loaded again.
        Run(0.3f);
        ASSERT_NE(LevelController::Current(), nullptr);
        EXPECT_NE(LevelController::Current(), before) << "the scene was reloaded";
        EXPECT_EQ(LevelController::Current()->IndexInSection(), c.expected);
        // The game started this reload itself and not through Launch, so the wait for the manager
        // has to be repeated here.
        for (int i = 0; i < 20 && !Manager().IsReady(); ++i) Rt().Frame(kFrame);
        EXPECT_EQ(CurrentNo(), 2) << "the chain goes on past the skip";
        EXPECT_EQ(DataManager::CurrentLevelIndex(), c.expected);
    }
}

// Level index and chain position must agree whenever the game is left. If the index were saved
// first, a relaunch would stand at the skip with level 1 loaded and go on to level 2.
TEST_F(QuestTypesTest, AQuitAroundALevelSkipNeverSkipsTwoLevels) {
    // Quit while the skip stands completed (before the chain moves on) and right after the
    // chain has moved on: either way the relaunch ends in level 1 with the chain past the skip.
    struct Case {
        const char* name;
        bool isMovedOn;  // quit at the first frame the chain stands past the skip
        // Level 0 when the quit came before the chain moved, as the index was not yet raised and
        // the skip will be replayed; level 1 when it came after.
        int levelAtRelaunch;
    };
    const std::vector<Case> cases = {
        {"quit while the skip stands completed", false, 0},
        {"quit once the chain moved past it", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        levelCount = 3;
        Define([](engine::Scene& s, engine::Transform& chain) {
            AddWaitingQuest(s, chain, "Before");
            AddQuest<QSkipToNextLevel>(s, chain, "Skip")->CompleteWaitDurationWithoutPrize = 0.3f;
            AddWaitingQuest(s, chain, "After");
        });
        // Put in place before Launch, so the saves of this run are recorded with the keys that
        // were written together.
        testing_game::CommitRecordingStore& store = testing_game::CommitRecordingStore::Install();
        Launch();
        Manager().SetQuestProgression(1);
        Run(1.1f);  // the wait's continuation: the skip starts and completes
        ASSERT_TRUE(IsCompleted(1));
        // Runs only in the case that quits after the move. It stops at the first frame in which
        // the chain stands past the skip, 30 frames at most, so that little else can happen before
        // the quit.
        for (int i = 0; i < 30 && c.isMovedOn && Manager().ChainPosition() < 2; ++i)
            Rt().Frame(kFrame);
        ASSERT_EQ(Manager().ChainPosition(), c.isMovedOn ? 2 : 1);
        // Looks at each commit that wrote the level index and expects the chain position in the
        // same one. With two separate commits, a quit between them would leave the two
        // disagreeing.
        for (const auto& commit :
             store.CommitsOf(DataManager::PlayerPrefKeys::CurrentLevelIndexKey))
            EXPECT_TRUE(commit.count(QuestsManager::LastSavedQuestNoKey))
                << "the level index is saved with the chain position";

        Launch();  // the relaunch
        ASSERT_EQ(LevelController::Current()->IndexInSection(), c.levelAtRelaunch);
        Run(1.5f);  // a replayed skip completes, moves on and reloads
        for (int i = 0; i < 20 && !Manager().IsReady(); ++i) Rt().Frame(kFrame);
        // Both ways of quitting must end alike: level 1, and the chain at quest 2.
        EXPECT_EQ(DataManager::CurrentLevelIndex(), 1);
        EXPECT_EQ(LevelController::Current()->IndexInSection(), 1);
        EXPECT_EQ(CurrentNo(), 2) << "the chain stands past the skip";
    }
}

// --- The voyage's end -------------------------------------------------------------

TEST_F(QuestTypesTest, TheTornadoClosesInTakesThePlayersShipAndCompletes) {
    Define([](engine::Scene& s, engine::Transform& chain) {
        auto* quest = AddQuest<QTornado>(s, chain, "Q");
        // The storm takes one second to close in, so a look after 0.5 s finds it on its way.
        quest->tornadoAppearTween = 1;
        quest->ship = MakeShip(s);
        // The model is a child of the ship, so the test can see later that it was detached and
        // follows the funnel by itself.
        quest->shipModelTransform =
            &s.CreateObject("Boat Model", &quest->ship->GetTransform())->GetTransform();
        engine::GameObject* funnel = s.CreateObject("Tornado");
        // The funnel starts 15 units from the ship, and its follow point hangs 4 units above its
        // origin.
        funnel->GetTransform().SetPosition(kAway + engine::Vector3(0, 0, 15));
        engine::GameObject* point = s.CreateObject("Follow Point", &funnel->GetTransform());
        point->GetTransform().SetLocalPosition(engine::Vector3(0, 4, 0));
        quest->tornado = funnel;
        quest->tornadoShipFollowPoint = &point->GetTransform();
    });
    Launch();
    const QTornado* quest = Find<QTornado>("Q");
    Ship* ship = quest->ship.Get();
    Board(*ship);
    const engine::Transform* funnel = &quest->tornado->GetTransform();
    ASSERT_TRUE(funnel->GetGameObject().IsActiveInHierarchy()) << "the storm shows with its quest";
    // Measured and not taken as 15, since Launch has already run some frames in which the funnel
    // may have moved.
    const float startDistance = glm::distance(funnel->Position(), ship->GetTransform().Position());

    Run(0.5f);
    EXPECT_LT(glm::distance(funnel->Position(), ship->GetTransform().Position()), startDistance)
        << "it closes in";
    EXPECT_FALSE(Manager().IsCurrentQuestCompleted());
    EXPECT_NE(ship->GetComponent<PlayerShipController>(), nullptr) << "still steered until caught";

    Run(1.2f);  // arrival, then the half-second lift into the funnel
    EXPECT_TRUE(IsCompleted(0));
    // Controller and agent are both removed from the ship, so it can no longer be steered or count
    // as the player's.
    EXPECT_EQ(ship->GetComponent<PlayerShipController>(), nullptr) << "the player's ship is lost";
    EXPECT_EQ(ship->GetComponent<engine::NavMeshAgent>(), nullptr);
    EXPECT_FALSE(ship->IsPlayersShip());
    const engine::Transform* model = quest->shipModelTransform.Get();
    const engine::Transform* point = quest->tornadoShipFollowPoint.Get();
    EXPECT_EQ(model->Parent(), nullptr) << "the model is let go of, to follow the funnel";
    // Allows half a unit because the model follows a moving point and need not sit exactly on it.
    EXPECT_LT(glm::distance(model->Position(), point->Position()), 0.5f)
        << "the model is in the funnel";
}

// Follows one quest across its wait of one second: the wreck rests for the first half, begins to
// sink in the second, and goes on sinking after the chain has moved on until it is removed. A
// later load must not bring it back or hold the hero again.
TEST_F(QuestTypesTest, GettingUpHoldsTheHeroThenSinksTheWreckForGood) {
    Define([](engine::Scene& s, engine::Transform& chain) {
        auto* quest = AddQuest<QGetUpAfterTornadoAccident>(s, chain, "Q");
        quest->waitDuration = 1;
        engine::GameObject* wreck = s.CreateObject("Wreck");
        wreck->GetTransform().SetPosition(kAway);
        quest->shipTransform = &wreck->GetTransform();
        AddWaitingQuest(s, chain);
    });
    Launch();
    // Fetches the wreck through the quest's handle on each call, because it is destroyed during
    // the test and replaced by the relaunch. The handle gives nullptr once the wreck is gone.
    const auto wreck = [] { return Find<QGetUpAfterTornadoAccident>("Q")->shipTransform.Get(); };
    auto* movement = Find<PlayerMovement>("Hero");
    EXPECT_FALSE(movement->IsCanMove()) << "the hero lies still";
    // With the 0.1 s from Launch this makes about 0.4 s, just short of the half second at which
    // the wreck begins to move.
    Run(0.3f);
    EXPECT_EQ(wreck()->Position().y, kAway.y) << "the wreck waits half the time";
    // Now at about 0.8 s: past the half, so the wreck is sinking, but short of the full second, so
    // the quest is open and the hero is still held.
    Run(0.4f);
    EXPECT_FALSE(Manager().IsCurrentQuestCompleted());
    EXPECT_FALSE(movement->IsCanMove());
    EXPECT_LT(wreck()->Position().y, kAway.y) << "sinking";
    // Takes the time past one second and completes the quest. The hero gets up later, when the
    // chain moves on.
    Run(0.3f);
    EXPECT_TRUE(IsCompleted(0));
    Run(1.5f);  // the continuation
    EXPECT_EQ(CurrentNo(), 1);
    EXPECT_TRUE(movement->IsCanMove()) << "the hero gets up";
    ASSERT_NE(wreck(), nullptr) << "still sinking";
    Run(5.0f);
    EXPECT_EQ(wreck(), nullptr) << "sunk and removed";

    Launch();  // a relaunch
    // The rebuilt scene contains the wreck again, so it must exist here; the finished quest is
    // expected to hide it.
    ASSERT_NE(wreck(), nullptr);
    EXPECT_FALSE(wreck()->GetGameObject().IsActiveInHierarchy())
        << "a sunk wreck does not come back";
    EXPECT_TRUE(Find<PlayerMovement>("Hero")->IsCanMove());
}

// --- What a quest sets up around it ------------------------------------------------

TEST_F(QuestTypesTest, AQuestThatBeginsInsideAnInteriorShowsItAtOnce) {
    struct Case {
        const char* name;
        std::function<void(engine::Scene&, engine::Transform&, InteriorPlace&)> add;
    };
    const std::vector<Case> cases = {
        {"waking up",
         [](engine::Scene& s, engine::Transform& chain, InteriorPlace& hut) {
             auto* quest = AddQuest<QFirstTimeWakeUp>(s, chain, "Q");
             quest->beginningInteriorPlace = &hut;
             quest->dialogueTrigger = MakeDialogue(s, "Knock");
         }},
        {"leaving through a door",
         [](engine::Scene& s, engine::Transform& chain, InteriorPlace& hut) {
             auto* quest = AddQuest<QTriggerInteriorEntrance>(s, chain, "Q");
             quest->beginningInteriorPlace = &hut;
             // The door is a child of the hut, so it is inactive together with it until the
             // interior is shown.
             quest->targetInteriorEntrance =
                 s.CreateObject("Hut Exit", &hut.GetTransform())->AddComponent<InteriorEntrance>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Define([&c](engine::Scene& s, engine::Transform& chain) {
            engine::GameObject* interiors = s.CreateObject("Interiors");
            engine::GameObject* hutObject = s.CreateObject("Hut", &interiors->GetTransform());
            hutObject->GetTransform().SetPosition(engine::Vector3(0, -30, 0));
            auto* hut = hutObject->AddComponent<InteriorPlace>();
            // Hidden at first, so finding it active after Launch shows that the quest opened it.
            hutObject->SetActive(false);
            interiors->AddComponent<InteriorManager>()->outsideScene = s.CreateObject("Outside");
            c.add(s, chain, *hut);
        });
        Launch();
        ASSERT_NE(InteriorManager::Instance(), nullptr);
        EXPECT_EQ(InteriorManager::Instance()->CurrentInteriorPlace(), Find<InteriorPlace>("Hut"));
        EXPECT_TRUE(Find<InteriorPlace>("Hut")->GetGameObject().IsActiveSelf());
        EXPECT_FALSE(InteriorManager::Instance()->IsPlayerInOutside());
    }
}

// The restriction applies from the quest's start and is lifted on completion, before another frame
// runs. The signpost is switched on at the start.
TEST_F(QuestTypesTest, AReachQuestRestrictsTheHexesWhileItRunsAndShowsItsObjects) {
    Define([](engine::Scene& s, engine::Transform& chain) {
        auto* quest = AddQuest<QReachTargetPoint>(s, chain, "Q");
        engine::GameObject* point = s.CreateObject("Reach Point");
        point->GetTransform().SetPosition(kAway);
        point->AddComponent<engine::SphereCollider>()->isTrigger = true;
        quest->reachPoint = point->AddComponent<QuestReachPoint>();
        quest->reachPoint->quest = quest;
        const std::vector<Hex*> hexes = MakeHexes(s, {1, 2});
        // Restricts to hex 2 alone, so the size of 1 and the identity of the entry can both be
        // checked.
        quest->setTheseHexesOnlyCanInteract = {hexes[1]};
        engine::GameObject* signpost = s.CreateObject("Signpost");
        signpost->SetActive(false);
        quest->activateTheseObjectsAtStart = {signpost};
        AddWaitingQuest(s, chain);
    });
    Launch();
    auto* detector = Find<PlayerHexDetector>("Hex Detector");
    ASSERT_EQ(detector->OnlyCanUnlockTheseHexes().size(), 1u);
    EXPECT_EQ(detector->OnlyCanUnlockTheseHexes()[0].Get(), FindHex(2));
    EXPECT_TRUE(Find<QReachTargetPoint>("Q")->activateTheseObjectsAtStart[0]->IsActiveSelf());

    static_cast<engine::Behaviour&>(*Find<QuestReachPoint>("Reach Point"))
        .OnTriggerEnter(*Find<Player>("Hero")->GetComponent<engine::Collider>());
    EXPECT_TRUE(IsCompleted(0));
    EXPECT_TRUE(detector->OnlyCanUnlockTheseHexes().empty()) << "lifted at its end";
}

// The net starts inactive, is shown when the quest starts and is hidden again when the dialogue is
// over, which already holds while the completed quest is still current.
TEST_F(QuestTypesTest, ADialogueQuestShowsItsObjectsOnlyWhileItRuns) {
    Define([](engine::Scene& s, engine::Transform& chain) {
        auto* quest = AddQuest<QCompleteDialogue>(s, chain, "Q");
        quest->dialogueTrigger = MakeDialogue(s, "Fisher Talk");
        quest->triggerDialogueAutomaticallyAtStart = true;
        engine::GameObject* net = s.CreateObject("Torn Net");
        net->SetActive(false);
        quest->showTheseObjectsAtStartThenHide = {net};
    });
    Launch();
    // A reference is enough, as the scene is not loaded again in this test.
    engine::GameObject& net = *Find<QCompleteDialogue>("Q")->showTheseObjectsAtStartThenHide[0];
    EXPECT_TRUE(net.IsActiveSelf());
    FinishDialogue();
    EXPECT_TRUE(IsCompleted(0));
    EXPECT_FALSE(net.IsActiveSelf());
}

// A spend area is either paid or not, so it adds one at most, and a target of 2 stays out of
// reach. That keeps the quest current, which lets the test watch 50 frames for repeated saves of
// the same progress.
TEST_F(QuestTypesTest, ASpendAreaQuestCountsOneAtMostAndSavesItOnce) {
    Define([](engine::Scene& s, engine::Transform& chain) {
        auto* quest = AddQuest<QCompleteSpendArea>(s, chain, "Q");
        quest->spendArea = MakeSpendArea(s, "Boat Repair", 1);
        quest->TargetValue = 2;
    });
    testing_game::CommitRecordingStore& store = testing_game::CommitRecordingStore::Install();
    Launch();
    Find<SpendArea>("Boat Repair")->ItemSpent(*Data("Wood"), 1);
    Run(1);
    EXPECT_EQ(Manager().CurrentProgression(), 1);
    EXPECT_FALSE(Manager().IsCurrentQuestCompleted()) << "a target above 1 is never reached";
    EXPECT_EQ(store.CommitsOf(QuestsManager::LastSavedQuestProgressionKey).size(), 1u)
        << "the progress is saved when it changes, not every frame";
}

// Ending a quest that is not current must let go of what it listens to and do nothing else. Each
// of the three quests has an effect at its normal end that would show here: lifting the hex
// restriction, changing the level, or moving the hero beside the bed.
TEST_F(QuestTypesTest, AQuestToldToEndWhileNotCurrentOnlyLetsGo) {
    Define([](engine::Scene& s, engine::Transform& chain) {
        AddWaitingQuest(s, chain);
        auto* unlock = AddQuest<QUnlockHex>(s, chain, "Unlock");
        unlock->hex = MakeHexes(s, {1}).front();
        AddQuest<QSkipToNextLevel>(s, chain, "Skip")->fadeOutString = "Days later";
        auto* wake = AddQuest<QFirstTimeWakeUp>(s, chain, "Wake");
        wake->bedWakeUpPoint = &s.CreateObject("Beside Bed")->GetTransform();
        // Far from the hero's place at the origin, so an unwanted move would change his position
        // clearly.
        wake->bedWakeUpPoint->SetPosition(kAway);
    });
    Launch();
    auto* detector = Find<PlayerHexDetector>("Hex Detector");
    // Set by the test itself, because the unlock quest is not current and has placed no
    // restriction of its own.
    detector->SetOnlyCanUnlockTheseHexes({FindHex(1)});
    const engine::Vector3 hero = Find<Player>("Hero")->GetTransform().Position();
    // Looks the quests up by their base class and calls the end step directly, passing by the
    // manager, which would call it for the current quest.
    for (const char* name : {"Unlock", "Skip", "Wake"}) Find<Quest>(name)->OnQuestEnded();
    // One second gives delayed effects, such as a fade or a reload, time to appear before the
    // checks.
    Run(1);
    EXPECT_EQ(detector->OnlyCanUnlockTheseHexes().size(), 1u) << "the restriction stays";
    EXPECT_EQ(DataManager::BlackoutString(), "") << "no level change begins";
    EXPECT_EQ(Find<Player>("Hero")->GetTransform().Position(), hero) << "the hero stays";
    EXPECT_EQ(CurrentNo(), 0);
}

}  // namespace
