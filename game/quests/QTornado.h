#pragma once
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/tween/TweenHandle.h"
#include "game/quests/Quest.h"

namespace game {

class Ship;

// The storm that ends the first voyage. At its start the tornado closes in on
// the ship over tornadoAppearTween seconds; on arrival it lets go of the
// ship, whose model is lifted into the funnel (a half-second turn and jump to
// tornadoShipFollowPoint). Once it lands there the player's ship is lost (its
// agent and steering removed) and the quest completes; the model keeps
// following the funnel until 1.5 seconds after the quest ends.
class QTornado : public Quest {
public:
    static constexpr float kLiftSeconds = 0.5f;
    static constexpr float kFollowAfterEndSeconds = 1.5f;

    engine::Ref<engine::GameObject> tornado;
    engine::Ref<Ship> ship;
    // A point carried by the tornado, where the caught ship turns.
    engine::Ref<engine::Transform> tornadoShipFollowPoint;
    // The ship's model, lifted into the funnel.
    engine::Ref<engine::Transform> shipModelTransform;
    float tornadoAppearTween = 3;
    float shipInTornadoPositionLerpSpeed = 100;
    float shipInTornadoRotationLerpSpeed = 100;

    static void Reflect(engine::TypeBuilder& t);

    void Prepare() override;
    void OnQuestStarted() override;
    void OnQuestEnded() override;

    bool IsTornadoHitTheShip() const { return _isTornadoHitTheShip; }

protected:
    void OnDestroy() override;

private:
    void OnTornadoArrived();
    void OnShipLifted();
    void LoseShip();
    engine::Sequence FollowTornado();
    void KillTweens();

    bool _isTornadoHitTheShip = false;
    engine::TweenHandle _approach;
    engine::TweenHandle _turn;
    engine::TweenHandle _jump;
    engine::SequenceHandle _follow;
};

}  // namespace game
