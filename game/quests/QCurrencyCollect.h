#pragma once
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

// Its progress is the currency gained since its start: every rise of the
// inventory's "Currency" item (where play puts the coins) and every rise of
// the saved currency value. Spending is ignored, and so is a count the
// quest has already seen: what it has counted is only what arrived while it
// was current.
class QCurrencyCollect : public Quest {
public:
    static void Reflect(engine::TypeBuilder& t) { Quest::Reflect(t); }

    void OnQuestStarted() override;

private:
    void OnCurrencyChanged(int change);
    void OnInventoryUpdated();
    static int CurrencyItemCount();

    // The currency item's count when last looked at.
    int _lastCurrencyItemCount = 0;
};

}  // namespace game
