#include "engine/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

bool IsValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        if (c >= 0x80) {
            if ((c >> 5) == 0x6)
                extra = 1;
            else if ((c >> 4) == 0xE)
                extra = 2;
            else if ((c >> 3) == 0x1E)
                extra = 3;
            else
                return false;
        }
        if (i + extra >= s.size() && extra > 0) return false;  // cut short
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += extra + 1;
    }
    return true;
}

void AppendString(std::string& out, const std::string& s) {
    out += '"';
    for (const char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\u%04x", c);
                    out += esc;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

// Appends compact JSON; false when a text is not valid UTF-8 (the library
// then writes the value, replacing the broken bytes).
bool AppendCompact(std::string& out, const Value& v) {
    switch (v.GetKind()) {
        case Value::Kind::Null: out += "null"; return true;
        case Value::Kind::Bool: out += v.AsBool() ? "true" : "false"; return true;
        case Value::Kind::Int: out += std::to_string(v.AsInt()); return true;
        case Value::Kind::Number: {
            const double d = v.AsNumber();
            if (!std::isfinite(d)) {
                out += "null";
                return true;
            }
            char buffer[40];
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
            std::string_view text(buffer, r.ptr - buffer);
            out += text;
            // Like the library: a whole number written as a float keeps ".0".
            if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
            return true;
        }
        case Value::Kind::String:
            if (!IsValidUtf8(v.AsString())) return false;
            AppendString(out, v.AsString());
            return true;
        case Value::Kind::Array: {
            out += '[';
            bool isFirst = true;
            for (const Value& e : v.AsArray()) {
                if (!isFirst) out += ',';
                isFirst = false;
                if (!AppendCompact(out, e)) return false;
            }
            out += ']';
            return true;
        }
        case Value::Kind::Object: {
            out += '{';
            bool isFirst = true;
            for (const auto& [k, e] : v.AsObject()) {
                if (!isFirst) out += ',';
                isFirst = false;
                if (!IsValidUtf8(k)) return false;
                AppendString(out, k);
                out += ':';
                if (!AppendCompact(out, e)) return false;
            }
            out += '}';
            return true;
        }
    }
    return false;
}

}  // namespace

bool Value::AppendCompactJson(std::string& out) const { return AppendCompact(out, *this); }

bool Value::AppendJsonText(std::string& out, const std::string& text) {
    if (!IsValidUtf8(text)) return false;
    AppendString(out, text);
    return true;
}

void Value::AppendJsonNumber(std::string& out, double d) { AppendCompact(out, Value(d)); }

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
