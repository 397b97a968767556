#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// An island of hex tiles. Islands unlocked by default show from the start;
// the others wait, hidden, for their unlock.
class HexIsland : public engine::Behaviour {
public:
    bool isUnlockedAsDefault = false;
    static void Reflect(engine::TypeBuilder& t) { t.Field("isUnlockedAsDefault", &HexIsland::isUnlockedAsDefault); }

    bool IsUnlockedAsDefault() const { return isUnlockedAsDefault; }
    // Its position among the level's islands.
    virtual void Init(int index) { _index = index; }
    int Index() const { return _index; }

private:
    int _index = -1;
};

}  // namespace game
