/*
 * Keeps the layer names and a symmetric bit matrix of which layers interact. Names are turned into
 * indices by a linear search and indices into single bits, from which masks and matrix rows are
 * built. Bad indices and unknown names don't stop the caller: setters log and change nothing, and
 * lookups return -1, an empty name or an empty mask.
 */
#include "engine/world/physics/CollisionLayers.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// LayerToName returns a reference, so the answer for a bad index needs a string that outlives the
// call.
const std::string kEmptyName;
}

CollisionLayers::CollisionLayers() {
    _names[0] = "Default";
    _matrix.fill(kAllLayers);
}

bool CollisionLayers::SetLayerName(int index, std::string_view name) {
    if (!IsValidLayer(index)) {
        Log::Error("Collision layers: layer index " + std::to_string(index) +
                   " is out of range [0, 31] for name '" + std::string(name) + "'");
        return false;
    }
    // Empty names skip the duplicate check, so many layers can be unnamed and a name can be
    // cleared. Giving a layer the name it already has also succeeds.
    const int existing = name.empty() ? -1 : NameToLayer(name);
    if (existing >= 0 && existing != index) {
        Log::Error("Collision layers: name '" + std::string(name) + "' is already layer " +
                   std::to_string(existing));
        return false;
    }
    _names[index] = std::string(name);
    return true;
}

int CollisionLayers::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (_names[i] == name) return i;
    return -1;
}

const std::string& CollisionLayers::LayerToName(int index) const {
    return IsValidLayer(index) ? _names[index] : kEmptyName;
}

LayerMask CollisionLayers::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask = kNoLayers;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Collision layers: unknown layer name '" + std::string(name) +
                         "' left out of the mask");
            continue;
        }
        mask |= MaskOf(layer);
    }
    return mask;
}

void CollisionLayers::SetLayersInteract(int a, int b, bool isInteracting) {
    if (!IsValidLayer(a) || !IsValidLayer(b)) {
        Log::Error("Collision layers: layer pair (" + std::to_string(a) + ", " +
                   std::to_string(b) + ") is out of range");
        return;
    }
    // Both rows change together, because IsInteracting reads just row a and would otherwise depend
    // on the order of its arguments. For layers 1 and 3, row 1 gets bit 3 and row 3 gets bit 1.
    if (isInteracting) {
        _matrix[a] |= MaskOf(b);
        _matrix[b] |= MaskOf(a);
    } else {
        _matrix[a] &= ~MaskOf(b);
        _matrix[b] &= ~MaskOf(a);
    }
}

bool CollisionLayers::IsInteracting(int a, int b) const {
    if (!IsValidLayer(a) || !IsValidLayer(b)) return false;
    return (_matrix[a] & MaskOf(b)) != 0;
}

LayerMask CollisionLayers::InteractionMask(int layer) const {
    return IsValidLayer(layer) ? _matrix[layer] : kNoLayers;
}

}  // namespace engine
