#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// An enemy banner of the level; the level hands each its persistent id.
class EnemyBannerInteractable : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}
    virtual void Init(const std::string& id) { _id = id; }
    const std::string& Id() const { return _id; }

private:
    std::string _id;
};

}  // namespace game
