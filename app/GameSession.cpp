#include "app/GameSession.h"

#include <signal.h>
#include <unistd.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RuntimeService.h"
#include "engine/core/Value.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Json.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/world/camera/Camera.h"
#include "game/managers/DataManager.h"

namespace app {

namespace {

int s_committedWrites = 0;

constexpr const char* kPlayScene = "Game Scene";

// Testers only: stops the program as abruptly as a power cut once a given
// number of frames has run, at the start of the next: nothing is flushed, so
// only what the store has committed survives.
class FrameKill final : public engine::RuntimeService {
public:
    FrameKill(engine::Runtime& runtime, int frames, const std::function<void(int)>& before)
        : _runtime(runtime), _frames(frames), _before(before) {}
    void BeginFrame() override {
        if (_runtime.GetTime().frameCount <= _frames) return;
        if (_before) _before(_frames);
        kill(getpid(), SIGKILL);
    }

private:
    engine::Runtime& _runtime;
    int _frames;
    const std::function<void(int)>& _before;
};

// The first component of the given type anywhere in a scene file's tree,
// searched without recursion (nesting is bounded by the parser, but a
// prefab-heavy scene need not cost stack).
const engine::Value* FindComponent(const engine::Value& file, const std::string& type) {
    std::vector<const engine::Value*> pending{&file};
    while (!pending.empty()) {
        const engine::Value* v = pending.back();
        pending.pop_back();
        if (v->IsObject()) {
            const engine::Value* t = v->Find("type");
            if (t && t->IsString() && t->AsString() == type) return v;
            for (const auto& member : v->AsObject()) pending.push_back(&member.second);
        } else if (v->IsArray()) {
            for (const engine::Value& item : v->AsArray()) pending.push_back(&item);
        }
    }
    return nullptr;
}

}  // namespace

int GameSession::ShippedLevelCount(const std::filesystem::path& contentRoot, std::string& error) {
    const std::filesystem::path file =
        engine::ContentSceneLoader(contentRoot).SceneFile(kPlayScene);
    const std::optional<engine::Value> scene = engine::Json::ParseFile(file, error);
    if (!scene) return -1;
    const engine::Value* manager = FindComponent(*scene, "LevelManager");
    const engine::Value* fields = manager ? manager->Find("fields") : nullptr;
    const engine::Value* levels = fields ? fields->Find("levels") : nullptr;
    if (!levels || !levels->IsArray()) {
        error = file.string() + ": no LevelManager with a levels list";
        return -1;
    }
    return static_cast<int>(levels->Size());
}

bool GameSession::CheckLevelStart(const LaunchOptions& options,
                                  const std::filesystem::path& contentRoot, std::string& error) {
    if (!options.level) return true;
    const int level = *options.level;
    std::string why;
    const int count = ShippedLevelCount(contentRoot, why);
    if (count < 0) {
        error = "--level " + std::to_string(level) + ": the levels cannot be counted (" + why + ")";
        return false;
    }
    if (level >= count) {
        error = "--level " + std::to_string(level) + " is beyond the game's " +
                std::to_string(count) + (count == 1 ? " level" : " levels") +
                " (they are numbered from 0)";
        return false;
    }
    std::optional<std::filesystem::path> dataDir;
    if (options.dataDir) dataDir = *options.dataDir;
    const std::filesystem::path file = engine::SqlitePreferencesStore::DefaultPath(dataDir);
    std::error_code ec;
    const bool isTaken = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    if (ec && ec != std::errc::no_such_file_or_directory) {
        error = "--level " + std::to_string(level) + ": cannot tell whether " + file.string() +
                " exists (" + ec.message() + ")";
        return false;
    }
    if (isTaken) {
        error = "--level " + std::to_string(level) + " starts a fresh game, but " + file.string() +
                " already holds saved progress; name an empty folder with --data-dir";
        return false;
    }
    return true;
}

int GameSession::CommittedWrites() {
    return s_committedWrites;
}

GameSession::GameSession(const LaunchOptions& options, std::filesystem::path contentRoot)
    : _runtime(options.seed), _contentRoot(std::move(contentRoot)), _startLevel(options.level) {
    engine::Resources::SetContentRoot(_contentRoot);
    _runtime.SetSceneLoader(std::make_unique<engine::ContentSceneLoader>(_contentRoot));
    InstallPreferences(options);
    ApplyScreenSize(options);
    if (options.killAtFrame > 0)
        _runtime.AddService<FrameKill>(_runtime, options.killAtFrame, _beforeFrameKill);
    // The store is flushed after every behaviour has had its quit call.
    _runtime.OnQuitting.Subscribe([] { engine::Preferences::Current().Save(); });
}

GameSession::~GameSession() {
    Quit();
}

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
    engine::Log::Error("Saved state at " + file.string() +
                       " cannot be opened; this run's progress will not be kept");
    engine::Preferences::Install(std::make_unique<engine::MemoryPreferencesStore>());
}

// A headless run lays its canvas out for the screen --window names, and
// recorded taps land on it; a window's front end sets the size it draws at.
void GameSession::ApplyScreenSize(const LaunchOptions& options) {
    if (options.windowWidth <= 0 || options.windowHeight <= 0) return;
    engine::Camera::SetScreenSize(options.windowWidth, options.windowHeight);
    engine::Canvas::SetScreenSize(engine::Vector2(static_cast<float>(options.windowWidth),
                                                  static_cast<float>(options.windowHeight)));
}

bool GameSession::Boot() {
    if (_startLevel) {
        // The level list reads the index when the play scene starts.
        engine::PreferencesStore& store = engine::Preferences::Current();
        if (!store.SetInt(game::DataManager::PlayerPrefKeys::CurrentLevelIndexKey, *_startLevel)) {
            engine::Log::Error("--level " + std::to_string(*_startLevel) +
                               ": the level to start could not be saved");
            return false;
        }
    }
    return _runtime.LoadScene("Boot");
}

void GameSession::Quit() {
    if (_hasQuit) return;
    _hasQuit = true;
    _runtime.Quit();
}

}  // namespace app
