/*
 * Repairs a material asset once it is loaded and builds the Material its renderers share. OnLoaded
 * corrects the shader name and both property lists, logging what it changes, then drops the cached
 * material so that the next Shared call copies the corrected values.
 */
#include "engine/world/render/MaterialData.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/world/render/Material.h"

namespace engine {

ENGINE_REGISTER_TYPE(MaterialData)

MaterialData::MaterialData() = default;
// Defined here, where Material is complete: the header only declares it, and destroying the
// unique_ptr needs the full type.
MaterialData::~MaterialData() = default;

bool MaterialData::IsKnownShader(const std::string& name) {
    return name == "Lit" || name == "Unlit" || name == "Water" || name == "Sprite";
}

namespace {

// Drops nameless and repeated entries (and those that would shadow the
// built-in colour and emission), keeping the first of each name.
template <class P>
void DropBadProperties(std::vector<P>& properties, const std::string& assetPath, const char* kind) {
    // "_BaseColor" is reserved too: Material looks it up as "_Color", so a colour stored under
    // that name would never be found. The three names are barred for numbers as well.
    std::set<std::string> seen{"_Color", "_BaseColor", "_EmissionColor"};
    std::vector<P> kept;
    for (P& p : properties) {
        if (p.name.empty()) {
            Log::Error("Material " + assetPath + ": a " + kind + " property has no name; it is ignored");
        } else if (!seen.insert(p.name).second) {
            Log::Error("Material " + assetPath + ": " + kind + " property \"" + p.name +
                       "\" is given twice or is built in; the later one is ignored");
        } else {
            kept.push_back(std::move(p));
        }
    }
    properties = std::move(kept);
}

}  // namespace

void MaterialData::OnLoaded() {
    const std::string& path = ResourcePath().empty() ? AssetName() : ResourcePath();
    if (!IsKnownShader(shader)) {
        Log::Error("Material " + path + ": unknown shader \"" + shader + "\", using \"Lit\"");
        shader = "Lit";
    }
    DropBadProperties(colors, path, "colour");
    DropBadProperties(floats, path, "number");
    // Destroys the material that earlier Shared calls returned, so references to it must not be
    // kept across a reload.
    _shared.reset();
}

const Material& MaterialData::Shared() const {
    if (!_shared) _shared = std::make_unique<Material>(*this);
    return *_shared;
}

}  // namespace engine
