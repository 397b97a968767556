#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

class EnemyWavesManager;

// A place in the level where wave enemies appear. It registers with the
// wave manager on its first frame and whenever it is switched on, and leaves
// it when switched off, so an inactive point is never used.
class EnemyWaveSpawnPoint : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}

    bool IsAddedToManager() const { return _isAddedToManager; }
    // Registers with a manager that arrived after this point's first frame.
    void JoinManager(EnemyWavesManager& manager);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isAddedToManager = false;
};

}  // namespace game
