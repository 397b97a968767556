#pragma once
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace engine {
class VirtualCamera;
}

namespace game {

class DialogueTrigger;

// A scripted scene: after its dialogue the camera looks on while the
// invaders leap onto their ships, trailing, shrink away, and the ships sail
// off to their reach points; it completes two seconds later.
class QInvadersEscaping : public Quest {
public:
    static constexpr float kJumpPower = 5;
    static constexpr float kJumpMinDuration = 1.2f;
    static constexpr float kJumpMaxDuration = 1.4f;
    static constexpr float kShrinkScale = 0.25f;
    static constexpr float kShrinkStartShare = 0.8f;
    static constexpr float kShipSpeed = 12;
    static constexpr float kShipMinDelay = 0.5f;
    static constexpr float kShipMaxDelay = 1;
    static constexpr float kWaitBeforeShips = 1;
    static constexpr float kWaitBeforeComplete = 2;

    engine::Ref<DialogueTrigger> startDialogueTrigger;
    engine::Ref<engine::VirtualCamera> startVirtualCamera;
    std::vector<engine::Ref<engine::GameObject>> invaders;
    std::vector<engine::Ref<engine::GameObject>> ships;
    engine::Ref<engine::GameObject> trailParticlePrefab;
    // One per ship, in the same order.
    std::vector<engine::Ref<engine::Transform>> shipsReachPoints;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;
    void OnQuestEnded() override;

private:
    engine::Sequence Escape();
    void JumpOntoAShip(engine::GameObject& invader);
    void SailAway(engine::GameObject& ship, const engine::Transform& reachPoint);
    void SetCameraShown(bool isShown);
};

}  // namespace game
