#pragma once
#include <string>

#include "engine/world/render/MeshLibrary.h"
#include "engine/world/render/Renderer.h"

namespace engine {

// Draws a mesh of the mesh library, one material per sub-mesh.
class MeshRenderer : public Renderer {
public:
    // Id in the mesh library ("Cube", "HexPrism", ...).
    std::string mesh = "Cube";

    static void Reflect(TypeBuilder& t) {
        Renderer::Reflect(t);
        t.Field("mesh", &MeshRenderer::mesh);
    }

    // The library mesh named by `mesh`, or null for an unknown id.
    const Mesh* GetMesh() const;
    Bounds WorldBounds() const override;

private:
    mutable std::string _resolvedId;
    mutable const Mesh* _resolved = nullptr;
    mutable bool _isResolved = false;
};

}  // namespace engine
