#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// The ears of the scene, usually on the main camera: sources that blend into
// 3D are attenuated by their distance to it and panned by the side of its
// right vector they are on. With several live listeners the one enabled last
// hears.
class AudioListener : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
