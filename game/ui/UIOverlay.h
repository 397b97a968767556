#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/world/tween/TweenHandle.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/ItemData.h"
#include "game/ui/CollectedItemCurrencyUIElement.h"
#include "game/ui/UIPopUp.h"

namespace game {

// The layer above every screen: the item counters (main currency in its own
// row, every other stackable kind in the collected-items row), the black
// screen of transitions with its hand-over across a scene reload, and the
// no-connection notice, which never stops play.
class UIOverlay : public engine::Behaviour {
public:
    static constexpr float kBlackoutFadeInDuration = 0.5f;
    static constexpr float kBlackoutFadeOutDuration = 0.5f;
    static constexpr float kBlackoutTextFadeDuration = 0.25f;
    static constexpr float kHandOverFadeOutDuration = 1;
    static constexpr float kFirstConnectionCheckDelay = 1;
    static constexpr float kConnectionCheckInterval = 3;

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<UIPopUp> noInternetPopUp;
    engine::Ref<engine::GameObject> collectedItemsGroup;
    // The counter template (kept inactive).
    engine::Ref<CollectedItemCurrencyUIElement> collectedItemUIElement;
    engine::Ref<engine::Transform> currencyUIElementsParent;
    engine::Ref<engine::Transform> collectedItemUIElementsParent;
    engine::Ref<engine::Text> blackoutText;
    engine::Ref<engine::CanvasGroup> blackoutTextCanvasGroup;
    engine::Ref<engine::CanvasGroup> blackoutCanvasGroup;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("canvas", &UIOverlay::canvas)
            .Field("noInternetPopUp", &UIOverlay::noInternetPopUp)
            .Field("collectedItemsGroup", &UIOverlay::collectedItemsGroup)
            .Field("collectedItemUIElement", &UIOverlay::collectedItemUIElement)
            .Field("currencyUIElementsParent", &UIOverlay::currencyUIElementsParent)
            .Field("collectedItemUIElementsParent", &UIOverlay::collectedItemUIElementsParent)
            .Field("blackoutText", &UIOverlay::blackoutText)
            .Field("blackoutTextCanvasGroup", &UIOverlay::blackoutTextCanvasGroup)
            .Field("blackoutCanvasGroup", &UIOverlay::blackoutCanvasGroup);
    }

    engine::Canvas* Canvas() const { return canvas.Get(); }

    // --- Counters ---------------------------------------------------------
    // The counter of that entry; a kind that was used up and gained again
    // keeps its counter. Made from the template when the kind has none.
    CollectedItemCurrencyUIElement* GetCollectedCurrencyUIElement(const InventoryItemPtr& item, const ItemData& data);
    // count icons from a world point (collecting); stackable kinds only.
    void ShowUIEffectForAnItemCollected(const InventoryItemPtr& item, const ItemData& data,
                                        const engine::Vector3& worldPos, int value, int count);
    // count icons from a screen point (selling, prizes); stackable kinds only.
    void ShowUIEffectForAnItemCollected(const InventoryItemPtr& item, const ItemData& data,
                                        const engine::Vector2& screenPos, int count);
    void ShowCollectedItemUIElements();
    void HideCollectedItemUIElements();
    // The main currency's counter, when there is one, plays its missing animation.
    void ShowCurrencyMissingInfo();
    const std::vector<engine::Ref<CollectedItemCurrencyUIElement>>& CollectedItemUIElements() const {
        return _collectedItemUIElements;
    }

    // --- Black screen -----------------------------------------------------
    // Freezes the player and fades the black screen in; then, with fadeOut,
    // fades it out again after fadeOutDelay showing fadeoutText, and runs
    // onFadeInComplete.
    void ShowBlackoutEffect(std::function<void()> onFadeInComplete, float fadeOutDelay, bool fadeOut,
                            const std::string& fadeoutText);
    // Fades a full black screen out after fadeOutDelay over tweenDuration,
    // with the text shown when there is one; the player moves again after.
    void FadeoutBlackoutEffect(float fadeOutDelay, float tweenDuration, const std::string& text);
    bool IsBlackoutShown() const;

    // --- Connection notice ------------------------------------------------
    // Shows the notice while the network is unreachable, hides it otherwise.
    void CheckForInternetConnection();
    bool IsNoInternetNoticeShown() const { return _isNoInternetShown; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    CollectedItemCurrencyUIElement* FindCounter(const InventoryItemPtr& item, const ItemData& data) const;
    // A counter for every stackable entry of the inventory that has none, in inventory order.
    void MakeMissingCounters();
    void PlayBlackoutHandOver();
    void SetPlayerCanMove(bool isCanMove);
    void StopBlackoutTweens();
    // Runs, in the order they were asked for, the fade-in actions of every
    // blackout still waiting: a blackout started over another one must not drop
    // the first one's transition.
    void RunPendingFadeInActions();
    engine::Sequence CheckConnectionRepeatedly();

    std::vector<engine::Ref<CollectedItemCurrencyUIElement>> _collectedItemUIElements;
    engine::TweenHandle _blackoutTween;
    std::vector<std::function<void()>> _pendingFadeInActions;
    engine::TweenHandle _blackoutTextTween;
    engine::SequenceHandle _connectionCheck;
    bool _isStarted = false;
    bool _isNoInternetShown = false;
};

}  // namespace game
