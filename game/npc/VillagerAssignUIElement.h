#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class VillagerAssignBuilding;
class VillagerAssignUI;

// One row of the villager assignment pop-up: a building's name, a slider for
// how many villagers the player wants there, the count against capacity, and
// either what the building makes and how long a cycle takes or a line saying
// it gives work to nobody.
class VillagerAssignUIElement : public engine::Behaviour {
public:
    static constexpr const char* kSliderNamePrefix = "Villager Slider ";

    engine::Ref<engine::Text> titleText;
    // 0..1: the target as a fraction of the building's capacity.
    engine::Ref<engine::Slider> workerCountSlider;
    engine::Ref<engine::Text> workerCountText;
    engine::Ref<engine::Text> durationInfoText;
    engine::Ref<engine::Text> productCountInfoText;
    engine::Ref<engine::Image> productIconImage;
    engine::Ref<engine::Text> unemployedInfoText;

    static void Reflect(engine::TypeBuilder& t);

    // The slider's object name for a building's row, so the bot can find it.
    static std::string SliderName(const VillagerAssignBuilding& building);
    // The slider position that shows target of capacity; 0 at capacity 0.
    static float SliderValueOf(int target, int capacity);
    // The target a slider position asks for: the whole part of capacity x v.
    static int TargetOf(float value, int capacity);

    VillagerAssignBuilding* GetVillagerAssignBuilding() const {
        return _villagerAssignBuilding.Get();
    }
    void Initialize(VillagerAssignUI& ui, VillagerAssignBuilding& building);
    // Count text and slider from the building's target, without raising the slider's change.
    void Refresh();
    // Bound to the slider.
    void OnSliderValueChanged(float value);

protected:
    void Awake() override;

private:
    void ShowProductInfo(bool isProducer);

    engine::Ref<VillagerAssignUI> _ui;
    engine::Ref<VillagerAssignBuilding> _villagerAssignBuilding;
    bool _isSliderBound = false;
};

}  // namespace game
