#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Stamps are unique across objects, so a list that remembers (object, stamp)
// pairs cannot mistake a new object at a reused address for the old one.
uint64_t NextComponentsStamp() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

GameObject::GameObject(std::string name, Scene& scene)
    : _name(std::move(name)), _scene(&scene), _componentsStamp(NextComponentsStamp()) {}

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
    raw->_classNumber = ComponentCast::ClassNumber(typeid(*raw));
    _components.push_back(std::move(component));
    _componentsStamp = NextComponentsStamp();
    raw->OnAttached();
    if (auto* b = ComponentCast::To<Behaviour>(raw)) _scene->GetRuntime().OnBehaviourAttached(*b);
    return raw;
}

std::unique_ptr<Component> GameObject::DetachComponent(Component& component) {
    for (auto it = _components.begin(); it != _components.end(); ++it) {
        if (it->get() != &component) continue;
        std::unique_ptr<Component> owned = std::move(*it);
        _components.erase(it);
        _componentsStamp = NextComponentsStamp();
        return owned;
    }
    return nullptr;
}

void GameObject::SetScene(Scene& scene) {
    _scene = &scene;
    for (auto& child : _transform._children) child->SetScene(scene);
}

bool GameObject::ComputeActiveInHierarchy() const {
    const Transform* parent = _transform.Parent();
    return _isActiveSelf && !_isDestroyQueued &&
           (parent ? parent->GetGameObject()._isActiveInHierarchy : _scene->IsRunning());
}

void GameObject::UpdateActiveFlags(std::vector<GameObject*>& changed) {
    const bool isActive = ComputeActiveInHierarchy();
    if (isActive == _isActiveInHierarchy) return;
    _isActiveInHierarchy = isActive;
    changed.push_back(this);
    for (auto& child : _transform._children) child->UpdateActiveFlags(changed);
}

void GameObject::RunActivationCalls(const std::vector<GameObject*>& changed, bool isActive) {
    // Parent first. The calls may add or remove components and children or
    // switch objects again, so each object's state is checked as it comes.
    for (GameObject* object : changed) {
        if (!object->IsAlive() && isActive) continue;
        Runtime& runtime = object->_scene->GetRuntime();
        for (size_t i = 0; i < object->_components.size(); ++i) {
            if (object->_isActiveInHierarchy != isActive) break;  // a call changed it again
            auto* b = ComponentCast::To<Behaviour>(object->_components[i].get());
            if (!b || !b->IsAlive()) continue;
            if (isActive)
                runtime.ActivateBehaviour(*b);
            else
                runtime.DeactivateBehaviour(*b);
        }
    }
}

void GameObject::RefreshActiveInHierarchy() {
    std::vector<GameObject*> changed;
    UpdateActiveFlags(changed);
    if (!changed.empty()) RunActivationCalls(changed, _isActiveInHierarchy);
}

}  // namespace engine
