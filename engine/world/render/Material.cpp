/*
 * Holds a material's own copy of its colours, numbers and keywords, and counts changes in
 * _version. Lookups are linear searches by name; those for colours go through CanonicalName first,
 * so "_BaseColor" and "_Color" reach the same entry. Setters add a property that is missing, while
 * getters report it through ReportMissing and return a fallback. The main colour must stay at
 * index 0 of _colors and the emission at index 1, because MainColor and EmissionColor read them by
 * position.
 */
#include "engine/world/render/Material.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
const std::string kColor = "_Color";
const std::string kEmission = "_EmissionColor";
}  // namespace

Material::Material() {
    _colors = {{kColor, Color(1, 1, 1, 1)}, {kEmission, Color(0, 0, 0, 1)}};
}

// Keeps a pointer to the data besides copying its values; ReportMissing reads the path through it,
// so the asset must outlive the material.
Material::Material(const MaterialData& data)
    : _source(&data), _shader(data.shader), _floats(data.floats), _keywords(data.keywords) {
    _colors = {{kColor, data.color}, {kEmission, data.emissionColor}};
    // Appended after the two built-in colours to keep their positions.
    _colors.insert(_colors.end(), data.colors.begin(), data.colors.end());
}

std::unique_ptr<Material> Material::Clone() const {
    // The copy starts at version 0 with an empty report list, so it can log a missing name again.
    auto copy = std::make_unique<Material>();
    copy->_source = _source;
    copy->_shader = _shader;
    copy->_colors = _colors;
    copy->_floats = _floats;
    copy->_keywords = _keywords;
    return copy;
}

void Material::SetShader(const std::string& shader) {
    if (!MaterialData::IsKnownShader(shader)) {
        Log::Error("Material: unknown shader \"" + shader + "\", the shader stays \"" + _shader + "\"");
        return;
    }
    _shader = shader;
    ++_version;
}

const std::string& Material::CanonicalName(const std::string& name) {
    // May return the argument itself, so the result must not outlive it.
    return name == "_BaseColor" ? kColor : name;
}

ColorProperty* Material::FindColor(const std::string& name) {
    const std::string& key = CanonicalName(name);
    for (ColorProperty& p : _colors)
        if (p.name == key) return &p;
    return nullptr;
}

const ColorProperty* Material::FindColor(const std::string& name) const {
    return const_cast<Material*>(this)->FindColor(name);
}

void Material::ReportMissing(const std::string& name, const char* kind) const {
    // One set serves both kinds: a name reported as a missing colour is not reported again as a
    // missing number.
    if (!_reportedMissing.insert(name).second) return;
    const std::string owner = _source ? _source->ResourcePath() : std::string("(default)");
    Log::Error("Material " + owner + " has no " + kind + " property \"" + name + "\"");
}

bool Material::HasProperty(const std::string& name) const {
    if (FindColor(name)) return true;
    return std::any_of(_floats.begin(), _floats.end(), [&](const FloatProperty& p) { return p.name == name; });
}

Color Material::GetColor(const std::string& name) const {
    if (const ColorProperty* p = FindColor(name)) return p->value;
    ReportMissing(name, "colour");
    return Color(0, 0, 0, 0);
}

void Material::SetColor(const std::string& name, const Color& value) {
    if (name.empty()) {
        Log::Error("Material: a colour property needs a name");
        return;
    }
    if (ColorProperty* p = FindColor(name))
        p->value = value;
    else
        _colors.push_back({name, value});
    // Counts even when the new value equals the old one.
    ++_version;
}

float Material::GetFloat(const std::string& name) const {
    for (const FloatProperty& p : _floats)
        if (p.name == name) return p.value;
    ReportMissing(name, "number");
    return 0;
}

void Material::SetFloat(const std::string& name, float value) {
    if (name.empty()) {
        Log::Error("Material: a number property needs a name");
        return;
    }
    for (FloatProperty& p : _floats) {
        if (p.name == name) {
            p.value = value;
            ++_version;
            return;
        }
    }
    _floats.push_back({name, value});
    ++_version;
}

void Material::EnableKeyword(const std::string& keyword) {
    // Without this check a repeated call would store the keyword twice and raise the version for
    // no real change.
    if (IsKeywordEnabled(keyword)) return;
    _keywords.push_back(keyword);
    ++_version;
}

void Material::DisableKeyword(const std::string& keyword) {
    // Removes every copy of the keyword, since a list taken from an asset may hold repeats.
    if (std::erase(_keywords, keyword) > 0) ++_version;
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

}  // namespace engine
