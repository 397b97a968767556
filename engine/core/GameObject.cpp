#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it sits on.
    _transform._children.clear();
    _components.clear();
}

void GameObject::SetActive(bool isActive) {
    if (_isActiveSelf == isActive) return;
    _isActiveSelf = isActive;
    RefreshActiveInHierarchy();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    raw->OnAttached();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) _scene->GetRuntime().OnBehaviourAttached(*b);
    return raw;
}

std::unique_ptr<Component> GameObject::DetachComponent(Component& component) {
    for (auto it = _components.begin(); it != _components.end(); ++it) {
        if (it->get() != &component) continue;
        std::unique_ptr<Component> owned = std::move(*it);
        _components.erase(it);
        return owned;
    }
    return nullptr;
}

void GameObject::SetScene(Scene& scene) {
    _scene = &scene;
    for (auto& child : _transform._children) child->SetScene(scene);
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    const bool isActive = _isActiveSelf && !_isDestroyQueued &&
                          (parent ? parent->GetGameObject()._isActiveInHierarchy : _scene->IsRunning());
    if (isActive == _isActiveInHierarchy) return;
    _isActiveInHierarchy = isActive;
    Runtime& runtime = _scene->GetRuntime();
    // Parent first; the calls may add or remove components and children, so
    // the lists are read afresh and every call checks the object's state.
    for (size_t i = 0; i < _components.size(); ++i) {
        if (_isActiveInHierarchy != isActive) return;  // a call changed it again
        auto* b = dynamic_cast<Behaviour*>(_components[i].get());
        if (!b || !b->IsAlive()) continue;
        if (isActive)
            runtime.ActivateBehaviour(*b);
        else
            runtime.DeactivateBehaviour(*b);
    }
    for (size_t i = 0; i < _transform._children.size(); ++i) {
        if (_isActiveInHierarchy != isActive) return;
        _transform._children[i]->RefreshActiveInHierarchy();
    }
}

}  // namespace engine
