#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/inventory/InventoryItemListRecord.h"
#include "game/inventory/ItemData.h"
#include "game/unlockable_areas/ItemRequirements.h"

namespace game {

class SpendAreaUI;

// A marked patch of ground (with a trigger volume) where the player pays
// items. The owner binds it to a requirement set and a save id; the area
// counts the set down in place as units arrive, shows it on its board, keeps
// it saved under ID + "_ItemRequirementsSave" and raises OnCompleted once
// nothing is owed. The paying itself is the player's PlayerSpendManager.
//
// A saved value that is not such a record (wrong kind, wrong shape, a
// negative count, an entry the set does not require) is kept aside with
// engine::UnreadableValue and the area starts from its requirements.
//
// The record is written when a set is first bound, when the area moves to
// another id (the old set), after every unit received, on completion and
// when the application pauses or quits, so paid items are never lost to a
// reload or a crash.
class SpendArea : public engine::Behaviour {
public:
    static constexpr const char* SaveKeySuffix = "_ItemRequirementsSave";
    // An unreadable record is copied to its key + this before it is replaced.
    static constexpr const char* UnreadableSuffix = "_Unreadable";
    static constexpr float kPresentationSeconds = 0.1f;
    static constexpr float kEnteredBoardScale = 1.2f;

    // Raised after every unit the area receives.
    engine::Event<> OnItemSpent;
    // Raised once per completion: true when it completes now (last unit paid
    // or forced), false when found complete while binding.
    engine::Event<bool> OnCompleted;

    // The board's root, scaled up while the player is inside (optional).
    engine::Ref<engine::Transform> uiParent;
    bool hideUIIfPlayerNotHere = false;
    bool sendOutOfProductInfoRepeatedly = true;
    // Standing time before the first unit is taken.
    float spendDelay = 0;
    bool isCanInteractWhileInAttackMode = false;

    static void Reflect(engine::TypeBuilder& t);

    const std::string& ID() const { return _id; }
    // The bound set (the owner's object), null while unbound.
    ItemRequirements* GetItemRequirements() const { return _itemRequirements.get(); }
    bool IsCompleted() const { return _isCompleted; }
    // The set as the owner bound it, before saved progress was restored: what
    // is required, so that required minus owed is what has been paid.
    const std::vector<InventoryItem>& Required() const { return _required; }
    bool IsBound() const { return _itemRequirements != nullptr; }
    bool SendOutOfProductInfoRepeatedly() const { return sendOutOfProductInfoRepeatedly; }
    float SpendDelay() const { return spendDelay; }
    bool IsCanInteractWhileInAttackMode() const { return isCanInteractWhileInAttackMode; }
    SpendAreaUI* UI() const;
    // The board, for areas whose board is made in code rather than content.
    void SetUI(SpendAreaUI* ui);
    std::string SaveKey() const { return _id + SaveKeySuffix; }
    // The saved record's text ("" when nothing is saved).
    std::string ItemRequirementsSave() const;
    void SetItemRequirementsSave(const std::string& text);

    // Binds the area to a set and its save id and restores saved progress; a
    // set found paid off raises OnCompleted(false). With resetSave the saved
    // progress is dropped first. A null set is refused with an error line.
    void Initialize(const std::string& id, std::shared_ptr<ItemRequirements> itemRequirements,
                    bool resetSave);
    // Receives count units of a kind; returns how many were owed and taken
    // (0 when the kind is no longer owed, so the sender can give them back).
    int ItemSpent(const ItemData& itemData, int count);
    // Completes the area when nothing is owed and it has not completed yet.
    // isJustNow false replays a completion the save already holds (a finished
    // quest re-applying its result at load): listeners then restore what the
    // completion left, and nothing is raised or paid a second time.
    void CheckIfCompleted(bool isJustNow = true);
    void Save();
    void ResetSave();
    void Editor_ResetSave() { ResetSave(); }
    // Binds a new empty set (the owner's object keeps its entries) and completes.
    void SetAsCompletedForcefully();
    // Empties the bound set and completes (tools and debug).
    void Editor_Complete();
    void SetTitleText(const std::string& title);
    void OnPlayerEnter();
    void OnPlayerExit();
    void OnApplicationQuitOrPause(bool isGameStopped);

private:
    void RestoreFromRecord(const std::string& text);
    // Why a readable record is not this set's (an entry it does not require), or empty.
    std::string UnrequiredEntry(const SavedItemList& saved) const;
    void KeepUnreadableRecord(const std::string& fault);
    void Complete(bool isJustNow);
    void RefreshUI();
    void ScaleBoard(float to);
    void SubscribeToApplication();

    std::string _id;
    std::shared_ptr<ItemRequirements> _itemRequirements;
    std::vector<InventoryItem> _required;
    engine::Ref<SpendAreaUI> _ui;
    bool _isCompleted = false;
    bool _isSubscribedToApplication = false;
    // Set when an unreadable record could not be copied aside: it is then
    // left as it is for the rest of the run.
    bool _isSaveHeldBack = false;
};

}  // namespace game
