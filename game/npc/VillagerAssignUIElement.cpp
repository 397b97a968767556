/*
 * Presents one building in the assignment pop-up and turns its slider into a target number of
 * villagers. Initialize ties the row to a building and picks the product or the unemployed layout;
 * Refresh then redraws count, slider and production figures from the building, which holds the
 * real target. A slider move goes the other way: the position becomes a whole target, is stored in
 * the building, and the pop-up rebalances the other rows. SliderValueOf and TargetOf are the two
 * conversions between position and target.
 */
#include "game/npc/VillagerAssignUIElement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "game/building/AutoProductionBuilding.h"
#include "game/conversion_building/ConversionBuilding.h"
#include "game/extensions/FloatExtensions.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/inventory/ItemData.h"
#include "game/ui/ItemIconPalette.h"
#include "game/npc/VillagerAssignUI.h"

namespace game {

ENGINE_REGISTER_TYPE(VillagerAssignUIElement)

void VillagerAssignUIElement::Reflect(engine::TypeBuilder& t) {
    t.Field("titleText", &VillagerAssignUIElement::titleText)
        .Field("workerCountSlider", &VillagerAssignUIElement::workerCountSlider)
        .Field("workerCountText", &VillagerAssignUIElement::workerCountText)
        .Field("durationInfoText", &VillagerAssignUIElement::durationInfoText)
        .Field("productCountInfoText", &VillagerAssignUIElement::productCountInfoText)
        .Field("productIconImage", &VillagerAssignUIElement::productIconImage)
        .Field("unemployedInfoText", &VillagerAssignUIElement::unemployedInfoText);
}

std::string VillagerAssignUIElement::SliderName(const VillagerAssignBuilding& building) {
    return kSliderNamePrefix + building.GetGameObject().Name();
}

float VillagerAssignUIElement::SliderValueOf(int target, int capacity) {
    // A building whose capacity is 0 (a level without room) shows an empty slider.
    if (capacity <= 0) return 0;
    // A target above capacity shows a full slider: 5 of 4 gives 1.25, clamped to 1. The casts keep
    // the division from being done in integers, which would turn 3 of 4 into 0.
    return std::clamp(static_cast<float>(target) / static_cast<float>(capacity), 0.0f, 1.0f);
}

int VillagerAssignUIElement::TargetOf(float value, int capacity) {
    if (capacity <= 0) return 0;
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    // Rounding down means the full capacity is reached only at the right end: with capacity 4, a
    // value of 0.7 gives 2.8 and so 2.
    return static_cast<int>(std::floor(static_cast<float>(capacity) * clamped));
}

void VillagerAssignUIElement::Awake() {
    engine::Slider* slider = workerCountSlider.Get();
    // The flag keeps a repeated Awake from subscribing twice, which would run the whole
    // rebalancing twice per slider move.
    if (!slider || _isSliderBound) return;
    _isSliderBound = true;
    engine::Ref<VillagerAssignUIElement> self(this);
    SubscribeWhileAlive(slider->onValueChanged, [self](float value) {
        if (VillagerAssignUIElement* row = self.Get()) row->OnSliderValueChanged(value);
    });
}

// Can be called again on the same row, as the pop-up does at each opening. The building is stored
// first because Refresh reads it from the field.
void VillagerAssignUIElement::Initialize(VillagerAssignUI& ui, VillagerAssignBuilding& building) {
    _ui = &ui;
    _villagerAssignBuilding = &building;
    if (engine::Slider* slider = workerCountSlider.Get())
        slider->GetGameObject().SetName(SliderName(building));
    if (engine::Text* title = titleText.Get()) title->SetText(building.DisplayName());
    ItemData* product = nullptr;
    if (auto* producer = dynamic_cast<AutoProductionBuilding*>(&building))
        product = producer->ResultItemData();
    else if (auto* converter = dynamic_cast<ConversionBuilding*>(&building))
        product = converter->ResultItemData();
    // Decided by the building's type, not by product, so a producer that has no result item at the
    // moment still gets the production layout, with its icon left as it was.
    const bool isProducer = dynamic_cast<AutoProductionBuilding*>(&building) ||
                            dynamic_cast<ConversionBuilding*>(&building);
    ShowProductInfo(isProducer);
    if (engine::Image* icon = productIconImage.Get(); icon && product) {
        icon->icon = product->Icon;
        icon->color = ItemIconPalette::ColorOf(product->Icon, icon->color);
    }
    Refresh();
}

// The three production widgets and the unemployed line are switched in opposition, so a reused row
// never shows both.
void VillagerAssignUIElement::ShowProductInfo(bool isProducer) {
    if (engine::Text* t = durationInfoText.Get()) t->GetGameObject().SetActive(isProducer);
    if (engine::Text* t = productCountInfoText.Get()) t->GetGameObject().SetActive(isProducer);
    if (engine::Image* i = productIconImage.Get()) i->GetGameObject().SetActive(isProducer);
    if (engine::Text* t = unemployedInfoText.Get()) t->GetGameObject().SetActive(!isProducer);
}

void VillagerAssignUIElement::Refresh() {
    VillagerAssignBuilding* building = _villagerAssignBuilding.Get();
    if (!building) return;
    const int target = building->TargetAssignedVillagersCount();
    const int capacity = building->MaxVillagerCount();
    if (engine::Text* count = workerCountText.Get())
        count->SetText(IntegerExtensions::LargeIntToString(target) + "/" +
                       IntegerExtensions::LargeIntToString(capacity));
    // Setting the value with notification would call OnSliderValueChanged, which calls Refresh
    // again.
    if (engine::Slider* slider = workerCountSlider.Get())
        slider->SetValueWithoutNotify(SliderValueOf(target, capacity));
    // A duration of -1 marks a building that is neither kind of producer. The method then leaves
    // early, and the production texts keep their old content while ShowProductInfo has them
    // hidden.
    float duration = -1;
    int count = 0;
    if (auto* producer = dynamic_cast<AutoProductionBuilding*>(building)) {
        duration = producer->UnitProduceDuration();
        count = producer->UnitProduceCount();
    } else if (auto* converter = dynamic_cast<ConversionBuilding*>(building)) {
        duration = converter->IdleConversionDuration();
        count = converter->ResultItemCount();
    }
    if (duration < 0) return;
    if (engine::Text* t = durationInfoText.Get())
        t->SetText(FloatExtensions::LargeFloatToString(duration, "0.0") + "s for");
    if (engine::Text* t = productCountInfoText.Get())
        t->SetText(IntegerExtensions::LargeIntToString(count) + "x");
}

void VillagerAssignUIElement::OnSliderValueChanged(float value) {
    VillagerAssignBuilding* building = _villagerAssignBuilding.Get();
    if (!building) return;
    // The target must be stored before the pop-up is told, because the pop-up sums the targets
    // held by the buildings.
    building->SetSavedTargetAssignedVillagersCount(TargetOf(value, building->MaxVillagerCount()));
    if (VillagerAssignUI* ui = _ui.Get()) ui->OnASellingCountSliderChanged(*this);
    // Snaps the slider to the whole number just stored: at capacity 5 a drag to 0.5 asks for 2.5,
    // becomes 2, and the slider moves back to 0.4. This also covers a row without a pop-up to
    // refresh it.
    Refresh();
}

}  // namespace game
