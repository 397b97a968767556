#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

// A scene object: a name, an active flag, a layer, a transform and an ordered
// list of components. Objects are made by a scene (Scene::CreateObject), by
// Instantiate or by loading content, and are owned by their parent's transform
// or, at the root, by their scene.
class GameObject final : public Object {
public:
    GameObject(std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // A layer is one bit of the 32-bit masks that queries and the collision matrix use.
    static constexpr int kLayerCount = 32;
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    bool IsActiveSelf() const { return _isActiveSelf; }
    // Active itself, under active parents, in a scene that is running.
    bool IsActiveInHierarchy() const { return _isActiveInHierarchy; }
    void SetActive(bool isActive);

    // Adds a component of type T and, when the object is active, wakes it.
    template <class T>
    T* AddComponent() {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    // Adds a component made elsewhere (by content loading or cloning).
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = Cast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = Cast<T>(c.get())) out.push_back(t);
    }
    // Searches this object, then its descendants depth-first; inactive
    // descendants only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_isActiveInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (size_t i = 0; i < _transform.ChildCount(); ++i)
            if (T* t = _transform.GetChild(i)->GetGameObject().GetComponentInChildren<T>(
                    includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_isActiveInHierarchy) return;
        GetComponents<T>(out);
        for (size_t i = 0; i < _transform.ChildCount(); ++i)
            _transform.GetChild(i)->GetGameObject().GetComponentsInChildren<T>(out,
                                                                               includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    // Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent())
            if (T* c = t->GetGameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    size_t ComponentCount() const { return _components.size(); }
    Component* GetComponentAt(size_t index) const { return _components[index].get(); }
    // Changes whenever a component is added to or removed from this object,
    // to a value no other change of any object was given; services that
    // keep lists drawn from the components compare it.
    uint64_t ComponentsStamp() const { return _componentsStamp; }

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;
    friend class ObjectCloner;

    template <class T>
    static T* Cast(Component* c);

    // Recomputes the hierarchy-active flag of this subtree and runs the
    // enable, disable and awake calls that the change implies. Every flag of
    // the subtree is set before the first call, so an Awake finds the whole
    // tree active, as it will be.
    void RefreshActiveInHierarchy();
    bool ComputeActiveInHierarchy() const;
    // Sets the flags of the subtree, collecting the objects that changed.
    void UpdateActiveFlags(std::vector<GameObject*>& changed);
    // The lifecycle calls for objects whose flag changed to isActive.
    static void RunActivationCalls(const std::vector<GameObject*>& changed, bool isActive);
    void SetScene(Scene& scene);
    std::unique_ptr<Component> DetachComponent(Component& component);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _isActiveSelf = true;
    bool _isActiveInHierarchy = false;
    bool _isDestroyQueued = false;
    Scene* _scene;
    Transform _transform{*this};
    std::vector<std::unique_ptr<Component>> _components;
    uint64_t _componentsStamp;
};

}  // namespace engine

#include "engine/core/Component.h"

namespace engine {
template <class T>
T* GameObject::Cast(Component* c) {
    if (!c->IsAlive()) return nullptr;
    return ComponentCast::To<T>(c);
}
}  // namespace engine
