/*
 * Switches one look of a level on and off, remembering the scale it was set up with so that the
 * growth effect has a size to return to.
 */
#include "game/building/BuildingOption.h"

#include "engine/core/GameObject.h"
#include "game/building/BuildingAppearance.h"

namespace game {

ENGINE_REGISTER_TYPE(BuildingOption)

void BuildingOption::Reflect(engine::TypeBuilder& t) {
    t.Field("displayName", &BuildingOption::displayName)
        .Field("displayIcon", &BuildingOption::displayIcon)
        .Field("featureInfos", &BuildingOption::featureInfos);
}

void BuildingOption::Awake() {
    if (_isScaleKnown) return;
    _isScaleKnown = true;
    _fullScale = GetTransform().LocalScale();
}

void BuildingOption::Show(bool showWithEffect) {
    // An option that never woke (its object was always off) learns its size now.
    if (!_isScaleKnown) {
        _isScaleKnown = true;
        _fullScale = GetTransform().LocalScale();
    }
    GetGameObject().SetActive(true);
    if (showWithEffect) BuildingAppearance::GrowIn(GetGameObject(), _fullScale, kShowSeconds, 0);
}

void BuildingOption::Hide() {
    GetGameObject().SetActive(false);
}

}  // namespace game
