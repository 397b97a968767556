#include "engine/data/Json.h"

#include <cmath>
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

std::string Json::Write(const Value& value) {
    // Saved records are rewritten on every change, so the compact form is
    // written directly rather than through the library's document.
    std::string out;
    if (value.AppendCompactJson(out)) return out;
    return ToLibrary(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Json::WritePretty(const Value& value) {
    return ToLibrary(value).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
