#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/LaunchOptions.h"
#include "engine/core/Runtime.h"

namespace app {

// One run of the game: the runtime with its content, saved state and
// services, started on the boot scene.
class GameSession {
public:
    GameSession(const LaunchOptions& options, std::filesystem::path contentRoot);
    ~GameSession();

    // Whether the run may start: with --level, the level must be one the play
    // scene ships (the level list wraps an index; the flag does not) and the
    // data folder must hold no saved store yet, so no player's progress is
    // changed. False with one line naming what stands in the way.
    static bool CheckLevelStart(const LaunchOptions& options,
                                const std::filesystem::path& contentRoot, std::string& error);
    // The length of the play scene's level list, or -1 with error set to a
    // line naming the file when it cannot be read.
    static int ShippedLevelCount(const std::filesystem::path& contentRoot, std::string& error);

    // Saves the level --level asked for, then loads the boot scene; false (with
    // an error line) when either fails.
    bool Boot();
    void RunFrame(float realDeltaSeconds) { _runtime.Frame(realDeltaSeconds); }
    engine::Runtime& GetRuntime() { return _runtime; }
    // Quit hooks of every behaviour, then the store is flushed.
    void Quit();
    // Commits of the saved-state file so far in this process (a write outside a save
    // group, or a whole group, is one): the kill test learns from the run report how
    // many points a run can be stopped at.
    static int CommittedWrites();
    // Called with the frames run just before --kill-at-frame stops the program, so
    // a tester can write down what the run held in memory; the store is not
    // touched, so the kill stays as abrupt as a power cut.
    void SetBeforeFrameKill(std::function<void(int frames)> hook) {
        _beforeFrameKill = std::move(hook);
    }

private:
    void InstallPreferences(const LaunchOptions& options);
    void ApplyScreenSize(const LaunchOptions& options);

    engine::Runtime _runtime;
    std::filesystem::path _contentRoot;
    std::optional<int> _startLevel;
    bool _hasQuit = false;
    std::function<void(int)> _beforeFrameKill;
};

}  // namespace app
