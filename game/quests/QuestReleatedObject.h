#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace game {

class Quest;

// An object shown once a quest is finished, or (reversed) only until then.
class QuestReleatedObject : public engine::Behaviour {
public:
    engine::Ref<Quest> targetQuest;
    bool isReverse = false;

    static void Reflect(engine::TypeBuilder& t);

    // Active exactly when "target finished" differs from isReverse.
    void CheckStatus();

protected:
    void Start() override;

private:
    bool _isSubscribed = false;
};

}  // namespace game
