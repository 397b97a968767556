#include "game/ui/UIPopUp.h"

namespace game {

ENGINE_REGISTER_TYPE(UIPopUp)

void UIPopUp::ShowPopUp(float delay) {
    _isShowing = true;
    if (delay > 0 && IsActiveAndEnabled()) {
        StartSequence(ShowAfter(delay));
        return;
    }
    GetGameObject().SetActive(true);
}

engine::Sequence UIPopUp::ShowAfter(float delay) {
    co_await engine::WaitSeconds{delay};
    if (_isShowing) GetGameObject().SetActive(true);
}

void UIPopUp::HidePopUp() {
    _isShowing = false;
    GetGameObject().SetActive(false);
}

}  // namespace game
