/*
 * Plays the loss of the player's ship as a chain of callbacks. OnQuestStarted sends the funnel to
 * the ship, the end of that tween calls OnTornadoArrived, and the end of the lift calls
 * OnShipLifted, which starts FollowTornado and completes the quest. When the funnel, ship, model
 * or follow point is missing, the chain is cut short but still completes the quest.
 * _isTornadoHitTheShip ties the parts together: OnShipLifted sets it, OnQuestEnded clears it, and
 * FollowTornado counts its remaining time only while it is clear.
 */
#include "game/quests/QTornado.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/tween/Tweens.h"
#include "game/quests/QuestWorld.h"
#include "game/ship/PlayerShipController.h"
#include "game/ship/Ship.h"

namespace game {

ENGINE_REGISTER_TYPE(QTornado)

void QTornado::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("tornado", &QTornado::tornado)
        .Field("ship", &QTornado::ship)
        .Field("tornadoShipFollowPoint", &QTornado::tornadoShipFollowPoint)
        .Field("shipModelTransform", &QTornado::shipModelTransform)
        .Field("tornadoAppearTween", &QTornado::tornadoAppearTween)
        .Field("shipInTornadoPositionLerpSpeed", &QTornado::shipInTornadoPositionLerpSpeed)
        .Field("shipInTornadoRotationLerpSpeed", &QTornado::shipInTornadoRotationLerpSpeed);
}

void QTornado::Prepare() {
    Quest::Prepare();
    // The storm is not on the sea before its quest.
    if (engine::GameObject* funnel = tornado.Get()) funnel->SetActive(false);
}

void QTornado::OnQuestStarted() {
    Quest::OnQuestStarted();
    engine::GameObject* funnel = tornado.Get();
    Ship* target = ship.Get();
    if (!funnel || !target) {
        // Nothing to play: the voyage still ends, so the chain never stalls here.
        LoseShip();
        QuestWorld::Complete(*this);
        return;
    }
    funnel->SetActive(true);
    // A restarted quest must not leave tweens of an earlier run moving the same transforms.
    KillTweens();
    engine::Transform& funnelTransform = funnel->GetTransform();
    // As a child of the ship, the funnel can aim at local zero and still meet a ship that moves
    // during the approach.
    funnelTransform.SetParent(&target->GetGameObject().GetTransform(), true);
    // The callback holds a Ref, not a bare this, so it does nothing once the quest is gone.
    engine::Ref<QTornado> self(this);
    _approach =
        engine::Tweens::LocalMove(funnelTransform, engine::Vectors::Zero, tornadoAppearTween)
            .SetEase(engine::Ease::OutSine)
            .OnComplete([self] {
                if (QTornado* quest = self.Get()) quest->OnTornadoArrived();
            });
}

void QTornado::OnTornadoArrived() {
    if (engine::GameObject* funnel = tornado.Get()) funnel->GetTransform().SetParent(nullptr, true);
    engine::Transform* model = shipModelTransform.Get();
    engine::Transform* point = tornadoShipFollowPoint.Get();
    // Without a model or a point there is no lift to play, so the ship is lost at once and
    // FollowTornado ends on its first pass.
    if (!model || !point) {
        OnShipLifted();
        return;
    }
    model->SetParent(point, true);
    _turn = engine::Tweens::LocalRotate(*model, engine::Vectors::Zero, kLiftSeconds);
    engine::Ref<QTornado> self(this);
    // Turn and jump both last kLiftSeconds; only the jump carries the callback, so OnShipLifted
    // runs once per lift.
    _jump = engine::Tweens::LocalJump(*model, engine::Vectors::Zero, 1, 1, kLiftSeconds)
                .OnComplete([self] {
                    if (QTornado* quest = self.Get()) quest->OnShipLifted();
                });
}

void QTornado::OnShipLifted() {
    LoseShip();
    if (engine::Transform* model = shipModelTransform.Get()) model->SetParent(nullptr, true);
    // Set before the sequence starts and before completion, so the follow time cannot begin to run
    // out until OnQuestEnded clears it.
    _isTornadoHitTheShip = true;
    StopSequence(_follow);
    _follow = StartSequence(FollowTornado());
    QuestWorld::Complete(*this);
}

void QTornado::LoseShip() {
    Ship* lost = ship.Get();
    if (!lost) return;
    engine::Runtime& runtime = engine::Runtime::Current();
    if (engine::NavMeshAgent* agent = lost->Agent()) {
        agent->SetIsStopped(true);
        runtime.Destroy(agent);
    }
    if (PlayerShipController* controller = lost->ShipController()) {
        controller->Deactivate();
        runtime.Destroy(controller);
    }
}

engine::Sequence QTornado::FollowTornado() {
    float afterEnd = 0;
    while (afterEnd < kFollowAfterEndSeconds) {
        engine::Transform* model = shipModelTransform.Get();
        engine::Transform* point = tornadoShipFollowPoint.Get();
        if (!model || !point) co_return;
        const float dt = engine::Time::DeltaTime();
        // The factor is capped at 1 so the model never overshoots the point. At speed 100, a 0.02
        // s frame gives 2, capped to 1, and the model lands on the point; a 0.005 s frame gives
        // 0.5 and closes half the gap.
        const float move = std::min(1.0f, shipInTornadoPositionLerpSpeed * dt);
        const float turn = std::min(1.0f, shipInTornadoRotationLerpSpeed * dt);
        model->SetPosition(glm::mix(model->Position(), point->Position(), move));
        model->SetRotation(glm::slerp(model->Rotation(), point->Rotation(), turn));
        // Time adds up only after the quest has ended: with 0.25 s frames, six such passes reach
        // 1.5 and the loop stops.
        if (!_isTornadoHitTheShip) afterEnd += dt;
        co_await engine::NextFrame{};
    }
}

void QTornado::OnQuestEnded() {
    Quest::OnQuestEnded();
    _isTornadoHitTheShip = false;
}

void QTornado::KillTweens() {
    _approach.Kill();
    _turn.Kill();
    _jump.Kill();
}

void QTornado::OnDestroy() {
    KillTweens();
    Quest::OnDestroy();
}

}  // namespace game
