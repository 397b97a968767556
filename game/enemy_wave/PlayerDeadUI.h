#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPopUp.h"

namespace game {

// The pop-up shown a moment after the hero dies; continue reloads the scene
// (through the wave manager when the level has one).
class PlayerDeadUI : public UIPopUp {
public:
    static constexpr float kShowDelay = 0.75f;

    engine::Ref<engine::Button> continueButton;

    static void Reflect(engine::TypeBuilder& t) {
        UIPopUp::Reflect(t);
        t.Field("continueButton", &PlayerDeadUI::continueButton);
    }

    void Show() { ShowPopUp(kShowDelay); }
    void Hide();
    void OnClickContinue();

protected:
    void Awake() override;
};

}  // namespace game
