#pragma once
#include "engine/core/DebugOptionsRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"

namespace engine {
class Component;
class GameObject;
class Runtime;
}  // namespace engine

namespace engine::front {

// The developer's window (plain ImGui): the game's debug options by category
// (each a collapsing header), the object tree of every loaded scene, and the
// selected object's transform and reflected fields, edited live. Only a build
// whose start-up allowed the panel (DebugOptionsRegistry::IsPanelAllowed)
// shows it; F1 opens and closes it there, and the key never reaches the game.
// It registers itself with the window loop (FrontEndHooks).
class DeveloperPanel {
public:
    static DeveloperPanel& Instance();

    bool IsOpen() const { return _isOpen; }
    void SetOpen(bool isOpen) { _isOpen = isOpen; }
    // F1 toggles the panel where it is allowed; true when the key was taken.
    bool HandleKey(Runtime& runtime, Key key);
    // Draws the window when open and allowed; inside an ImGui frame.
    void Draw(Runtime& runtime);

private:
    void DrawOptions(const DebugOptionsRegistry& registry);
    void DrawAction(const DebugOptionsRegistry::Option& option);
    void DrawTree(GameObject& object);
    void DrawInspector(GameObject& object);
    void DrawComponent(Component& component, int index);

    bool _isOpen = false;
    Ref<GameObject> _selected;
};

}  // namespace engine::front
