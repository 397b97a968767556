#include "engine/data/PrefabLibrary.h"

#include "engine/core/FieldContext.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentResolvers.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneReader.h"

namespace engine {

GameObject* PrefabLibrary::Load(const std::string& path, ReadContext* context) {
    PrefabLibrary& library = Runtime::Current().Local<PrefabLibrary>();
    if (auto it = library._loaded.find(path); it != library._loaded.end()) return it->second;
    auto fail = [&](const std::string& message) -> GameObject* {
        if (context)
            context->Error(message);
        else
            Log::Error(message);
        return nullptr;
    };
    const std::filesystem::path file = Resources::ConfinedPath(Resources::ContentRoot(), path + ".json");
    if (file.empty()) return fail("prefab path '" + path + "' leaves the content folder");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail("no prefab at '" + path + "'");
    if (library._loading.count(path)) return fail("prefab '" + path + "' includes itself");

    std::string error;
    std::optional<Value> v = Json::ParseFile(file, error);
    if (!v) return fail(error);
    if (!library._templates) library._templates = &Runtime::Current().CreateStagingScene("Prefabs");

    library._loading.insert(path);
    ReadContext own(file.string());
    ContentResolvers::Install(own);
    SceneReader reader(*library._templates, own);
    GameObject* root = reader.ReadPrefabFile(*v);
    own.ResolveReferences();
    library._loading.erase(path);
    if (!root) return fail("prefab '" + path + "' has no object");
    if (context && own.ErrorCount() > 0) context->Error("prefab '" + path + "' has errors");
    library._loaded[path] = root;
    return root;
}

}  // namespace engine
