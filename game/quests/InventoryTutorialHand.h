#pragma once
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class QuestTutorialHands;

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

    // What both inventory steps do as they start: take the play screen's
    // hands for any they lack (hint: the play screen's hint for this step),
    // show the inventory's open button, hide its close button and hold the
    // hero still.
    static void BeginStep(engine::Ref<engine::GameObject>& openHand,
                          engine::Ref<engine::GameObject>& dragHand,
                          engine::Ref<engine::GameObject>& hintText,
                          engine::Ref<engine::GameObject> QuestTutorialHands::*hint);
    // While the screen is closed: the hand on the open button, the others hidden.
    static void ShowOpenHandOnly(const engine::Ref<engine::GameObject>& openHand,
                                 const engine::Ref<engine::GameObject>& dragHand,
                                 const engine::Ref<engine::GameObject>& hintText);
    // As a step ends: every hand hidden; for the current step also the close
    // button back and the hero free again.
    static void EndStep(const engine::Ref<engine::GameObject>& openHand,
                        const engine::Ref<engine::GameObject>& dragHand,
                        const engine::Ref<engine::GameObject>& hintText, bool isCurrentStep);
    // A step done before this launch: the open button shows from the start.
    static void ShowOpenButton();

    // One frame of the motion from source to destination (world positions).
    void Step(engine::GameObject& hand, const engine::Vector3& source,
              const engine::Vector3& destination, float speed, float deltaTime);

private:
    float _delay = kRestartDelay;
};

}  // namespace game
