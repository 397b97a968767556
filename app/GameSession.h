#pragma once
#include <filesystem>
#include <memory>

#include "app/LaunchOptions.h"
#include "engine/core/Runtime.h"

namespace app {

// One run of the game: the runtime with its content, saved state and
// services, started on the boot scene.
class GameSession {
public:
    GameSession(const LaunchOptions& options, std::filesystem::path contentRoot);
    ~GameSession();

    // Loads the boot scene; false (with an error line) when it cannot.
    bool Boot();
    void RunFrame(float realDeltaSeconds) { _runtime.Frame(realDeltaSeconds); }
    engine::Runtime& GetRuntime() { return _runtime; }
    // Quit hooks of every behaviour, then the store is flushed.
    void Quit();
    // Commits of the saved-state file so far in this process (a write outside a save
    // group, or a whole group, is one): the kill test learns from the run report how
    // many points a run can be stopped at.
    static int CommittedWrites();

private:
    void InstallPreferences(const LaunchOptions& options);

    engine::Runtime _runtime;
    std::filesystem::path _contentRoot;
    bool _hasQuit = false;
};

}  // namespace app
