/*
 * Owns the root objects of a scene through unique_ptrs and walks their trees. Objects enter
 * through AdoptRoot and leave through DetachRoot, which hands ownership to the caller, and
 * CreateObject and MoveRoot are built on these two. StartRunning turns a staging scene into a
 * running one, once.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name, bool isRunning)
    : _runtime(runtime), _name(std::move(name)), _isRunning(isRunning) {}

Scene::~Scene() = default;

void Scene::StartRunning() {
    if (_isRunning) return;
    _isRunning = true;
    _isStarting = true;
    // The whole scene is active before the first Awake, so every object finds
    // the others.
    std::vector<GameObject*> changed;
    for (size_t i = 0; i < _roots.size(); ++i) _roots[i]->UpdateActiveFlags(changed);
    // Runs only after the loop above has set the flags of every tree; _isStarting stays true
    // during these calls.
    GameObject::RunActivationCalls(changed, true);
    _isStarting = false;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(std::move(name), *this);
    GameObject* raw = object.get();
    // The scene owns the object before it is parented or activated; raw stays valid because only
    // the unique_ptr moves.
    AdoptRoot(std::move(object));
    if (parent)
        raw->GetTransform().SetParent(parent, false);
    else
        raw->RefreshActiveInHierarchy();
    return raw;
}

void Scene::CollectObjects(std::vector<GameObject*>& out) const {
    std::vector<const Transform*> stack;
    // Pushed in reverse so that the stack pops them in order: roots A (children B, C) and D come
    // out as A, B, C, D.
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) stack.push_back(&(*it)->GetTransform());
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        out.push_back(&t->GetGameObject());
        for (size_t i = t->ChildCount(); i-- > 0;) stack.push_back(t->GetChild(i));
    }
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->SetScene(*this);
    _roots.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
    for (auto it = _roots.begin(); it != _roots.end(); ++it) {
        if (it->get() != &object) continue;
        std::unique_ptr<GameObject> owned = std::move(*it);
        _roots.erase(it);
        return owned;
    }
    return nullptr;
}

// Returns 0 for an object that is not a root too, the same as for the first root.
size_t Scene::RootIndex(const GameObject& object) const {
    for (size_t i = 0; i < _roots.size(); ++i)
        if (_roots[i].get() == &object) return i;
    return 0;
}

void Scene::MoveRoot(GameObject& object, size_t index) {
    auto owned = DetachRoot(object);
    if (!owned) return;
    // The index counts the list without the object: moving A to 1 in A, B, C gives B, A, C. Too
    // large an index puts it last.
    _roots.insert(_roots.begin() + std::min(index, _roots.size()), std::move(owned));
}

}  // namespace engine
