#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

// Loads every scene, prefab and asset of a content folder and reports each
// unknown type, unknown field, wrongly typed or out-of-range value, dangling
// reference and missing required file with its file and JSON path.
class ContentCheck {
public:
    struct Result {
        int filesChecked = 0;
        int errors = 0;
    };
    // What the program cannot start without: scenes by name and definition
    // assets by resource path and type; and the checks of the layers above
    // the engine (run last, in the check's runtime, each reporting through
    // the log).
    struct Needs {
        std::vector<std::string> scenes;
        std::vector<std::pair<std::string, const std::type_info*>> assets;
        std::vector<std::function<void(const std::filesystem::path& contentRoot)>> checks;

        Needs& Scene(std::string name) {
            scenes.push_back(std::move(name));
            return *this;
        }
        template <class T>
        Needs& Asset(std::string path) {
            assets.emplace_back(std::move(path), &typeid(T));
            return *this;
        }
        Needs& Check(std::function<void(const std::filesystem::path& contentRoot)> check) {
            checks.push_back(std::move(check));
            return *this;
        }
    };
    static Result Run(const std::filesystem::path& contentRoot, const Needs& needs = {});

private:
    static void CheckNeeds(const std::filesystem::path& contentRoot, const Needs& needs);
};

}  // namespace engine
