/*
 * Clones a tree in two passes. CopyStructure builds the objects and their live, registered
 * components and records each original with its copy in the context's remap table. Only then are
 * fields copied, so a reference to something later in the tree already finds its copy. Clone then
 * hands the tree to the scene, moves it under the parent if there is one, sets the pose and
 * activates it last.
 */
#include "engine/core/ObjectCloner.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct ObjectCloner::ClonePair {
    const Component* original;
    Component* copy;
};

// Copies the structure of a tree, without waking anything: the new objects
// are not in a hierarchy yet, so they are inactive.
std::unique_ptr<GameObject> ObjectCloner::CopyStructure(const GameObject& original, Scene& scene, CopyContext& context,
                                          std::vector<ClonePair>& components) {
    auto copy = std::make_unique<GameObject>(original.Name(), scene);
    copy->SetLayer(original.Layer());
    copy->SetTag(original.Tag());
    if (!original.IsActiveSelf()) copy->SetActive(false);
    const Transform& from = original.GetTransform();
    Transform& to = copy->GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    // Object and transform are separate keys, since a field may refer to either.
    context.remap[&original] = copy.get();
    context.remap[&from] = &to;

    for (size_t i = 0; i < original.ComponentCount(); ++i) {
        const Component* c = original.GetComponentAt(i);
        // A destroyed component can still sit on its object until the destroy queue is processed.
        if (!c->IsAlive()) continue;
        const TypeInfo* info = c->GetTypeInfo();
        if (!info || !info->create) {
            Log::Error("Instantiate: component " + std::string(typeid(*c).name()) + " of '" + original.Name() +
                       "' is not a registered type and is left out of the copy");
            continue;
        }
        std::unique_ptr<Object> made = info->create();
        // The factory returns the base type, so ownership is released and wrapped again as a
        // Component two lines below.
        auto* made_component = static_cast<Component*>(made.release());
        // Set before attaching, so a disabled original gives a copy that is already disabled when
        // activation reaches it.
        if (auto* b = dynamic_cast<const Behaviour*>(c)) static_cast<Behaviour*>(made_component)->SetEnabled(b->IsEnabled());
        Component* attached = copy->AttachComponent(std::unique_ptr<Component>(made_component));
        context.remap[c] = attached;
        components.push_back({c, attached});
    }
    for (size_t i = 0; i < from.ChildCount(); ++i) {
        auto child = CopyStructure(from.GetChild(i)->GetGameObject(), scene, context, components);
        // The back pointer is set while child still owns the object; the move on the next line
        // empties it.
        child->GetTransform()._parent = &to;
        to._children.push_back(std::move(child));
    }
    return copy;
}

GameObject* ObjectCloner::Clone(const GameObject& original, Scene& scene, Transform* parent,
                                bool worldPositionStays, const Vector3* position, const Quaternion* rotation) {
    CopyContext context;
    std::vector<ClonePair> components;
    std::unique_ptr<GameObject> copy = CopyStructure(original, scene, context, components);
    for (const ClonePair& p : components)
        p.copy->GetTypeInfo()->CopyFields(static_cast<Object*>(p.copy),
                                          static_cast<const Object*>(p.original), context);
    copy->SetName(original.Name() + "(Clone)");

    GameObject* raw = copy.get();
    Transform& t = raw->GetTransform();
    // The copied local pose is relative to the original's parent, and under another parent the
    // same numbers mean another place. The world pose is kept for worldPositionStays. Without a
    // parent or a given position, the original's local values become the pose of the new root.
    const Vector3 worldPos = original.GetTransform().Position();
    const Quaternion worldRot = original.GetTransform().Rotation();
    scene.AdoptRoot(std::move(copy));
    if (parent) {
        // Attach without waking, set the pose, then wake the whole tree.
        auto owned = scene.DetachRoot(*raw);
        t._parent = parent;
        raw->SetScene(parent->GetGameObject().GetScene());
        parent->_children.push_back(std::move(owned));
        t._isWorldDirty = false;
        t.MarkWorldDirty();
    }
    // A given pose wins over worldPositionStays. Rotation is read whenever position is set, so
    // callers must pass both or neither.
    if (position) {
        t.SetPosition(*position);
        t.SetRotation(*rotation);
    } else if (parent && worldPositionStays) {
        t.SetPosition(worldPos);
        t.SetRotation(worldRot);
    }
    // Hooks of the copy run from here, so fields, parent and pose must all be in place before this
    // call.
    raw->RefreshActiveInHierarchy();
    return raw;
}

}  // namespace engine
