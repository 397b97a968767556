/*
 * Turns a quest into stick, tap and drag input, one action a frame. Update finds what moves, the
 * hero or the ship it sails, and Play picks one action: an open screen first, then defence, then
 * the quest's strategy. LeaveInteriorIfNeeded may replace that action before Carry turns it into
 * input. TrackWalk then records how the walk fared for the next frame's view, and Observe feeds
 * the stuck rule. Once End has set an outcome, Update does nothing more.
 */
#include "bot/PlayBot.h"

#include "bot/ButtonLocator.h"
#include "bot/ScreenHandler.h"
#include "bot/StickMapping.h"
#include "bot/TriggerReach.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/interior/InteriorEntrance.h"
#include "game/interior/InteriorManager.h"
#include "game/interior/InteriorPlace.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/ship/Ship.h"

namespace bot {

// An inventory without entries still yields the starting value, not 0, so the manager coming into
// being also counts as a change. The order of entries matters as well as their content.
std::uint64_t InventoryStamp() {
    game::InventoryManager* inventory = game::InventoryManager::Instance();
    if (!inventory) return 0;
    // FNV-1a over every entry's kind and count.
    std::uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const game::InventoryItemPtr& item : inventory->Items()) {
        if (!item) continue;
        for (char c : item->DataID) mix(static_cast<unsigned char>(c));
        // Adding 0x100 lifts the count above the byte range, so a count is not mixed like a
        // character of a kind's name: a count of 5 goes in as 261. Going through 32 bits first
        // keeps a negative count from wrapping round in the sum.
        mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(item->Count)) + 0x100);
    }
    return h;
}

// An empty finder selects the default PathSteering. A given finder serves walks on the ground
// only; the water steering is set up in the header and does not use it.
PlayBot::PlayBot(std::unique_ptr<QuestSource> source, BotStrategyRegistry registry,
                 PathSteering::PathFinder finder)
    : _source(std::move(source)),
      _registry(std::move(registry)),
      _steering(finder ? PathSteering(std::move(finder)) : PathSteering()) {}

PlayBot& PlayBot::Install(engine::Runtime& runtime, std::unique_ptr<QuestSource> source,
                          BotStrategyRegistry registry, PathSteering::PathFinder finder) {
    engine::InputService::Current();  // input is read before the bot's first feed
    return runtime.AddService<PlayBot>(std::move(source), std::move(registry), std::move(finder));
}

void PlayBot::OnSceneUnloading(engine::Scene&) {
    _strategy.reset();
    // -2 differs from the -1 that ChooseStrategy uses for no quest, so the next frame chooses
    // afresh even when the same quest is still current.
    _strategyQuestNo = -2;
    _steering.Reset();
    _waterSteering.Reset();
}

namespace {

// The ship the hero sails, while aboard one.
const game::Ship* PlayersShip() {
    for (const game::Ship* ship : engine::Runtime::Current().FindObjectsOfType<game::Ship>())
        if (ship->IsPlayersShip()) return ship;
    return nullptr;
}

}  // namespace

void PlayBot::Update(float dt) {
    if (_outcome != Outcome::Playing) return;
    game::GameManager* gm = game::GameManager::Instance();
    game::Player* hero = gm ? gm->Player.Get() : nullptr;
    if (!hero) {
        // Loading: hands off until the hero is there. A hero that never
        // comes is stuck like any other wait.
        _input.Feed(engine::InputService::Current(), {0, 0});
        _what = "waiting for the hero to be in play";
        // The position passed is constant while loading, so unless the inventory changes, idle
        // time adds up to the stuck limit.
        Observe(std::nullopt, engine::Vector3(0, 0, 0), dt);
        return;
    }
    // Aboard, the hero is hidden where it boarded: the ship is what moves.
    const game::Ship* ship = hero->IsInShip ? PlayersShip() : nullptr;
    // If the hero counts as aboard but no ship is found to be the player's, the hero's own
    // position is used and the frame is played as on land.
    Play(ship ? ship->GetTransform().Position() : hero->GetTransform().Position(), ship != nullptr,
         dt);
}

