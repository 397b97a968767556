#pragma once
#include <filesystem>

namespace engine {

// Loads every scene, prefab and asset of a content folder and reports each
// unknown type, unknown field, wrongly typed value and dangling reference
// with its file and JSON path.
class ContentCheck {
public:
    struct Result {
        int filesChecked = 0;
        int errors = 0;
    };
    static Result Run(const std::filesystem::path& contentRoot);
};

}  // namespace engine
