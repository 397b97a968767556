#pragma once
#include "engine/world/render/LineRenderer.h"
#include "game/equipment/RangerWeapon.h"

namespace game {

// The hero's bow: a ranged weapon whose string is a line drawn back to the
// attach point while the draw animation holds it.
class BowWeapon : public RangerWeapon {
public:
    engine::Ref<engine::LineRenderer> rope;
    engine::Ref<engine::Transform> ropeStartPoint;
    engine::Ref<engine::Transform> ropeEndPoint;
    engine::Ref<engine::Transform> ropeAttachPoint;

    static void Reflect(engine::TypeBuilder& t);

    void AttachTheRope();
    void ReleaseTheRope();
    void RefreshLineRenderer();
    bool IsRopeAttached() const { return _isRopeAttached; }

protected:
    void LateUpdate() override;

private:
    bool _isRopeAttached = false;
};

}  // namespace game
