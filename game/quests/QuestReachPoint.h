#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace game {

class Quest;

// A trigger volume in the level: when the player (or the player's ship)
// enters it while its quest is current, that quest's progress is set to its
// target. It deactivates its object on any such entry.
class QuestReachPoint : public engine::Behaviour {
public:
    engine::Ref<Quest> quest;

    static void Reflect(engine::TypeBuilder& t);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