// Plays one frame. The order matters: the view is built from what the last frame's TrackWalk left
// behind, Carry steers before the walk state is read, and Observe comes last so that a stuck line
// can quote this frame's _what.
void PlayBot::Play(const engine::Vector3& hero, bool isInShip, float dt) {
    engine::InputService& input = engine::InputService::Current();
    if (_source->IsChainFinished()) {
        _input.Feed(input, {0, 0});
        End(Outcome::Finished, _source->FinishedLine());
        return;
    }
    const std::optional<QuestTarget> quest = _source->Current();
    if (isInShip != _isInShip) {
        // Boarding or landing: the walk goes on from a new place on another mesh.
        _isInShip = isInShip;
        _steering.Reset();
        _waterSteering.Reset();
        _isWalkBlocked = false;
    }
    const BotView view{hero, dt, _isWalkBlocked, _walkPoint, _input.TapCount(), isInShip};
    // The strategy is chosen even when a screen or defence then takes the frame, so it matches the
    // current quest once its turn comes. It is not asked for an action in those frames, so timers
    // it advances in NextAction stand still.
    ChooseStrategy(quest, view);
    BotAction action = BotAction::Stand("waiting for the next quest");
    if (std::optional<BotAction> screen = _screens.NextAction()) {
        // A screen that wants a tap (a dialogue, a prize to claim) comes first.
        action = std::move(*screen);
    } else if (std::optional<BotAction> defence = _defence.NextAction(view)) {
        // Then an attacker on the hero, whatever the quest.
        action = std::move(*defence);
    } else if (std::optional<BotAction> town = _town.NextAction(view)) {
        // Then the town under attack: a wave or a landing party.
        action = std::move(*town);
    } else if (quest) {
        action =
            _strategy
                ? _strategy->NextAction(view)
                : BotAction::Stand("finding no way to play quest type '" + quest->typeName + "'");
    }
    // The source is told before LeaveInteriorIfNeeded runs, since that may turn a Done into a walk
    // to the exit. The strategy itself stays in place until the quest's number or type changes.
    if (action.kind == BotAction::Kind::Done && quest) _source->OnGoalDone();
    LeaveInteriorIfNeeded(action, view);
    const engine::Vector2 stick = Carry(action, view);
    _what = action.what;
    // Read after Carry, which has just steered, so the text describes this frame's walk.
    const PathSteering::State walkState = Steering().GetState();
    if (action.kind == BotAction::Kind::Walk && walkState == PathSteering::State::Unreachable)
        _what += _isInShip ? " (no way there on the water)" : " (no way there on the ground)";
    if (action.kind == BotAction::Kind::Walk && walkState == PathSteering::State::Blocked)
        _what += " (blocked on the way)";
    _input.Feed(input, stick);
    TrackWalk(action, hero);
    Observe(quest, hero, dt);
}

void PlayBot::ChooseStrategy(const std::optional<QuestTarget>& quest, const BotView& view) {
    const int no = quest ? quest->questNo : -1;
    const std::string type = quest ? quest->typeName : std::string();
    // Keeps the strategy, with whatever state it has built up, while number and type stay the
    // same. A quest the registry made nothing for leaves _strategy null, so the registry is asked
    // again next frame.
    if (no == _strategyQuestNo && type == _strategyType && (_strategy || !quest)) return;
    _strategyQuestNo = no;
    _strategyType = type;
    // The path under way belonged to the old quest's goal.
    _steering.Reset();
    _strategy = quest ? _registry.Make(*quest, view) : nullptr;
    if (quest)
        engine::Log::Info("Bot: playing quest " + std::to_string(no) + " (" + type + ")" +
                          (_strategy ? "" : ", which it has no way to play"));
}

