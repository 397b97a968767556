#include "engine/core/Value.h"

namespace engine {

const Value* Value::Find(const std::string& name) const {
    if (!IsObject()) return nullptr;
    for (const Member& m : AsObject())
        if (m.first == name) return &m.second;
    return nullptr;
}

void Value::Add(std::string name, Value v) { AsObject().emplace_back(std::move(name), std::move(v)); }

size_t Value::Size() const {
    if (IsArray()) return AsArray().size();
    if (IsObject()) return AsObject().size();
    return 0;
}

const char* Value::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Int: return "an integer";
        case Kind::Number: return "a number";
        case Kind::String: return "a text";
        case Kind::Array: return "a list";
        case Kind::Object: return "an object";
    }
    return "?";
}

}  // namespace engine
