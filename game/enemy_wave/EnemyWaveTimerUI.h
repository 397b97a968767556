#pragma once
#include <string>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The countdown between waves: a bar that fills as the next wave nears, a
// pointer that walks from its left point to its right point, and the time
// left as "2m 6s" (minutes only when there is at least one).
class EnemyWaveTimerUI : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> enemyWaveTimerBar;
    engine::Ref<engine::Image> enemyWaveTimerFillImage;
    engine::Ref<engine::Text> enemyWaveTimerText;
    engine::Ref<engine::Transform> enemyWavePointer;
    engine::Ref<engine::Transform> enemyWavePointerLeftPoint;
    engine::Ref<engine::Transform> enemyWavePointerRightPoint;

    static void Reflect(engine::TypeBuilder& t);

    // Whole minutes, then the rest in seconds rounded up: 125.3 s reads
    // "2m 6s", 59.2 s "60s".
    static std::string TimeText(float timeLeft);
    // How far the countdown has gone, 0..1.
    static float Progress(float timeLeft, float waveTimer);

    void Show();
    void Hide();
    bool IsShown() const;
    void Refresh(float timeLeft, float waveTimer);
};

}  // namespace game
