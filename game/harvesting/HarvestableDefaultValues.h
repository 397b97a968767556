#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/render/MaterialData.h"

namespace game {

// The untouched look of one node template, recorded by the restore manager:
// the template's local scale and, for each part (indexed like the node's
// parts, highest first), its shared material and local pose.
struct HarvestableDefaultValues {
    engine::Vector3 _defaultScale{1, 1, 1};
    std::vector<engine::MaterialData*> _harvestPartRendererDefaultMaterials;
    std::vector<engine::Vector3> _harvestPartTransformDefaultPoses;
    std::vector<engine::Vector3> _harvestPartTransformDefaultEulerAngles;
    std::vector<engine::Vector3> _harvestPartTransformDefaultScales;

    size_t PartCount() const { return _harvestPartTransformDefaultPoses.size(); }
};

}  // namespace game
