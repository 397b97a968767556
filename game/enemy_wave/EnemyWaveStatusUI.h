#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Text.h"

namespace game {

// The enemy counter of a running wave: the number still standing.
class EnemyWaveStatusUI : public engine::Behaviour {
public:
    engine::Ref<engine::Text> enemyCounterText;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("enemyCounterText", &EnemyWaveStatusUI::enemyCounterText);
    }

    void Show();
    void Hide();
    bool IsShown() const;
    // Shows current; max is not shown.
    void Refresh(int current, int max);
};

}  // namespace game
