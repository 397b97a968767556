#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPopUp.h"

namespace game {

// The pop-up of a won wave: "WAVE n" over "COMPLETED", the enemies defeated,
// the villagers injured and buildings collapsed (each line only when there
// were any) and the currency prize. Continue pays the prize once (a second
// tap pays nothing) and, a second later, opens the player's upgrade choice.
class EnemyWaveSuccessUI : public UIPopUp {
public:
    static constexpr float kUpgradeChoiceDelay = 1;
    static constexpr int kPrizeEffectCount = 5;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> defeatedEnemyText;
    engine::Ref<engine::Text> injuredVillagerText;
    engine::Ref<engine::Text> collapsedBuildingText;
    engine::Ref<engine::Text> prizeText;
    engine::Ref<engine::Button> continueButton;

    static void Reflect(engine::TypeBuilder& t);

    static std::string TitleOf(int enemyWaveNo);

    void Show(int enemyWaveNo, int defeated, int injured, int collapsed, int prize);
    void OnClickContinue();
    void Hide();
    int PrizeAmount() const { return _prizeAmount; }

protected:
    void Awake() override;

private:
    int Pay();
    void PlayPrizeEffect(int paid);
    engine::Sequence OpenUpgradeChoiceLater();

    engine::Ref<engine::RectTransform> _continueButtonRectTransform;
    int _prizeAmount = 0;
};

}  // namespace game
