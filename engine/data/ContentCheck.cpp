#include "engine/data/ContentCheck.h"

#include <algorithm>
#include <vector>

#include "engine/core/FieldContext.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentResolvers.h"
#include "engine/data/Json.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneReader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string WithoutExtension(const fs::path& file, const fs::path& base) {
    fs::path rel = fs::relative(file, base);
    rel.replace_extension();
    return rel.generic_string();
}

}  // namespace

ContentCheck::Result ContentCheck::Run(const fs::path& contentRoot) {
    Result result;
    const size_t errorsBefore = Log::Count(LogLevel::Error);
    Resources::SetContentRoot(contentRoot);
    Resources::ClearCache();
    // A runtime of its own: nothing read here ever runs.
    Runtime runtime;

    for (const fs::path& file : JsonFilesUnder(contentRoot / "scenes")) {
        ++result.filesChecked;
        std::string error;
        std::optional<Value> v = Json::ParseFile(file, error);
        if (!v) {
            Log::Error(error);
            continue;
        }
        Scene& staging = runtime.CreateStagingScene(file.stem().string());
        ReadContext context(file.string());
        ContentResolvers::Install(context);
        SceneReader(staging, context).ReadSceneFile(*v);
        context.ResolveReferences();
    }
    for (const fs::path& file : JsonFilesUnder(contentRoot / "prefabs")) {
        ++result.filesChecked;
        PrefabLibrary::Load(WithoutExtension(file, contentRoot));
    }
    for (const std::string& path : Resources::AssetPathsIn("")) {
        ++result.filesChecked;
        Resources::LoadAsset(path, typeid(Asset), nullptr);
    }
    result.errors = static_cast<int>(Log::Count(LogLevel::Error) - errorsBefore);
    return result;
}

}  // namespace engine
