#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/MathFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace game {

class DialogueTrigger;
class InteriorEntrance;
class ItemData;

// One step of the quest chain: a behaviour on an object under the quests
// manager, whose hierarchy order is the order the player meets the quests.
// Quest types derive from it, watch the game while they are current and
// report progress through the manager; every override calls the base first.
class Quest : public engine::Behaviour {
public:
    // Level (index within its section) whose load re-applies this quest's
    // results; negative means every level.
    int TargetLevelIndex = -1;
    // Progress that completes the quest.
    int TargetValue = 1;
    // Where the player is put when this is the first quest shown after launch.
    engine::Ref<engine::Transform> playerStartPoint;
    // No prize item means the chain moves on by itself after a short wait.
    ItemData* PrizeItemData = nullptr;
    int PrizeValue = 0;
    float CompleteWaitDurationWithoutPrize = 1.0f;
    // Picture name on the quest panel; empty hides the icon.
    std::string Icon;
    std::string Title;
    // The quest label stays hidden while this quest is current.
    bool HideDisplay = false;
    bool isNeedsToShowTheLineRenderer = true;
    // Where the guide line ends; the quest's own object when not set.
    engine::Ref<engine::Transform> lineRendererPoint;
    // Set when the goal lies inside an interior: from outside, the guide line
    // leads to this entrance.
    engine::Ref<InteriorEntrance> interiorEntrance;
    // The camera visits this point when the quest starts.
    engine::Ref<engine::Transform> enterCameraPoint;
    bool showHintCameraAtStart = false;
    // Shown by the binocular button.
    engine::Ref<engine::Transform> hintCameraPoint;
    bool isNeedsToApplyResultsAfterGameLoad = true;
    // Removed when the quest ends, and again on every load once it is finished.
    std::vector<engine::Ref<engine::GameObject>> destroyTheseObjectsWhenCompleted;
    // Started when the quest ends.
    engine::Ref<DialogueTrigger> endDialogueTrigger;

    static void Reflect(engine::TypeBuilder& t);

    // Position in the chain, 0-based; assigned by the manager.
    int QuestNo() const { return _questNo; }
    void SetQuestNo(int questNo) { _questNo = questNo; }

    // True when TargetLevelIndex is negative or names the level loaded now.
    bool IsInTargetLevel() const;
    // False when switched off; true with an interior entrance; otherwise
    // only while the player is outside every interior.
    bool IsNeedsToShowTheLineRenderer() const;
    // The entrance while the player is outside, else lineRendererPoint, else
    // the quest's own position.
    engine::Vector3 LineRendererPoint() const;
    engine::Transform* PlayerStartPoint() const { return playerStartPoint.Get(); }
    engine::Transform* EnterCameraPoint() const { return enterCameraPoint.Get(); }
    engine::Transform* HintCameraPoint() const { return hintCameraPoint.Get(); }
    bool HasPrize() const { return PrizeItemData != nullptr; }
    // True while this is the manager's current quest.
    bool IsCurrentQuest() const;

    // Queues the camera visits of the start (enter point, then hint point).
    virtual void OnQuestStarted();
    // Ends every SubToAnAction subscription; for the current quest it then
    // starts the end dialogue and removes the objects to destroy. A quest that
    // is not current only unsubscribes.
    virtual void OnQuestEnded();
    // Called at start-up for the current and every waiting quest.
    virtual void Prepare();
    // Called every frame while the quest is current (also while completed).
    virtual void ManualUpdate();
    // Called at start-up for every finished quest: re-applies lasting results.
    virtual void ApplyResultsAfterGameLoad();

    // Subscribes a member of this quest to a notification unless that same
    // member is already subscribed to it; a restarted quest never hears a
    // notification twice. The subscription ends with the quest.
    template <class Q, class... Args>
    void SubToAnAction(engine::Event<Args...>& holder, void (Q::*target)(Args...)) {
        static_assert(std::is_base_of_v<Quest, Q>, "the receiver must be a member of a quest");
        const ActionKey key = KeyOf(holder, target);
        if (FindAction(key) >= 0) return;
        engine::Ref<Q> self(static_cast<Q*>(this));
        const engine::SubscriptionId id = holder.Subscribe([self, target](Args... args) {
            if (Q* quest = self.Get()) (quest->*target)(args...);
        });
        _actions.push_back(
            ActionSubscription{key, holder.Lifetime(), [&holder, id] { holder.Unsubscribe(id); }});
    }
    // Removes that member's subscription when there is one.
    template <class Q, class... Args>
    void UnsubToAnAction(engine::Event<Args...>& holder, void (Q::*target)(Args...)) {
        RemoveAction(FindAction(KeyOf(holder, target)));
    }
    // True while that member is subscribed through SubToAnAction.
    template <class Q, class... Args>
    bool IsSubToAnAction(const engine::Event<Args...>& holder, void (Q::*target)(Args...)) const {
        return FindAction(KeyOf(holder, target)) >= 0;
    }

    // Ends every subscription made through SubToAnAction.
    void UnsubFromAllActions();

protected:
    void OnDestroy() override;

private:
    // A subscription is known by its notification and the member it calls.
    struct ActionKey {
        const void* holder = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> target{};
        bool operator==(const ActionKey&) const = default;
    };
    struct ActionSubscription {
        ActionKey key;
        std::weak_ptr<bool> isHolderAlive;
        std::function<void()> unsubscribe;
    };

    template <class Q, class... Args>
    static ActionKey KeyOf(const engine::Event<Args...>& holder, void (Q::*target)(Args...)) {
        static_assert(sizeof(target) <= sizeof(ActionKey::target), "member pointer too large");
        ActionKey key;
        key.holder = &holder;
        std::memcpy(key.target.data(), &target, sizeof(target));
        return key;
    }
    int FindAction(const ActionKey& key) const;
    void RemoveAction(int index);

    int _questNo = -1;
    std::vector<ActionSubscription> _actions;
};

}  // namespace game
