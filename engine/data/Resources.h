#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class ReadContext;

// Definition assets: typed JSON files under the content folder's Resources/,
// loaded by path without extension ("Game Resources/Game Settings Data") or
// by folder ("ItemDatas"), and kept for the whole process. Paths that would
// leave the Resources folder are refused.
class Resources {
public:
    // Assets whose fields load other assets nest at most this deep.
    static constexpr size_t kMaxNesting = 64;

    static void SetContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();

    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(LoadAsset(path, typeid(T), nullptr));
    }
    // Every asset of type T in the folder and its subfolders, in path order.
    template <class T>
    static std::vector<T*> LoadAll(const std::string& folder) {
        std::vector<T*> out;
        for (const std::string& path : AssetPathsIn(folder))
            if (T* t = dynamic_cast<T*>(LoadAsset(path, typeid(T), nullptr))) out.push_back(t);
        return out;
    }

    // The asset at path, or null when there is none. Errors in its file are
    // reported to context when given (else logged) and the asset keeps
    // defaults for what could not be read.
    static Asset* LoadAsset(const std::string& path, std::type_index expected, ReadContext* context);
    static std::vector<std::string> AssetPathsIn(const std::string& folder);
    // Forgets every loaded asset (tests that switch content folders).
    static void ClearCache();

    // A file under the content root for a relative path, or empty when the
    // path is absolute, climbs out with "..", or resolves outside the root.
    static std::filesystem::path ConfinedPath(const std::filesystem::path& root, const std::string& relative);
};

}  // namespace engine
