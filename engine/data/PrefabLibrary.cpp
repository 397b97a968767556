/*
 * Reads prefab files into object trees in one staging scene per runtime and hands out the same
 * root on every later load of a path. Load can be re-entered while a file is being read, when that
 * prefab pulls in another; the shared _loading chain then detects cycles and limits depth. Results
 * are recorded only after a read has finished, together with the object count.
 */
#include "engine/data/PrefabLibrary.h"

#include <algorithm>

#include "engine/core/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentResolvers.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneReader.h"

namespace engine {
namespace {

size_t CountObjects(const GameObject& root) {
    size_t count = 0;
    // Walks the tree with an explicit stack instead of recursion; a root with two childless
    // children gives 3.
    std::vector<const Transform*> pending{&root.GetTransform()};
    while (!pending.empty()) {
        const Transform* t = pending.back();
        pending.pop_back();
        ++count;
        for (size_t i = 0; i < t->ChildCount(); ++i) pending.push_back(t->GetChild(i));
    }
    return count;
}

}  // namespace

std::string PrefabLibrary::ChainTo(const std::string& path) const {
    std::string text;
    // While 'a' and then 'b' are being read, a request for 'a' gives "'a' > 'b' > 'a'".
    for (const std::string& p : _loading) text += "'" + p + "' > ";
    return text + "'" + path + "'";
}

size_t PrefabLibrary::ObjectCount(const GameObject& root) {
    PrefabLibrary& library = Runtime::Current().Local<PrefabLibrary>();
    // Roots loaded here have their count stored at load time; any other object is counted by
    // walking its tree.
    if (auto it = library._objectCounts.find(&root); it != library._objectCounts.end())
        return it->second;
    return CountObjects(root);
}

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
    // A prefab still being read is not in _loaded yet, so a cycle gets past the lookup above and
    // is caught here.
    if (std::find(library._loading.begin(), library._loading.end(), path) != library._loading.end())
        return fail("prefab '" + path + "' includes itself: " + library.ChainTo(path));
    // Each template holds a full copy of the prefabs it nests, so their
    // number bounds both the reading's depth and the templates' size.
    if (library._loading.size() >= kMaxNesting)
        return fail("prefab '" + path + "' nests deeper than " + std::to_string(kMaxNesting) +
                    " prefabs: " + library.ChainTo(path));

    std::string error;
    std::optional<Value> v = Json::ParseFile(file, error);
    if (!v) return fail(error);
    if (!library._templates) library._templates = &Runtime::Current().CreateStagingScene("Prefabs");

    library._loading.push_back(path);
    ReadContext own(file.string());
    ContentResolvers::Install(own);
    SceneReader reader(*library._templates, own);
    GameObject* root = reader.ReadPrefabFile(*v);
    // The path stays on the chain until references are resolved, so prefabs loaded in that step
    // are also checked against it. It must come off before the null check, or a failed load would
    // make later ones look like cycles.
    own.ResolveReferences();
    library._loading.pop_back();
    if (!root) return fail("prefab '" + path + "' has no object");
    // The details went to own, under this file's name; the outer context gets one line so that its
    // error count rises too. The template is still kept and returned.
    if (context && own.ErrorCount() > 0) context->Error("prefab '" + path + "' has errors");
    library._loaded[path] = root;
    library._objectCounts[root] = reader.ObjectCount();
    return root;
}

}  // namespace engine
