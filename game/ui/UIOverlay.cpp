/*
 * Does three separate jobs: it keeps counters for the stackable inventory entries, runs the black
 * transition screen and polls the network for the connection notice. Counters are made at start,
 * on inventory updates and when an item effect needs one, through one lookup that prefers reuse to
 * a new copy. Fades share their tween handles and a list of waiting actions, which is emptied when
 * a fade-in completes or a fade-out begins. The player is frozen as a fade starts and is released
 * when a fade-out ends.
 */
#include "game/ui/UIOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/tween/Tweens.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(UIOverlay)

void UIOverlay::Awake() {
    // A canvas that was assigned by hand is kept; the root canvas of this object's rect is just
    // the fallback.
    if (!canvas)
        if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) canvas = rect->RootCanvas();
    if (CollectedItemCurrencyUIElement* templ = collectedItemUIElement.Get())
        templ->GetGameObject().SetActive(false);  // a template, never a counter itself
}

void UIOverlay::Start() {
    // OnEnable tests this flag, so an enable that comes before Start does not launch a second
    // connection check.
    _isStarted = true;
    // Covers the entries already in the inventory; the subscription below handles the later
    // updates.
    MakeMissingCounters();
    if (InventoryManager* inventory = InventoryManager::Instance())
        SubscribeWhileAlive(inventory->OnInventoryUpdated, [this] { MakeMissingCounters(); });
    PlayBlackoutHandOver();
    _connectionCheck = StartSequence(CheckConnectionRepeatedly());
}

void UIOverlay::OnEnable() {
    // Switched off and on again: the checks go on from there.
    if (_isStarted && !_connectionCheck.IsRunning()) _connectionCheck = StartSequence(CheckConnectionRepeatedly());
}

void UIOverlay::OnDestroy() { StopBlackoutTweens(); }

// --- Counters ----------------------------------------------------------------

CollectedItemCurrencyUIElement* UIOverlay::FindCounter(const InventoryItemPtr& item, const ItemData& data) const {
    // This pass must look through all the counters before the next one starts. Otherwise a
    // leftover counter of the same kind, standing earlier in the list, could be chosen although
    // the entry already has its own.
    for (const auto& ref : _collectedItemUIElements)
        if (CollectedItemCurrencyUIElement* c = ref.Get(); c && c->Item() == item) return c;
    // A used-up kind left the inventory and came back as a new entry: it
    // takes over the counter of an entry that is gone, never that of another
    // live entry of the kind (each live entry has a counter of its own).
    const InventoryManager* inventory = InventoryManager::Instance();
    for (const auto& ref : _collectedItemUIElements) {
        CollectedItemCurrencyUIElement* c = ref.Get();
        if (!c || !c->Data() || c->Data()->ID != data.ID) continue;
        const InventoryItemPtr& shown = c->Item();
        // A counter without an entry is free to take, and with no inventory manager every shown
        // entry counts as gone.
        const bool isShownEntryLive =
            shown && inventory &&
            std::any_of(inventory->Items().begin(), inventory->Items().end(),
                        [&](const InventoryItemPtr& e) { return e == shown; });
        if (!isShownEntryLive) return c;
    }
    return nullptr;
}

CollectedItemCurrencyUIElement* UIOverlay::GetCollectedCurrencyUIElement(const InventoryItemPtr& item,
                                                                         const ItemData& data) {
    if (!item) return nullptr;
    if (CollectedItemCurrencyUIElement* counter = FindCounter(item, data)) {
        // A counter taken over from a vanished entry is bound to the new one here; one that
        // already shows this entry is left untouched.
        if (counter->Item() != item) counter->Initialize(item, &data, false);
        return counter;
    }
    CollectedItemCurrencyUIElement* templ = collectedItemUIElement.Get();
    engine::Transform* parent =
        (data.Type == ItemTypes::Currency ? currencyUIElementsParent : collectedItemUIElementsParent).Get();
    if (!templ || !parent) {
        engine::Log::Error("UIOverlay '" + GetGameObject().Name() + "': no counter template or row for item '" +
                           data.ID + "'; its count is not shown");
        return nullptr;
    }
    engine::GameObject* made = engine::Runtime::Current().Instantiate(templ->GetGameObject(), parent);
    made->SetName("Counter " + data.ID);
    made->SetActive(true);
    auto* counter = made->GetComponent<CollectedItemCurrencyUIElement>();
    counter->Initialize(item, &data, false);
    // Stored so that FindCounter finds it next time; without this each inventory update would add
    // another copy.
    _collectedItemUIElements.push_back(counter);
    return counter;
}

