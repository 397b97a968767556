#pragma once
#include <string>
#include <vector>

namespace engine {
class DebugOptionsRegistry;
}

namespace game {

// The options of the developer panel: time scale, the currency balance, the
// level index, clearing the saved state, finishing the level, test calls of
// notifications, review and adverts, and the team's cheats (items, the
// current quest, the next wave). One per runtime, made on first use.
class GameDebugOptions {
public:
    // The fastest the panel lets the game run.
    static constexpr float kMaxTimeScale = 100;
    static constexpr int kCurrencyStep = 1000;
    static constexpr int kMaxItemCount = 100000;

    static GameDebugOptions& Instance();

    // --- Game ------------------------------------------------------------
    static float TimeScale();
    // Clamped to [0, kMaxTimeScale]; what is not a number stops time (0).
    static void SetTimeScale(float scale);

    // --- Save ------------------------------------------------------------
    // Reloads the scene and, in between the old scene's going and the new
    // one's waking, deletes the whole store, writes it out and starts the
    // kept inventory afresh: no live object is left to write its state back
    // on pause or quit. Refused (nothing deleted) when the scene cannot be
    // reloaded.
    static void ClearPreferences();

    // --- Economy ---------------------------------------------------------
    static void AddCurrency();
    static int Currency();
    static void SetCurrency(int value);  // below 0 reads as 0

    // --- Levels ----------------------------------------------------------
    static int Level();
    static void SetLevel(int index);  // below 0 reads as 0
    static void ReloadScene();
    static void FailLevel();
    static void CompleteLevel();

    // --- Notifications, Review, Ad Test ----------------------------------
    static void TestNotifications();
    static void RequestReview();
    static void RequestInterstitial();
    static void RequestRewarded();
    static void RequestBanner();

    // --- Cheats ----------------------------------------------------------
    // The catalogue's item ids, in catalogue order, for the item choice.
    static std::vector<std::string> ItemChoices();
    int SelectedItem() const { return _selectedItem; }
    void SetSelectedItem(int position);
    int ItemCount() const { return _itemCount; }
    void SetItemCount(int count);  // clamped to [1, kMaxItemCount]
    // Adds ItemCount of the chosen item to the inventory (one entry each
    // for items that do not stack).
    void AddItems() const;
    // Completes the current quest as if its goal were met.
    static void CompleteCurrentQuest();
    // The wave manager's countdown ends, so the next frame that may count
    // starts the wave; refused with a line while one runs or waves are held
    // back.
    static void StartWaveNow();

    // Lists every option above with the registry, by category.
    void AddTo(engine::DebugOptionsRegistry& registry);

private:
    int _selectedItem = 0;
    int _itemCount = 10;
};

}  // namespace game
