#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class GameObject;
class ReadContext;
class Scene;

// The prefab templates of one runtime: object trees read from
// content/<path>.json into a staging scene (never running), from which
// Instantiate makes live copies.
class PrefabLibrary {
public:
    // The template's root, or null (reported to context, else logged) when the
    // file is missing, malformed, or includes itself.
    static GameObject* Load(const std::string& path, ReadContext* context = nullptr);

private:
    Scene* _templates = nullptr;
    std::unordered_map<std::string, GameObject*> _loaded;
    std::unordered_set<std::string> _loading;
};

}  // namespace engine