void UIOverlay::MakeMissingCounters() {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) return;
    // A copy: making a counter never changes the inventory, but stay safe.
    const std::vector<InventoryItemPtr> items = inventory->Items();
    for (const InventoryItemPtr& item : items) {
        ItemData* data = inventory->GetItemDataByID(item->DataID);
        // Entries with unknown data or of a kind that does not stack get no counter.
        if (!data || !data->IsStackable) continue;
        GetCollectedCurrencyUIElement(item, *data);
    }
}

void UIOverlay::ShowUIEffectForAnItemCollected(const InventoryItemPtr& item, const ItemData& data,
                                               const engine::Vector3& worldPos, int, int count) {
    if (!data.IsStackable) return;
    CollectedItemCurrencyUIElement* counter = GetCollectedCurrencyUIElement(item, data);
    if (!counter) return;
    // A count of 3 sends three icons worth 1 each. With a count of 0 no icon flies, but the
    // counter has still been made.
    for (int i = 0; i < count; ++i) counter->Collect(worldPos, 1, false);
}

void UIOverlay::ShowUIEffectForAnItemCollected(const InventoryItemPtr& item, const ItemData& data,
                                               const engine::Vector2& screenPos, int count) {
    if (!data.IsStackable) return;
    CollectedItemCurrencyUIElement* counter = GetCollectedCurrencyUIElement(item, data);
    if (!counter) return;
    for (int i = 0; i < count; ++i) counter->Collect(screenPos, 1, true);
}

void UIOverlay::ShowCollectedItemUIElements() {
    if (engine::GameObject* g = collectedItemsGroup.Get()) g->SetActive(true);
}

void UIOverlay::HideCollectedItemUIElements() {
    if (engine::GameObject* g = collectedItemsGroup.Get()) g->SetActive(false);
}

void UIOverlay::ShowCurrencyMissingInfo() {
    for (const auto& ref : _collectedItemUIElements)
        if (CollectedItemCurrencyUIElement* c = ref.Get();
            c && c->Data() && c->Data()->ID == InventoryManager::CurrencyDataID) {
            c->ShowMissingInfo();
            return;
        }
}

// --- Black screen ------------------------------------------------------------

void UIOverlay::SetPlayerCanMove(bool isCanMove) {
    if (GameManager* gm = GameManager::Instance())
        if (Player* player = gm->Player.Get()) player->SetIsCanMove(isCanMove);
}

void UIOverlay::StopBlackoutTweens() {
    _blackoutTween.Kill();
    _blackoutTextTween.Kill();
}

bool UIOverlay::IsBlackoutShown() const {
    // Still false at the very start of a fade-in, when the group is active but its alpha is 0.
    const engine::CanvasGroup* group = blackoutCanvasGroup.Get();
    return group && group->GetGameObject().IsActiveInHierarchy() && group->alpha > 0;
}

void UIOverlay::ShowBlackoutEffect(std::function<void()> onFadeInComplete, float fadeOutDelay, bool fadeOut,
                                   const std::string& fadeoutText) {
    SetPlayerCanMove(false);
    engine::CanvasGroup* group = blackoutCanvasGroup.Get();
    if (!group) {
        engine::Log::Error("UIOverlay '" + GetGameObject().Name() + "': no black screen; the transition runs at once");
        // With nothing to fade, the action runs inside this call, and the player is released after
        // it.
        if (onFadeInComplete) onFadeInComplete();
        SetPlayerCanMove(true);
        return;
    }
    StopBlackoutTweens();
    // Kept in the list and not in the tween, so that killing the tween does not lose the action.
    if (onFadeInComplete) _pendingFadeInActions.push_back(std::move(onFadeInComplete));
    if (engine::CanvasGroup* textGroup = blackoutTextCanvasGroup.Get()) textGroup->GetGameObject().SetActive(false);
    group->alpha = 0;
    group->GetGameObject().SetActive(true);
    engine::Ref<UIOverlay> self = this;
    // Real time: a transition must finish even while the game is paused.
    _blackoutTween =
        engine::Tweens::Value(0, 1, kBlackoutFadeInDuration, [group](float a) { group->alpha = a; }, group)
            .SetEase(engine::Ease::OutCirc)
            .SetUnscaled()
            .OnComplete([self, fadeOut, fadeOutDelay, fadeoutText] {
                if (!self) return;
                std::vector<std::function<void()>> actions;
                // The list is emptied before anything runs: the fade-out below then finds no
                // action to run a second time, and an action that asks for a new blackout does not
                // change the list being walked.
                actions.swap(self->_pendingFadeInActions);
                // Set up before the actions run, so a blackout started by one of them replaces
                // this fade-out. Without fadeOut the screen stays black and the player frozen
                // until FadeoutBlackoutEffect is called.
                if (fadeOut) self->FadeoutBlackoutEffect(fadeOutDelay, kBlackoutFadeOutDuration, fadeoutText);
                for (auto& action : actions) action();
            });
}

