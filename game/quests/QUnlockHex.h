#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class Hex;

// Completes when its hex is unlocked. While it runs the player can unlock
// only that hex (or any hex, with onlyCanInteractWithThisHex off). A finished
// one restores at load the restriction it left at its end, so the last
// finished quest of this type decides it until the current quest sets its own.
class QUnlockHex : public Quest {
public:
    engine::Ref<Hex> hex;
    bool onlyCanInteractWithThisHex = true;
    bool clearOnlyCanInteractListAfterThisQuest = true;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;
    void OnQuestEnded() override;
    void ApplyResultsAfterGameLoad() override;

private:
    void SetRestriction();
    bool IsRestrictionLiftedAtEnd() const;
    void OnHexUnlocked();
    void CheckUnlocked();
};

}  // namespace game
