/*
 * Translates the quests manager's state into the bot's QuestTarget and tells when the chain is
 * over. The manager is looked up on each call and nothing is kept here, so answers follow a scene
 * reload.
 */
#include "bot/QuestChainSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "game/managers/DataManager.h"
#include "game/quests/QSkipToNextLevel.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"

namespace bot {

bool QuestChainSource::IsChainFinished() {
    const game::QuestsManager* manager = game::QuestsManager::Instance();
    if (!manager) return true;
    // A level skip has moved the saved level on: the next level's chain
    // follows once the scene has reloaded.
    if (game::QSkipToNextLevel::LoadedLevelIndex() != game::DataManager::CurrentLevelIndex())
        return false;
    // No current quest alone is not the end. Of 10 quests, none current at position 4 is a gap
    // between two, while position 10 is past the last.
    return manager->IsReady() && !manager->CurrentQuest() &&
           manager->ChainPosition() >= static_cast<int>(manager->Quests().size());
}

std::string QuestChainSource::FinishedLine() const {
    if (!game::QuestsManager::Instance())
        return "Bot: the level has no quest chain to play; the run ends";
    return QuestSource::FinishedLine();
}

std::optional<QuestTarget> QuestChainSource::Current() {
    const game::QuestsManager* manager = game::QuestsManager::Instance();
    game::Quest* quest = manager ? manager->CurrentQuest() : nullptr;
    // The caller sees no quest here and waits, unless IsChainFinished has already ended the run.
    if (!quest) return std::nullopt;
    QuestTarget target;
    target.questNo = quest->QuestNo();
    const engine::TypeInfo* type = quest->GetTypeInfo();
    target.typeName = type ? type->name : std::string();
    target.progress = static_cast<float>(manager->CurrentProgression());
    target.targetValue = quest->TargetValue;
    target.isCompleted = manager->IsCurrentQuestCompleted();
    target.point = quest->LineRendererPoint();
    target.object = &quest->GetGameObject();
    target.quest = quest;
    // itemId and buttons stay empty for chain quests.
    return target;
}

}  // namespace bot
