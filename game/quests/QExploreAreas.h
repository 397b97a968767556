#pragma once
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class Hex;

// Counts the hexes the player unlocks in play from its start on (hexes
// unlocked earlier do not count); completes at TargetValue. It lifts any
// unlock restriction when it starts.
class QExploreAreas : public Quest {
public:
    static void Reflect(engine::TypeBuilder& t) { Quest::Reflect(t); }

    void OnQuestStarted() override;

private:
    void OnAHexUnlockedJustNow(Hex& hex);
};

}  // namespace game