void UIOverlay::RunPendingFadeInActions() {
    std::vector<std::function<void()>> actions;
    // Swapped out first, as an action may itself queue another one.
    actions.swap(_pendingFadeInActions);
    for (auto& action : actions) action();
}

void UIOverlay::FadeoutBlackoutEffect(float fadeOutDelay, float tweenDuration, const std::string& text) {
    SetPlayerCanMove(false);
    engine::CanvasGroup* group = blackoutCanvasGroup.Get();
    if (!group) {
        SetPlayerCanMove(true);
        return;
    }
    StopBlackoutTweens();
    // A fade-out that cuts a fade-in short still carries out its transition.
    RunPendingFadeInActions();
    if (engine::CanvasGroup* textGroup = blackoutTextCanvasGroup.Get()) {
        const bool hasText = !text.empty();
        // An empty text also hides whatever an earlier blackout left on screen.
        textGroup->GetGameObject().SetActive(hasText);
        if (hasText) {
            if (engine::Text* label = blackoutText.Get()) label->SetText(text);
            textGroup->alpha = 0;
            _blackoutTextTween = engine::Tweens::Value(0, 1, kBlackoutTextFadeDuration,
                                                       [textGroup](float a) { textGroup->alpha = a; }, textGroup)
                                     .SetUnscaled();
        }
    }
    // Full black from the first moment, since the tween waits out its delay before it changes
    // alpha. A delay of 2 and a duration of 0.5 release the player after 2.5 real seconds.
    group->alpha = 1;
    group->GetGameObject().SetActive(true);
    engine::Ref<UIOverlay> self = this;
    engine::Ref<engine::GameObject> blackout = &group->GetGameObject();
    _blackoutTween =
        engine::Tweens::Value(1, 0, tweenDuration, [group](float a) { group->alpha = a; }, group)
            .SetDelay(fadeOutDelay)
            .SetUnscaled()
            .OnComplete([self, blackout] {
                // Both references are checked because the overlay or the black screen may be gone
                // by the time the fade ends.
                if (self) self->SetPlayerCanMove(true);
                if (engine::GameObject* b = blackout.Get()) b->SetActive(false);
            });
}

void UIOverlay::PlayBlackoutHandOver() {
    const float delay = DataManager::BlackoutFadeOutDelay();
    // Written as a negation so that not-a-number returns too. The delay alone decides: a stored
    // text without a positive delay shows nothing.
    if (!(delay > 0)) return;
    FadeoutBlackoutEffect(delay, kHandOverFadeOutDuration, DataManager::BlackoutString());
    // Cleared at once, so that a later start shows no black screen.
    DataManager::SetBlackoutString("");
    DataManager::SetBlackoutFadeOutDelay(0);
}

// --- Connection notice -------------------------------------------------------

void UIOverlay::CheckForInternetConnection() {
    const bool isReachable = engine::NetworkReachability::Current().IsReachable();
    UIPopUp* notice = noInternetPopUp.Get();
    if (!notice) return;
    // Acts on changes only. The flag remembers what was last done, so repeated checks in the same
    // state do not show or hide the notice again.
    if (!isReachable && !_isNoInternetShown) {
        notice->ShowPopUp(0);
        // A notice, never a wall: touches go through to the game.
        if (engine::CanvasGroup* group = notice->canvasGroup.Get()) group->blocksRaycasts = false;
        _isNoInternetShown = true;
    } else if (isReachable && _isNoInternetShown) {
        notice->HidePopUp();
        _isNoInternetShown = false;
    }
}

engine::Sequence UIOverlay::CheckConnectionRepeatedly() {
    // Checks fall about 1, 4, 7 seconds after the start and so on, in real time, so a paused game
    // is still checked.
    co_await engine::WaitRealSeconds{kFirstConnectionCheckDelay};
    // The loop has no exit of its own and lasts until the sequence is stopped; the one OnEnable
    // then starts begins with the first delay again.
    while (true) {
        CheckForInternetConnection();
        co_await engine::WaitRealSeconds{kConnectionCheckInterval};
    }
}

}  // namespace game
