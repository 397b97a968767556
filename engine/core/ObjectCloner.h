#pragma once
#include <memory>
#include <vector>

#include "engine/core/FieldContext.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Deep copy of an object tree for Instantiate: objects, transforms and every
// reflected component with its fields. References that point into the
// original tree point at the copies; references outside it keep their targets.
class ObjectCloner {
public:
    // The copy wakes (parent first) once it is complete and placed.
    static GameObject* Clone(const GameObject& original, Scene& scene, Transform* parent,
                             bool worldPositionStays, const Vector3* position, const Quaternion* rotation);

private:
    struct ClonePair;
    static std::unique_ptr<GameObject> CopyStructure(const GameObject& original, Scene& scene,
                                                     CopyContext& context, std::vector<ClonePair>& components);
};

}  // namespace engine
