#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/FieldContext.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class Asset;

// How one field type is read from content, written, and copied to a clone.
struct FieldOps {
    std::string (*typeName)();
    void (*read)(void* member, const Value& value, ReadContext& context);
    Value (*write)(const void* member, const WriteContext& context);
    void (*copy)(void* destination, const void* source, const CopyContext& context);
    // Appends the field as compact JSON without building values (the saved
    // records are rewritten on every change); false when a text is not valid
    // UTF-8.
    bool (*appendJson)(const void* member, std::string& out);
};

// One configuration field: its name and how to reach it in an instance.
struct FieldInfo {
    std::string name;
    std::function<void*(void*)> access;
    const FieldOps* ops;
};

// The reflected description of a component, asset or record class. Instances
// are passed as void*: an Object* for components and assets, the record's own
// address for records.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const std::type_info* typeKey = &typeid(void);
    std::vector<FieldInfo> fields;
    // Makes a new instance; null for abstract types and records.
    std::function<std::unique_ptr<Object>()> create;
    bool isComponent = false;
    bool isAsset = false;

    const FieldInfo* FindField(const std::string& fieldName) const;
    // Reads the members of a JSON object into the fields; unknown members and
    // wrongly typed values are errors of the context, the field keeps its value.
    void ReadFields(void* instance, const Value& object, ReadContext& context) const;
    Value WriteFields(const void* instance, const WriteContext& context) const;
    void CopyFields(void* destination, const void* source, const CopyContext& context) const;
    // The fields as one compact JSON object, as WriteFields would give it.
    bool AppendFieldsJson(const void* instance, std::string& out) const;
};

template <class M>
const FieldOps& OpsFor();

// Collects the fields of a class. Each class lists its fields once, in
// declaration order, in a static Reflect(TypeBuilder&) that first calls its
// base class's Reflect.
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class C, class M>
    TypeBuilder& Field(const char* name, M C::*member) {
        FieldInfo f;
        f.name = name;
        if constexpr (std::is_base_of_v<Object, C>) {
            f.access = [member](void* o) -> void* { return &(static_cast<C*>(static_cast<Object*>(o))->*member); };
        } else {
            f.access = [member](void* o) -> void* { return &(static_cast<C*>(o)->*member); };
        }
        f.ops = &OpsFor<M>();
        _info.fields.push_back(std::move(f));
        return *this;
    }

private:
    TypeInfo& _info;
};

template <class T>
concept Reflected = requires(TypeBuilder& b) { T::Reflect(b); };

// Every reflected type of the process, by C++ type and by content name.
class TypeRegistry {
public:
    // By the type's own type_info object: types of anonymous namespaces in
    // different files may share a name, and some standard libraries compare
    // type names by text.
    static const TypeInfo* Find(const std::type_info& type);
    static const TypeInfo* FindByName(const std::string& name);
    static std::vector<const TypeInfo*> All();

    // The description of T, built on first use.
    template <class T>
    static TypeInfo& Of() {
        static TypeInfo& info = Build<T>();
        return info;
    }

    // Makes T known to content under a name (the class name without namespace).
    template <class T>
    static bool Register(const char* qualifiedName) {
        TypeInfo& info = Of<T>();
        info.name = StripNamespace(qualifiedName);
        if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Object>(new T()); };
        AddName(info);
        return true;
    }

private:
    template <class T>
    static TypeInfo& Build() {
        auto info = std::make_unique<TypeInfo>();
        info->type = typeid(T);
        info->typeKey = &typeid(T);
        info->name = typeid(T).name();
        info->isComponent = std::is_base_of_v<Component, T>;
        info->isAsset = std::is_base_of_v<Asset, T>;
        if constexpr (Reflected<T>) {
            TypeBuilder builder(*info);
            T::Reflect(builder);
        }
        return Add(std::move(info));
    }
    static TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    static void AddName(TypeInfo& info);
    static std::string StripNamespace(const char* name);
};

}  // namespace engine

// Registers a component or asset class for content, in its .cpp file.
#define ENGINE_REGISTER_TYPE(Type) \
    [[maybe_unused]] static const bool engineRegistered_##Type = ::engine::TypeRegistry::Register<Type>(#Type);

#include "engine/core/FieldCodec.h"
