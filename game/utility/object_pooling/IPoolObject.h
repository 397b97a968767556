#pragma once

namespace engine {
class GameObject;
}

namespace game {

// A scene object that an object pool hands out and takes back. The concrete
// class must also derive engine::Object (every component does), so pools can
// hold weak references to it.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;

    // The position of this object's pool in the manager's list, or -1.
    virtual int GetOwnerPoolIndex() const = 0;
    virtual engine::GameObject& GetGameObject() const = 0;
    // Called when the object goes back into its pool, before it is deactivated.
    virtual void OnReturnedToPool() {}
};

}  // namespace game
