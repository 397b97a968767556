#include "app/GameSession.h"

#include <signal.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/data/SqlitePreferencesStore.h"

namespace app {

namespace {
int s_committedWrites = 0;
}  // namespace

int GameSession::CommittedWrites() {
    return s_committedWrites;
}

GameSession::GameSession(const LaunchOptions& options, std::filesystem::path contentRoot)
    : _runtime(options.seed), _contentRoot(std::move(contentRoot)) {
    engine::Resources::SetContentRoot(_contentRoot);
    _runtime.SetSceneLoader(std::make_unique<engine::ContentSceneLoader>(_contentRoot));
    InstallPreferences(options);
    // The store is flushed after every behaviour has had its quit call.
    _runtime.OnQuitting.Subscribe([] { engine::Preferences::Current().Save(); });
}

GameSession::~GameSession() { Quit(); }

void GameSession::InstallPreferences(const LaunchOptions& options) {
    std::optional<std::filesystem::path> dataDir;
    if (options.dataDir) dataDir = *options.dataDir;
    const std::filesystem::path file = engine::SqlitePreferencesStore::DefaultPath(dataDir);
    if (auto store = engine::SqlitePreferencesStore::Open(file)) {
        // Every commit is counted for the run report; testers may stop the program at one.
        store->SetCommitListener([killAt = options.killAfterWrites] {
            ++s_committedWrites;
            if (killAt > 0 && s_committedWrites == killAt) kill(getpid(), SIGKILL);
        });
        engine::Preferences::Install(std::move(store));
        return;
    }
    // The game stays playable; progress of this run is not kept.
    engine::Log::Error("Saved state at " + file.string() + " cannot be opened; this run's progress will not be kept");
    engine::Preferences::Install(std::make_unique<engine::MemoryPreferencesStore>());
}

bool GameSession::Boot() { return _runtime.LoadScene("Boot"); }

void GameSession::Quit() {
    if (_hasQuit) return;
    _hasQuit = true;
    _runtime.Quit();
}

}  // namespace app
