#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class PlayerUpgradeOptionData;
class PlayerUpgradeOptionSelectUI;

// One option view of the pick screen: title, icon, description and the icon
// of its category; pressing it selects the option.
class PlayerUpgradeOptionUIElement : public engine::Behaviour {
public:
    static constexpr float kUnselectedScale = 0.9f;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> descriptionText;
    // One object per category, in category order.
    std::vector<engine::Ref<engine::GameObject>> categoryIcons;
    engine::Ref<engine::Image> outlineImage;
    engine::Color defaultOutlineColor{1, 1, 1, 1};
    engine::Color selectedOutlineColor{1, 0.78f, 0.24f, 1};
    // Pressing it selects the option; the object's own when unset.
    engine::Ref<engine::Button> button;

    static void Reflect(engine::TypeBuilder& t);

    void Initialize(PlayerUpgradeOptionSelectUI* ui, PlayerUpgradeOptionData* option);
    void MarkAsSelected();
    void MarkAsUnselected();
    // Bound to the view's button.
    void OnClickButton();

    PlayerUpgradeOptionData* Option() const { return _option; }
    bool IsMarkedSelected() const { return _isSelected; }

protected:
    void Awake() override;

private:
    engine::Ref<PlayerUpgradeOptionSelectUI> _ui;
    PlayerUpgradeOptionData* _option = nullptr;
    bool _isSelected = false;
};

}  // namespace game
