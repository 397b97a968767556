#include "engine/data/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

using Ordered = nlohmann::ordered_json;

Value FromLibrary(const Ordered& j) {
    switch (j.type()) {
        case Ordered::value_t::null: return Value();
        case Ordered::value_t::boolean: return Value(j.get<bool>());
        case Ordered::value_t::number_integer: return Value(j.get<int64_t>());
        case Ordered::value_t::number_unsigned: return Value(static_cast<int64_t>(j.get<uint64_t>()));
        case Ordered::value_t::number_float: return Value(j.get<double>());
        case Ordered::value_t::string: return Value(j.get<std::string>());
        case Ordered::value_t::array: {
            Value out = Value::MakeArray();
            for (const auto& e : j) out.Push(FromLibrary(e));
            return out;
        }
        case Ordered::value_t::object: {
            Value out = Value::MakeObject();
            for (auto it = j.begin(); it != j.end(); ++it) out.Add(it.key(), FromLibrary(it.value()));
            return out;
        }
        default: return Value();
    }
}

Ordered ToLibrary(const Value& v) {
    switch (v.GetKind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Bool: return v.AsBool();
        case Value::Kind::Int: return v.AsInt();
        case Value::Kind::Number: {
            const double d = v.AsNumber();
            // JSON has no NaN or infinity; write null rather than broken text.
            if (!std::isfinite(d)) return nullptr;
            return d;
        }
        case Value::Kind::String: return v.AsString();
        case Value::Kind::Array: {
            Ordered out = Ordered::array();
            for (const Value& e : v.AsArray()) out.push_back(ToLibrary(e));
            return out;
        }
        case Value::Kind::Object: {
            Ordered out = Ordered::object();
            for (const auto& [k, e] : v.AsObject()) out[k] = ToLibrary(e);
            return out;
        }
    }
    return nullptr;
}

// "line L, column C" of a byte offset.
std::string Place(const std::string& text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<Value> Json::Parse(const std::string& text, std::string& error) {
    try {
        return FromLibrary(Ordered::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        const size_t colon = what.rfind(": ");
        error = Place(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
                (colon == std::string::npos ? what : what.substr(colon + 2));
    } catch (const std::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

std::optional<Value> Json::ParseFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::optional<Value> v = Parse(buffer.str(), error);
    if (!v) error = file.string() + ": " + error;
    return v;
}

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

std::string Json::Write(const Value& value) {
    // Saved records are rewritten on every change, so the compact form is
    // written directly rather than through the library's document.
    std::string out;
    if (AppendCompact(out, value)) return out;
    return ToLibrary(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Json::WritePretty(const Value& value) {
    return ToLibrary(value).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