engine::Vector2 PlayBot::Carry(const BotAction& action, const BotView& view) {
    // Real time: a screen that stops the game's clock still takes taps.
    _sinceTap += engine::Time::UnscaledDeltaTime();
    switch (action.kind) {
        case BotAction::Kind::Walk: {
            if (view.isInShip) {
                // The ship steers toward the stick in world directions.
                const engine::Vector3 way = _waterSteering.Steer(view.heroPosition, action.point,
                                                                 action.radius, view.deltaSeconds);
                return StickMapping::FromWorld(way, {0, 0, 1}, {1, 0, 0}, false);
            }
            const engine::Vector3 direction =
                _steering.Steer(view.heroPosition, action.point, action.radius, view.deltaSeconds);
            game::GameManager* gm = game::GameManager::Instance();
            game::Player* hero = gm ? gm->Player.Get() : nullptr;
            game::PlayerMovement* movement =
                hero ? hero->GetComponent<game::PlayerMovement>() : nullptr;
            // Without a movement component the stick is mapped along the world axes, as for the
            // ship.
            if (!movement) return StickMapping::FromWorld(direction, {0, 0, 1}, {1, 0, 0}, false);
            return StickMapping::ForPlayer(direction, *movement);
        }
        case BotAction::Kind::Tap: {
            // An object given by the action wins; the button name is looked up only without one.
            engine::GameObject* element =
                action.target ? action.target.Get() : ButtonLocator::FindElement(action.button);
            engine::Vector2 screen;
            // A negative sliderFraction means a plain tap; from 0 up, the tap goes to that
            // fraction along the element's slider, if it has one.
            engine::Slider* slider = element && action.sliderFraction >= 0
                                         ? element->GetComponent<engine::Slider>()
                                         : nullptr;
            const bool isPlaced = element && (slider ? ButtonLocator::SliderPoint(
                                                           *slider, action.sliderFraction, screen)
                                                     : ButtonLocator::TapPoint(*element, screen));
            // The clock restarts only when the input took the tap. Otherwise a tap asked for again
            // next frame is tried at once.
            if (isPlaced && _sinceTap >= kTapInterval &&
                _input.Tap(engine::InputService::Current(), screen))
                _sinceTap = 0;
            return {0, 0};
        }
        case BotAction::Kind::Drag: {
            engine::GameObject* from = action.target.Get();
            engine::GameObject* to = action.dropTarget.Get();
            engine::Vector2 start, end;
            // Drag comes last in the chain, so nothing is fed unless both ends have a point on
            // screen and the interval has passed.
            if (from && to && ButtonLocator::TapPoint(*from, start) &&
                ButtonLocator::TapPoint(*to, end) && _sinceTap >= kTapInterval &&
                _input.Drag(engine::InputService::Current(), start, end))
                _sinceTap = 0;
            return {0, 0};
        }
        case BotAction::Kind::Stand:
        case BotAction::Kind::Done:
            return {0, 0};
    }
    return {0, 0};
}

// Replaces the action with a way out of the room when its goal cannot be reached from inside. Once
// _leaving names the room, this goes on whatever action comes in, until the current interior
// changes.
void PlayBot::LeaveInteriorIfNeeded(BotAction& action, const BotView& view) {
    const game::InteriorManager* interiors = game::InteriorManager::Instance();
    game::InteriorPlace* place = interiors ? interiors->CurrentInteriorPlace() : nullptr;
    if (!place || (action.kind != BotAction::Kind::Walk && _leaving.Get() != place)) {
        _leaving = nullptr;
        _isSteppingIn = false;
        return;
    }
    // The blocked flag counts only if it was set on a walk to this same goal, within 0.1. A walk
    // blocked on the way to x = 5 says nothing about a new goal at x = 8.
    const bool isNoWay =
        view.isWalkBlocked && PathSteering::FlatDistance(view.walkPoint, action.point) < 0.1f;
    // A point far beyond the room's walls lies outside, whatever way the
    // walk finds (a room without mesh is walked straight, into its wall).
    const bool isOutside =
        PathSteering::FlatDistance(place->GetTransform().Position(), action.point) > kRoomReach;
    // While leaving, the tracked walk point becomes the exit, so isNoWay no longer holds for the
    // original goal. _leaving is what keeps the hero on its way out.
    if (_leaving.Get() != place && !isNoWay && !isOutside) return;
    std::vector<game::InteriorEntrance*> entrances;
    place->GetGameObject().GetComponentsInChildren<game::InteriorEntrance>(entrances);
    const game::InteriorEntrance* exit = nullptr;
    // An entrance with no target interior leads outside. If several are active, the last one found
    // is taken.
    for (const game::InteriorEntrance* e : entrances)
        if (!e->targetInteriorPlace && e->IsActiveAndEnabled()) exit = e;
    if (!exit) return;  // a room without a way out: the stuck rule says so
    _leaving = place;
    const engine::Vector3 at = exit->GetTransform().Position();
    const float stop = TriggerReach::StopRadius(exit->GetGameObject(), 0.4f, 0.3f);
    const std::string what = "leaving '" + place->GetGameObject().Name() + "' by its exit at " +
                             PointText(at) + " on the way to " + action.what;
    const engine::Vector3 center = place->GetTransform().Position();
    engine::Vector3 inward = center - at;
    inward.y = 0;
    // A point 1.5 from the exit toward the room's centre: with the exit at z = 5 and the centre at
    // z = 0 it lies at z = 3.5. An exit almost on the centre gives no direction, and normalizing a
    // zero vector would give NaN, so +z is used instead.
    const engine::Vector3 stepIn =
        at + (glm::length(inward) > 0.1f ? glm::normalize(inward) : engine::Vector3(0, 0, 1)) *
                 kStepInDistance;
    // The step in lasts until the hero is within 0.3 of the point; then the code below sends it
    // back to the exit in the same frame.
    if (_isSteppingIn) {
        if (PathSteering::FlatDistance(view.heroPosition, stepIn) > 0.3f) {
            action = BotAction::Walk(stepIn, 0.3f, "stepping back into the room, " + what);
            return;
        }
        _isSteppingIn = false;
    }
    if (PathSteering::FlatDistance(view.heroPosition, at) > stop) {
        // Only an unbroken stand in the exit counts toward the wait.
        _exitWaitedSeconds = 0;
        action = BotAction::Walk(at, stop, what);
        return;
    }
    // The exit fires once the hero, having walked in, stands in it.
    _exitWaitedSeconds += view.deltaSeconds;
    // With frames of 0.25 s the fourth waiting frame reaches 1 s. The hero still stands in that
    // frame and steps in from the next one.
    if (_exitWaitedSeconds >= kExitWaitSeconds) {
        _exitWaitedSeconds = 0;
        _isSteppingIn = true;
    }
    action = BotAction::Stand(what);
}

