#pragma once
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

// Completes once the player is aboard a ship (isEnter) or on land again (not
// isEnter); a quest to land completes at once when the player already stands
// on land.
class QInteractShipDock : public Quest {
public:
    bool isEnter = true;

    static void Reflect(engine::TypeBuilder& t);

    void ManualUpdate() override;
};

}  // namespace game
