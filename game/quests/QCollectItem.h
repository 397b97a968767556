#pragma once
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class ItemData;

// Its progress is the inventory's count of one item, checked at its start and
// after every inventory change; the count may go down again while it runs.
class QCollectItem : public Quest {
public:
    ItemData* itemData = nullptr;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;

private:
    void OnInventoryUpdated();
    void Check();
};

}  // namespace game
