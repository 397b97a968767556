#pragma once
#include <memory>
#include <string>

namespace engine {

class Scene;

// Builds the objects of a scene into a staging scene, in steps, so that
// loading in the background can report progress.
class SceneBuildJob {
public:
    virtual ~SceneBuildJob() = default;
    // Does a slice of the work; returns the progress in [0, 1] (1: built).
    virtual float Step() = 0;
    // True when the scene could not be built; the error has been logged.
    virtual bool IsFailed() const = 0;
};

// Where scenes come from by name. The content layer provides the one that
// reads scene files; tests can provide their own.
class SceneLoader {
public:
    virtual ~SceneLoader() = default;
    virtual bool Exists(const std::string& name) const = 0;
    virtual std::unique_ptr<SceneBuildJob> StartBuild(Scene& target, const std::string& name) = 0;
};

}  // namespace engine
