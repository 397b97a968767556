#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Preferences.h"
#include "engine/input/InputService.h"
#include "engine/world/physics/Physics.h"
#include "game/building/Building.h"
#include "game/building/Construction.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/dialogues/DialogueUI.h"
#include "game/hex/Hex.h"
#include "game/interactable/InteractableObject.h"
#include "game/interior/InteriorManager.h"
#include "game/interior/InteriorPlace.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemData.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/quests/QCollectItem.h"
#include "game/quests/QCompleteConstruction.h"
#include "game/quests/QCompleteDialogue.h"
#include "game/quests/QFirstTimeWakeUp.h"
#include "game/quests/QInteractWithObject.h"
#include "game/quests/QReachTargetPoint.h"
#include "game/quests/QUnlockHex.h"
#include "game/quests/QuestReachPoint.h"
#include "game/quests/QuestReleatedObject.h"
#include "game/quests/QuestsManager.h"
#include "game/unlockable_areas/SpendArea.h"
#include "tests/support/ShippedContentRoot.h"

namespace game {
namespace {

// True when the quest is of type T and what it watches is there.
template <class T, class Check>
bool IsA(const Quest* quest, Check check) {
    const T* typed = dynamic_cast<const T*>(quest);
    return typed && check(*typed);
}

constexpr std::uint32_t kGroundMask = 1u << 6;

// True when ground lies just under the point (a tile top or a floor).
bool IsOnGround(const engine::Vector3& at) {
    engine::Physics::SyncTransforms();
    return engine::Physics::Raycast(at + engine::Vector3(0, 0.5f, 0), engine::Vector3(0, -1, 0),
                                    1.0f, kGroundMask);
}

// "Game Scene" on Driftwood Isle with the chain saved at the given quest,
// run until the chain has set its quest up.
QuestsManager* LaunchAt(engine::Runtime& rt, int questNo) {
    rt.SetSceneLoader(
        std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
    DataManager::SetCurrentLevelIndex(0);
    engine::Preferences::Current().SetInt(QuestsManager::LastSavedQuestNoKey, questNo);
    if (!rt.LoadScene("Game Scene")) return nullptr;
    QuestsManager* manager = nullptr;
    for (int i = 0; i < 120 && !(manager && manager->IsReady()); ++i) {
        rt.Frame(1.0f / 60);
        manager = QuestsManager::Instance();
    }
    return manager && manager->IsReady() ? manager : nullptr;
}

void RunFor(engine::Runtime& rt, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) rt.Frame(1.0f / 60);
}

// The object of that name that the chain shows and hides.
const engine::GameObject* Figure(engine::Runtime& rt, const std::string& name) {
    for (const QuestReleatedObject* shown : rt.FindObjectsOfType<QuestReleatedObject>(true))
        if (shown->GetGameObject().Name() == name) return &shown->GetGameObject();
    return nullptr;
}

// Driftwood Isle launched at each position of its chain (a relaunch on a save
// that got there): the quest at that position is current and set up without
// an error, it has what it watches and a place for the guide line on the
// ground, and the
// fisher stands where the chain has him, also in the hut's room when it is
// first shown after the start-up. The wake-up starts in the hut's room.
TEST(ShippedChainTest, EachStepOfTheFirstIslandStartsWithItsTargetAndItsFisher) {
    struct Case {
        int questNo;
        bool (*isSetUp)(const Quest*);
        bool isFisherInHut;
        bool isFisherAtDock;
    };
    const Case cases[] = {
        {0,
         [](const Quest* q) {
             return IsA<QFirstTimeWakeUp>(q, [](const QFirstTimeWakeUp& w) {
                 return w.beginningInteriorPlace && w.bedSleepPoint && w.bedWakeUpPoint &&
                        w.dialogueTrigger && !w.dialogueTrigger->Dialogues().empty();
             });
         },
         true, false},
        {1,
         [](const Quest* q) {
             return IsA<QReachTargetPoint>(q, [](const QReachTargetPoint& r) {
                 return r.reachPoint && r.reachPoint->GetGameObject().IsActiveSelf();
             });
         },
         true, false},
        {2,
         [](const Quest* q) {
             return IsA<QCollectItem>(q, [](const QCollectItem& c) {
                 return c.itemData && c.itemData->ID == "Wood" && c.TargetValue == 6;
             });
         },
         false, false},
        {3,
         [](const Quest* q) {
             return IsA<QCollectItem>(q, [](const QCollectItem& c) {
                 return c.itemData && c.itemData->ID == "Stone" && c.TargetValue == 3;
             });
         },
         false, false},
        {4,
         [](const Quest* q) {
             return IsA<QCompleteConstruction>(
                 q, [](const QCompleteConstruction& c) { return c.construction && c.HasPrize(); });
         },
         false, false},
        {5,
         [](const Quest* q) {
             return IsA<QUnlockHex>(q, [](const QUnlockHex& u) {
                 return u.hex && !u.hex->IsUnlocked() && !u.onlyCanInteractWithThisHex;
             });
         },
         false, false},
        {6,
         [](const Quest* q) {
             return IsA<QInteractWithObject>(q, [](const QInteractWithObject& i) {
                 return i.interactableObject && i.HasPrize();
             });
         },
         false, false},
        {7,
         [](const Quest* q) {
             return IsA<QCompleteDialogue>(q, [](const QCompleteDialogue& d) {
                 return d.dialogueTrigger &&
                        d.dialogueTrigger->GetGameObject().IsActiveInHierarchy();
             });
         },
         false, true},
        {8,
         [](const Quest* q) {
             return IsA<QCompleteConstruction>(q, [](const QCompleteConstruction& c) {
                 return c.construction && !c.construction->IsCompleted() && c.HasPrize();
             });
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("quest " + std::to_string(c.questNo));
        testsupport::ShippedContentRoot content;
        const size_t errorsBefore = engine::Log::Count(engine::LogLevel::Error);
        engine::Runtime rt;
        QuestsManager* manager = LaunchAt(rt, c.questNo);
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->Quests().size(), 13u) << "the island's nine steps and the voyage's four";
        const Quest* quest = manager->CurrentQuest();
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(quest->QuestNo(), c.questNo);
        EXPECT_FALSE(quest->Title.empty());
        EXPECT_TRUE(c.isSetUp(quest)) << quest->GetGameObject().Name();
        // Every step but the wake-up shows the guide line to a point of its own,
        // on ground the hero can stand on (but the locked hex, which rises).
        EXPECT_EQ(quest->IsNeedsToShowTheLineRenderer() && quest->lineRendererPoint, c.questNo > 0);
        if (quest->lineRendererPoint && !dynamic_cast<const QUnlockHex*>(quest)) {
            EXPECT_TRUE(IsOnGround(quest->lineRendererPoint->Position()))
                << "the guide line ends off the ground at "
                << quest->lineRendererPoint->GetGameObject().Name();
        }

        InteriorManager* interiors = InteriorManager::Instance();
        ASSERT_NE(interiors, nullptr);
        EXPECT_EQ(interiors->IsPlayerInOutside(), c.questNo > 0);
        // A visit to the hut shows whether the fisher is still at home.
        if (interiors->IsPlayerInOutside()) {
            InteriorPlace* room = nullptr;
            for (InteriorPlace* place : rt.FindObjectsOfType<InteriorPlace>(true))
                if (place->GetGameObject().Name() == "Fisher's Hut Room") room = place;
            ASSERT_NE(room, nullptr);
            interiors->ShowTargetInterior(room, false, nullptr);
            rt.Frame(1.0f / 60);
        }
        const engine::GameObject* inHut = Figure(rt, "Old Fisher");
        const engine::GameObject* atDock = Figure(rt, "Old Fisher At Dock");
        ASSERT_NE(inHut, nullptr);
        ASSERT_NE(atDock, nullptr);
        EXPECT_EQ(inHut->IsActiveSelf(), c.isFisherInHut);
        EXPECT_EQ(atDock->IsActiveSelf(), c.isFisherAtDock);
        // The boat's patch waits for the boat's step.
        const auto* repair = dynamic_cast<const QCompleteConstruction*>(manager->Quests()[8].Get());
        ASSERT_NE(repair, nullptr);
        ASSERT_NE(repair->spendArea.Get(), nullptr);
        EXPECT_EQ(repair->spendArea->GetGameObject().IsActiveSelf(), c.questNo == 8);
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errorsBefore);
    }
}

// The boat talk starts when the hero walks up to the fisher at the dock.
TEST(ShippedChainTest, WalkingUpToTheFisherAtTheDockStartsHisTalk) {
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    QuestsManager* manager = LaunchAt(rt, 7);
    ASSERT_NE(manager, nullptr);
    const auto* quest = dynamic_cast<const QCompleteDialogue*>(manager->CurrentQuest());
    ASSERT_NE(quest, nullptr);
    const engine::GameObject* fisher = Figure(rt, "Old Fisher At Dock");
    ASSERT_NE(fisher, nullptr);
    Player* hero = GameManager::Instance()->Player.Get();
    ASSERT_NE(hero, nullptr);
    hero->GetTransform().SetPosition(fisher->GetTransform().Position() +
                                     engine::Vector3(0, 0.05f, -1.3f));
    RunFor(rt, 0.5f);
    ASSERT_TRUE(DialogueUI::Current() == nullptr || !DialogueUI::Current()->IsOpen());
    engine::InputService& input = engine::InputService::Current();
    input.FeedGamepadStick(engine::Vector2(0, 1));
    RunFor(rt, 0.15f);
    input.FeedGamepadStick(engine::Vector2(0, 0));
    RunFor(rt, 0.5f);
    EXPECT_TRUE(quest->dialogueTrigger->IsTriggered());
    ASSERT_NE(DialogueUI::Current(), nullptr);
    EXPECT_TRUE(DialogueUI::Current()->IsOpen());
}

// The last step on its real systems: the hero brings what the boat asks and
// stands on its patch at the pier, stepping off and on again when the second
// phase's board shows; the boat stands repaired, the quest waits for its
// prize's claim, and nothing is left over or owed.
TEST(ShippedChainTest, TheBoatIsRepairedAtItsPatchForWhatItsTalkNames) {
    testsupport::ShippedContentRoot content;
    const size_t errorsBefore = engine::Log::Count(engine::LogLevel::Error);
    engine::Runtime rt;
    QuestsManager* manager = LaunchAt(rt, 8);
    ASSERT_NE(manager, nullptr);
    const auto* quest = dynamic_cast<const QCompleteConstruction*>(manager->CurrentQuest());
    ASSERT_NE(quest, nullptr);
    Construction* boat = quest->construction.Get();
    ASSERT_NE(boat, nullptr);
    const Building* building = boat->GetGameObject().GetComponentInParent<Building>();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->Level(), 0);

