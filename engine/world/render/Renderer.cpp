/*
 * Manages a drawn object's materials and its place in the render service. Slots refer to shared
 * assets, and GetMaterial lazily clones one into a private copy that remembers its source asset.
 * DrawMaterial picks the copy, the asset or a default without creating anything. Enabling lists
 * the renderer; disabling, destroying or destructing it takes it off again.
 */
#include "engine/world/render/Renderer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/world/render/RenderService.h"

namespace engine {

ENGINE_REGISTER_TYPE(Renderer)

namespace {
const Material& DefaultMaterial() {
    static const Material material;
    return material;
}
}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() { Unregister(); }

// Slot 2 is extraMaterials[1]. Null means either an empty slot or one out of range.
MaterialData* Renderer::SharedMaterialAt(size_t slot) const {
    if (slot == 0) return sharedMaterial;
    return slot - 1 < extraMaterials.size() ? extraMaterials[slot - 1] : nullptr;
}

void Renderer::SetSharedMaterial(MaterialData* material, size_t slot) {
    if (slot == 0) {
        sharedMaterial = material;
    } else if (slot - 1 < extraMaterials.size()) {
        extraMaterials[slot - 1] = material;
    } else {
        Log::Error("Renderer on " + (HasGameObject() ? Name() : std::string("?")) + ": no material slot " +
                   std::to_string(slot) + " (it has " + std::to_string(MaterialCount()) + ")");
    }
}

Material& Renderer::GetMaterial(size_t slot) {
    if (slot >= MaterialCount()) {
        Log::Error("Renderer on " + (HasGameObject() ? Name() : std::string("?")) + ": no material slot " +
                   std::to_string(slot) + ", slot 0 is used");
        slot = 0;
    }
    // Growing moves the owning pointers, not the materials, so references handed out earlier stay
    // valid.
    if (_materials.size() < MaterialCount()) _materials.resize(MaterialCount());
    MaterialSlot& s = _materials[slot];
    const MaterialData* asset = SharedMaterialAt(slot);
    // Comparing sources also catches assets assigned directly to the public fields. Making a new
    // copy destroys the old one, so fetch the material again after replacing an asset.
    if (!s.instance || s.source != asset) {
        s.source = asset;
        s.instance = asset ? asset->Shared().Clone() : std::make_unique<Material>();
    }
    return *s.instance;
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < MaterialCount(); ++i) out.push_back(&GetMaterial(i));
    return out;
}

bool Renderer::HasMaterialInstance(size_t slot) const {
    // A copy made from a replaced asset does not count, so drawing switches to the new asset at
    // once.
    return slot < _materials.size() && _materials[slot].instance && _materials[slot].source == SharedMaterialAt(slot);
}

const Material& Renderer::DrawMaterial(size_t slot) const {
    if (HasMaterialInstance(slot)) return *_materials[slot].instance;
    if (const MaterialData* asset = SharedMaterialAt(slot)) return asset->Shared();
    return DefaultMaterial();
}

bool Renderer::IsVisible() const { return IsAlive() && IsActiveAndEnabled() && !_isCulled; }

// A box of zero size at the object's position; MeshRenderer falls back to it when its mesh id is
// unknown.
Bounds Renderer::WorldBounds() const {
    const Vector3 p = GetTransform().Position();
    return {p, p};
}

void Renderer::OnEnable() { RenderService::Current().Add(*this); }

void Renderer::OnDisable() { Unregister(); }

void Renderer::OnDestroy() { Unregister(); }

void Renderer::Unregister() {
    // Goes through the slot's own service, not Current(), which may belong to another runtime by
    // now.
    if (_renderSlot.service) _renderSlot.service->Remove(*this);
}

}  // namespace engine
