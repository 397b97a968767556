/*
 * Loads typed assets from JSON files under the content root and owns them in one process-wide
 * cache keyed by extensionless path. LoadAsset confines the path, parses the file, creates the
 * object through the type registry and reads its fields, which may lead back into LoadAsset for
 * other assets. AssetPathsIn produces paths in the form LoadAsset takes, which is how LoadAll
 * joins the two.
 */
#include "engine/data/Resources.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/FieldContext.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/ContentResolvers.h"
#include "engine/data/Json.h"

namespace engine {
namespace {

struct Cache {
    std::filesystem::path root = "content";
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets;
    std::unordered_set<std::string> missing;
    std::vector<std::string> loading;  // assets whose fields are being read, outermost first
};

Cache& GetCache() {
    static Cache cache;
    return cache;
}

std::filesystem::path ResourcesRoot() { return GetCache().root / "Resources"; }

}  // namespace

void Resources::SetContentRoot(const std::filesystem::path& root) {
    // Cache keys are relative to the root, so the same key could name a different file under the
    // new one.
    if (root != GetCache().root) ClearCache();
    GetCache().root = root;
}

const std::filesystem::path& Resources::ContentRoot() { return GetCache().root; }

void Resources::ClearCache() {
    // The cache owns the assets, so pointers returned by earlier loads dangle after this.
    GetCache().assets.clear();
    GetCache().missing.clear();
}

std::filesystem::path Resources::ConfinedPath(const std::filesystem::path& root, const std::string& relative) {
    namespace fs = std::filesystem;
    const fs::path rel(relative);
    if (relative.empty() || rel.is_absolute() || rel.has_root_name()) return {};
    // Refuses ".." even where the path would end up inside again, such as "a/../b".
    for (const fs::path& part : rel)
        if (part == "..") return {};
    std::error_code ec;
    // weakly_canonical resolves links in the part that exists and accepts a missing tail, so a
    // path to an absent file still gets a result.
    const fs::path base = fs::weakly_canonical(root, ec);
    if (ec) return {};
    const fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec) return {};
    // Links inside the content may not point outside it.
    auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    // The comparison goes by path component, not by character: with base /c/Resources,
    // /c/Resources2/x stops at the second name and is refused.
    if (b != base.end()) return {};
    return full;
}

Asset* Resources::LoadAsset(const std::string& path, std::type_index expected, ReadContext* context) {
    Cache& cache = GetCache();
    // May return an asset whose fields are still being read, when two assets refer to each other.
    if (auto it = cache.assets.find(path); it != cache.assets.end()) return it->second.get();
    const std::filesystem::path file = ConfinedPath(ResourcesRoot(), path + ".json");
    auto fail = [&](const std::string& message) -> Asset* {
        if (context)
            context->Error(message);
        else
            Log::Error(message);
        return nullptr;
    };
    if (file.empty()) return fail("resource path '" + path + "' leaves the Resources folder");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (context) return fail("no asset at resource path '" + path + "'");
        return nullptr;  // a plain lookup of something absent is not an error
    }
    // With 64 assets in the middle of being read, the next uncached one is refused; cached ones
    // were returned above and do not count.
    if (cache.loading.size() >= kMaxNesting)
        return fail("asset '" + path + "' nests deeper than " + std::to_string(kMaxNesting) +
                    " assets, from '" + cache.loading.front() + "'");
    std::string error;
    std::optional<Value> v = Json::ParseFile(file, error);
    if (!v) return fail(error);

    ReadContext own(file.string());
    ContentResolvers::Install(own);
    const Value* typeName = v->Find("type");
    const TypeInfo* info = typeName && typeName->IsString() ? TypeRegistry::FindByName(typeName->AsString()) : nullptr;
    if (!info || !info->isAsset || !info->create) {
        own.Error(typeName && typeName->IsString() ? "unknown asset type '" + typeName->AsString() + "'"
                                                   : "missing \"type\" of the asset");
        return nullptr;
    }
    std::unique_ptr<Object> made = info->create();
    // The cast relies on the isAsset check above. Ownership is released here and taken up by the
    // cache entry below.
    auto* asset = static_cast<Asset*>(made.release());
    // The name is the last part of the path: "Game Resources/Game Settings Data" gives "Game
    // Settings Data".
    asset->SetOrigin(path, std::filesystem::path(path).filename().string());
    // Cached before its fields are read, so assets that refer to each other load.
    cache.assets[path].reset(asset);
    if (const Value* fields = v->Find("fields")) {
        ReadContext::Scope scope(own, "fields");
        cache.loading.push_back(path);
        info->ReadFields(static_cast<Object*>(asset), *fields, own);
        cache.loading.pop_back();
    }
    for (const auto& [member, value] : v->AsObject())
        if (member != "type" && member != "fields") own.Error("unknown member '" + member + "' of an asset file");
    // Runs after the asset's own fields are read, but an asset in a reference cycle with it may
    // not have finished loading.
    asset->OnLoaded();
    // Field errors do not discard the asset; the caller's context only gets a summary line, and
    // only on the load that read the file.
    if (context && own.ErrorCount() > 0) context->Error("asset '" + path + "' has errors");
    (void)expected;
    return asset;
}

std::vector<std::string> Resources::AssetPathsIn(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    const fs::path base = ResourcesRoot();
    const fs::path dir = folder.empty() ? base : ConfinedPath(base, folder);
    std::error_code ec;
    // A refused or missing folder gives an empty list without an error.
    if (dir.empty() || !fs::is_directory(dir, ec)) return out;
    const fs::path canonicalBase = fs::weakly_canonical(base, ec);
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path rel = fs::relative(it->path(), canonicalBase, ec);
        // "ItemDatas/Sword.json" becomes "ItemDatas/Sword", to which LoadAsset adds the extension
        // again; generic_string keeps forward slashes on every platform, so cache keys match.
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
