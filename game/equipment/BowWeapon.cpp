/*
 * Draws the bowstring as a line of two or three points, redrawn in every LateUpdate and also at
 * once when the rope is attached or released.
 */
#include "game/equipment/BowWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_TYPE(BowWeapon)

void BowWeapon::Reflect(engine::TypeBuilder& t) {
    RangerWeapon::Reflect(t);
    t.Field("rope", &BowWeapon::rope)
        .Field("ropeStartPoint", &BowWeapon::ropeStartPoint)
        .Field("ropeEndPoint", &BowWeapon::ropeEndPoint)
        .Field("ropeAttachPoint", &BowWeapon::ropeAttachPoint);
}

void BowWeapon::AttachTheRope() {
    _isRopeAttached = true;
    RefreshLineRenderer();
}

void BowWeapon::ReleaseTheRope() {
    _isRopeAttached = false;
    RefreshLineRenderer();
}

void BowWeapon::LateUpdate() {
    RefreshLineRenderer();
}

void BowWeapon::RefreshLineRenderer() {
    engine::LineRenderer* line = rope.Get();
    if (!line || !ropeStartPoint || !ropeEndPoint) return;
    const bool isDrawn = _isRopeAttached && ropeAttachPoint;
    // The count is set before the points are written. Held, the points 0, 1 and 2 are start,
    // attach point and end; otherwise 0 and 1 are start and end, a straight string.
    line->SetPositionCount(isDrawn ? 3 : 2);
    int i = 0;
    line->SetPosition(i++, ropeStartPoint->Position());
    if (isDrawn) line->SetPosition(i++, ropeAttachPoint->Position());
    line->SetPosition(i, ropeEndPoint->Position());
}

}  // namespace game
