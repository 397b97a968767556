#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SceneLoader.h"

namespace engine {

// Loads scenes by name from content/scenes/<name>.json: the file is read in
// the first step of a build, then one root object is built per step.
class ContentSceneLoader : public SceneLoader {
public:
    explicit ContentSceneLoader(std::filesystem::path contentRoot) : _root(std::move(contentRoot)) {}

    bool Exists(const std::string& name) const override;
    std::unique_ptr<SceneBuildJob> StartBuild(Scene& target, const std::string& name) override;
    std::filesystem::path SceneFile(const std::string& name) const;

private:
    std::filesystem::path _root;
};

}  // namespace engine
