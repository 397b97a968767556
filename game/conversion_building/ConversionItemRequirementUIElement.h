#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class InventoryItem;

// One input of a conversion building: the item's icon and name and
// "held/limit", kept up to date from the held entry's count changes.
class ConversionItemRequirementUIElement : public engine::Behaviour {
public:
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> limitText;

    static void Reflect(engine::TypeBuilder& t);

    // Watches item (the building's held entry, which must outlive the watch
    // or be replaced by another Initialize). Nothing is shown for an item
    // without a definition.
    void Initialize(InventoryItem& item, int unit, int limit);
    void Refresh();
    int Limit() const { return _limit; }

protected:
    void OnDestroy() override;

private:
    void Unwatch();

    // The watched entry, valid while _itemLifetime holds.
    InventoryItem* _item = nullptr;
    std::weak_ptr<bool> _itemLifetime;
    engine::SubscriptionId _watch = 0;
    int _limit = 0;
};

}  // namespace game
