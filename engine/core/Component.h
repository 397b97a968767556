#pragma once
#include <cstdint>
#include <string>

#include "engine/core/ComponentCast.h"
#include "engine/core/DependentType.h"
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

    // A component of type T on the same object. GameObject is only declared
    // here, so the call is resolved where it is made: in files that include
    // GameObject.h, as every caller of a lookup does.
    template <class T>
    T* GetComponent() const {
        using Owner = typename DependentType<GameObject, T>::Type;
        return static_cast<Owner*>(_gameObject)->template GetComponent<T>();
    }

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
