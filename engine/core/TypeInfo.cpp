/*
 * Describes classes at run time and moves their fields between instances, content values, JSON
 * text and clones. Each field operation gets the member's address through access and passes it to
 * the ops for its type, so the code here needs no concrete types. The registry holds the
 * descriptions and finds them by type or by name.
 */
#include "engine/core/TypeInfo.h"

#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

// The list owns the descriptions and the maps only point at them. Each has its own allocation, so
// the pointers hold when the list grows.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<const std::type_info*, TypeInfo*> byType;
    std::unordered_map<std::string, TypeInfo*> byName;
};

Registry& GetRegistry() {
    // Built at the first call, so registrations that run during static initialisation of other
    // source files find it ready.
    static Registry registry;
    return registry;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

void TypeInfo::ReadFields(void* instance, const Value& object, ReadContext& context) const {
    if (!object.IsObject()) {
        context.Error("expected an object of fields for " + name + ", got " + Value::KindName(object.GetKind()));
        return;
    }
    // Fields the object does not mention are not touched and keep their present values.
    for (const auto& [memberName, value] : object.AsObject()) {
        ReadContext::Scope scope(context, memberName);
        const FieldInfo* field = FindField(memberName);
        if (!field) {
            // An error does not end the read; the members after it are still applied.
            context.Error("unknown field '" + memberName + "' of " + name);
            continue;
        }
        field->ops->read(field->access(instance), value, context);
    }
}

Value TypeInfo::WriteFields(const void* instance, const WriteContext& context) const {
    Value out = Value::MakeObject();
    for (const FieldInfo& f : fields)
        out.Add(f.name, f.ops->write(f.access(const_cast<void*>(instance)), context));
    return out;
}

bool TypeInfo::AppendFieldsJson(const void* instance, std::string& out) const {
    out += '{';
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldInfo& f = fields[i];
        if (i > 0) out += ',';
        if (!Value::AppendJsonText(out, f.name)) return false;
        out += ':';
        // On failure the text added so far stays in out, and the caller has to drop it.
        if (!f.ops->appendJson(f.access(const_cast<void*>(instance)), out)) return false;
    }
    out += '}';
    return true;
}

void TypeInfo::CopyFields(void* destination, const void* source, const CopyContext& context) const {
    for (const FieldInfo& f : fields)
        f.ops->copy(f.access(destination), f.access(const_cast<void*>(source)), context);
}

const TypeInfo* TypeRegistry::Find(const std::type_info& type) {
    auto& r = GetRegistry();
    auto it = r.byType.find(&type);
    return it == r.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByName(const std::string& name) {
    auto& r = GetRegistry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& t : GetRegistry().types) out.push_back(t.get());
    return out;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    auto& r = GetRegistry();
    TypeInfo& ref = *info;
    r.byType[ref.typeKey] = &ref;
    r.types.push_back(std::move(info));
    return ref;
}

// A later type with the same name replaces the earlier one in this map. A type that was built but
// not registered cannot be found by name.
void TypeRegistry::AddName(TypeInfo& info) { GetRegistry().byName[info.name] = &info; }

std::string TypeRegistry::StripNamespace(const char* name) {
    std::string s(name);
    const size_t colon = s.rfind("::");
    return colon == std::string::npos ? s : s.substr(colon + 2);
}

}  // namespace engine
