#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct SceneLoadOperation;

// Loads a scene by name once it starts, in the background, after an optional
// delay: the simplest boot a scene file can describe.
class LoadSceneOnStart : public Behaviour {
public:
    std::string sceneName;
    float delaySeconds = 0;

    static void Reflect(TypeBuilder& t) {
        t.Field("sceneName", &LoadSceneOnStart::sceneName).Field("delaySeconds", &LoadSceneOnStart::delaySeconds);
    }

protected:
    void Start() override;

private:
    Sequence LoadAfterDelay();
    std::shared_ptr<SceneLoadOperation> _operation;
};

}  // namespace engine
