#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryItem.h"

namespace game {

// One owed item on a spend area's board: the kind's icon and the remaining
// count in the large-number format. Visible only while the count is above 0.
// It keeps its own copy of the entry it shows; the board tells entries apart
// by their unique id, since an owed list's entries move when one leaves.
class SpendAreaItemUIElement : public engine::Behaviour {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> countText;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("iconImage", &SpendAreaItemUIElement::iconImage)
            .Field("countText", &SpendAreaItemUIElement::countText);
    }

    virtual void Initialize(const InventoryItem& item);
    // Shows the kept entry: icon, count, and hidden at a count of 0 or less.
    virtual void Refresh();
    // The entry is no longer owed: its count reads 0 and the view hides.
    void MarkRemoved();

    const InventoryItem& Item() const { return _item; }
    // Empty while the view shows no entry.
    const std::string& BoundUniqueID() const { return _boundUniqueID; }

private:
    InventoryItem _item;
    std::string _boundUniqueID;
};

}  // namespace game
