#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of collision layers, one bit per layer index.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask kNoLayers = 0u;

// The 32 named collision layers of a world and the matrix saying which layers
// interact. Triggers only pair and the mover only collides across layers that
// interact; queries filter by the mask the caller passes instead.
class CollisionLayers {
public:
    static constexpr int kCount = 32;

    // Layer 0 is named "Default"; all other names are empty; every pair interacts.
    CollisionLayers();

    // Names a layer. An index outside [0, 32) or a name already used by another
    // layer is refused with an error line and changes nothing.
    bool SetLayerName(int index, std::string_view name);
    // The index of the layer with this name, or -1 when no layer has it.
    int NameToLayer(std::string_view name) const;
    // The name of a layer; empty for unnamed layers and indices out of range.
    const std::string& LayerToName(int index) const;
    // The mask of the named layers. Unknown names are logged and left out.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    template <class... Names>
    LayerMask GetMask(const Names&... names) const {
        return GetMask({std::string_view(names)...});
    }

    // Whether colliders on layers a and b interact (symmetric).
    void SetLayersInteract(int a, int b, bool isInteracting);
    bool IsInteracting(int a, int b) const;
    // The mask of every layer that interacts with the given one.
    LayerMask InteractionMask(int layer) const;
    // Row i holds the mask of the layers that interact with layer i.
    using Matrix = std::array<LayerMask, kCount>;
    const Matrix& InteractionMatrix() const { return _matrix; }

    static bool IsValidLayer(int index) { return index >= 0 && index < kCount; }
    static LayerMask MaskOf(int index) {
        return IsValidLayer(index) ? (LayerMask{1} << index) : kNoLayers;
    }

private:
    std::array<std::string, kCount> _names;
    Matrix _matrix;
};

}  // namespace engine
