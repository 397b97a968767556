/*
 * Shows the manager's current quest on the play screen and hands button clicks back to the
 * manager. The panel stores no quest: CurrentQuest asks the manager each time, so Initialize must
 * supply the manager before the label can show anything. A new quest rebuilds the label and resets
 * its look, progress only refreshes the bar and text, and completion switches the look to claim or
 * complete. Hiding the panel or label works through canvas groups, separately from switching the
 * label's objects on and off.
 */
#include "game/quests/QuestUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/animation/Animator.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/inventory/ItemData.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"

#include "game/ui/UITutorialHighlight.h"
#include "game/managers/DataManager.h"
namespace game {

ENGINE_REGISTER_TYPE(QuestUI)

void QuestUI::Reflect(engine::TypeBuilder& t) {
    t.Field("hideCanvasGroup", &QuestUI::hideCanvasGroup)
        .Field("labelHideCanvasGroup", &QuestUI::labelHideCanvasGroup)
        .Field("label", &QuestUI::label)
        .Field("defaultGroup", &QuestUI::defaultGroup)
        .Field("iconImage", &QuestUI::iconImage)
        .Field("titleText", &QuestUI::titleText)
        .Field("progressBarSlider", &QuestUI::progressBarSlider)
        .Field("progressBarGroup", &QuestUI::progressBarGroup)
        .Field("progressText", &QuestUI::progressText)
        .Field("claimInfoPrizeIcon", &QuestUI::claimInfoPrizeIcon)
        .Field("claimInfoText", &QuestUI::claimInfoText)
        .Field("labelAnimator", &QuestUI::labelAnimator)
        .Field("claimGroup", &QuestUI::claimGroup)
        .Field("completeGroup", &QuestUI::completeGroup)
        .Field("binocularIconImage", &QuestUI::binocularIconImage)
        .Field("claimButton", &QuestUI::claimButton)
        .Field("binocularButton", &QuestUI::binocularButton)
        .Field("tutorialHighlight", &QuestUI::tutorialHighlight);
}

namespace {

// A hiding group switched on is invisible and lets touches through.
void SetHidden(engine::CanvasGroup* group, bool isHidden) {
    if (!group) return;
    group->alpha = isHidden ? 0.0f : 1.0f;
    group->interactable = !isHidden;
    group->blocksRaycasts = !isHidden;
}

// The alpha written by SetHidden is the only record of being hidden. An unset group counts as
// shown, because nothing could have hidden it.
bool IsHidden(const engine::CanvasGroup* group) {
    return group && group->alpha <= 0.0f;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool isActive) {
    if (engine::GameObject* o = object.Get()) o->SetActive(isActive);
}

}  // namespace

void QuestUI::Awake() {
    BindButtons();
}

void QuestUI::BindButtons() {
    // Both Awake and Initialize come here. The flag keeps a click from being subscribed twice,
    // whichever of them runs first.
    if (_isBound) return;
    _isBound = true;
    engine::Ref<QuestUI> self(this);
    if (claimButton)
        SubscribeWhileAlive(claimButton->onClick, [self] {
            if (QuestUI* ui = self.Get()) ui->OnClickPrizeClaimButton();
        });
    if (binocularButton)
        SubscribeWhileAlive(binocularButton->onClick, [self] {
            if (QuestUI* ui = self.Get()) ui->OnClickBinocularButton();
        });
}

void QuestUI::OnDestroy() {
    _manager = nullptr;
}

void QuestUI::Initialize(QuestsManager* manager) {
    _manager = manager;
    BindButtons();
    OnCurrentQuestChanged();
}

Quest* QuestUI::CurrentQuest() const {
    return _manager ? _manager->CurrentQuest() : nullptr;
}

void QuestUI::OnCurrentQuestChanged() {
    const Quest* quest = CurrentQuest();
    // Without a quest the label goes off and the old texts stay in it unseen; the next quest
    // overwrites them.
    SetActive(label, quest != nullptr);
    if (!quest) return;
    if (engine::Image* icon = iconImage.Get()) {
        icon->GetGameObject().SetActive(!quest->Icon.empty());
        icon->icon = quest->Icon;
    }
    if (engine::Text* title = titleText.Get()) title->text = quest->Title;
    // A quest done in a single step (target 1) needs no bar; from 2 upwards it gets one.
    SetActive(progressBarGroup, quest->TargetValue > 1);
    if (quest->HasPrize()) {
        if (engine::Image* prizeIcon = claimInfoPrizeIcon.Get())
            prizeIcon->icon = quest->PrizeItemData->Icon;
        if (engine::Text* prizeText = claimInfoText.Get())
            prizeText->text = IntegerExtensions::LargeIntToString(quest->PrizeValue);
    }
    // Without a place to show, the button goes with its icon.
    const bool hasCameraHint = quest->EnterCameraPoint() || quest->HintCameraPoint();
    if (engine::Image* binocular = binocularIconImage.Get()) binocular->SetEnabled(hasCameraHint);
    if (engine::Button* button = binocularButton.Get()) button->GetGameObject().SetActive(hasCameraHint);
    // Goes back to the default look before the numbers are filled in. This also takes away a frame
    // left around the claim button by the previous quest.
    SetLabelState(LabelState::Default);
    Refresh();
}

void QuestUI::OnCurrentQuestProgressed() {
    if (CurrentQuest()) Refresh();
}

void QuestUI::Refresh() {
    const Quest* quest = CurrentQuest();
    if (!quest || !_manager) return;
    const int progress = _manager->CurrentProgression();
    const int target = quest->TargetValue;
    // The bar takes a fraction: progress 3 of 4 gives 0.75. A target of 0 gives a full bar instead
    // of a division by zero.
    if (engine::Slider* bar = progressBarSlider.Get())
        bar->SetValueWithoutNotify(
            target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 1.0f);
    if (engine::Text* text = progressText.Get())
        text->text = IntegerExtensions::LargeIntToString(progress) + "/" +
                     IntegerExtensions::LargeIntToString(target);
}

void QuestUI::ShowCompleteGroup() {
    const Quest* quest = CurrentQuest();
    SetLabelState(quest && quest->HasPrize() ? LabelState::Claim : LabelState::Complete);
}

void QuestUI::SetLabelState(LabelState state) {
    _labelState = state;
    // Indexed by the enum's value, so the order must match LabelState: Default 0, Claim 1,
    // Complete 2.
    static constexpr const char* kTriggers[] = {"Default", "Claim", "Complete"};
    if (engine::Animator* animator = labelAnimator.Get())
        animator->SetTrigger(kTriggers[static_cast<int>(state)]);
    // Without an animation the groups switch at once.
    if (engine::RectTransform* group = defaultGroup.Get())
        group->GetGameObject().SetActive(state == LabelState::Default);
    SetActive(claimGroup, state == LabelState::Claim);
    SetActive(completeGroup, state == LabelState::Complete);
    // Called for each state, not just Claim, since leaving Claim is what removes the frame.
    PointAtClaimButton(state == LabelState::Claim);
}

void QuestUI::OnClickBinocularButton() {
    if (_manager) _manager->ShowCurrentQuestCameraHint();
}

// The first chain entry with a prize decides, and it is compared by address. If quests 0 and 1
// have no prize but 2 and 3 do, only quest 2 qualifies.
bool QuestUI::IsFirstPrizeOfTheChain(const Quest& quest) const {
    if (!_manager) return false;
    for (const auto& entry : _manager->Quests())
        if (entry && entry->HasPrize()) return entry.Get() == &quest;
    return false;
}

void QuestUI::PointAtClaimButton(bool isClaimWaiting) {
    UITutorialHighlight* highlight = tutorialHighlight.Get();
    if (!highlight) return;
    const Quest* quest = CurrentQuest();
    engine::Button* button = claimButton.Get();
    // The frame needs a waiting claim, a button to point at, the chain's first prize and the
    // tutorial flag; if one is missing, a frame already up is taken down instead.
    if (isClaimWaiting && button && quest && IsFirstPrizeOfTheChain(*quest) &&
        DataManager::IsTutorial()) {
        // Laid out now, so the frame lands where the button is about to be drawn.
        auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
        if (rect) rect->ApplyChain();
        highlight->GetGameObject().SetActive(true);
        highlight->ShowUI(button->GetTransform().Position(), kClaimHighlightScale, true);
        // Remembers that this panel put the frame up, so a later label change hides the highlight
        // only in that case and leaves it alone otherwise.
        _isPointingAtClaim = true;
    } else if (_isPointingAtClaim) {
        _isPointingAtClaim = false;
        highlight->Hide(true);
    }
}

void QuestUI::OnClickPrizeClaimButton() {
    // The panel does not check whether a claim is due; the manager refuses one that comes too
    // early or without a prize.
    if (_manager) _manager->CurrentQuestPrizeClaimed();
}

void QuestUI::ShowLabel() {
    SetHidden(labelHideCanvasGroup.Get(), false);
}
void QuestUI::HideLabel() {
    SetHidden(labelHideCanvasGroup.Get(), true);
}
void QuestUI::Show() {
    SetHidden(hideCanvasGroup.Get(), false);
}
void QuestUI::Hide() {
    SetHidden(hideCanvasGroup.Get(), true);
}

bool QuestUI::IsShown() const {
    return !IsHidden(hideCanvasGroup.Get());
}
bool QuestUI::IsLabelShown() const {
    return !IsHidden(labelHideCanvasGroup.Get());
}

// Corners 0 and 2 lie opposite each other, so their midpoint is the centre: (100, 20) and (300,
// 80) give (200, 50). Without a group the result is (0, 0).
engine::Vector2 QuestUI::PrizeEffectSpawnPos() const {
    engine::RectTransform* group = defaultGroup.Get();
    if (!group) return engine::Vector2(0);
    const std::array<engine::Vector3, 4> corners = group->WorldCorners();
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return engine::Vector2(centre.x, centre.y);
}

}  // namespace game
