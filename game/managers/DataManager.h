#pragma once
#include <string>

#include "engine/core/Event.h"

namespace game {

// The global saved settings and counters. Every property reads or writes the
// preferences store at each access; nothing is cached. Booleans are stored as
// 1 and 0 and read as true only when the stored value is exactly 1.
class DataManager {
public:
    struct PlayerPrefKeys {
        static constexpr const char* VibrationKey = "Vibration";
        static constexpr const char* SoundKey = "Sound";
        static constexpr const char* MusicKey = "Music";
        static constexpr const char* TutorialKey = "Tutorial";
        static constexpr const char* CurrentLevelIndexKey = "CurrentLevelIndex";
        static constexpr const char* CurrencyKey = "Currency";
    };

    static bool Vibration();
    static void SetVibration(bool isOn);
    static bool Sound();
    static void SetSound(bool isOn);  // then raises OnSoundStateChanged
    static bool Music();
    static void SetMusic(bool isOn);  // then raises OnMusicStateChanged
    static bool IsTutorial();
    static void SetIsTutorial(bool isOn);
    static int CurrentLevelIndex();
    static void SetCurrentLevelIndex(int index);
    // The main currency balance: the "Currency" item of the inventory, whose
    // total the saved "Currency" value follows. Without an inventory holding
    // the currency's definition, the saved value alone.
    static int Currency();
    // Moves the balance to value (through the item when there is one). Raises
    // OnCurrencyChanged(new - old) before the change, OnCurrencyUpdated(new) after.
    static void SetCurrency(int value);
    // The inventory's save step: the saved value takes the item's total.
    // True when it was written.
    static bool FollowCurrencyItem(int itemCount);
    static float BlackoutFadeOutDelay();
    static void SetBlackoutFadeOutDelay(float seconds);
    static std::string BlackoutString();
    static void SetBlackoutString(const std::string& text);

    static engine::Event<bool>& OnSoundStateChanged();
    static engine::Event<bool>& OnMusicStateChanged();
    static engine::Event<int>& OnCurrencyChanged();
    static engine::Event<int>& OnCurrencyUpdated();

    // The boolean convention of the saved state, for every writer.
    static bool ReadBool(const std::string& key, int defaultValue);
    static void WriteBool(const std::string& key, bool value);
};

}  // namespace game
