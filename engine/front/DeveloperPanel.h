#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
class GameObject;
class Runtime;
}  // namespace engine

namespace engine::front {

// The developer's window (plain ImGui), opened and closed with F1: the object
// tree of every loaded scene, the selected object's transform and the
// reflected fields of its components, edited live, the time scale and the
// frame time. It registers itself with the window loop (FrontEndHooks::OnImGui).
class DeveloperPanel {
public:
    static DeveloperPanel& Instance();

    bool IsOpen() const { return _isOpen; }
    void SetOpen(bool isOpen) { _isOpen = isOpen; }
    // Reads F1 and draws the window when open; inside an ImGui frame.
    void Draw(Runtime& runtime);

private:
    void DrawTree(GameObject& object);
    void DrawInspector(GameObject& object);
    void DrawComponent(Component& component, int index);

    bool _isOpen = false;
    Ref<GameObject> _selected;
};

}  // namespace engine::front
