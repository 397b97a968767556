/*
 * Loads a whole content folder to bring its faults to light, without running any of it. Scenes
 * come first, then prefabs, then assets, then what the program needs to start, and last the
 * caller's own checks. Faults are passed on through the log alone, so the result's error count is
 * the growth of the log's error counter during the run.
 */
#include "engine/data/ContentCheck.h"

#include <algorithm>
#include <vector>

#include "engine/core/FieldContext.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/ContentResolvers.h"
#include "engine/data/Json.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneReader.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A missing folder gives an empty list, and an error during the walk ends it with the files found
// so far. Sorting keeps the order of reports the same from run to run, as directory order is
// unspecified.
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

// With base "content", content/prefabs/cave/bat.json becomes prefabs/cave/bat, with forward
// slashes on every platform.
std::string WithoutExtension(const fs::path& file, const fs::path& base) {
    fs::path rel = fs::relative(file, base);
    rel.replace_extension();
    return rel.generic_string();
}

}  // namespace

void ContentCheck::CheckNeeds(const fs::path& contentRoot, const Needs& needs) {
    for (const std::string& name : needs.scenes) {
        // An empty path is reported as missing, the same as a name with no regular file behind it.
        const fs::path file = Resources::ConfinedPath(contentRoot / "scenes", name + ".json");
        std::error_code ec;
        if (file.empty() || !fs::is_regular_file(file, ec))
            Log::Error((contentRoot / "scenes" / (name + ".json")).string() +
                       ": missing; the program needs the scene '" + name + "' to start");
    }
    for (const auto& [path, type] : needs.assets) {
        const TypeInfo* wanted = TypeRegistry::Find(*type);
        const std::string wantedName = wanted ? wanted->name : std::string(type->name());
        const std::string file = (contentRoot / "Resources" / (path + ".json")).string();
        const Asset* asset = Resources::LoadAsset(path, *type, nullptr);
        if (!asset) {
            Log::Error(file + ": missing or unreadable; the program needs this " + wantedName +
                       " to start");
        } else if (typeid(*asset) != *type) {
            // The type must match exactly: an asset of a class derived from the wanted one ends up
            // here too.
            const TypeInfo* found = TypeRegistry::Find(typeid(*asset));
            Log::Error(file + ": is of type " + (found ? found->name : std::string("unknown")) +
                       "; the program needs a " + wantedName + " here");
        }
    }
}

ContentCheck::Result ContentCheck::Run(const fs::path& contentRoot, const Needs& needs) {
    Result result;
    const size_t errorsBefore = Log::Count(LogLevel::Error);
    Resources::SetContentRoot(contentRoot);
    Resources::ClearCache();
    // A runtime of its own: nothing read here ever runs.
    Runtime runtime;

    for (const fs::path& file : JsonFilesUnder(contentRoot / "scenes")) {
        // Counted before parsing, so a file that cannot be parsed still counts as checked.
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
        // Done only once the whole file is read, since an object may refer to one that stands
        // later in it.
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
    CheckNeeds(contentRoot, needs);
    for (const auto& check : needs.checks) check(contentRoot);
    result.errors = static_cast<int>(Log::Count(LogLevel::Error) - errorsBefore);
    return result;
}

}  // namespace engine
