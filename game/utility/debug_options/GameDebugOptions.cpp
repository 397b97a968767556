/*
 * Carries out the developer panel's options by calling the game's managers and the engine's time,
 * scene and preference services. AddTo hands each option to the registry, and from then on the
 * panel's input arrives through the setters and actions here. Setters bring a value into range
 * before passing it on, and actions that need a manager from the scene log a line and do nothing
 * when it is absent. Clearing the preferences takes two steps: a one-time hook is set first, then
 * the scene is reloaded, and the hook empties the store between the two scenes.
 */
#include "game/utility/debug_options/GameDebugOptions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/core/DebugOptionsRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Preferences.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/AdManager.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/managers/NotificationManager.h"
#include "game/managers/ReviewManager.h"
#include "game/quests/QuestsManager.h"

namespace game {

namespace {

constexpr const char* kAdPlacement = "test_ad";
constexpr int kTestNotificationId = 999;
// Items that do not stack come one entry each; a typo of a large count must
// not flood the inventory with entries.
constexpr int kMaxUnstackableEntries = 100;

// Whether a clear waits for the scene load under way (per runtime).
struct PendingClear {
    // Set by ClearPreferences and reset when the clear runs; while it is true, another request
    // adds no second hook.
    bool isPending = false;
};

// The store goes while neither scene has a live object: the old one's hooks
// have all run and the new one's objects have not woken. The inventory is
// kept across loads, so it starts again from what the empty store holds.
void ClearStoreBetweenScenes() {
    // Reset before the store is touched, so a clear that fails still leaves the next request able
    // to set its hook.
    engine::Runtime::Current().Local<PendingClear>().isPending = false;
    engine::PreferencesStore& store = engine::Preferences::Current();
    // Both results are stored before they are tested, so the save is attempted even when the
    // deletion reports failure. Testing the calls directly with || would skip the save.
    const bool isDeleted = store.DeleteAll();
    const bool isSaved = store.Save();
    if (!isDeleted || !isSaved) {
        engine::Log::Error(
            "Debug options: the saved preferences could not be cleared (see the line above)");
        // After a failure the inventory is not loaded again and keeps what it holds in memory.
        return;
    }
    engine::Log::Info("Debug options: saved preferences cleared; the scene is reloaded");
    if (InventoryManager* inventory = InventoryManager::Instance()) inventory->Load();
}

// Adds in 64 bits and clamps the sum to 0 and the largest int, so a large balance stops at the top
// instead of overflowing. For example 2147483000 + 1000 gives 2147483647, and -1500 + 1000 gives
// 0.
int AddWithinInt(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

// Finds the game manager or logs which operation needed it. The caller must still test the result,
// since it is null whenever the line was logged.
GameManager* TheGameManager(const char* operation) {
    GameManager* game = GameManager::Instance();
    if (!game)
        engine::Log::Error(std::string("Debug options: ") + operation +
                           " needs the play scene's game manager");
    return game;
}

}  // namespace

// The runtime keeps the object, so the chosen item and count last through scene reloads, and a new
// runtime starts from the defaults.
GameDebugOptions& GameDebugOptions::Instance() {
    return engine::Runtime::Current().Local<GameDebugOptions>();
}

// --- Game ----------------------------------------------------------------------

float GameDebugOptions::TimeScale() {
    return engine::Time::TimeScale();
}

// NaN is tested before the clamp, because comparisons with NaN are false and std::clamp would let
// it through. A scale of 250 becomes 100, and -1 becomes 0.
void GameDebugOptions::SetTimeScale(float scale) {
    // A negative scale would run game time backwards; NaN would poison every clock.
    const float sound = std::isnan(scale) ? 0.0f : std::clamp(scale, 0.0f, kMaxTimeScale);
    engine::Time::SetTimeScale(sound);
}

// --- Save ----------------------------------------------------------------------

void GameDebugOptions::ClearPreferences() {
    engine::Runtime& runtime = engine::Runtime::Current();
    const std::string scene = runtime.ActiveScene().Name();
    const engine::SceneLoader* loader = runtime.GetSceneLoader();
    // Checked before the flag and the hook are set, so a refusal leaves nothing behind that would
    // empty the store at some later scene change.
    if (!loader || !loader->Exists(scene)) {
        engine::Log::Error("Debug options: the saved preferences were not cleared: the scene '" +
                           scene +
                           "' cannot be reloaded, and live objects would write their state back");
        return;
    }
    PendingClear& pending = runtime.Local<PendingClear>();
    // A second request before the scene has gone skips this block and only asks for the reload
    // again, so the store is cleared once.
    if (!pending.isPending) {
        pending.isPending = true;
        // The id is known only once Subscribe has returned, yet the lambda is built before that.
        // Sharing one number lets the lambda read the final id; a plain copy would stay 0.
        auto id = std::make_shared<engine::SubscriptionId>(0);
        *id = runtime.OnSceneTakenDown.Subscribe([&runtime, id] {
            // Ends the subscription on its first call. Without this, every later scene change in
            // the same runtime would wipe the preferences again.
            runtime.OnSceneTakenDown.Unsubscribe(*id);
            ClearStoreBetweenScenes();
        });
    }
    // Asked for last, so the hook is already in place whenever the old scene is taken down.
    LevelManager::ReloadScene();
}

// --- Economy -------------------------------------------------------------------

void GameDebugOptions::AddCurrency() {
    // The sum is limited by AddWithinInt, so repeated presses near the top of the range cannot
    // turn the balance negative.
    DataManager::SetCurrency(AddWithinInt(DataManager::Currency(), kCurrencyStep));
}

int GameDebugOptions::Currency() {
    return DataManager::Currency();
}

void GameDebugOptions::SetCurrency(int value) {
    DataManager::SetCurrency(std::max(0, value));
}

// --- Levels --------------------------------------------------------------------

int GameDebugOptions::Level() {
    return DataManager::CurrentLevelIndex();
}

void GameDebugOptions::SetLevel(int index) {
    DataManager::SetCurrentLevelIndex(std::max(0, index));
}

void GameDebugOptions::ReloadScene() {
    LevelManager::ReloadScene();
}

void GameDebugOptions::FailLevel() {
    if (GameManager* game = TheGameManager("failing the level")) game->LevelFinish(false);
}

void GameDebugOptions::CompleteLevel() {
    if (GameManager* game = TheGameManager("completing the level")) game->LevelFinish(true);
}

// --- Notifications, Review, Ad Test --------------------------------------------

void GameDebugOptions::TestNotifications() {
    NotificationsData::NotificationDetail detail;
    detail.title = "Test";
    detail.description = "Test Notification";
    detail.deliveryTimeInMinutes = 1;
    // The same id goes out with each test, apart from the ids that other callers choose.
    NotificationManager::SendNotification(detail, kTestNotificationId);
}

void GameDebugOptions::RequestReview() {
    ReviewManager::RequestReview(GameManager::Instance());
}

void GameDebugOptions::RequestInterstitial() {
    AdManager::ShowInterstitial(kAdPlacement);
}

void GameDebugOptions::RequestRewarded() {
    AdManager::ShowRewarded(kAdPlacement, nullptr);
}

void GameDebugOptions::RequestBanner() {
    AdManager::ActivateBanner(GameManager::Instance());
}

// --- Cheats --------------------------------------------------------------------

std::vector<std::string> GameDebugOptions::ItemChoices() {
    // Keeps the order of ItemDatas, because AddItems uses the chosen position as an index into
    // that same list. Without an inventory the choice is empty.
    std::vector<std::string> ids;
    if (InventoryManager* inventory = InventoryManager::Instance())
        for (const ItemData* data : inventory->ItemDatas()) ids.push_back(data->ID);
    return ids;
}

// Only the lower end is limited here. The upper end depends on the catalogue, which may be absent
// at this moment, so AddItems checks it at the time of use.
void GameDebugOptions::SetSelectedItem(int position) {
    _selectedItem = std::max(0, position);
}

void GameDebugOptions::SetItemCount(int count) {
    _itemCount = std::clamp(count, 1, kMaxItemCount);
}

// Reads the position and count set earlier through the panel, looks the item up in the inventory's
// catalogue, and adds it either as one stack or as separate entries.
void GameDebugOptions::AddItems() const {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) {
        engine::Log::Error("Debug options: no items were added: there is no inventory");
        return;
    }
    const std::vector<ItemData*>& catalogue = inventory->ItemDatas();
    // The position is never negative, so the upper end is the only one to test. With 12 items, 11
    // is the last valid position and 12 is refused; an empty catalogue refuses even 0.
    if (_selectedItem >= static_cast<int>(catalogue.size())) {
        engine::Log::Error("Debug options: no items were added: item " +
                           std::to_string(_selectedItem) + " is beyond the catalogue's " +
                           std::to_string(catalogue.size()));
        return;
    }
    const ItemData& data = *catalogue[static_cast<size_t>(_selectedItem)];
    if (data.IsStackable) {
        // One call carries the whole count, so the cap on entries does not apply to items that
        // stack.
        inventory->AddItemToInventory(data, _itemCount, true);
    } else {
        // A count of 250 adds 100 entries and logs the warning; a count of 40 adds 40 without one.
        const int entries = std::min(_itemCount, kMaxUnstackableEntries);
        if (entries < _itemCount)
            engine::Log::Warning("Debug options: '" + data.ID + "' does not stack; " +
                                 std::to_string(entries) + " entries are added, not " +
                                 std::to_string(_itemCount));
        for (int i = 0; i < entries; ++i) inventory->AddItemToInventory(data, 1, true);
    }
    engine::Log::Info("Debug options: added " + std::to_string(_itemCount) + " of '" + data.ID +
                      "'");
}

void GameDebugOptions::CompleteCurrentQuest() {
    QuestsManager* quests = QuestsManager::Instance();
    // The manager is tested first, since the second test calls through it.
    if (!quests || !quests->CurrentQuest()) {
        engine::Log::Error("Debug options: there is no current quest to complete");
        return;
    }
    // Keeps a repeated press from completing the same quest twice.
    if (quests->IsCurrentQuestCompleted()) {
        engine::Log::Warning("Debug options: the current quest is already completed");
        return;
    }
    quests->CurrentQuestCompleted();
}

// Ends the countdown instead of starting the wave itself, so the wave begins through the manager's
// own path. The checks run from a missing manager to a running wave to a held-back one, and each
// logs its own reason.
void GameDebugOptions::StartWaveNow() {
    EnemyWavesManager* waves = EnemyWavesManager::Instance();
    if (!waves) {
        engine::Log::Error("Debug options: the level has no enemy waves");
        return;
    }
    if (waves->IsInWave()) {
        engine::Log::Warning("Debug options: a wave is already running");
        return;
    }
    if (!waves->IsPlayerAvailableToWave()) {
        engine::Log::Warning(
            "Debug options: waves are held back (the first wave's quest is not reached yet, or the "
            "hero or the "
            "centre tower is down)");
        return;
    }
    waves->FinishTheWaveTimer();
    engine::Log::Info("Debug options: the wave starts on the next frame");
}

// --- Registry ------------------------------------------------------------------

void GameDebugOptions::AddTo(engine::DebugOptionsRegistry& registry) {
    registry.AddFloat("Game", "TimeScale", &TimeScale, &SetTimeScale, 0, 10);
    registry.AddAction("Save", "ClearPreferences", &ClearPreferences, true);
    registry.AddAction("Economy", "AddCurrency", &AddCurrency);
    // The range has the same lower end as SetCurrency, which applies the limit again for callers
    // that do not come through the panel.
    registry.AddInt("Economy", "Currency", &Currency, &SetCurrency, 0,
                    std::numeric_limits<int>::max());
    registry.AddInt("Levels", "Level", &Level, &SetLevel, 0, 1000);
    registry.AddAction("Levels", "ReloadScene", &ReloadScene);
    registry.AddAction("Levels", "FailLevel", &FailLevel);
    registry.AddAction("Levels", "CompleteLevel", &CompleteLevel);
    registry.AddAction("Notifications", "TestNotifications", &TestNotifications);
    registry.AddAction("Review", "RequestReview", &RequestReview);
    registry.AddAction("Ad Test", "RequestInterstitial", &RequestInterstitial);
    registry.AddAction("Ad Test", "RequestRewarded", &RequestRewarded);
    registry.AddAction("Ad Test", "RequestBanner", &RequestBanner);
    // The item options work on this object's fields, so their lambdas hold this, and the object
    // must outlive the registry's entries. The static options above need no object.
    registry.AddChoice(
        "Cheats", "Item", &ItemChoices, [this] { return _selectedItem; },
        [this](int p) { SetSelectedItem(p); });
    // These limits match the clamp in SetItemCount; change both together.
    registry.AddInt(
        "Cheats", "ItemCount", [this] { return _itemCount; }, [this](int c) { SetItemCount(c); }, 1,
        kMaxItemCount);
    registry.AddAction("Cheats", "AddItems", [this] { AddItems(); });
    registry.AddAction("Cheats", "CompleteCurrentQuest", &CompleteCurrentQuest);
    registry.AddAction("Cheats", "StartWaveNow", &StartWaveNow);
}

}  // namespace game
