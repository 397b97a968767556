#pragma once
// How each kind of configuration field is read from content, written and
// copied to a clone. Included by TypeInfo.h; specialise FieldCodec for a new
// field type beside that type.
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

template <class M, class Enable = void>
struct FieldCodec;

namespace codec {
// Reports a wrongly typed value; the field keeps its current value.
void TypeError(ReadContext& c, const char* expected, const Value& v);
// A whole number within [lowest, highest]; anything else is reported (a
// fraction as the wrong kind, a whole number outside the range with the
// range) and false is returned.
bool ReadInteger(const Value& v, int64_t lowest, int64_t highest, int64_t& out, ReadContext& c,
                 const char* expected);
// A number that a float holds: beyond the float range is reported.
bool ReadFloat(const Value& v, float& out, ReadContext& c, const char* expected);
bool ReadFloats(const Value& v, float* out, size_t count, ReadContext& c, const char* expected);
// x, y, z, w to a unit rotation; a length of zero is reported.
bool ReadQuaternion(const float* xyzw, Quaternion& out, ReadContext& c);

// The range of an integer type as a saved integer can hold it.
template <class I>
constexpr int64_t LowestOf() {
    return static_cast<int64_t>(std::numeric_limits<I>::lowest());
}
template <class I>
constexpr int64_t HighestOf() {
    if constexpr (std::numeric_limits<I>::digits >= 63)
        return std::numeric_limits<int64_t>::max();
    else
        return static_cast<int64_t>(std::numeric_limits<I>::max());
}
Value WriteFloats(const float* in, size_t count);
double ShortestDouble(float f);
bool ReadColor(const Value& v, Color& out, ReadContext& c);

template <class T>
std::string ShortTypeName() {
    if (const TypeInfo* info = TypeRegistry::Find(typeid(T))) return info->name;
    return "object";
}

// The object a scene object, a component or a transform belongs to, and its
// transform; null for anything else.
GameObject* OwnerObject(Object* o);
Transform* OwnerTransform(Object* o);
Object* AsObject(GameObject* o);
// The first live component of o's scene object that cast accepts.
void* FindOnOwner(Object* o, void* (*cast)(Component*));
template <class T>
void* CastComponent(Component* c) {
    return ComponentCast::To<T>(c);
}

// The part of an object that a reference of type T means. Scene objects are
// reached through the functions above, so that the reflection machinery need
// not see GameObject whole.
template <class T>
T* CastTarget(Object* o) {
    if (!o) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return OwnerObject(o);
    } else if constexpr (std::is_same_v<T, Transform>) {
        return OwnerTransform(o);
    } else {
        if (auto* t = dynamic_cast<T*>(o)) return t;
        return static_cast<T*>(FindOnOwner(o, &CastComponent<T>));
    }
}
}  // namespace codec

namespace codec {
// Compact JSON of a field: directly where the codec knows how, else through
// its value.
template <class M>
bool AppendJsonOf(const M& m, std::string& out) {
    if constexpr (requires { FieldCodec<M>::AppendJson(m, out); }) {
        return FieldCodec<M>::AppendJson(m, out);
    } else {
        return FieldCodec<M>::Write(m, WriteContext{}).AppendCompactJson(out);
    }
}
}  // namespace codec

