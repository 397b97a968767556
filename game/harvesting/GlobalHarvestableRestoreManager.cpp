/*
 * Keeps one look record per template and a waiting list of bare nodes. A node adds itself once its
 * last part is shed; Update runs its countdown and calls Restored, which asks back here for the
 * record under the node's prefabIndex. Records are made once, at Start or at the first lookup,
 * whichever comes first.
 */
#include "game/harvesting/GlobalHarvestableRestoreManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/harvesting/Harvestable.h"

namespace game {

ENGINE_REGISTER_TYPE(GlobalHarvestableRestoreManager)

GlobalHarvestableRestoreManager* GlobalHarvestableRestoreManager::Instance() {
    // The cache belongs to the current runtime. While no manager is found, each call searches the
    // scenes again.
    Slot& slot = engine::Runtime::Current().Local<Slot>();
    if (!slot.instance)
        slot.instance =
            engine::Runtime::Current().FindObjectOfType<GlobalHarvestableRestoreManager>();
    return slot.instance.Get();
}

void GlobalHarvestableRestoreManager::OnDestroy() {
    Slot& slot = engine::Runtime::Current().Local<Slot>();
    // A second manager going away must not clear the cache of the one in use.
    if (slot.instance.Get() == this) slot.instance = nullptr;
}

void GlobalHarvestableRestoreManager::Start() {
    RecordTemplates();
}

HarvestableDefaultValues GlobalHarvestableRestoreManager::RecordDefaultValues(
    const Harvestable& prefab) {
    HarvestableDefaultValues values;
    const engine::GameObject& root = prefab.GetGameObject();
    values._defaultScale = root.GetTransform().LocalScale();
    // The template's stump is left out just as the node leaves out its own,
    // so record i and the node's part i are the same part.
    for (const engine::Renderer* part :
         Harvestable::FindHarvestParts(root, prefab.restoreRootObject.Get())) {
        const engine::Transform& t = part->GetTransform();
        // The four lists grow together, so one index describes the same part in all of them.
        values._harvestPartRendererDefaultMaterials.push_back(part->sharedMaterial);
        values._harvestPartTransformDefaultPoses.push_back(t.LocalPosition());
        values._harvestPartTransformDefaultEulerAngles.push_back(t.LocalEulerAngles());
        values._harvestPartTransformDefaultScales.push_back(t.LocalScale());
    }
    return values;
}

void GlobalHarvestableRestoreManager::RecordTemplates() {
    // Recording only once also keeps the pointers from GetDefaultValuesByIndex valid, as the list
    // is not touched again.
    if (_isRecorded) return;
    _isRecorded = true;
    _harvestableDefaultValues.clear();
    for (size_t i = 0; i < harvestablePrefabs.size(); ++i) {
        if (const Harvestable* prefab = harvestablePrefabs[i].Get()) {
            _harvestableDefaultValues.push_back(RecordDefaultValues(*prefab));
        } else {
            engine::Log::Error("GlobalHarvestableRestoreManager '" + GetGameObject().Name() +
                               "': template " + std::to_string(i) + " is missing");
            // The empty record holds the place: with template 1 missing, template 2 is still found
            // at index 2.
            _harvestableDefaultValues.emplace_back();
        }
    }
}

const HarvestableDefaultValues* GlobalHarvestableRestoreManager::GetDefaultValuesByIndex(
    int prefabIndex) {
    // A lookup may come before Start has run.
    RecordTemplates();
    if (prefabIndex < 0 || prefabIndex >= static_cast<int>(_harvestableDefaultValues.size())) {
        engine::Log::Error("GlobalHarvestableRestoreManager '" + GetGameObject().Name() +
                           "': no template at index " + std::to_string(prefabIndex));
        return nullptr;
    }
    return &_harvestableDefaultValues[static_cast<size_t>(prefabIndex)];
}

void GlobalHarvestableRestoreManager::AddAHarvestableToRestoring(Harvestable* harvestable) {
    if (!harvestable) return;
    for (const auto& waiting : _harvestableInRestoring)
        if (waiting.Get() == harvestable) return;
    _harvestableInRestoring.emplace_back(harvestable);
}

// With 5, 0.01 and 3 seconds left and a frame of 0.02, the first node drops to 4.98, the second
// regrows and the third keeps its 3.
void GlobalHarvestableRestoreManager::Update() {
    const double dt = engine::Time::DeltaTime();
    for (size_t i = 0; i < _harvestableInRestoring.size();) {
        Harvestable* node = _harvestableInRestoring[i].Get();
        if (!node) {
            _harvestableInRestoring.erase(_harvestableInRestoring.begin() +
                                          static_cast<std::ptrdiff_t>(i));
            // The next node has moved into this index, so i stays.
            continue;
        }
        if (node->RestoreTimeLeft > 0) node->RestoreTimeLeft -= dt;
        if (node->RestoreTimeLeft <= 0) {
            // One regrowth per frame: the nodes behind wait, countdown and all.
            _harvestableInRestoring.erase(_harvestableInRestoring.begin() +
                                          static_cast<std::ptrdiff_t>(i));
            // The entry is already gone and the loop ends here, so changes Restored might cause to
            // the list cannot upset the index.
            node->Restored();
            return;
        }
        ++i;
    }
}

}  // namespace game
