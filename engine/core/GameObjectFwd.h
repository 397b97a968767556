#pragma once
// Declarations of the scene object types for headers that only name them (a
// Ref<GameObject> field, a Transform& parameter). Files that use them whole
// include GameObject.h, which brings Transform and the component lookups.

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

}  // namespace engine
