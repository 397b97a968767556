#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class InteriorEntrance;
class InteriorPlace;

// Completes when the player uses its interior entrance. The quest's own
// object moves onto the entrance at load, so the guide line leads there.
// With beginningInteriorPlace set, the quest starts with the player inside
// that interior (shown at once, as if come in through the entrance).
class QTriggerInteriorEntrance : public Quest {
public:
    engine::Ref<InteriorPlace> beginningInteriorPlace;
    engine::Ref<InteriorEntrance> targetInteriorEntrance;

    static void Reflect(engine::TypeBuilder& t);

    void Prepare() override;
    void OnQuestStarted() override;

private:
    void OnEntranceTriggered();
};

}  // namespace game
