#pragma once
#include <memory>
#include <optional>
#include <string>

#include "bot/BotInput.h"
#include "bot/BotStrategy.h"
#include "bot/BotStrategyRegistry.h"
#include "bot/PathSteering.h"
#include "bot/ProgressWatch.h"
#include "bot/QuestTarget.h"
#include "bot/ScreenHandler.h"
#include "bot/SelfDefence.h"
#include "bot/TownDefence.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"

namespace engine {
class Runtime;
}
namespace game {
class InteriorPlace;
}

namespace bot {

// The play bot: each frame, once the hero is in play, it reads the quest to
// play, asks that quest type's strategy for the next action and carries the
// action out through the player's input only (the stick, taps on canvas
// buttons). It ends the run when the chain has no further quest, and stops
// it, with one error line, when the stuck rule finds no progress.
//
// It is a runtime service, so it runs the same in the window and headless;
// what it feeds in a frame's update reaches the game at the next frame's
// input, as a player's hand does.
class PlayBot final : public engine::RuntimeService {
public:
    enum class Outcome { Playing, Finished, Stuck };
    // Shortest real time between two taps, so a screen can answer a tap.
    static constexpr float kTapInterval = 0.4f;
    // A hero moved this far since its walk was blocked may walk again.
    static constexpr float kBlockedMove = 0.25f;
    // Standing in an exit this long without leaving: step in and back.
    static constexpr float kExitWaitSeconds = 1.0f;
    static constexpr float kStepInDistance = 1.5f;
    // Farther than this from a room's middle a walk's point lies outside it.
    static constexpr float kRoomReach = 12;

    // Paths come from the finder when one is given (tests), else from the
    // ground mesh.
    PlayBot(std::unique_ptr<QuestSource> source, BotStrategyRegistry registry,
            PathSteering::PathFinder finder = {});

    // Adds a bot to the runtime; it plays from the next frame on.
    static PlayBot& Install(engine::Runtime& runtime, std::unique_ptr<QuestSource> source,
                            BotStrategyRegistry registry = BotStrategyRegistry::Standard(),
                            PathSteering::PathFinder finder = {});

    void Update(float dt) override;
    // The objects strategies point at go with the scene: they are made again.
    void OnSceneUnloading(engine::Scene&) override;

    Outcome GetOutcome() const { return _outcome; }
    // The line the run ended with ("" while playing).
    const std::string& EndLine() const { return _endLine; }
    // What the bot is trying now.
    const std::string& What() const { return _what; }
    ProgressWatch& Watch() { return _watch; }
    const BotInput& Input() const { return _input; }

private:
    void Play(const engine::Vector3& hero, bool isInShip, float dt);
    void ChooseStrategy(const std::optional<QuestTarget>& quest, const BotView& view);
    engine::Vector2 Carry(const BotAction& action, const BotView& view);
    void TrackWalk(const BotAction& action, const engine::Vector3& hero);
    // The steering of the walk under way: on the water mesh while aboard.
    const PathSteering& Steering() const { return _isInShip ? _waterSteering : _steering; }
    // Inside an interior a walk with no way there leads out through the
    // room's exit, until the hero is out.
    void LeaveInteriorIfNeeded(BotAction& action, const BotView& view);
    void Observe(const std::optional<QuestTarget>& quest, const engine::Vector3& hero, float dt);
    void End(Outcome outcome, const std::string& line);

    std::unique_ptr<QuestSource> _source;
    BotStrategyRegistry _registry;
    std::unique_ptr<BotStrategy> _strategy;
    int _strategyQuestNo = -2;
    std::string _strategyType;
    PathSteering _steering;
    PathSteering _waterSteering = PathSteering::ForWater();
    bool _isInShip = false;
    ScreenHandler _screens;
    SelfDefence _defence;
    TownDefence _town;
    ProgressWatch _watch;
    BotInput _input;
    float _sinceTap = kTapInterval;
    Outcome _outcome = Outcome::Playing;
    std::string _endLine;
    std::string _what = "waiting for play to start";
    int _lastQuestNo = -1;
    // Where the last walk went, and whether it was blocked (and where).
    engine::Vector3 _walkPoint{0, 0, 0};
    engine::Vector3 _blockedAt{0, 0, 0};
    bool _isWalkBlocked = false;
    // The interior being left through its exit, while it is; standing in an
    // exit that does not fire (the hero was put down on it), the hero steps
    // into the room and comes back.
    engine::Ref<game::InteriorPlace> _leaving;
    float _exitWaitedSeconds = 0;
    bool _isSteppingIn = false;
};

// Counts any change of the hero's inventory (kinds and counts).
std::uint64_t InventoryStamp();

}  // namespace bot
