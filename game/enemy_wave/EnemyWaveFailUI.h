#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPopUp.h"

namespace game {

// The pop-up of a lost wave; continue lets the wave manager clear the
// enemies that are left.
class EnemyWaveFailUI : public UIPopUp {
public:
    engine::Ref<engine::Button> continueButton;

    static void Reflect(engine::TypeBuilder& t) {
        UIPopUp::Reflect(t);
        t.Field("continueButton", &EnemyWaveFailUI::continueButton);
    }

    void Show() { ShowPopUp(0); }
    void Hide();
    void OnClickContinue();

protected:
    void Awake() override;
};

}  // namespace game
