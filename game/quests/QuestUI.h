#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/MathFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Animator;
class RectTransform;
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class UITutorialHighlight;

class Quest;
class QuestsManager;

// The quest panel of the play screen: the current quest's icon, title and
// progress, its prize and claim button, and the binocular button that shows
// the quest's place.
class QuestUI : public engine::Behaviour {
public:
    // The label's three looks: in progress, prize waiting, completed.
    enum class LabelState { Default, Claim, Complete };

    // Switched on, the whole panel is invisible and ignores touches.
    engine::Ref<engine::CanvasGroup> hideCanvasGroup;
    // The same for the quest label alone.
    engine::Ref<engine::CanvasGroup> labelHideCanvasGroup;
    // Active only while there is a current quest.
    engine::Ref<engine::GameObject> label;
    // The label's normal content; prize effects start at its screen position.
    engine::Ref<engine::RectTransform> defaultGroup;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Slider> progressBarSlider;
    engine::Ref<engine::GameObject> progressBarGroup;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> claimInfoPrizeIcon;
    engine::Ref<engine::Text> claimInfoText;
    // Gets the triggers "Default", "Claim" and "Complete" when set.
    engine::Ref<engine::Animator> labelAnimator;
    // The groups shown in each label state (any may be unset).
    engine::Ref<engine::GameObject> claimGroup;
    engine::Ref<engine::GameObject> completeGroup;
    engine::Ref<engine::Image> binocularIconImage;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> binocularButton;
    // Optional: the tutorial overlay, which frames the claim button while the
    // chain's first prize waits (while the saved tutorial flag is on).
    engine::Ref<UITutorialHighlight> tutorialHighlight;
    // The frame's scale over the claim button (the hole is 240 across).
    static constexpr float kClaimHighlightScale = 2.6f;

    static void Reflect(engine::TypeBuilder& t);

    void Initialize(QuestsManager* manager);
    // Rebuilds the label for the manager's current quest.
    void OnCurrentQuestChanged();
    void OnCurrentQuestProgressed();
    // Progress bar and text.
    void Refresh();
    // The label's "Claim" look with a prize, else "Complete".
    void ShowCompleteGroup();
    void OnClickBinocularButton();
    void OnClickPrizeClaimButton();
    void ShowLabel();
    void HideLabel();
    void Show();
    void Hide();

    Quest* CurrentQuest() const;
    LabelState GetLabelState() const { return _labelState; }
    bool IsShown() const;
    bool IsLabelShown() const;
    // Screen position (canvas pixels) of the default group's centre.
    engine::Vector2 PrizeEffectSpawnPos() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetLabelState(LabelState state);
    void BindButtons();
    // Frames the claim button when the chain's first prize waits; takes the
    // frame away once it no longer does.
    void PointAtClaimButton(bool isClaimWaiting);
    bool IsFirstPrizeOfTheChain(const Quest& quest) const;

    engine::Ref<QuestsManager> _manager;
    LabelState _labelState = LabelState::Default;
    bool _isBound = false;
    bool _isPointingAtClaim = false;
};

}  // namespace game
