#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/harvesting/HarvestableDefaultValues.h"

namespace game {

class Harvestable;

// Regrows the scene's bare resource nodes. It knows each node template's
// untouched look (recorded on its first frame, in template order, which is
// what a node's prefabIndex refers to) and counts down the nodes waiting for
// regrowth, regrowing at most one per frame.
class GlobalHarvestableRestoreManager : public engine::Behaviour {
public:
    // The node templates, level data.
    std::vector<engine::Ref<Harvestable>> harvestablePrefabs;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("harvestablePrefabs", &GlobalHarvestableRestoreManager::harvestablePrefabs);
    }

    // The cached instance, else the first manager of the loaded scenes (or none).
    static GlobalHarvestableRestoreManager* Instance();

    // Starts a node's regrowth countdown (its RestoreTimeLeft); a node already
    // waiting is not listed twice.
    void AddAHarvestableToRestoring(Harvestable* harvestable);
    // The recorded look of a template, or null (with an error line) for an
    // index outside the template list.
    const HarvestableDefaultValues* GetDefaultValuesByIndex(int prefabIndex);

    const std::vector<engine::Ref<Harvestable>>& HarvestablesInRestoring() const {
        return _harvestableInRestoring;
    }

    // The look of one template: its local scale and its parts' materials and
    // local poses, parts found as a node finds them.
    static HarvestableDefaultValues RecordDefaultValues(const Harvestable& prefab);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Slot {
        engine::Ref<GlobalHarvestableRestoreManager> instance;
    };

    void RecordTemplates();

    std::vector<HarvestableDefaultValues> _harvestableDefaultValues;
    std::vector<engine::Ref<Harvestable>> _harvestableInRestoring;
    bool _isRecorded = false;
};

}  // namespace game
