/*
 * Fills the product panel and moves its progress bar. Initialize sets up the panel for a recipe
 * and empties the bar; after that RefreshProgressBar is the way to move it. The fill image itself
 * holds the progress, with no second copy in this class, so Progress reads back what is drawn.
 */
#include "game/conversion_building/ConversionItemResultUIElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/inventory/ItemData.h"
#include "game/ui/ItemIconPalette.h"

namespace game {

ENGINE_REGISTER_TYPE(ConversionItemResultUIElement)

void ConversionItemResultUIElement::Reflect(engine::TypeBuilder& t) {
    t.Field("countText", &ConversionItemResultUIElement::countText)
        .Field("iconImage", &ConversionItemResultUIElement::iconImage)
        .Field("nameText", &ConversionItemResultUIElement::nameText)
        .Field("progressBarFillImage", &ConversionItemResultUIElement::progressBarFillImage);
}

void ConversionItemResultUIElement::Initialize(const ItemData* itemData, int count) {
    // Without an item the old icon and name stay as they are, while the count and the bar are
    // still updated below.
    if (itemData) {
        if (engine::Image* icon = iconImage.Get()) {
            icon->icon = itemData->Icon;
            icon->color = ItemIconPalette::ColorOf(itemData->Icon, icon->color);
        }
        if (engine::Text* name = nameText.Get()) name->SetText(itemData->DisplayName);
    }
    if (engine::Text* text = countText.Get())
        text->SetText("x" + IntegerExtensions::LargeIntToString(count));
    // Clears whatever fill an earlier recipe left behind.
    RefreshProgressBar(0);
}

void ConversionItemResultUIElement::RefreshProgressBar(float v) {
    // A value of 1.3 fills the bar to 1 and -0.2 empties it. Without an image the value is
    // dropped.
    if (engine::Image* fill = progressBarFillImage.Get())
        fill->fillAmount = std::clamp(v, 0.0f, 1.0f);
}

float ConversionItemResultUIElement::Progress() const {
    const engine::Image* fill = progressBarFillImage.Get();
    // Gives 0 without a fill image, whatever was passed to RefreshProgressBar.
    return fill ? fill->fillAmount : 0;
}

}  // namespace game
