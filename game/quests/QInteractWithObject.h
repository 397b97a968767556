#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class InteractableObject;

// Completes when its interactable object has been opened. The object cannot
// be used before the quest (its collider is off from load until the start).
// An object saved as opened in an earlier run counts as opened and is left
// as it is: it is not shown again.
class QInteractWithObject : public Quest {
public:
    engine::Ref<InteractableObject> interactableObject;

    static void Reflect(engine::TypeBuilder& t);

    void Prepare() override;
    void OnQuestStarted() override;
    void ManualUpdate() override;

private:
    bool IsOpened() const;
    void SetColliderEnabled(bool isEnabled);
};

}  // namespace game
