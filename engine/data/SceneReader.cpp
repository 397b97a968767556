/*
 * Turns a parsed scene or prefab file into game objects in the target scene. Begin checks the
 * outer shape and remembers the list of roots; each root then goes through ReadObject, which fills
 * in the header, then the components, then recurses into the children. An object with a "prefab"
 * member is cloned from the loaded prefab instead, and its overrides are applied on top. All
 * objects draw on one shared count, so a file that grows too large stops building. Problems are
 * reported to the context under the JSON path held by the open scopes, and reading mostly carries
 * on past them.
 */
#include "engine/data/SceneReader.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldContext.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/PrefabLibrary.h"

namespace engine {
namespace {

bool IsOneOf(const std::string& key, std::initializer_list<const char*> allowed) {
    for (const char* a : allowed)
        if (key == a) return true;
    return false;
}

// Reads one optional member with a field codec, under its JSON path.
template <class M>
void ReadMember(const Value& object, const char* name, M& into, ReadContext& c) {
    // An absent member leaves the target untouched, so callers fill it with the current value
    // first and that value acts as the default.
    if (const Value* v = object.Find(name)) {
        ReadContext::Scope scope(c, name);
        FieldCodec<M>::Read(into, *v, c);
    }
}

}  // namespace

// Must succeed before any ReadRoot. It keeps a pointer into the file's value, so that value has to
// outlive the reading.
bool SceneReader::Begin(const Value& file) {
    if (!file.IsObject()) {
        _context.Error("expected a scene: an object with \"objects\"");
        return false;
    }
    // Unknown members are reported but do not fail the file; only a missing or non-list "objects"
    // does.
    for (const auto& [key, value] : file.AsObject())
        if (key != "objects") _context.Error("unknown member '" + key + "' of a scene file");
    _roots = file.Find("objects");
    if (!_roots || !_roots->IsArray()) {
        ReadContext::Scope scope(_context, "objects");
        _context.Error("expected a list of objects");
        _roots = nullptr;
        return false;
    }
    return true;
}

// Zero until Begin has found a list, so a loop over the roots then does nothing.
size_t SceneReader::RootCount() const { return _roots ? _roots->Size() : 0; }

// The index must be below RootCount; it is not checked here.
void SceneReader::ReadRoot(size_t index) {
    ReadContext::Scope objects(_context, "objects");
    ReadContext::Scope item(_context, index);
    ReadObject(_roots->AsArray()[index], nullptr);
}

// True means only that the file had the right outer shape. Roots that could not be read are
// reported in the context and do not change the result.
bool SceneReader::ReadSceneFile(const Value& file) {
    if (!Begin(file)) return false;
    for (size_t i = 0; i < RootCount(); ++i) ReadRoot(i);
    return true;
}

GameObject* SceneReader::ReadPrefabFile(const Value& file) {
    if (!Begin(file)) return nullptr;
    if (RootCount() != 1) {
        ReadContext::Scope scope(_context, "objects");
        _context.Error("a prefab holds exactly one root object, found " + std::to_string(RootCount()));
        // With two or more roots the error is reported and the first root is still built and
        // returned; only an empty list gives null.
        if (RootCount() == 0) return nullptr;
    }
    ReadContext::Scope objects(_context, "objects");
    ReadContext::Scope item(_context, size_t{0});
    return ReadObject(_roots->AsArray()[0], nullptr);
}

// Prefabs that each hold several instances of the next grow as a power of
// their depth; the count stops that before memory does.
bool SceneReader::Admit(size_t objects) {
    if (_isFull) return false;
    // The count never passes the maximum, so this subtraction cannot wrap, whereas adding first
    // could overflow. With 99,990 objects built, a request for 10 is admitted and one for 11 is
    // refused.
    if (objects <= kMaxObjects - _objectCount) {
        _objectCount += objects;
        return true;
    }
    // Stays set, so later requests are refused too, even ones small enough to fit, and the error
    // appears once.
    _isFull = true;
    _context.Error("more than " + std::to_string(kMaxObjects) +
                   " objects in one file (prefab instances counted whole); the rest is left out");
    return false;
}

void SceneReader::RegisterId(const Value& v, GameObject& object) {
    if (const Value* id = v.Find("id")) {
        ReadContext::Scope scope(_context, "id");
        if (id->IsInt())
            _context.RegisterLocal(id->AsInt(), &object);
        else
            _context.Error(std::string("expected an integer id, got ") + Value::KindName(id->GetKind()));
    }
}

// Shared by plain objects and prefab instances. Each member starts from what the object already
// has, so an instance keeps the prefab's value for whatever the file leaves out.
void SceneReader::ReadObjectHeader(const Value& v, GameObject& object) {
    std::string name = object.Name();
    ReadMember(v, "name", name, _context);
    object.SetName(name);
    bool isActive = object.IsActiveSelf();
    ReadMember(v, "active", isActive, _context);
    object.SetActive(isActive);
    int layer = object.Layer();
    ReadMember(v, "layer", layer, _context);
    // An out-of-range layer is never applied: the object keeps the one it had.
    if (layer >= 0 && layer < GameObject::kLayerCount) {
        object.SetLayer(layer);
    } else {
        // Physics would refuse it only when the object first collides.
        ReadContext::Scope scope(_context, "layer");
        _context.Error("expected a layer from 0 to " + std::to_string(GameObject::kLayerCount - 1) + ", got " +
                       std::to_string(layer));
    }
    std::string tag = object.Tag();
    ReadMember(v, "tag", tag, _context);
    object.SetTag(tag);
    Transform& t = object.GetTransform();
    Vector3 position = t.LocalPosition(), scale = t.LocalScale();
    Quaternion rotation = t.LocalRotation();
    ReadMember(v, "position", position, _context);
    ReadMember(v, "rotation", rotation, _context);
    ReadMember(v, "scale", scale, _context);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
    RegisterId(v, object);
}

GameObject* SceneReader::ReadObject(const Value& v, Transform* parent) {
    if (!v.IsObject()) {
        _context.Error(std::string("expected an object, got ") + Value::KindName(v.GetKind()));
        return nullptr;
    }
    // Decided before the member check because an instance allows a different set of members.
    if (v.Find("prefab")) return ReadPrefabInstance(v, parent);
    for (const auto& [key, value] : v.AsObject())
        if (!IsOneOf(key, {"id", "name", "active", "layer", "tag", "position", "rotation", "scale", "components",
                           "children"}))
            _context.Error("unknown member '" + key + "' of an object");

    // Asked before anything is created. A refused object takes its whole subtree with it, since
    // its children are read only further down.
    if (!Admit(1)) return nullptr;
    GameObject* object = _target.CreateObject("GameObject", parent);
    ReadObjectHeader(v, *object);
    if (const Value* components = v.Find("components")) {
        ReadContext::Scope scope(_context, "components");
        ReadComponents(*components, *object);
    }
    if (const Value* children = v.Find("children")) {
        ReadContext::Scope scope(_context, "children");
        if (!children->IsArray()) {
            _context.Error("expected a list of objects");
        } else {
            for (size_t i = 0; i < children->Size(); ++i) {
                ReadContext::Scope item(_context, i);
                // The result is ignored on purpose: a child that fails is left out and its
                // siblings are still read.
                ReadObject(children->AsArray()[i], &object->GetTransform());
            }
        }
    }
    return object;
}

void SceneReader::ReadComponents(const Value& list, GameObject& object) {
    if (!list.IsArray()) {
        _context.Error("expected a list of components");
        return;
    }
    for (size_t i = 0; i < list.Size(); ++i) {
        ReadContext::Scope item(_context, i);
        const Value& c = list.AsArray()[i];
        const Value* type = c.Find("type");
        if (!type || !type->IsString()) {
            _context.Error("a component needs a \"type\"");
            continue;
        }
        const TypeInfo* info = TypeRegistry::FindByName(type->AsString());
        // A registered name is not enough: the type must be a component, which the cast below
        // relies on, and must have a factory.
        if (!info || !info->isComponent || !info->create) {
            ReadContext::Scope scope(_context, "type");
            _context.Error("unknown component type '" + type->AsString() + "'");
            continue;
        }
        for (const auto& [key, value] : c.AsObject())
            if (!IsOneOf(key, {"type", "id", "enabled", "fields"}))
                _context.Error("unknown member '" + key + "' of a component");
        auto* component = static_cast<Component*>(info->create().release());
        bool isEnabled = true;
        ReadMember(c, "enabled", isEnabled, _context);
        // Only behaviours can be switched off; for other components "enabled" is read but has no
        // effect.
        if (auto* b = dynamic_cast<Behaviour*>(component)) b->SetEnabled(isEnabled);
        // Ownership passes to the object here; the raw pointer is still used below for the id and
        // the fields.
        object.AttachComponent(std::unique_ptr<Component>(component));
        if (const Value* id = c.Find("id")) {
            ReadContext::Scope scope(_context, "id");
            if (id->IsInt())
                _context.RegisterLocal(id->AsInt(), component);
            else
                _context.Error("expected an integer id");
        }
        if (const Value* fields = c.Find("fields")) {
            ReadContext::Scope scope(_context, "fields");
            info->ReadFields(static_cast<Object*>(component), *fields, _context);
        }
    }
}

// Components and children are not accepted on an instance; its contents are changed through
// "overrides".
GameObject* SceneReader::ReadPrefabInstance(const Value& v, Transform* parent) {
    for (const auto& [key, value] : v.AsObject())
        if (!IsOneOf(key, {"prefab", "id", "name", "active", "layer", "tag", "position", "rotation", "scale",
                           "overrides"}))
            _context.Error("unknown member '" + key + "' of a prefab instance");
    const Value& path = *v.Find("prefab");
    GameObject* original = nullptr;
    {
        // The block ends this scope early, so later errors are not reported under "prefab".
        ReadContext::Scope scope(_context, "prefab");
        if (!path.IsString()) {
            _context.Error("expected the prefab's path");
            return nullptr;
        }
        original = PrefabLibrary::Load(path.AsString(), &_context);
    }
    // An instance is admitted whole or not at all. In a file of nothing but instances of a
    // 400-object prefab, 250 of them reach 100,000 and the next is refused.
    if (!original || !Admit(PrefabLibrary::ObjectCount(*original))) return nullptr;
    GameObject* instance = ObjectCloner::Clone(*original, _target, parent, false, nullptr, nullptr);
    // Set before the header is read, because the header falls back to the object's current name
    // when the file gives none.
    instance->SetName(original->Name());
    ReadObjectHeader(v, *instance);
    if (const Value* overrides = v.Find("overrides")) {
        ReadContext::Scope o(_context, "overrides");
        ReadOverrides(*overrides, *instance);
    }
    return instance;
}

void SceneReader::ReadOverrides(const Value& list, GameObject& instance) {
    if (!list.IsArray()) {
        _context.Error("expected a list of overrides");
        return;
    }
    for (size_t i = 0; i < list.Size(); ++i) {
        ReadContext::Scope item(_context, i);
        const Value& o = list.AsArray()[i];
        std::string objectPath, typeName;
        ReadMember(o, "object", objectPath, _context);
        ReadMember(o, "type", typeName, _context);
        // An empty or absent path means the instance's root; otherwise the path is looked up from
        // that root.
        Transform* target = objectPath.empty() ? &instance.GetTransform() : instance.GetTransform().Find(objectPath);
        if (!target) {
            _context.Error("the prefab has no object '" + objectPath + "'");
            continue;
        }
        Component* component = nullptr;
        GameObject& go = target->GetGameObject();
        // Stops at the first component whose type name matches exactly, so a second one of the
        // same type on that object cannot be overridden.
        for (size_t k = 0; k < go.ComponentCount() && !component; ++k) {
            const TypeInfo* info = go.GetComponentAt(k)->GetTypeInfo();
            if (info && info->name == typeName) component = go.GetComponentAt(k);
        }
        if (!component) {
            _context.Error("object '" + go.Name() + "' of the prefab has no " + typeName);
            continue;
        }
        if (const Value* fields = o.Find("fields")) {
            ReadContext::Scope scope(_context, "fields");
            component->GetTypeInfo()->ReadFields(static_cast<Object*>(component), *fields, _context);
        }
    }
}

}  // namespace engine
