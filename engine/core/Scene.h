#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Runtime;

// A set of object trees. A running scene gives its objects their lifecycle
// calls; a staging scene (prefab templates, a scene being loaded in the
// background) holds objects that are never active.
class Scene {
public:
    Scene(Runtime& runtime, std::string name, bool isRunning);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Runtime& GetRuntime() const { return _runtime; }
    bool IsRunning() const { return _isRunning; }
    // True while StartRunning wakes the scene's objects.
    bool IsStarting() const { return _isStarting; }
    // Starts a staging scene: its active objects wake, parent first.
    void StartRunning();

    // Makes an object at the root of this scene, or under parent.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);

    size_t RootCount() const { return _roots.size(); }
    GameObject* GetRoot(size_t index) const { return _roots[index].get(); }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : _roots)
            if (root->IsAlive())
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& root : _roots)
            if (root->IsAlive()) root->GetComponentsInChildren<T>(out, includeInactive);
    }
    // Every object of the scene in hierarchy order (depth-first).
    void CollectObjects(std::vector<GameObject*>& out) const;

private:
    friend class Transform;
    friend class Runtime;
    friend class GameObject;
    friend class ObjectCloner;

    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);
    size_t RootIndex(const GameObject& object) const;
    void MoveRoot(GameObject& object, size_t index);

    Runtime& _runtime;
    std::string _name;
    bool _isRunning;
    bool _isStarting = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
