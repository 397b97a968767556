#pragma once
#include <cstdint>
#include <string>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
struct TypeInfo;

// A part of a scene object. Plain components carry data; behaviours
// (Behaviour) add the lifecycle calls.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    bool HasGameObject() const { return _gameObject != nullptr; }

    // The reflected description of the concrete type, or null when the type
    // was never registered.
    const TypeInfo* GetTypeInfo() const;

    template <class T>
    T* GetComponent() const;

protected:
    // Called when the component has been attached to its object (before any
    // lifecycle call).
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class ComponentCast;
    GameObject* _gameObject = nullptr;
    // The concrete class's number for ComponentCast; 0 until attached.
    uint32_t _classNumber = 0;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
}  // namespace engine
