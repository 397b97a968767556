#pragma once

namespace engine {
class TypeBuilder;
}

namespace game {

class ItemData;
class IncrementalIntegerData;

// One item kind consumed by an item upgrade, with an amount that grows with
// the level being upgraded from.
class IncrementalItemRequirement {
public:
    game::ItemData* ItemData = nullptr;

    static void Reflect(engine::TypeBuilder& t);

    // The amount needed at level (the count curve's list, no curve range);
    // 0 when no count is configured.
    int Count(int level) const;

private:
    IncrementalIntegerData* countData = nullptr;
};

}  // namespace game