// Must run after Carry, whose steering sets the state read here, and with the action as
// LeaveInteriorIfNeeded left it, so that _walkPoint is the goal really walked to.
void PlayBot::TrackWalk(const BotAction& action, const engine::Vector3& hero) {
    if (action.kind != BotAction::Kind::Walk) {
        // A strategy that stood because the walk was blocked sees it blocked
        // until the hero is moved, so it does not walk into the wall again.
        if (PathSteering::FlatDistance(hero, _blockedAt) > kBlockedMove) _isWalkBlocked = false;
        return;
    }
    _walkPoint = action.point;
    const PathSteering::State state = Steering().GetState();
    _isWalkBlocked =
        state == PathSteering::State::Unreachable || state == PathSteering::State::Blocked;
    // Moves along with each blocked walk frame, so kBlockedMove is measured from where the hero
    // last tried.
    if (_isWalkBlocked) _blockedAt = hero;
}

void PlayBot::Observe(const std::optional<QuestTarget>& quest, const engine::Vector3& hero,
                      float dt) {
    ProgressSample sample;
    // Between quests the last number is kept, so the gap itself is not taken for a change of
    // quest.
    sample.questNo = quest ? quest->questNo : _lastQuestNo;
    sample.questProgress = quest ? quest->progress : 0;
    sample.inventoryStamp = InventoryStamp();
    sample.heroPosition = hero;
    // A wave quest, or the hero home for the next wave, waits out the countdown.
    if (const game::EnemyWavesManager* waves = game::EnemyWavesManager::Instance();
        waves && quest && (quest->typeName == "QCompleteEnemyWave" || _town.IsHoldingForWave()) &&
        !waves->IsInWave() && waves->IsPlayerAvailableToWave() && waves->TimeLeftToNextWave() > 0)
        sample.waitedCountdown = static_cast<int>(waves->TimeLeftToNextWave());
    if (quest) _lastQuestNo = quest->questNo;
    if (!_watch.Observe(sample, dt)) return;
    const std::string which = sample.questNo >= 0 ? "on quest " + std::to_string(sample.questNo)
                                                  : std::string("before the first quest");
    // Names the limit that was hit, not the time measured.
    const float seconds = _watch.IsQuestStalled() ? _watch.questStallSeconds : _watch.stuckSeconds;
    End(Outcome::Stuck,
        std::string(_watch.IsQuestStalled() ? "Bot stuck: the quest has not moved for "
                                            : "Bot stuck: no progress for ") +
            std::to_string(static_cast<int>(seconds)) + " s of game time " + which + ", hero at " +
            PointText(hero) + ", while " + _what);
}

// Sets the outcome before asking the runtime to quit, so further updates before the quit takes
// effect do nothing.
void PlayBot::End(Outcome outcome, const std::string& line) {
    _outcome = outcome;
    _endLine = line;
    if (outcome == Outcome::Stuck)
        engine::Log::Error(line);
    else
        engine::Log::Info(line);
    engine::Runtime::Current().RequestQuit();
}

}  // namespace bot
