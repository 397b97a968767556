#include "engine/world/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_TYPE(MeshRenderer)

const Mesh* MeshRenderer::GetMesh() const {
    // The id rarely changes: look it up again only when it did.
    if (!_isResolved || _resolvedId != mesh) {
        _isResolved = true;
        _resolvedId = mesh;
        _resolved = MeshLibrary::Get(mesh);
    }
    return _resolved;
}

Bounds MeshRenderer::WorldBounds() const {
    const Mesh* m = GetMesh();
    if (!m) return Renderer::WorldBounds();
    return m->bounds.Transformed(GetTransform().LocalToWorldMatrix());
}

}  // namespace engine
