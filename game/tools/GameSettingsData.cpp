/*
 * Gives out the settings asset, or built-in defaults when it cannot be loaded.
 */
#include "game/tools/GameSettingsData.h"

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace game {

ENGINE_REGISTER_TYPE(GameSettingsData)

const GameSettingsData& GameSettingsData::Instance() {
    // Asked again on each call, so an asset that loads later takes over from the defaults.
    if (auto* loaded = engine::Resources::Load<GameSettingsData>(kResourcePath)) return *loaded;
    static const GameSettingsData defaults;
    static bool isReported = false;
    if (!isReported) {
        isReported = true;
        engine::Log::Error(std::string("Game settings missing at \"") + kResourcePath + "\"; using defaults");
    }
    return defaults;
}

}  // namespace game
