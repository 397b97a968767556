#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/world/render/MaterialData.h"

namespace engine {

// The values a renderer draws a surface with: a copy of a MaterialData's
// values that the object may change for itself ("_EmissionColor" during a
// hit flash) without touching the asset or anyone else's copy. A Material is
// an engine object, so tweens can name it as their target and a Ref<Material>
// reads null once its renderer replaced or dropped it.
//
// Property names are those game code uses: "_Color" (also "_BaseColor") is
// the main colour, "_EmissionColor" the emission; others come from the asset's
// lists or from SetColor / SetFloat.
class Material final : public Object {
public:
    // White, lit, no emission.
    Material();
    explicit Material(const MaterialData& data);

    std::unique_ptr<Material> Clone() const;
    // The asset the values were copied from (null for a default material).
    const MaterialData* Source() const { return _source; }

    const std::string& Shader() const { return _shader; }
    // Refused with an error line for an unknown shader.
    void SetShader(const std::string& shader);

    bool HasProperty(const std::string& name) const;
    // A colour property; one error line per missing name, and transparent black.
    Color GetColor(const std::string& name) const;
    // Sets a colour property, adding it when the material has none by that name.
    void SetColor(const std::string& name, const Color& value);
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    Color MainColor() const { return _colors[0].value; }
    Color EmissionColor() const { return _colors[1].value; }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    // The emission shows only while the "_EMISSION" keyword is on.
    bool IsEmissionEnabled() const { return IsKeywordEnabled("_EMISSION"); }

    // Every colour property; the first two are "_Color" and "_EmissionColor".
    const std::vector<ColorProperty>& Colors() const { return _colors; }
    const std::vector<FloatProperty>& Floats() const { return _floats; }
    const std::vector<std::string>& Keywords() const { return _keywords; }
    // Rises with every change, so a front end can refresh what it uploaded.
    uint64_t Version() const { return _version; }

private:
    static const std::string& CanonicalName(const std::string& name);
    ColorProperty* FindColor(const std::string& name);
    const ColorProperty* FindColor(const std::string& name) const;
    void ReportMissing(const std::string& name, const char* kind) const;

    const MaterialData* _source = nullptr;
    std::string _shader = "Lit";
    std::vector<ColorProperty> _colors;
    std::vector<FloatProperty> _floats;
    std::vector<std::string> _keywords{"_EMISSION"};
    uint64_t _version = 0;
    mutable std::set<std::string> _reportedMissing;
};

}  // namespace engine
