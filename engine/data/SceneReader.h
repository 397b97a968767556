#pragma once
#include <vector>

#include "engine/core/Value.h"

namespace engine {

class GameObject;
class ReadContext;
class Scene;
class Transform;

// Builds object trees from the scene file format (see docs/content-format.md)
// into a scene that is not running yet. Errors go to the read context with
// their JSON path; what cannot be read is skipped or keeps its default.
class SceneReader {
public:
    // Objects one file may build, counting every object of the prefab
    // instances it holds; beyond it the rest is left out with one error.
    static constexpr size_t kMaxObjects = 100000;

    SceneReader(Scene& target, ReadContext& context) : _target(target), _context(context) {}

    // A scene file: reads every root object in one go.
    bool ReadSceneFile(const Value& file);
    // A prefab file: exactly one root object, returned.
    GameObject* ReadPrefabFile(const Value& file);

    // Step-wise reading for background loads: Begin checks the file, then
    // each ReadRoot builds one root object.
    bool Begin(const Value& file);
    size_t RootCount() const;
    void ReadRoot(size_t index);
    // Objects built so far, prefab instances counted whole.
    size_t ObjectCount() const { return _objectCount; }

private:
    GameObject* ReadObject(const Value& v, Transform* parent);
    GameObject* ReadPrefabInstance(const Value& v, Transform* parent);
    void ReadObjectHeader(const Value& v, GameObject& object);
    void ReadComponents(const Value& list, GameObject& object);
    void ReadOverrides(const Value& list, GameObject& instance);
    void RegisterId(const Value& v, GameObject& object);
    bool Admit(size_t objects);

    Scene& _target;
    ReadContext& _context;
    const Value* _roots = nullptr;
    size_t _objectCount = 0;
    bool _isFull = false;
};

}  // namespace engine
