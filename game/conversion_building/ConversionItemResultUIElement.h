#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ItemData;

// The product panel of a production or conversion building: the item's
// icon and name, "x" and the count made per cycle, and the cycle's progress.
class ConversionItemResultUIElement : public engine::Behaviour {
public:
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Image> progressBarFillImage;

    static void Reflect(engine::TypeBuilder& t);

    // Icon, name and count of itemData (nothing of it without one); progress 0.
    void Initialize(const ItemData* itemData, int count);
    // v is clamped to 0..1.
    void RefreshProgressBar(float v);
    float Progress() const;
};

}  // namespace game
