#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class ItemData;

// The banner announcing a collected unstackable item: icon and name fade in
// sliding up into place, stay 1.25 s and fade out. Banners in use stack up.
class CollectedInventoryItemInfoUIElement : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kStaySeconds = 1.25f;
    static constexpr float kSlideFrom = 10;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Transform> groupTransform;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> nameText;

    static void Reflect(engine::TypeBuilder& t);

    engine::RectTransform* GetRectTransform() { return GetComponent<engine::RectTransform>(); }
    // Shows data k banner heights above the reference banner.
    void Show(const ItemData& data, CollectedInventoryItemInfoUIElement* reference, int position);
};

}  // namespace game
