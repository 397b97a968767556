#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Preferences.h"
#include "engine/world/physics/Physics.h"
#include "game/building/Construction.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/hex/Hex.h"
#include "game/interactable/InteractableObject.h"
#include "game/interior/InteriorManager.h"
#include "game/interior/InteriorPlace.h"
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
        rt.SetSceneLoader(
            std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
        DataManager::SetCurrentLevelIndex(0);
        engine::Preferences::Current().SetInt(QuestsManager::LastSavedQuestNoKey, c.questNo);
        ASSERT_TRUE(rt.LoadScene("Game Scene"));
        QuestsManager* manager = nullptr;
        for (int i = 0; i < 120 && !(manager && manager->IsReady()); ++i) {
            rt.Frame(1.0f / 60);
            manager = QuestsManager::Instance();
        }
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->IsReady());
        ASSERT_EQ(manager->Quests().size(), 9u);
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
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errorsBefore);
    }
}

}  // namespace
}  // namespace game
