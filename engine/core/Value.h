#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// A JSON-shaped value: null, bool, integer, number, text, array or object.
// Objects keep their members in insertion order, which is what makes saved
// records come out with their fields in declaration order. The reflection
// layer reads and writes fields through it; engine/data turns it into text.
// Destroying, copying, comparing and writing never recurse, so a value of any
// depth is safe to hold.
class Value {
public:
    enum class Kind { Null, Bool, Int, Number, String, Array, Object };
    using Array = std::vector<Value>;
    using Member = std::pair<std::string, Value>;
    using Object = std::vector<Member>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : _data(b) {}
    Value(int i) : _data(static_cast<int64_t>(i)) {}
    Value(int64_t i) : _data(i) {}
    Value(float d) : _data(static_cast<double>(d)) {}
    Value(double d) : _data(d) {}
    Value(const char* s) : _data(std::string(s)) {}
    Value(std::string s) : _data(std::move(s)) {}
    Value(Array a) : _data(std::move(a)) {}
    Value(Object o) : _data(std::move(o)) {}
    Value(const Value& other);
    Value(Value&& other) noexcept = default;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept = default;
    ~Value();

    static Value MakeArray() { return Value(Array{}); }
    static Value MakeObject() { return Value(Object{}); }

    Kind GetKind() const { return static_cast<Kind>(_data.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsInt() const { return GetKind() == Kind::Int; }
    bool IsNumber() const { return GetKind() == Kind::Int || GetKind() == Kind::Number; }
    bool IsString() const { return GetKind() == Kind::String; }
    bool IsArray() const { return GetKind() == Kind::Array; }
    bool IsObject() const { return GetKind() == Kind::Object; }

    bool AsBool() const { return std::get<bool>(_data); }
    // A number is truncated toward zero and saturates at the integer range
    // (NaN reads as 0).
    int64_t AsInt() const {
        return IsInt() ? std::get<int64_t>(_data) : SaturatedInt(std::get<double>(_data));
    }
    double AsNumber() const {
        return IsInt() ? static_cast<double>(std::get<int64_t>(_data)) : std::get<double>(_data);
    }
    const std::string& AsString() const { return std::get<std::string>(_data); }
    const Array& AsArray() const { return std::get<Array>(_data); }
    Array& AsArray() { return std::get<Array>(_data); }
    const Object& AsObject() const { return std::get<Object>(_data); }
    Object& AsObject() { return std::get<Object>(_data); }

    // Object member by name, or null when absent (or not an object).
    const Value* Find(const std::string& name) const;
    // Appends a member to an object (no check for duplicates: callers write
    // each field once, in order).
    void Add(std::string name, Value v);
    void Push(Value v) { AsArray().push_back(std::move(v)); }
    size_t Size() const;

    static const char* KindName(Kind kind);

    // Appends compact JSON (members in their order, no spaces); false when a
    // text is not valid UTF-8, and the caller then takes the slow path that
    // replaces broken bytes.
    bool AppendCompactJson(std::string& out) const;
    // Appends JSON, compact when indent < 0, else one member or element per
    // line indented by that many spaces; broken UTF-8 in texts is written as
    // U+FFFD.
    void AppendJson(std::string& out, int indent) const;
    static bool AppendJsonText(std::string& out, const std::string& text);
    static void AppendJsonNumber(std::string& out, double number);

    bool operator==(const Value& other) const;

private:
    static int64_t SaturatedInt(double d);
    // Moves the non-empty arrays and objects among the direct children onto
    // pending, leaving nulls.
    void DetachNested(std::vector<Value>& pending);

    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> _data;
};

}  // namespace engine
