#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MathFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class BuildingOption;
class BuildingOptionSelectUI;

// One card of the building option screen: the option's title, icon and
// feature lines, outlined when it is the one chosen. Tapping it (its own
// button) chooses it.
class BuildingOptionUIElement : public engine::Behaviour {
public:
    static constexpr float kUnselectedScale = 0.9f;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> iconImage;
    // Each line has its icon as an image among its descendants.
    std::vector<engine::Ref<engine::Text>> featureInfos;
    engine::Ref<engine::Image> outlineImage;
    engine::Color defaultOutlineColor{1, 1, 1, 1};
    engine::Color selectedOutlineColor{1, 0.8f, 0.2f, 1};

    static void Reflect(engine::TypeBuilder& t);

    void Initialize(BuildingOptionSelectUI& ui, BuildingOption& option);
    void OnClickButton();
    void SetIsSelected(bool isSelected);

    BuildingOption* Option() const { return _option.Get(); }
    bool IsSelected() const { return _isSelected; }

protected:
    void Awake() override;

private:
    engine::Ref<BuildingOptionSelectUI> _ui;
    engine::Ref<BuildingOption> _option;
    bool _isSelected = false;
};

}  // namespace game
