/*
 * Turns JSON values into numbers, float arrays, rotations and colours for the field codecs, and
 * finds the object, transform or component that a reference means. Each reader reports a bad value
 * through the ReadContext and returns false, so a codec assigns its field only on success.
 * ReadFloats may already have written some elements when it fails, so callers give it a temporary.
 * Writing goes through ShortestDouble to keep float text short.
 */
#include "engine/core/FieldCodec.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"

namespace engine::codec {

void TypeError(ReadContext& c, const char* expected, const Value& v) {
    c.Error(std::string("expected ") + expected + ", got " + Value::KindName(v.GetKind()));
}

GameObject* OwnerObject(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->GetGameObject();
    if (auto* t = dynamic_cast<Transform*>(o)) return &t->GetGameObject();
    return nullptr;
}

Transform* OwnerTransform(Object* o) {
    if (auto* t = dynamic_cast<Transform*>(o)) return t;
    if (auto* go = dynamic_cast<GameObject*>(o)) return &go->GetTransform();
    if (auto* c = dynamic_cast<Component*>(o)) return &c->GetTransform();
    return nullptr;
}

Object* AsObject(GameObject* o) {
    return o;
}

// The result must be exactly the T* that cast turned into void*, because CastTarget casts it
// straight back to T*.
void* FindOnOwner(Object* o, void* (*cast)(Component*)) {
    GameObject* go = OwnerObject(o);
    if (!go) return nullptr;
    for (size_t i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        if (!c->IsAlive()) continue;
        if (void* t = cast(c)) return t;
    }
    return nullptr;
}

namespace {

std::string NumberText(const Value& v) {
    // Integers skip the double, which could not hold 9007199254740993 (2^53 + 1) exactly.
    if (v.IsInt()) return std::to_string(v.AsInt());
    std::string text;
    Value::AppendJsonNumber(text, v.AsNumber());
    return text;
}

// Below this magnitude a double rounds to a finite float; at it and above,
// to infinity (half a step above the largest float, 2^128 - 2^103).
constexpr double kFloatRoundsToInfinity = 0x1.ffffffp+127;

}  // namespace

bool ReadInteger(const Value& v, int64_t lowest, int64_t highest, int64_t& out, ReadContext& c,
                 const char* expected) {
    if (!v.IsNumber()) {
        TypeError(c, expected, v);
        return false;
    }
    auto outOfRange = [&] {
        c.Error(std::string("expected ") + expected + " from " + std::to_string(lowest) + " to " +
                std::to_string(highest) + ", got " + NumberText(v));
        return false;
    };
    int64_t whole = 0;
    if (v.IsInt()) {
        whole = v.AsInt();
    } else {
        const double d = v.AsNumber();
        // 3.0 passes as 3, while 3.5 is the wrong kind. Infinity equals its own trunc and is
        // caught by the range test below.
        if (std::isnan(d) || std::trunc(d) != d) {
            TypeError(c, expected, v);
            return false;
        }
        // 2^63 is exact; every whole double inside (-2^63 - 1, 2^63) converts.
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return outOfRange();
        // Converting a double outside the int64 range is undefined, so this must follow the test
        // above.
        whole = static_cast<int64_t>(d);
    }
    if (whole < lowest || whole > highest) return outOfRange();
    out = whole;
    return true;
}

bool ReadFloat(const Value& v, float& out, ReadContext& c, const char* expected) {
    if (!v.IsNumber()) {
        TypeError(c, expected, v);
        return false;
    }
    const double d = v.AsNumber();
    // Negated so that NaN, which fails every comparison, is reported along with values such as
    // 1e39.
    if (!(std::fabs(d) < kFloatRoundsToInfinity)) {
        c.Error(std::string("expected ") + expected + " within the float range, got " +
                NumberText(v));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadFloats(const Value& v, float* out, size_t count, ReadContext& c, const char* expected) {
    if (!v.IsArray() || v.Size() != count) {
        TypeError(c, expected, v);
        return false;
    }
    // Kinds are checked before anything is written, so [1, "a", 3] gives one error for the whole
    // list.
    for (size_t i = 0; i < count; ++i) {
        if (!v.AsArray()[i].IsNumber()) {
            TypeError(c, expected, v);
            return false;
        }
    }
    // Only range errors remain here, and the scope adds the element's index to their path.
    for (size_t i = 0; i < count; ++i) {
        ReadContext::Scope element(c, i);
        if (!ReadFloat(v.AsArray()[i], out[i], c, "a number")) return false;
    }
    return true;
}

bool ReadQuaternion(const float* q, Quaternion& out, ReadContext& c) {
    // In double, so that large components neither overflow nor vanish.
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    // The negated test also rejects NaN, and isfinite rejects an infinite component.
    if (!(length > 0) || !std::isfinite(length)) {
        c.Error("expected a rotation [x, y, z, w] of non-zero length");
        return false;
    }
    // The constructor takes w first, although the input has it last: [0, 0, 0, 2] has length 2 and
    // gives w = 1.
    out = Quaternion(static_cast<float>(w / length), static_cast<float>(x / length),
                     static_cast<float>(y / length), static_cast<float>(z / length));
    return true;
}

double ShortestDouble(float f) {
    char buffer[32];
    // The float overload yields the fewest digits that identify the float, and parsing them as a
    // double gives 0.1 for 0.1f.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
    double d = f;
    std::from_chars(buffer, result.ptr, d);
    return d;
}

Value WriteFloats(const float* in, size_t count) {
    Value out = Value::MakeArray();
    for (size_t i = 0; i < count; ++i) out.Push(Value(ShortestDouble(in[i])));
    return out;
}

// The caller must have checked that v is a string.
bool ReadColor(const Value& v, Color& out, ReadContext& c) {
    const std::string& s = v.AsString();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The size picks the format, since %2x would also accept a single digit. Seven characters
    // leave alpha at 255, so "#FF8000" reads as 1, 0.502, 0, 1.
    const bool isValid = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                         (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
    if (!isValid) {
        c.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        return false;
    }
    out = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    return true;
}

}  // namespace engine::codec