    InventoryManager* inventory = InventoryManager::Instance();
    ASSERT_NE(inventory, nullptr);
    for (const auto& [item, count] : {std::pair{"Wood", 4}, std::pair{"Stone", 2}}) {
        const ItemData* data = inventory->GetItemDataByID(item);
        ASSERT_NE(data, nullptr) << item;
        inventory->AddItemToInventory(*data, count, true);
    }
    Player* hero = GameManager::Instance()->Player.Get();
    ASSERT_NE(hero, nullptr);
    const SpendArea* patch =
        boat->phases.front().objectGroup->GetComponentInChildren<SpendArea>(true);
    ASSERT_NE(patch, nullptr);
    const engine::Vector3 on = patch->GetTransform().Position() + engine::Vector3(0, 0.05f, 0);
    // A patch counts a hero who walked onto it: each phase, a step in from
    // the dock's middle with the stick, then standing still.
    engine::InputService& input = engine::InputService::Current();
    for (size_t phase = 0; phase < boat->phases.size() && !boat->IsCompleted(); ++phase) {
        hero->GetTransform().SetPosition(on + engine::Vector3(0.6f, 0, 0.45f));
        RunFor(rt, 0.3f);
        input.FeedGamepadStick(engine::Vector2(-0.8f, -0.6f));
        RunFor(rt, 0.15f);
        input.FeedGamepadStick(engine::Vector2(0, 0));
        RunFor(rt, 6);
    }
    EXPECT_TRUE(boat->IsCompleted());
    EXPECT_EQ(building->Level(), 1);
    EXPECT_TRUE(manager->IsCurrentQuestCompleted());
    EXPECT_EQ(inventory->GetTotalCountByDataID("Wood"), 0);
    EXPECT_EQ(inventory->GetTotalCountByDataID("Stone"), 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errorsBefore);
}

}  // namespace
}  // namespace game
