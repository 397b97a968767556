#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// The base of every building: a persistent id handed out by the level
// controller, its number in the level, and the stats the level's multipliers
// scale. It joins the level's registries on its first frame and leaves them
// when destroyed.
class Building : public engine::Behaviour {
public:
    std::string id;

    static void Reflect(engine::TypeBuilder& t) { t.Field("id", &Building::id); }

    // Takes the effective id; an empty id keeps the configured one. A second
    // call with a different id is ignored.
    virtual void Initialize(const std::string& newId);
    // Re-reads the level's stat multipliers.
    virtual void RefreshStats() {}

    const std::string& ID() const { return id; }
    int BuildingNo() const { return _buildingNo; }
    void SetBuildingNo(int no) { _buildingNo = no; }
    bool IsInitialized() const { return _isInitialized; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int _buildingNo = 0;
    bool _isInitialized = false;
};

}  // namespace game
