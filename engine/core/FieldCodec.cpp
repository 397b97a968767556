#include "engine/core/FieldCodec.h"

#include <charconv>
#include <cstdio>

namespace engine::codec {

void TypeError(ReadContext& c, const char* expected, const Value& v) {
    c.Error(std::string("expected ") + expected + ", got " + Value::KindName(v.GetKind()));
}

bool ReadFloats(const Value& v, float* out, size_t count, ReadContext& c, const char* expected) {
    if (!v.IsArray() || v.Size() != count) {
        TypeError(c, expected, v);
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const Value& e = v.AsArray()[i];
        if (!e.IsNumber()) {
            TypeError(c, expected, v);
            return false;
        }
        out[i] = static_cast<float>(e.AsNumber());
    }
    return true;
}

double ShortestDouble(float f) {
    char buffer[32];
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

bool ReadColor(const Value& v, Color& out, ReadContext& c) {
    const std::string& s = v.AsString();
    unsigned r = 0, g = 0, b = 0, a = 255;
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
