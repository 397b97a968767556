#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/render/Bounds.h"
#include "engine/world/render/Material.h"
#include "engine/world/render/MaterialData.h"

namespace engine {

class RenderService;

// Where a component sits in the render service's lists (-1: not listed).
struct RenderSlot {
    RenderService* service = nullptr;
    int index = -1;
};

// Base of everything drawn for an object. It is listed with the runtime's
// render service while it is active and enabled.
//
// Materials: slot 0 is `sharedMaterial`, slots 1.. are `extraMaterials`
// (one per sub-mesh). The shared assets are never changed; GetMaterial() /
// GetMaterials() make the object's own copies on first access, and a copy is
// made again when its slot's asset is replaced.
class Renderer : public Behaviour {
public:
    MaterialData* sharedMaterial = nullptr;
    std::vector<MaterialData*> extraMaterials;
    bool castShadows = true;
    bool receiveShadows = true;

    Renderer();
    ~Renderer() override;

    static void Reflect(TypeBuilder& t) {
        t.Field("sharedMaterial", &Renderer::sharedMaterial)
            .Field("extraMaterials", &Renderer::extraMaterials)
            .Field("castShadows", &Renderer::castShadows)
            .Field("receiveShadows", &Renderer::receiveShadows);
    }

    size_t MaterialCount() const { return 1 + extraMaterials.size(); }
    MaterialData* SharedMaterialAt(size_t slot) const;
    void SetSharedMaterial(MaterialData* material, size_t slot = 0);

    // The object's own material of a slot, made from the shared asset on
    // first access. Out-of-range slots are refused with an error line (slot 0
    // is returned).
    Material& GetMaterial(size_t slot = 0);
    std::vector<Material*> GetMaterials();
    bool HasMaterialInstance(size_t slot = 0) const;
    // What a slot draws with: the object's copy when it made one, else the
    // shared asset's values, else the default white material.
    const Material& DrawMaterial(size_t slot = 0) const;

    // Active, enabled, alive and not culled by the last drawing.
    bool IsVisible() const;
    // Set by the front end's frustum culling.
    void SetCulled(bool isCulled) { _isCulled = isCulled; }

    // The box the drawing takes up in the world.
    virtual Bounds WorldBounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RenderService;
    struct MaterialSlot {
        const MaterialData* source = nullptr;
        std::unique_ptr<Material> instance;
    };
    void Unregister();

    std::vector<MaterialSlot> _materials;
    bool _isCulled = false;
    RenderSlot _renderSlot;
};

}  // namespace engine
