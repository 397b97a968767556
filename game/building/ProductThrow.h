#pragma once
#include <string>

#include "engine/core/Math.h"

namespace game {

class Collectable;
class ItemData;

// How town buildings hand out what they make: a pooled collectable of the
// item, thrown in an arc from above the building while it grows to full size,
// ready to collect once it has landed.
class ProductThrow {
public:
    static constexpr float kStartHeight = 1;
    static constexpr float kJumpHeight = 4;
    static constexpr float kSeconds = 0.75f;

    // An unready collectable of the item's pool under the level, its tweens
    // stopped; null with an error line naming owner when there is none.
    static Collectable* TakeFromPool(const ItemData* item, const std::string& owner);
    // Returns a taken object to its pool (or destroys it without a pool).
    static void Return(Collectable& product);
    // Jumps product from kStartHeight above from to target at half scale,
    // growing to full, and makes it ready at the end.
    static void Throw(Collectable& product, const engine::Vector3& from,
                      const engine::Vector3& target);
};

}  // namespace game
