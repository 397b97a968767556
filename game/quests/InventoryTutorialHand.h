#pragma once
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

// The pointing hand of the inventory quests: it shows only while no tile is
// dragged, waits a second on the source, then glides to the destination at
// its speed and starts over from the source once it is there.
class InventoryTutorialHand {
public:
    static constexpr float kRestartDelay = 1.0f;
    static constexpr float kArrivedDistance = 0.1f;

    void SetDelay(float seconds) { _delay = seconds; }
    float Delay() const { return _delay; }
    // Shows or hides a quest's hand or text object (null is left alone).
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool isShown);
    // The inventory screen's close button: the inventory quests hide it
    // until they are done.
    static void SetCloseButtonShown(bool isShown);

    // One frame of the motion from source to destination (world positions).
    void Step(engine::GameObject& hand, const engine::Vector3& source,
              const engine::Vector3& destination, float speed, float deltaTime);

private:
    float _delay = kRestartDelay;
};

}  // namespace game
