/*
 * Shows the outcome of a level by switching between two panels, each filled with a randomly picked
 * picture, and reloads the scene from either button. Show records the result and then picks the
 * branch; a failure goes to the death pop-up first and falls back on the fail panel.
 */
#include "game/ui/UILevelEnd.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/world/tween/Tweens.h"
#include "game/managers/LevelManager.h"

namespace game {

ENGINE_REGISTER_TYPE(UILevelEnd)

void UILevelEnd::Awake() {
    UIPopUp::Awake();
    if (engine::Button* b = nextLevelButton.Get()) SubscribeWhileAlive(b->onClick, [this] { OnNextLevelButtonClick(); });
    if (engine::Button* b = restartLevelButton.Get())
        SubscribeWhileAlive(b->onClick, [this] { OnRestartLevelButtonClick(); });
}

void UILevelEnd::Show(bool isSuccess) {
    _isSuccess = isSuccess;
    if (isSuccess)
        ShowSuccessPanel();
    else
        ShowFailPanel();
}

void UILevelEnd::PickPicture(const std::vector<UIPicture>& pictures, engine::Image* image) {
    if (!image || pictures.empty()) return;
    // The upper bound has to be exclusive for the index to be valid: three pictures give 0, 1 or
    // 2. The check for an empty list above keeps the range from being empty.
    const int index = engine::Random::Current().Range(0, static_cast<int>(pictures.size()));
    pictures[static_cast<size_t>(index)].ApplyTo(*image);
}

void UILevelEnd::ShowSuccessPanel() {
    if (engine::GameObject* fail = failPanel.Get()) fail->SetActive(false);
    PickPicture(successIcons, successIconImage.Get());
    if (engine::Image* icon = successIconImage.Get()) {
        engine::Transform& t = icon->GetTransform();
        // Scaled to zero before the panel is activated, so that the icon does not appear at full
        // size during the 0.25 second delay.
        t.SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(t, 1.0f, 0.2f).SetDelay(0.25f).SetEase(engine::Ease::OutBack).SetUnscaled();
    }
    if (engine::Transform* shine = successShine.Get()) {
        shine->SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(*shine, 1.0f, 0.5f).SetDelay(0.25f).SetUnscaled();
    }
    if (engine::GameObject* panel = successPanel.Get()) panel->SetActive(true);
}

void UILevelEnd::ShowFailPanel() {
    if (engine::GameObject* success = successPanel.Get()) success->SetActive(false);
    if (UIPopUp* dead = playerDeadUI.Get()) {
        // The pop-up takes the place of the fail panel, so no fail picture is picked.
        dead->ShowPopUp(0);
        return;
    }
    PickPicture(failIcons, failIconImage.Get());
    if (engine::GameObject* panel = failPanel.Get()) panel->SetActive(true);
}

void UILevelEnd::OnNextLevelButtonClick() { LevelManager::ReloadScene(); }

void UILevelEnd::OnRestartLevelButtonClick() { LevelManager::ReloadScene(); }

}  // namespace game
