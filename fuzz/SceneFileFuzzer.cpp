// A scene file read as a content scene is: the input is written as a scene
// of a scratch copy of the shipped content (so its prefab instances and asset
// paths can name the real ones) and built step by step, as a background load
// builds it, into a scene that does not run.
#include "engine/core/Runtime.h"
#include "engine/core/SceneLoader.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Resources.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    engine::Resources::SetContentRoot(fuzz::ScratchContent());
    fuzz::WriteScratchFile("scenes/Fuzz Scene.json", text);
    engine::Runtime runtime;
    engine::ContentSceneLoader loader(fuzz::ScratchContent());
    engine::Scene& target = runtime.CreateStagingScene("Fuzz Scene");
    std::unique_ptr<engine::SceneBuildJob> job = loader.StartBuild(target, "Fuzz Scene");
    // Each step reads the file or one root object, so the steps are bounded
    // by the input's size; a build that never ends is a hang.
    float progress = 0;
    for (size_t steps = 0; !job->IsFailed() && progress < 1.0f; ++steps) {
        fuzz::Expect(steps <= size + 2, "the scene build does not end", text);
        const float next = job->Step();
        fuzz::Expect(job->IsFailed() || (next >= progress && next <= 1.0f),
                     "the build's progress goes back", text);
        progress = next;
    }
    return 0;
}
