#pragma once
#include "engine/core/Asset.h"
#include "engine/core/TypeInfo.h"

namespace game {

// The game's global switches, a definition asset at
// "Game Resources/Game Settings Data".
class GameSettingsData : public engine::Asset {
public:
    static constexpr const char* kResourcePath = "Game Resources/Game Settings Data";

    bool ignoreUITouches = true;
    bool skipReadyState = true;
    int initialInterstitialDuration = 0;
    int interstitialInterval = 0;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("ignoreUITouches", &GameSettingsData::ignoreUITouches)
            .Field("skipReadyState", &GameSettingsData::skipReadyState)
            .Field("initialInterstitialDuration", &GameSettingsData::initialInterstitialDuration)
            .Field("interstitialInterval", &GameSettingsData::interstitialInterval);
    }

    // Loaded on first use and kept for the process; when the asset is missing
    // an error is logged once and the defaults above apply.
    static const GameSettingsData& Instance();
};

}  // namespace game
