// Stand-ins for the production and conversion buildings while their own
// implementation is not on this branch: the numbers the villager assignment
// screen reads, and empty overrides so the classes exist. CMake compiles this
// file into the game suite only while game/building/AutoProductionBuilding.cpp
// is missing.
#include "engine/core/GameObject.h"
#include "game/building/AutoProductionBuilding.h"
#include "game/building/ConversionBuilding.h"
#include "game/utility/incremental_value/IncrementalFloatData.h"

namespace game {

void AutoProductionBuilding::Reflect(engine::TypeBuilder& t) {
    WorkerBuilding::Reflect(t);
}
float AutoProductionBuilding::UnitProduceDuration() const {
    return unitProduceDurationData ? unitProduceDurationData->CalculateWithoutCurve(Level()) : 0;
}
void AutoProductionBuilding::ManualStart() {
    WorkerBuilding::ManualStart();
}
void AutoProductionBuilding::Collapsed() {
    WorkerBuilding::Collapsed();
}
void AutoProductionBuilding::Refresh(bool isLevelUppedJustNow) {
    WorkerBuilding::Refresh(isLevelUppedJustNow);
}
void AutoProductionBuilding::AssignAVillager(Villager& villager,
                                             bool setVillagerPositionInstantly) {
    WorkerBuilding::AssignAVillager(villager, setVillagerPositionInstantly);
}
void AutoProductionBuilding::AVillagerStartedToWork(Villager& villager) {
    WorkerBuilding::AVillagerStartedToWork(villager);
}
void AutoProductionBuilding::UnAssignAVillager(Villager& villager) {
    WorkerBuilding::UnAssignAVillager(villager);
}
void AutoProductionBuilding::PlayerEnter(Player&) {}
void AutoProductionBuilding::PlayerExit(Player&) {}
void AutoProductionBuilding::OnTriggerStay(engine::Collider&) {}
void AutoProductionBuilding::Update() {}

void ConversionBuilding::Reflect(engine::TypeBuilder& t) {
    WorkerBuilding::Reflect(t);
}
float ConversionBuilding::IdleConversionDuration() const {
    return idleConversionDuration;
}
void ConversionBuilding::ManualStart() {
    WorkerBuilding::ManualStart();
}
void ConversionBuilding::Refresh(bool isLevelUppedJustNow) {
    WorkerBuilding::Refresh(isLevelUppedJustNow);
}
void ConversionBuilding::PlayerEnter(Player&) {}
void ConversionBuilding::PlayerExit(Player&) {}
void ConversionBuilding::Update() {}

}  // namespace game
