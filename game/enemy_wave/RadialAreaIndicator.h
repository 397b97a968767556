#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/physics/CollisionLayers.h"

namespace engine {
class Collider;
}

namespace game {

class Damageable;

// The warning ring of an enemy's area skill on the ground: its fill grows
// from nothing to the full ring over fillDuration, and when it is full the
// skill hurts what stands inside checkAreaRadius (three targets at most).
class RadialAreaIndicator : public engine::Behaviour {
public:
    static constexpr int kDetectBufferSize = 3;

    // The object whose scale shows the fill.
    engine::Ref<engine::Transform> fillParent;
    float fillDuration = 1;
    float checkAreaRadius = 2;

    static void Reflect(engine::TypeBuilder& t);

    // The fill: scale 0 at once, then clock / fillDuration every frame; ends
    // once the clock has reached fillDuration. Await it from the caller.
    engine::Sequence FillCoroutine();
    // The damageables on mask within checkAreaRadius of the ring's centre.
    std::vector<Damageable*> CheckArea(engine::LayerMask mask);
    // How far the fill has come, 0..1.
    float FillFraction() const;

private:
    void SetFill(float fraction);

    std::array<engine::Collider*, kDetectBufferSize> _detectedColliders{};
};

}  // namespace game
