/*
 * Plays a cutscene as one sequence. Escape waits for the dialogue to open and close, turns the
 * camera on, launches a jump for the invaders, then the ships' departure, and finally completes
 * the quest. The tweens run on their own and the sequence never waits for them, so the scene holds
 * together only through the timing constants. OnQuestEnded turns the camera off again.
 */
#include "game/quests/QInvadersEscaping.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/world/camera/VirtualCamera.h"
#include "engine/world/tween/Ease.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/dialogues/DialogueUI.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QInvadersEscaping)

void QInvadersEscaping::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("startDialogueTrigger", &QInvadersEscaping::startDialogueTrigger)
        .Field("startVirtualCamera", &QInvadersEscaping::startVirtualCamera)
        .Field("invaders", &QInvadersEscaping::invaders)
        .Field("ships", &QInvadersEscaping::ships)
        .Field("trailParticlePrefab", &QInvadersEscaping::trailParticlePrefab)
        .Field("shipsReachPoints", &QInvadersEscaping::shipsReachPoints);
}

void QInvadersEscaping::OnQuestStarted() {
    Quest::OnQuestStarted();
    if (DialogueTrigger* trigger = startDialogueTrigger.Get()) trigger->Trigger();
    StartSequence(Escape());
}

engine::Sequence QInvadersEscaping::Escape() {
    // The scene follows the dialogue; without one it plays at once.
    if (startDialogueTrigger && DialogueUI::Current()) {
        // Two waits are needed: the dialogue may not be open yet in the frame that triggered it,
        // and waiting only for it to be closed would then pass at once. The current UI is fetched
        // again in every check, so both loops also end if it disappears.
        while (DialogueUI::Current() && !DialogueUI::Current()->IsOpen())
            co_await engine::NextFrame{};
        while (DialogueUI::Current() && DialogueUI::Current()->IsOpen())
            co_await engine::NextFrame{};
    }
    SetCameraShown(true);
    for (const auto& invader : invaders)
        if (engine::GameObject* i = invader.Get()) JumpOntoAShip(*i);
    // Jumps last 1.2 to 1.4 seconds, while a ship leaves after this 1 second plus its own delay of
    // 0.5 to 1, so at 1.5 seconds at the earliest. Raising the jump time or lowering the delay can
    // make invaders land where a ship no longer is.
    co_await engine::WaitSeconds{kWaitBeforeShips};
    if (shipsReachPoints.size() < ships.size())
        engine::Log::Error("QInvadersEscaping '" + GetGameObject().Name() +
                           "': fewer shipsReachPoints than ships; the rest stay");
    // Ships and points are paired by index up to the shorter list: with three ships and two points
    // the third ship stays. A pair with an empty reference on either side is skipped.
    for (size_t i = 0; i < ships.size() && i < shipsReachPoints.size(); ++i)
        if (engine::GameObject* ship = ships[i].Get(); ship && shipsReachPoints[i])
            SailAway(*ship, *shipsReachPoints[i]);
    // Counted from the launch of the ships, not from their arrival, so the quest can complete
    // while they are still sailing.
    co_await engine::WaitSeconds{kWaitBeforeComplete};
    QuestWorld::Complete(*this);
}

// Sends one invader to a randomly chosen ship, so several may pick the same one. The landing
// position is read once, when the jump starts, and does not follow the ship.
void QInvadersEscaping::JumpOntoAShip(engine::GameObject& invader) {
    std::vector<engine::GameObject*> targets;
    for (const auto& ship : ships)
        if (engine::GameObject* s = ship.Get()) targets.push_back(s);
    // With no live ship there is nothing to index below, so the invader stays where it is.
    if (targets.empty()) return;
    engine::Random& random = engine::Runtime::Current().GetRandom();
    const float duration = random.Range(kJumpMinDuration, kJumpMaxDuration);
    engine::Transform& transform = invader.GetTransform();
    if (engine::GameObject* prefab = trailParticlePrefab.Get())
        engine::Runtime::Current().Instantiate(*prefab, transform.Position(), transform.Rotation(),
                                               &transform);
    engine::GameObject* ship =
        targets[static_cast<size_t>(random.Range(0, static_cast<int>(targets.size())))];
    engine::Tweens::Jump(transform, ship->GetTransform().Position(), kJumpPower, 1, duration)
        .SetEase(engine::Ease::InSine);
    // The callback runs later, when the invader may already be destroyed, so it holds a reference
    // it can check instead of a raw pointer.
    engine::Ref<engine::GameObject> self(&invader);
    // The shrinking overlaps the end of the jump: for a jump of 1.2 seconds it starts at 0.96 and
    // takes 0.6, ending at 1.56, which is 0.36 seconds after the landing. Only then is the invader
    // hidden.
    engine::Tweens::Scale(transform, kShrinkScale, duration / 2)
        .SetDelay(kShrinkStartShare * duration)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (engine::GameObject* i = self.Get()) i->SetActive(false);
        });
}

void QInvadersEscaping::SailAway(engine::GameObject& ship, const engine::Transform& reachPoint) {
    engine::Transform& transform = ship.GetTransform();
    // Tweens already running on the ship must stop first, or they would go on writing the same
    // transform as the move below.
    engine::TweenService::Current().Kill(&transform);
    const engine::Vector3 start = transform.Position();
    const engine::Vector3 end = reachPoint.Position();
    engine::Vector3 heading = end - start;
    // Dropping the height keeps the ship level while it turns; the move itself still goes to the
    // full end position.
    heading.y = 0;
    engine::Random& random = engine::Runtime::Current().GetRandom();
    engine::Ref<engine::GameObject> self(&ship);
    // With a speed-based tween the last argument is a speed, not a duration: 60 units at 12 take
    // about 5 seconds.
    auto handle = engine::Tweens::Move(transform, end, kShipSpeed)
                      .SetSpeedBased()
                      .SetEase(engine::Ease::InSine)
                      .SetDelay(random.Range(kShipMinDelay, kShipMaxDelay));
    // A point straight above, below or at the ship gives no direction, and normalizing a zero
    // vector would yield invalid numbers. The move is already set up, so the ship still travels,
    // just without turning.
    if (glm::length(heading) < 1e-4f) return;
    heading = glm::normalize(heading);
    handle.OnUpdate([self, heading] {
        engine::GameObject* s = self.Get();
        if (!s) return;
        // Turn a share of the frame time towards the heading each frame.
        engine::Transform& t = s->GetTransform();
        const engine::Quaternion now = t.Rotation();
        // The new forward is set only to read back the rotation it produces; the blended rotation
        // then replaces it in the same call. A frame of 0.02 seconds covers 2 percent of the
        // remaining turn, and the cap at 1 stops a frame longer than a second from overshooting.
        t.SetForward(heading);
        const engine::Quaternion target = t.Rotation();
        t.SetRotation(glm::slerp(now, target, std::min(1.0f, engine::Time::DeltaTime())));
    });
}

void QInvadersEscaping::OnQuestEnded() {
    Quest::OnQuestEnded();
    // A quest told to end while not current leaves the camera alone.
    if (!IsCurrentQuest()) return;
    SetCameraShown(false);
}

void QInvadersEscaping::SetCameraShown(bool isShown) {
    if (engine::VirtualCamera* view = startVirtualCamera.Get())
        view->GetGameObject().SetActive(isShown);
}

}  // namespace game
