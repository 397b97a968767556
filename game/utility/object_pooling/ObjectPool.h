#pragma once
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/utility/object_pooling/IPoolObject.h"

namespace game {

// One template and the idle copies of it ready for reuse. The pool never
// shrinks and has no upper size.
class ObjectPool {
public:
    // The object to copy; it must carry an IPoolObject.
    engine::Ref<engine::GameObject> poolObjectPrefab;
    // Returned objects ready for reuse, the last returned on top.
    std::vector<engine::Ref<IPoolObject>> Objects;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("poolObjectPrefab", &ObjectPool::poolObjectPrefab);
    }

    // The template's IPoolObject, or null when the template is missing or
    // carries none.
    IPoolObject* GetPoolObjectPrefab() const;
    bool IsPoolEmpty() const { return Objects.empty(); }
    // The top of the stack (idle copies destroyed meanwhile are dropped), or
    // a new copy of the template when the stack is empty. Null without a
    // usable template.
    IPoolObject* GetObject();
    // Pushes an object; false (and nothing changes) when it is already idle
    // in this pool.
    bool Push(IPoolObject& poolObject);
    bool IsIdle(const IPoolObject& poolObject) const;

    // The IPoolObject among an object's components, or null.
    static IPoolObject* FindPoolObject(const engine::GameObject& object);

private:
    static const engine::ObjectHandle* HandleOf(const IPoolObject& poolObject);

    // Handles of the objects in the stack, so a second return is noticed
    // without a scan. Handles stay unique while the stack's refs hold them.
    std::unordered_set<const engine::ObjectHandle*> _idle;
};

}  // namespace game
