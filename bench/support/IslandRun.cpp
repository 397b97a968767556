#include "bench/support/IslandRun.h"

#include <filesystem>

#include "bench/support/HeavyIsland.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"

namespace benchsupport {

IslandRun::IslandRun(int sceneryFactor) : _sceneryFactor(sceneryFactor) {
    const std::filesystem::path content = std::filesystem::path(TIDEHOLD_SOURCE_DIR) / "content";
    engine::Log::SetConsoleEnabled(false);
    _runtime = std::make_unique<engine::Runtime>();
    engine::Resources::SetContentRoot(content);
    _runtime->SetSceneLoader(std::make_unique<engine::ContentSceneLoader>(content));
    auto store = std::make_unique<engine::MemoryPreferencesStore>();
    // Past waking in the fisher's hut and walking out to the camp, so the
    // frames measured are the island's, not the hut's (the island is
    // switched off while the hero is indoors).
    store->SetInt("LastSavedQuestNo", kFirstQuestOutdoors);
    engine::Preferences::Install(std::move(store));
    _isBooted = _runtime->LoadScene("Boot");
    if (!_isBooted)
        engine::Log::Error("Benchmark: the boot scene of " + content.string() +
                           " cannot be loaded");
}

IslandRun::~IslandRun() {
    if (_runtime) _runtime->Quit();
}

void IslandRun::Frame() {
    _runtime->Frame(kFrameSeconds);
    ++_frames;
    if (_isPopulated || _runtime->ActiveScene().Name() != "Game Scene") return;
    _isPopulated = true;
    if (_sceneryFactor > 1) _addedObjects = HeavyIsland::Populate(*_runtime, _sceneryFactor);
}

void IslandRun::RunUntilFrame(int frame) {
    while (_frames < frame) Frame();
}

}  // namespace benchsupport
