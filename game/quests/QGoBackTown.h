#pragma once
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/QReachTargetPoint.h"

namespace game {

// The walk back to a town that was raided: when it starts the fight music
// plays and the town is swapped for its demolished version, for good (every
// later load swaps it again); it completes at its reach point.
class QGoBackTown : public QReachTargetPoint {
public:
    engine::Ref<engine::GameObject> defaultTown;
    engine::Ref<engine::GameObject> demolishedTown;

    static void Reflect(engine::TypeBuilder& t);

    void Prepare() override;
    void OnQuestStarted() override;
    void ApplyResultsAfterGameLoad() override;

private:
    void Demolish();
};

}  // namespace game
