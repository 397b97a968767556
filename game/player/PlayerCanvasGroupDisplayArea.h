#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

// A trigger area in the level that fades a world-space panel in while the
// player is inside it and out (then off) when they leave.
class PlayerCanvasGroupDisplayArea : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    static constexpr float kFadeSeconds = 0.5f;

    static void Reflect(engine::TypeBuilder& t) { t.Field("canvasGroup", &PlayerCanvasGroupDisplayArea::canvasGroup); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Start() override;

private:
    static bool IsPlayer(engine::Collider& other);
    void FadeTo(float alpha, bool isDeactivatedAfter);
};

}  // namespace game
