/*
 * Gives a building's constructions ids derived from its own and funnels their completions into one
 * event. Initialize subscribes to each construction before binding it, so progress restored from
 * the save and areas forced complete later by SetToDefaultLevel reach listeners by the same path.
 */
#include "game/building/Constructable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/unlockable_areas/SpendArea.h"

namespace game {

ENGINE_REGISTER_TYPE(Constructable)

std::string Constructable::SpendAreaTitle(const std::string& title, int construction, int area,
                                          int areaCount) {
    if (area == 0)
        return construction == 0 ? title : title + " Lv. " + std::to_string(construction + 1);
    // Area 0 carries no count, so three areas read "T", "T (1/3)" and "T (2/3)".
    return title + " (" + std::to_string(area) + "/" + std::to_string(areaCount) + ")";
}

void Constructable::Initialize(const std::string& targetID) {
    if (_isInitialized) return;
    _isInitialized = true;
    _id = targetID;
    for (size_t i = 0; i < constructions.size(); ++i) {
        Construction* construction = constructions[i].Get();
        if (!construction) {
            engine::Log::Error("Constructable '" + GetGameObject().Name() + "': construction " +
                               std::to_string(i) +
                               " is missing; the building cannot rise past level " +
                               std::to_string(i));
            // A gap still uses up its index, so the constructions after it keep their ids, and
            // with them their saved progress.
            continue;
        }
        // Binding an already paid construction raises OnCompleted inside Initialize; subscribing
        // afterwards would miss it.
        SubscribeWhileAlive(construction->OnCompleted,
                            [this](bool isJustNow) { OnAConstructionCompleted.Raise(isJustNow); });
        construction->Initialize(ConstructionID(_id, static_cast<int>(i)));
        const std::vector<SpendArea*> areas =
            construction->GetGameObject().GetComponentsInChildren<SpendArea>(true);
        const int count = static_cast<int>(areas.size());
        for (int j = 0; j < count; ++j)
            areas[j]->SetTitleText(SpendAreaTitle(title, static_cast<int>(i), j, count));
    }
}

void Constructable::SetToDefaultLevel() {
    // The cast keeps the comparison signed: a defaultLevel of -1 completes nothing, while 1
    // completes constructions 0 and 1.
    for (size_t i = 0; i < constructions.size() && static_cast<int>(i) <= defaultLevel; ++i) {
        Construction* construction = constructions[i].Get();
        if (!construction) continue;
        for (SpendArea* area :
             construction->GetGameObject().GetComponentsInChildren<SpendArea>(true))
            area->SetAsCompletedForcefully();
    }
}

void Constructable::ResetSave() {
    for (const auto& construction : constructions)
        if (construction) construction->ResetSave();
}

}  // namespace game
