/*
 * Checks that quest settings written in a scene file arrive on the loaded components. The test
 * builds a throwaway content folder holding the scene and a copy of some item resources, points
 * the engine at it, loads the scene and compares field after field with the text. References are
 * checked by finding the target by name and comparing pointers. The scene has no quest manager and
 * the test steps no frames, so it covers loading and not how quests run. A new quest type needs an
 * entry in the scene and a matching block of checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Resources.h"
#include "engine/world/camera/VirtualCamera.h"
#include "engine/world/render/ParticleSystem.h"
#include "game/building/Construction.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/hex/Hex.h"
#include "game/interactable/InteractableObject.h"
#include "game/interior/InteriorEntrance.h"
#include "game/interior/InteriorPlace.h"
#include "game/inventory/ItemData.h"
#include "game/quests/QCollectItem.h"
#include "game/quests/QCompleteConstruction.h"
#include "game/quests/QCompleteDialogue.h"
#include "game/quests/QCompleteSpendArea.h"
#include "game/quests/QCurrencyCollect.h"
#include "game/quests/QExploreAreas.h"
#include "game/quests/QFirstTimeWakeUp.h"
#include "game/quests/QInteractWithObject.h"
#include "game/quests/QReachTargetPoint.h"
#include "game/quests/QSkipToNextLevel.h"
#include "game/quests/QTriggerInteriorEntrance.h"
#include "game/quests/QUnlockHex.h"
#include "game/quests/QWaitDuration.h"
#include "game/quests/QuestReachPoint.h"
#include "game/unlockable_areas/SpendArea.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Every quest type written in a scene file with each of its own fields away
// from its default, as a content author would set it up. Objects 1..19 are
// what the quests point at; the quests are children of "Quests" (ids 100+).
const char* kScene = R"({"objects":[
 {"id":1,"name":"Reach","components":[{"type":"QuestReachPoint","id":2}]},
 {"id":3,"name":"Hex","components":[{"type":"Hex","id":4}]},
 {"id":5,"name":"Shown","active":false},
 {"id":6,"name":"Chest","components":[{"type":"InteractableObject","id":7}]},
 {"id":8,"name":"Talk","components":[{"type":"DialogueTrigger","id":9}]},
 {"id":10,"name":"Sparkle","components":[{"type":"ParticleSystem","id":11,"fields":{"playOnAwake":false}}]},
 {"id":12,"name":"Hut","components":[{"type":"InteriorPlace","id":13}]},
 {"id":14,"name":"Door","components":[{"type":"InteriorEntrance","id":15}]},
 {"id":16,"name":"Bed"},
 {"id":17,"name":"Beside Bed"},
 {"id":18,"name":"Shot","components":[{"type":"VirtualCamera","id":19}]},
 {"id":20,"name":"Area","components":[{"type":"SpendArea","id":21}]},
 {"id":22,"name":"Site","components":[{"type":"Construction","id":23}]},
 {"id":99,"name":"Quests","children":[
  {"id":100,"name":"Reach Q","components":[{"type":"QReachTargetPoint","fields":{
    "TargetValue":2,"reachPoint":2,"setTheseHexesOnlyCanInteract":[4],
    "clearOnlyInteractHexesAfterThisQuest":false,"activateTheseObjectsAtStart":[5],
    "clearOnlyInteractHexesAtBeginningOfThisQuest":true}}]},
  {"id":101,"name":"Explore Q","components":[{"type":"QExploreAreas","fields":{"TargetValue":3}}]},
  {"id":102,"name":"Hex Q","components":[{"type":"QUnlockHex","fields":{
    "hex":4,"onlyCanInteractWithThisHex":false,"clearOnlyCanInteractListAfterThisQuest":false}}]},
  {"id":103,"name":"Door Q","components":[{"type":"QTriggerInteriorEntrance","fields":{
    "beginningInteriorPlace":13,"targetInteriorEntrance":15}}]},
  {"id":104,"name":"Chest Q","components":[{"type":"QInteractWithObject","fields":{"interactableObject":7}}]},
  {"id":105,"name":"Talk Q","components":[{"type":"QCompleteDialogue","fields":{
    "dialogueTrigger":9,"triggerDialogueAutomaticallyAtStart":true,"animationPoseStateName":"Sit",
    "showTheseObjectsAtStartThenHide":[5],"particle":11}}]},
  {"id":106,"name":"Wake Q","components":[{"type":"QFirstTimeWakeUp","fields":{
    "beginningInteriorPlace":13,"bedSleepPoint":16,"bedWakeUpPoint":17,"dialogueTrigger":9}}]},
  {"id":107,"name":"Wait Q","components":[{"type":"QWaitDuration","fields":{
    "waitDuration":2.5,"startVirtualCamera":19}}]},
  {"id":108,"name":"Skip Q","components":[{"type":"QSkipToNextLevel","fields":{
    "fadeOutDelay":2,"fadeOutString":"Days later"}}]},
  {"id":109,"name":"Collect Q","components":[{"type":"QCollectItem","fields":{"itemData":"ItemDatas/Wood"}}]},
  {"id":110,"name":"Coins Q","components":[{"type":"QCurrencyCollect","fields":{"TargetValue":50}}]},
  {"id":111,"name":"Pay Q","components":[{"type":"QCompleteSpendArea","fields":{"spendArea":21}}]},
  {"id":112,"name":"Build Q","components":[{"type":"QCompleteConstruction","fields":{
    "construction":23,"spendArea":21}}]}
 ]}
]})";

// The component T of the loaded object of that name.
template <class T>
T* Named(const std::string& name) {
    // Returns the first match, or null when no object of that name carries a T, so a wrong name
    // and a component that failed to load look the same to the caller. Names have to be unique
    // among objects with the same component, which is why the quests end in " Q" and their targets
    // do not.
    for (T* found : engine::Runtime::Current().FindObjectsOfType<T>(true))
        if (found->GetGameObject().Name() == name) return found;
    return nullptr;
}

TEST(QuestTypesContent, EveryFieldOfEveryTypeLoadsFromASceneFile) {
    const fs::path root = fs::path(TIDEHOLD_BINARY_DIR) / "test-content-quest-types";
    // Leftovers of an earlier run are removed first; a folder that does not exist is no error
    // here. Without this, stale files could be loaded in place of the ones written below.
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    // The item quest names its item by a path under Resources, so the new root needs real item
    // definitions beside the scene.
    fs::copy(fs::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/inventory/Resources",
             root / "Resources", fs::copy_options::recursive);
    // The temporary stream is closed at the end of this statement, so the text is fully on disk
    // before the scene is loaded.
    std::ofstream(root / "scenes" / "Chain.json") << kScene;
    // The content root is shared by the whole process, so the old one is remembered here and put
    // back at the end for the tests that follow.
    const fs::path previous = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(root);
    // Starts the capture afresh, so that the error count after loading covers this load and not
    // what an earlier test logged.
    engine::Log::ClearCapture();
    {
        // The inner block ends the runtime's life before the content root is changed back, so the
        // loaded scene never outlives the root it came from.
        engine::Runtime rt;
        rt.SetSceneLoader(std::make_unique<engine::ContentSceneLoader>(root));
        ASSERT_TRUE(rt.LoadScene("Chain"));
        // Loading can succeed and still log an error, so the return value alone is not enough.
        // This check does not stop the test, and the field checks after it help to show what went
        // wrong.
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);

        auto* reach = Named<QReachTargetPoint>("Reach Q");
        ASSERT_NE(reach, nullptr);
        EXPECT_EQ(reach->TargetValue, 2);
        // The number 2 in the scene is the id of the QuestReachPoint component, not of the object
        // "Reach", which has id 1. Object and component ids are drawn from one numbering, so a new
        // entry needs numbers not used elsewhere.
        EXPECT_EQ(reach->reachPoint.Get(), Named<QuestReachPoint>("Reach"));
        // The size is asserted before the element is read, since indexing an empty list would be
        // undefined behaviour.
        ASSERT_EQ(reach->setTheseHexesOnlyCanInteract.size(), 1u);
        EXPECT_EQ(reach->setTheseHexesOnlyCanInteract[0].Get(), Named<Hex>("Hex"));
        EXPECT_FALSE(reach->clearOnlyInteractHexesAfterThisQuest);
        ASSERT_EQ(reach->activateTheseObjectsAtStart.size(), 1u);
        // This list refers to whole objects, so the 5 in the scene is an object id and the name is
        // read straight from the element.
        EXPECT_EQ(reach->activateTheseObjectsAtStart[0]->Name(), "Shown");
        EXPECT_TRUE(reach->clearOnlyInteractHexesAtBeginningOfThisQuest);

        ASSERT_NE(Named<QExploreAreas>("Explore Q"), nullptr);
        // The three target values in the scene differ, 2, 3 and 50, so a value that landed on the
        // wrong quest would show.
        EXPECT_EQ(Named<QExploreAreas>("Explore Q")->TargetValue, 3);

        auto* hex = Named<QUnlockHex>("Hex Q");
        ASSERT_NE(hex, nullptr);
        EXPECT_EQ(hex->hex.Get(), Named<Hex>("Hex"));
        EXPECT_FALSE(hex->onlyCanInteractWithThisHex);
        EXPECT_FALSE(hex->clearOnlyCanInteractListAfterThisQuest);

        auto* door = Named<QTriggerInteriorEntrance>("Door Q");
        ASSERT_NE(door, nullptr);
        // The hut is also named by the wake-up quest; two quests pointing at component 13 must
        // both reach the same object.
        EXPECT_EQ(door->beginningInteriorPlace.Get(), Named<InteriorPlace>("Hut"));
        EXPECT_EQ(door->targetInteriorEntrance.Get(), Named<InteriorEntrance>("Door"));

        auto* chest = Named<QInteractWithObject>("Chest Q");
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->interactableObject.Get(), Named<InteractableObject>("Chest"));

        auto* talk = Named<QCompleteDialogue>("Talk Q");
        ASSERT_NE(talk, nullptr);
        EXPECT_EQ(talk->dialogueTrigger.Get(), Named<DialogueTrigger>("Talk"));
        EXPECT_TRUE(talk->triggerDialogueAutomaticallyAtStart);
        EXPECT_EQ(talk->animationPoseStateName, "Sit");
        ASSERT_EQ(talk->showTheseObjectsAtStartThenHide.size(), 1u);
        EXPECT_EQ(talk->particle.Get(), Named<engine::ParticleSystem>("Sparkle"));

        auto* wake = Named<QFirstTimeWakeUp>("Wake Q");
        ASSERT_NE(wake, nullptr);
        EXPECT_EQ(wake->beginningInteriorPlace.Get(), Named<InteriorPlace>("Hut"));
        // Here the scene gives the plain object ids 16 and 17, yet the field holds something that
        // belongs to an object, as the step through GetGameObject() shows. The loader has to turn
        // the object into that part of it, and the name confirms which object it chose.
        ASSERT_NE(wake->bedSleepPoint.Get(), nullptr);
        EXPECT_EQ(wake->bedSleepPoint->GetGameObject().Name(), "Bed");
        ASSERT_NE(wake->bedWakeUpPoint.Get(), nullptr);
        EXPECT_EQ(wake->bedWakeUpPoint->GetGameObject().Name(), "Beside Bed");
        EXPECT_EQ(wake->dialogueTrigger.Get(), Named<DialogueTrigger>("Talk"));

        auto* wait = Named<QWaitDuration>("Wait Q");
        ASSERT_NE(wait, nullptr);
        // Compared exactly, since 2.5 has an exact form in binary floating point; a value such as
        // 0.1 would need the float literal to match the loader's rounding.
        EXPECT_EQ(wait->waitDuration, 2.5f);
        EXPECT_EQ(wait->startVirtualCamera.Get(), Named<engine::VirtualCamera>("Shot"));

        auto* skip = Named<QSkipToNextLevel>("Skip Q");
        ASSERT_NE(skip, nullptr);
        EXPECT_EQ(skip->fadeOutDelay, 2.0f);
        EXPECT_EQ(skip->fadeOutString, "Days later");

        auto* collect = Named<QCollectItem>("Collect Q");
        ASSERT_NE(collect, nullptr);
        // Unlike the scene references this is an asset, given as the path "ItemDatas/Wood" and
        // found in the copied Resources folder. The pointer is asserted before its ID is read.
        ASSERT_NE(collect->itemData, nullptr);
        EXPECT_EQ(collect->itemData->ID, "Wood");

        ASSERT_NE(Named<QCurrencyCollect>("Coins Q"), nullptr);
        EXPECT_EQ(Named<QCurrencyCollect>("Coins Q")->TargetValue, 50);

        auto* pay = Named<QCompleteSpendArea>("Pay Q");
        ASSERT_NE(pay, nullptr);
        EXPECT_EQ(pay->spendArea.Get(), Named<SpendArea>("Area"));

        auto* build = Named<QCompleteConstruction>("Build Q");
        ASSERT_NE(build, nullptr);
        // Construction 23 and spend area 21 sit side by side in one quest, so mixing up the two
        // references would show here.
        EXPECT_EQ(build->construction.Get(), Named<Construction>("Site"));
        EXPECT_EQ(build->spendArea.Get(), Named<SpendArea>("Area"));
    }
    engine::Resources::SetContentRoot(previous);
}

}  // namespace
