#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Material;

// A named colour property of a material ("_RimColor").
struct ColorProperty {
    std::string name;
    Color value{0, 0, 0, 1};

    static void Reflect(TypeBuilder& t) { t.Field("name", &ColorProperty::name).Field("value", &ColorProperty::value); }
};

// A named number property of a material ("_Glossiness").
struct FloatProperty {
    std::string name;
    float value = 0;

    static void Reflect(TypeBuilder& t) { t.Field("name", &FloatProperty::name).Field("value", &FloatProperty::value); }
};

// The look of a surface as content defines it (Resources/Materials/*.json).
// Renderers point at it; per-object changes go to a Material made from it.
class MaterialData : public Asset {
public:
    // "Lit", "Unlit", "Water" or "Sprite".
    std::string shader = "Lit";
    Color color{1, 1, 1, 1};
    Color emissionColor{0, 0, 0, 1};
    std::vector<ColorProperty> colors;
    std::vector<FloatProperty> floats;
    // Shader switches; "_EMISSION" lets the emission colour show.
    std::vector<std::string> keywords{"_EMISSION"};

    MaterialData();
    ~MaterialData() override;

    static void Reflect(TypeBuilder& t) {
        t.Field("shader", &MaterialData::shader)
            .Field("color", &MaterialData::color)
            .Field("emissionColor", &MaterialData::emissionColor)
            .Field("colors", &MaterialData::colors)
            .Field("floats", &MaterialData::floats)
            .Field("keywords", &MaterialData::keywords);
    }

    // An unknown shader falls back to "Lit"; nameless or repeated properties
    // are dropped, each with an error line naming the asset.
    void OnLoaded() override;

    // This asset's values as a material, shared by every renderer that has
    // not made its own copy. Built on first use.
    const Material& Shared() const;

    static bool IsKnownShader(const std::string& name);

private:
    mutable std::unique_ptr<Material> _shared;
};

}  // namespace engine
