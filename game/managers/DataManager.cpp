/*
 * Reads and writes the saved settings and announces sound, music and currency changes through
 * events held by the current runtime. Currency has two homes: when the inventory knows the
 * currency item, that item's count is the balance and the saved number follows it; otherwise the
 * saved number is the balance itself. BalanceHolder makes that choice for both Currency and
 * SetCurrency, so the two agree on where to look.
 */
#include "game/managers/DataManager.h"

#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "game/inventory/InventoryManager.h"

namespace game {
namespace {

// The notifications belong to the running game, not to the process.
struct Notifications {
    engine::Event<bool> soundStateChanged, musicStateChanged;
    // The first carries the difference and the second the new balance, so a handler written for
    // one does not fit the other.
    engine::Event<int> currencyChanged, currencyUpdated;
};

Notifications& Events() { return engine::Runtime::Current().Local<Notifications>(); }
engine::PreferencesStore& Store() { return engine::Preferences::Current(); }

}  // namespace

// The default goes through the same comparison as a stored value, so a caller passes 1 for a
// setting that is on until saved otherwise.
bool DataManager::ReadBool(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue) == 1; }
void DataManager::WriteBool(const std::string& key, bool value) { Store().SetInt(key, value ? 1 : 0); }

bool DataManager::Vibration() { return ReadBool(PlayerPrefKeys::VibrationKey, 1); }
void DataManager::SetVibration(bool isOn) { WriteBool(PlayerPrefKeys::VibrationKey, isOn); }

bool DataManager::Sound() { return ReadBool(PlayerPrefKeys::SoundKey, 1); }
void DataManager::SetSound(bool isOn) {
    WriteBool(PlayerPrefKeys::SoundKey, isOn);
    // Raised after the write, so a handler that calls Sound() reads the new setting.
    Events().soundStateChanged.Raise(isOn);
}

bool DataManager::Music() { return ReadBool(PlayerPrefKeys::MusicKey, 1); }
void DataManager::SetMusic(bool isOn) {
    WriteBool(PlayerPrefKeys::MusicKey, isOn);
    Events().musicStateChanged.Raise(isOn);
}

bool DataManager::IsTutorial() { return ReadBool(PlayerPrefKeys::TutorialKey, 1); }
void DataManager::SetIsTutorial(bool isOn) { WriteBool(PlayerPrefKeys::TutorialKey, isOn); }

int DataManager::CurrentLevelIndex() { return Store().GetInt(PlayerPrefKeys::CurrentLevelIndexKey, 0); }
void DataManager::SetCurrentLevelIndex(int index) { Store().SetInt(PlayerPrefKeys::CurrentLevelIndexKey, index); }

namespace {

// The one balance is the main currency item; without an inventory (or without
// the currency's definition) only the saved value is left.
InventoryManager* BalanceHolder() {
    InventoryManager* inventory = InventoryManager::Instance();
    return inventory && inventory->CurrencyItemData() ? inventory : nullptr;
}

}  // namespace

int DataManager::Currency() {
    if (InventoryManager* inventory = BalanceHolder())
        return inventory->GetTotalCountByDataID(InventoryManager::CurrencyDataID);
    return Store().GetInt(PlayerPrefKeys::CurrencyKey, 0);
}

void DataManager::SetCurrency(int value) {
    // Taken before anything moves, as both the event and the item change need the difference:
    // going from 50 to 80 raises 30, and from 80 to 50 raises -30.
    const int old = Currency();
    Events().currencyChanged.Raise(value - old);
    // Only the difference is added to or removed from the item. When value equals the old balance
    // no item moves, so the saved number is brought into line directly.
    if (InventoryManager* inventory = BalanceHolder()) {
        // The item moves; its save writes the saved value after it.
        if (value > old)
            inventory->AddItemToInventory(*inventory->CurrencyItemData(), value - old, true);
        else if (value < old)
            inventory->RemoveItemFromInventoryByDataID(InventoryManager::CurrencyDataID, old - value);
        else
            FollowCurrencyItem(value);
    } else {
        Store().SetInt(PlayerPrefKeys::CurrencyKey, value);
    }
    // Raised even when the balance was already at value; currencyChanged has then carried 0.
    Events().currencyUpdated.Raise(value);
}

bool DataManager::FollowCurrencyItem(int itemCount) {
    engine::PreferencesStore& store = Store();
    // A missing key also reads as 0, so without HasKey a count of 0 would look already saved and
    // the key would not be written.
    if (store.HasKey(PlayerPrefKeys::CurrencyKey) && store.GetInt(PlayerPrefKeys::CurrencyKey, 0) == itemCount)
        return false;
    store.SetInt(PlayerPrefKeys::CurrencyKey, itemCount);
    return true;
}

// While nothing is saved this gives -1, which a caller can tell apart from a saved delay of 0.
float DataManager::BlackoutFadeOutDelay() { return Store().GetFloat("BlackoutFadeOutDelay", -1.0f); }
void DataManager::SetBlackoutFadeOutDelay(float seconds) { Store().SetFloat("BlackoutFadeOutDelay", seconds); }

std::string DataManager::BlackoutString() { return Store().GetString("BlackoutString", ""); }
void DataManager::SetBlackoutString(const std::string& text) { Store().SetString("BlackoutString", text); }

// These return references, so subscribers attach to the very events that the setters raise.
engine::Event<bool>& DataManager::OnSoundStateChanged() { return Events().soundStateChanged; }
engine::Event<bool>& DataManager::OnMusicStateChanged() { return Events().musicStateChanged; }
engine::Event<int>& DataManager::OnCurrencyChanged() { return Events().currencyChanged; }
engine::Event<int>& DataManager::OnCurrencyUpdated() { return Events().currencyUpdated; }

}  // namespace game
