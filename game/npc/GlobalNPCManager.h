#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"

namespace game {

class LevelController;
class Enemy;
class NPC;
class Villager;

// The one registry of living NPCs in the scene. It calls every NPC's
// ManualUpdate once per frame, keeps the villagers' list, and decides where
// every villager lives or works: the housing pass moves unemployed villagers
// into worker buildings with room, shelters the rest in houses and sends any
// overflow to the center tower (a villager sheltered there counts as without
// a home, so it moves into a house built later).
class GlobalNPCManager : public engine::Behaviour {
public:
    // Raised at the end of every housing pass.
    engine::Event<> OnHousingChecked;

    static void Reflect(engine::TypeBuilder&) {}

    // The registered instance, else the one in the scene, else null.
    static GlobalNPCManager* Instance();

    void ANPCAppeared(NPC& npc);
    void ANPCDisappeared(NPC& npc);
    // The housing pass; skipped before the level's first pass when asked.
    void CheckHousingForVillagers(bool skipIfNotInitializedYet);
    void Editor_CheckHousingForVillagers() { CheckHousingForVillagers(false); }

    const std::vector<engine::Ref<NPC>>& NPCs() const { return _npcs; }
    const std::vector<engine::Ref<Villager>>& Villagers() const { return _villagers; }
    const std::vector<engine::Ref<Enemy>>& Enemies() const { return _enemies; }
    bool IsInitialized() const { return _isInitialized; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Sequence InitializeWhenLevelReady();
    void RunHousingPass(LevelController& level);

    std::vector<engine::Ref<NPC>> _npcs;
    std::vector<engine::Ref<Villager>> _villagers;
    std::vector<engine::Ref<Enemy>> _enemies;
    // Reused every frame so the update walks a snapshot without allocating.
    std::vector<engine::Ref<NPC>> _updateSnapshot;
    bool _isInitialized = false;
};

}  // namespace game
