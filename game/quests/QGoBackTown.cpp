/*
 * Swaps an intact town for its ruin around a walk quest. Prepare puts the scene in its state
 * before the raid, and both the quest's start and a load after its completion go through Demolish,
 * so the two paths end with the same town on screen.
 */
#include "game/quests/QGoBackTown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"

namespace game {

ENGINE_REGISTER_TYPE(QGoBackTown)

void QGoBackTown::Reflect(engine::TypeBuilder& t) {
    QReachTargetPoint::Reflect(t);
    t.Field("defaultTown", &QGoBackTown::defaultTown)
        .Field("demolishedTown", &QGoBackTown::demolishedTown);
}

void QGoBackTown::Prepare() {
    QReachTargetPoint::Prepare();
    if (engine::GameObject* town = defaultTown.Get()) town->SetActive(true);
    if (engine::GameObject* ruin = demolishedTown.Get()) ruin->SetActive(false);
}

void QGoBackTown::OnQuestStarted() {
    QReachTargetPoint::OnQuestStarted();
    if (GameManager* gm = GameManager::Instance())
        if (AudioManager* audio = gm->audioManager.Get()) audio->SwitchBackgroundMusicToFight();
    Demolish();
}

void QGoBackTown::ApplyResultsAfterGameLoad() {
    // Only the Quest step of the base: the walk's own restrictions are over.
    Quest::ApplyResultsAfterGameLoad();
    Demolish();
}

// Each reference is checked on its own, so a quest with only one of the two objects set still does
// its half of the swap.
void QGoBackTown::Demolish() {
    if (engine::GameObject* town = defaultTown.Get()) engine::Runtime::Current().Destroy(town);
    if (engine::GameObject* ruin = demolishedTown.Get()) ruin->SetActive(true);
}

}  // namespace game
