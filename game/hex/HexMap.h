#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// The level's map of hex tiles, which finds neighbours.
class HexMap : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}
    virtual void Init() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};

}  // namespace game
