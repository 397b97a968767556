/*
 * Finds a scene's file by name and builds the scene in small steps, so the caller can spread the
 * work out. The first step parses the file, each later one reads a root object, and the step that
 * reads the last root also resolves the references and returns 1.
 */
#include "engine/data/ContentSceneLoader.h"

#include <optional>

#include "engine/core/FieldContext.h"
#include "engine/core/Log.h"
#include "engine/data/ContentResolvers.h"
#include "engine/data/Json.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneReader.h"

namespace engine {
namespace {

class ContentSceneBuild : public SceneBuildJob {
public:
    ContentSceneBuild(Scene& target, std::filesystem::path file)
        : _file(std::move(file)), _context(_file.string()), _reader(target, _context) {
        ContentResolvers::Install(_context);
    }

    float Step() override {
        // A failure is final: later steps return 0 as well, so the caller has to ask IsFailed to
        // know when to stop.
        if (_isFailed) return 0;
        if (!_value) return ReadFile();
        if (_next < _reader.RootCount()) _reader.ReadRoot(_next++);
        if (_next < _reader.RootCount()) return Progress();
        if (!_isResolved) {
            _context.ResolveReferences();
            _isResolved = true;
        }
        return 1.0f;
    }
    bool IsFailed() const override { return _isFailed; }

private:
    float ReadFile() {
        std::string error;
        _value = Json::ParseFile(_file, error);
        if (!_value) {
            Log::Error(error);
            _isFailed = true;
            return 0;
        }
        if (!_reader.Begin(*_value)) {
            _isFailed = true;
            return 0;
        }
        return Progress();
    }
    // Reading the file counts for a tenth; each root for its share of the rest.
    float Progress() const {
        // With 3 roots the steps return 0.1, about 0.40, about 0.69, then 1. The fractions stay
        // below 1, which is kept for a build with its references resolved; a file without roots
        // gives 0.99 first.
        const size_t n = _reader.RootCount();
        return n == 0 ? 0.99f : 0.1f + 0.89f * static_cast<float>(_next) / static_cast<float>(n);
    }

    // The order of these three matters: members are initialised as declared, _context takes its
    // name from _file, and _reader is given _context.
    std::filesystem::path _file;
    ReadContext _context;
    SceneReader _reader;
    std::optional<Value> _value;
    size_t _next = 0;
    bool _isFailed = false;
    bool _isResolved = false;
};

}  // namespace

std::filesystem::path ContentSceneLoader::SceneFile(const std::string& name) const {
    return Resources::ConfinedPath(_root / "scenes", name + ".json");
}

bool ContentSceneLoader::Exists(const std::string& name) const {
    const std::filesystem::path file = SceneFile(name);
    std::error_code ec;
    return !file.empty() && std::filesystem::is_regular_file(file, ec);
}

std::unique_ptr<SceneBuildJob> ContentSceneLoader::StartBuild(Scene& target, const std::string& name) {
    return std::make_unique<ContentSceneBuild>(target, SceneFile(name));
}

}  // namespace engine
