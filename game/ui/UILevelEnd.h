#pragma once
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/UIPicture.h"
#include "game/ui/UIPopUp.h"

namespace game {

// The screen at the end of a level: the success panel with a random picture
// and a growing shine, or the death pop-up. Its buttons reload the scene.
class UILevelEnd : public UIPopUp {
public:
    engine::Ref<engine::GameObject> successPanel;
    std::vector<UIPicture> successIcons;
    engine::Ref<engine::Image> successIconImage;
    engine::Ref<engine::Transform> successShine;
    engine::Ref<engine::GameObject> failPanel;
    std::vector<UIPicture> failIcons;
    engine::Ref<engine::Image> failIconImage;
    // The death pop-up; without one a failure shows the fail panel.
    engine::Ref<UIPopUp> playerDeadUI;
    engine::Ref<engine::Button> nextLevelButton;
    engine::Ref<engine::Button> restartLevelButton;

    static void Reflect(engine::TypeBuilder& t) {
        UIPopUp::Reflect(t);
        t.Field("successPanel", &UILevelEnd::successPanel)
            .Field("successIcons", &UILevelEnd::successIcons)
            .Field("successIconImage", &UILevelEnd::successIconImage)
            .Field("successShine", &UILevelEnd::successShine)
            .Field("failPanel", &UILevelEnd::failPanel)
            .Field("failIcons", &UILevelEnd::failIcons)
            .Field("failIconImage", &UILevelEnd::failIconImage)
            .Field("playerDeadUI", &UILevelEnd::playerDeadUI)
            .Field("nextLevelButton", &UILevelEnd::nextLevelButton)
            .Field("restartLevelButton", &UILevelEnd::restartLevelButton);
    }

    void Show(bool isSuccess);
    void ShowSuccessPanel();
    void ShowFailPanel();
    void OnNextLevelButtonClick();
    void OnRestartLevelButtonClick();

    bool IsSuccess() const { return _isSuccess; }

protected:
    void Awake() override;

private:
    static void PickPicture(const std::vector<UIPicture>& pictures, engine::Image* image);
    bool _isSuccess = false;
};

}  // namespace game
