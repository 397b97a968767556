/*
 * Serves scenes from a map of named functions. StartBuild copies the function for a name into a
 * job, and that job's first Step runs it on the target scene and reports 1.0, so a scene is
 * complete after one step.
 */
#pragma once
// A scene loader for tests: scenes are built by code, by name.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/SceneLoader.h"

namespace testing_game {

class CodeSceneLoader : public engine::SceneLoader {
public:
    using Builder = std::function<void(engine::Scene&)>;
    std::map<std::string, Builder> scenes;

    bool Exists(const std::string& name) const override { return scenes.count(name) > 0; }
    // An unregistered name makes at throw, so ask Exists first.
    std::unique_ptr<engine::SceneBuildJob> StartBuild(engine::Scene& target, const std::string& name) override {
        return std::make_unique<Job>(target, scenes.at(name));
    }

private:
    class Job : public engine::SceneBuildJob {
    public:
        Job(engine::Scene& target, Builder builder) : _target(target), _builder(std::move(builder)) {}
        float Step() override {
            // Keeps a repeated Step from adding the scene's objects twice.
            if (!_isBuilt) _builder(_target);
            _isBuilt = true;
            return 1.0f;
        }
        bool IsFailed() const override { return false; }

    private:
        engine::Scene& _target;
        Builder _builder;
        bool _isBuilt = false;
    };
};

}  // namespace testing_game