template <class M>
struct PlainCopy {
    static void Copy(M& d, const M& s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static std::string TypeName() { return "bool"; }
    static void Read(bool& m, const Value& v, ReadContext& c) {
        if (v.IsBool())
            m = v.AsBool();
        else if (v.IsInt())  // 0 and 1 as saved flags
            m = v.AsInt() != 0;
        else
            codec::TypeError(c, "a boolean", v);
    }
    static Value Write(const bool& m, const WriteContext&) { return Value(m); }
    static bool AppendJson(const bool& m, std::string& out) {
        out += m ? "true" : "false";
        return true;
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> : PlainCopy<M> {
    static std::string TypeName() { return "int"; }
    static void Read(M& m, const Value& v, ReadContext& c) {
        int64_t read = 0;
        if (codec::ReadInteger(v, codec::LowestOf<M>(), codec::HighestOf<M>(), read, c,
                               "an integer"))
            m = static_cast<M>(read);
    }
    static Value Write(const M& m, const WriteContext&) { return Value(static_cast<int64_t>(m)); }
    static bool AppendJson(const M& m, std::string& out) {
        out += std::to_string(static_cast<int64_t>(m));
        return true;
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> : PlainCopy<M> {
    static std::string TypeName() { return "float"; }
    static void Read(M& m, const Value& v, ReadContext& c) {
        if constexpr (std::is_same_v<M, float>) {
            float read = 0;
            if (codec::ReadFloat(v, read, c, "a number")) m = read;
        } else if (v.IsNumber()) {
            m = static_cast<M>(v.AsNumber());
        } else {
            codec::TypeError(c, "a number", v);
        }
    }
    static Value Write(const M& m, const WriteContext&) {
        // A float is written with the fewest digits that read back as the same
        // float (0.1, not 0.10000000149011612).
        if constexpr (std::is_same_v<M, float>) return Value(codec::ShortestDouble(m));
        return Value(static_cast<double>(m));
    }
    static bool AppendJson(const M& m, std::string& out) {
        if constexpr (std::is_same_v<M, float>)
            Value::AppendJsonNumber(out, codec::ShortestDouble(m));
        else
            Value::AppendJsonNumber(out, static_cast<double>(m));
        return true;
    }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> : PlainCopy<M> {
    static std::string TypeName() { return "enum"; }
    static void Read(M& m, const Value& v, ReadContext& c) {
        using U = std::underlying_type_t<M>;
        int64_t read = 0;
        if (!v.IsInt())
            codec::TypeError(c, "an integer (enum value)", v);
        else if (codec::ReadInteger(v, codec::LowestOf<U>(), codec::HighestOf<U>(), read, c,
                                    "an enum value"))
            m = static_cast<M>(read);
    }
    static Value Write(const M& m, const WriteContext&) { return Value(static_cast<int64_t>(m)); }
    static bool AppendJson(const M& m, std::string& out) {
        out += std::to_string(static_cast<int64_t>(m));
        return true;
    }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static std::string TypeName() { return "text"; }
    static void Read(std::string& m, const Value& v, ReadContext& c) {
        if (v.IsString())
            m = v.AsString();
        else
            codec::TypeError(c, "a text", v);
    }
    static Value Write(const std::string& m, const WriteContext&) { return Value(m); }
    static bool AppendJson(const std::string& m, std::string& out) { return Value::AppendJsonText(out, m); }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> : PlainCopy<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string TypeName() { return "vector" + std::to_string(N); }
    static void Read(V& m, const Value& v, ReadContext& c) {
        // Four numbers may also be a colour written as "#RRGGBB" or "#RRGGBBAA".
        if constexpr (N == 4) {
            if (v.IsString()) {
                codec::ReadColor(v, m, c);
                return;
            }
        }
        V out = m;
        if (codec::ReadFloats(v, &out[0], N, c, N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]")) m = out;
    }
    static Value Write(const V& m, const WriteContext&) { return codec::WriteFloats(&m[0], N); }
};

template <>
struct FieldCodec<Quaternion> : PlainCopy<Quaternion> {
    static std::string TypeName() { return "rotation"; }
    // Content writes rotations as Euler angles in degrees; four numbers are
    // read as a quaternion (x, y, z, w).
    static void Read(Quaternion& m, const Value& v, ReadContext& c) {
        if (v.IsArray() && v.Size() == 4) {
            float q[4];
            if (codec::ReadFloats(v, q, 4, c, "[x, y, z, w]")) codec::ReadQuaternion(q, m, c);
            return;
        }
        float e[3];
        if (codec::ReadFloats(v, e, 3, c, "Euler angles [x, y, z]")) m = EulerToQuaternion({e[0], e[1], e[2]});
    }
    static Value Write(const Quaternion& m, const WriteContext&) {
        const float q[4] = {m.x, m.y, m.z, m.w};
        return codec::WriteFloats(q, 4);
    }
};

// A reference to an object or component: a local id of the same file, or the
// resource path of a prefab (its root, or the root's component of the type).
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string TypeName() { return "reference to " + codec::ShortTypeName<T>(); }
    static void Read(Ref<T>& m, const Value& v, ReadContext& c) {
        if (v.IsNull()) {
            m = nullptr;
        } else if (v.IsInt()) {
            c.DeferReference(
                v.AsInt(),
                [&m](Object* o) {
                    T* t = codec::CastTarget<T>(o);
                    m = t;
                    return t != nullptr;
                },
                codec::ShortTypeName<T>());
        } else if (v.IsString()) {
            Object* root =
                c.resolvePrefab ? codec::AsObject(c.resolvePrefab(v.AsString(), c)) : nullptr;
            if (!root) return;  // the resolver reported it
            T* t = codec::CastTarget<T>(root);
            if (!t) c.Error("prefab '" + v.AsString() + "' has no " + codec::ShortTypeName<T>());
            m = t;
        } else {
            codec::TypeError(c, "an object id or a prefab path", v);
        }
    }
    static Value Write(const Ref<T>& m, const WriteContext& c) {
        if (!m || !c.writeReference) return Value();
        return c.writeReference(dynamic_cast<const Object*>(m.Get()));
    }
    static void Copy(Ref<T>& d, const Ref<T>& s, const CopyContext& c) {
        T* t = s.Get();
        d = t ? codec::CastTarget<T>(c.Map(dynamic_cast<Object*>(t))) : nullptr;
    }
};

// A definition asset, by resource path.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    using A = std::remove_const_t<T>;
    static std::string TypeName() { return "asset " + codec::ShortTypeName<A>(); }
    static void Read(T*& m, const Value& v, ReadContext& c) {
        if (v.IsNull()) {
            m = nullptr;
            return;
        }
        if (!v.IsString()) {
            codec::TypeError(c, "a resource path", v);
            return;
        }
        Object* o = c.resolveAsset ? c.resolveAsset(v.AsString(), typeid(A), c) : nullptr;
        if (!o) return;  // the resolver reported it
        if (auto* a = dynamic_cast<A*>(o))
            m = a;
        else
            c.Error("asset '" + v.AsString() + "' is not a " + codec::ShortTypeName<A>());
    }
    static Value Write(T* const& m, const WriteContext&) { return m ? Value(m->ResourcePath()) : Value(); }
    static void Copy(T*& d, T* const& s, const CopyContext&) { d = s; }
};

template <class X>
struct FieldCodec<std::vector<X>> {
    static std::string TypeName() { return "list of " + FieldCodec<X>::TypeName(); }
    static void Read(std::vector<X>& m, const Value& v, ReadContext& c) {
        if (!v.IsArray()) {
            codec::TypeError(c, "a list", v);
            return;
        }
        // Deferred references point into the elements: size the list first.
        m.clear();
        m.resize(v.Size());
        for (size_t i = 0; i < v.Size(); ++i) {
            ReadContext::Scope scope(c, i);
            FieldCodec<X>::Read(m[i], v.AsArray()[i], c);
        }
    }
    static Value Write(const std::vector<X>& m, const WriteContext& c) {
        Value out = Value::MakeArray();
        for (const X& x : m) out.Push(FieldCodec<X>::Write(x, c));
        return out;
    }
    static void Copy(std::vector<X>& d, const std::vector<X>& s, const CopyContext& c) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<X>::Copy(d[i], s[i], c);
    }
    static bool AppendJson(const std::vector<X>& m, std::string& out) {
        out += '[';
        for (size_t i = 0; i < m.size(); ++i) {
            if (i > 0) out += ',';
            if (!codec::AppendJsonOf<X>(m[i], out)) return false;
        }
        out += ']';
        return true;
    }
};

// A plain record with its own Reflect: a JSON object of its fields.
template <class R>
struct FieldCodec<R, std::enable_if_t<Reflected<R> && !std::is_base_of_v<Object, R>>> {
    static std::string TypeName() { return "record"; }
    static void Read(R& m, const Value& v, ReadContext& c) { TypeRegistry::Of<R>().ReadFields(&m, v, c); }
    static Value Write(const R& m, const WriteContext& c) { return TypeRegistry::Of<R>().WriteFields(&m, c); }
    static void Copy(R& d, const R& s, const CopyContext& c) { TypeRegistry::Of<R>().CopyFields(&d, &s, c); }
    static bool AppendJson(const R& m, std::string& out) { return TypeRegistry::Of<R>().AppendFieldsJson(&m, out); }
};

template <class M>
const FieldOps& OpsFor() {
    static const FieldOps ops{
        [] { return FieldCodec<M>::TypeName(); },
        [](void* m, const Value& v, ReadContext& c) { FieldCodec<M>::Read(*static_cast<M*>(m), v, c); },
        [](const void* m, const WriteContext& c) { return FieldCodec<M>::Write(*static_cast<const M*>(m), c); },
        [](void* d, const void* s, const CopyContext& c) {
            FieldCodec<M>::Copy(*static_cast<M*>(d), *static_cast<const M*>(s), c);
        },
        [](const void* m, std::string& out) { return codec::AppendJsonOf<M>(*static_cast<const M*>(m), out); },
    };
    return ops;
}

}  // namespace engine
