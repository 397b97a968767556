#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace game {

// One feature line of a building option's card.
struct OptionFeatureInfo {
    std::string Info;
    std::string Icon;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("Info", &OptionFeatureInfo::Info).Field("Icon", &OptionFeatureInfo::Icon);
    }
};

// One alternative look of a building level: the visuals under this object,
// with the name, icon and feature lines its selection card shows.
class BuildingOption : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 0.25f;

    std::string displayName;
    std::string displayIcon;
    std::vector<OptionFeatureInfo> featureInfos;

    static void Reflect(engine::TypeBuilder& t);

    const std::string& DisplayName() const { return displayName; }
    const std::string& DisplayIcon() const { return displayIcon; }
    const std::vector<OptionFeatureInfo>& FeatureInfos() const { return featureInfos; }

    // Activates it; with effect it grows from nothing to its full size.
    void Show(bool showWithEffect);
    void Hide();

protected:
    void Awake() override;

private:
    engine::Vector3 _fullScale{1};
    bool _isScaleKnown = false;
};

}  // namespace game
