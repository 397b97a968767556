#include "engine/world/physics/CapsuleMover.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMaxResolveIterations = 4;
constexpr float kSeparationMargin = 1e-4f;
const Vector3 kUp(0, 1, 0);

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector3 Horizontal(const Vector3& v) { return Vector3(v.x, 0, v.z); }

}  // namespace

LayerMask CapsuleMover::Mask(const PhysicsWorld& world) const {
    return world.Layers().InteractionMask(layer) & collisionMask;
}

WorldShape CapsuleMover::ShapeAt(const Vector3& position, float extraRadius) const {
    const float r = std::max(0.01f, radius);
    const float halfSegment = std::max(0.0f, height * 0.5f - r);
    const Vector3 c = position + center;
    return WorldShape::Capsule(c - kUp * halfSegment, c + kUp * halfSegment, r + extraRadius);
}

bool CapsuleMover::IsWalkable(const Vector3& normal) const {
    return normal.y >= std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
}

std::uint8_t CapsuleMover::Classify(const Vector3& normal) const {
    if (normal.y > 0 && IsWalkable(normal)) return CollisionBelow;
    if (normal.y < -0.3f) return CollisionAbove;
    return CollisionSides;
}

// Moves in pieces no longer than half the radius; after each piece the capsule
// is pushed out of what it entered and the rest of the move loses the part that
// points into the surfaces met, which makes it slide along them.
CapsuleMover::Slide CapsuleMover::SlideMove(PhysicsWorld& world, const Vector3& start,
                                            const Vector3& move, bool isHorizontal) const {
    Slide result{start, CollisionNone};
    const LayerMask mask = Mask(world);
    const float skin = std::max(0.0f, skinWidth);
    const float maxPiece = std::max(0.01f, radius * 0.5f);
    const int maxPieces = static_cast<int>(std::ceil(glm::length(move) / maxPiece)) + 4;
    Vector3 remaining = move;
    std::array<Contact, 16> contacts;
    for (int piece = 0; piece < maxPieces && (piece == 0 || glm::length(remaining) > 1e-6f);
         ++piece) {
        Vector3 step = remaining;
        const float len = glm::length(step);
        if (len > maxPiece) step *= maxPiece / len;
        const Vector3 before = result.position;
        result.position += step;
        remaining -= step;

        bool isFree = false;
        for (int iteration = 0; iteration <= kMaxResolveIterations; ++iteration) {
            const int count =
                world.ComputeContacts(ShapeAt(result.position, skin), mask, ignoreCollider, contacts);
            if (count == 0) {
                isFree = true;
                break;
            }
            if (iteration == kMaxResolveIterations) break;
            const Contact* deepest = &contacts[0];
            for (int k = 1; k < count; ++k)
                if (contacts[k].depth > deepest->depth) deepest = &contacts[k];
            Vector3 normal = deepest->normal;
            float push = deepest->depth + kSeparationMargin;
            if (normal.y > 0 && IsWalkable(normal)) {
                // Walkable ground lifts the capsule straight up, so neither a
                // walk up a ramp nor the press of gravity on it slides it back.
                push /= std::max(normal.y, 0.1f);
                normal = kUp;
            } else if (isHorizontal && normal.y > 0) {
                // Walking into steep ground must not lift the capsule up it:
                // push straight back instead.
                const Vector3 flat = Horizontal(normal);
                const float flatLen = glm::length(flat);
                if (flatLen > 1e-4f) {
                    push /= flatLen;
                    normal = flat / flatLen;
                }
            }
            result.position += normal * push;
            result.flags |= Classify(deepest->normal);
            const float into = glm::dot(remaining, normal);
            if (isHorizontal) {
                if (into < 0) remaining -= normal * into;
            } else if (into < 0 && (IsWalkable(normal) || normal.y < 0)) {
                // Landed on walkable ground or met a ceiling: the rise or fall
                // ends here. Pressing down on a steep face or an edge goes on,
                // so the capsule slips off it, but never turns into a walk.
                remaining = Vector3(0);
            }
        }
        if (!isFree) {
            // Wedged: a deeper overlap than the skin is never accepted.
            const int count = world.ComputeContacts(ShapeAt(result.position), mask,
                                                    ignoreCollider, contacts);
            if (count > 0) {
                result.position = before;
                break;
            }
        }
    }
    return result;
}

bool CapsuleMover::IsOnGround(PhysicsWorld& world, const Vector3& position) const {
    const float skin = std::max(0.0f, skinWidth);
    std::array<Contact, 16> contacts;
    const Vector3 probe = position - kUp * (skin + 0.02f);
    const int count =
        world.ComputeContacts(ShapeAt(probe, skin), Mask(world), ignoreCollider, contacts);
    for (int k = 0; k < count; ++k)
        if (IsWalkable(contacts[k].normal)) return true;
    return false;
}

// Up by stepOffset, across, then down again: accepted only when it ends on
// walkable ground.
bool CapsuleMover::TryStepUp(PhysicsWorld& world, const Vector3& start, const Vector3& horizontal,
                             Slide& result) const {
    const Slide up = SlideMove(world, start, kUp * stepOffset, false);
    const float lift = up.position.y - start.y;
    if (lift <= 1e-4f) return false;
    const Slide across = SlideMove(world, up.position, horizontal, true);
    const Slide down =
        SlideMove(world, across.position, -kUp * (lift + std::max(0.0f, skinWidth)), false);
    if ((down.flags & CollisionBelow) == 0) return false;
    result.position = down.position;
    result.flags = static_cast<std::uint8_t>((across.flags & ~CollisionBelow) | down.flags);
    return true;
}

MoveResult CapsuleMover::Move(PhysicsWorld& world, const Vector3& position, const Vector3& delta) {
    if (!IsFinite(position) || !IsFinite(delta)) {
        Log::Error("Capsule mover: Move with a position or motion that is not a number");
        return MoveResult{position, CollisionNone, _isGrounded};
    }
    Vector3 current = position;
    std::uint8_t flags = CollisionNone;
    const Vector3 horizontal = Horizontal(delta);
    if (glm::length(horizontal) > 1e-6f) {
        Slide plain = SlideMove(world, current, horizontal, true);
        if ((plain.flags & CollisionSides) && _isGrounded && stepOffset > 0) {
            Slide stepped;
            const Vector3 dir = glm::normalize(horizontal);
            if (TryStepUp(world, current, horizontal, stepped) &&
                glm::dot(stepped.position - current, dir) >
                    glm::dot(plain.position - current, dir) + 1e-3f)
                plain = stepped;
        }
        current = plain.position;
        flags |= plain.flags;
    }
    if (std::abs(delta.y) > 1e-6f) {
        const Slide vertical = SlideMove(world, current, Vector3(0, delta.y, 0), false);
        current = vertical.position;
        flags |= vertical.flags;
    }
    if (glm::length(delta) <= 1e-6f) {
        // Nothing to move: still free the capsule if something moved into it.
        const Slide settle = SlideMove(world, current, Vector3(0), false);
        current = settle.position;
    }
    bool isGrounded = (flags & CollisionBelow) != 0;
    if (!isGrounded && delta.y <= 0) isGrounded = IsOnGround(world, current);
    _isGrounded = isGrounded;
    _flags = flags;
    return MoveResult{current, flags, isGrounded};
}

}  // namespace engine
