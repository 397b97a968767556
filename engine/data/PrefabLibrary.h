#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class ReadContext;
class Scene;

// The prefab templates of one runtime: object trees read from
// content/<path>.json into a staging scene (never running), from which
// Instantiate makes live copies.
class PrefabLibrary {
public:
    // Prefabs a load pulls in (as instances or by reference) nest at most
    // this deep, the prefab loaded first counting as one.
    static constexpr size_t kMaxNesting = 16;

    // The template's root, or null (reported to context, else logged) when the
    // file is missing, malformed, includes itself, or nests too deep.
    static GameObject* Load(const std::string& path, ReadContext* context = nullptr);
    // Objects in the template of root (itself and every descendant).
    static size_t ObjectCount(const GameObject& root);

private:
    std::string ChainTo(const std::string& path) const;

    Scene* _templates = nullptr;
    std::unordered_map<std::string, GameObject*> _loaded;
    std::unordered_map<const GameObject*, size_t> _objectCounts;
    std::vector<std::string> _loading;  // the chain being read, outermost first
};

}  // namespace engine
