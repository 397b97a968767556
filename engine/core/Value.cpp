/*
 * Implements a JSON-like value tree: writing it as text, copying, comparing, destroying and
 * looking up members. Work over nested containers uses explicit lists in place of recursion, so
 * nesting depth costs heap memory and not call stack. Text output has two modes: the strict one
 * fails on invalid UTF-8, the replacing one substitutes U+FFFD and carries on. Both go through
 * JsonWriter, and the static helpers share its text and number formatting.
 */
#include "engine/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when there is none;
// prefix gets how many bytes of it were well-formed (at least 1), which is
// what one replacement character stands for.
size_t Utf8SequenceAt(const std::string& s, size_t i, size_t& prefix) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    prefix = 1;
    if (c < 0x80) return 1;
    size_t length = 0;
    // Allowed range of the second byte. Some lead bytes narrow it, and the loop widens it again
    // for the bytes after.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII; 80 to BF
    // cannot start a sequence at all.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;   // overlong
        if (c == 0xED) high = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;   // overlong
        if (c == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    // E2 82 41 accepts 82, fails at 41 and returns 0 with prefix 2, so the first two bytes count
    // as one broken part and 41 is read afresh. A lead byte at the very end of the text fails the
    // size check with prefix 1.
    for (size_t k = 1; k < length; ++k) {
        if (i + k >= s.size()) return 0;
        const unsigned char b = static_cast<unsigned char>(s[i + k]);
        if (b < low || b > high) return 0;
        low = 0x80;
        high = 0xBF;
        prefix = k + 1;
    }
    return length;
}

// Strict: what a JSON reader accepts back (no overlong forms, surrogates or
// code points above U+10FFFF).
bool IsValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t prefix = 0;
        const size_t length = Utf8SequenceAt(s, i, prefix);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

void AppendEscaped(std::string& out, char ch) {
    // As unsigned values, the bytes of multi-byte characters are 0x80 and above, so they miss the
    // control test below and are copied as they are.
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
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

// Does not check the encoding itself; its callers do that first.
void AppendString(std::string& out, const std::string& s) {
    out += '"';
    for (const char ch : s) AppendEscaped(out, ch);
    out += '"';
}

// Broken sequences become U+FFFD, one per maximal broken part.
void AppendStringReplacing(std::string& out, const std::string& s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            AppendEscaped(out, s[i++]);
            continue;
        }
        size_t prefix = 0;
        const size_t length = Utf8SequenceAt(s, i, prefix);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // At least 1, so the loop advances even on a byte that can start nothing.
            i += prefix;
        } else {
            out.append(s, i, length);
            i += length;
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";  // JSON has no NaN or infinity
        return;
    }
    char buffer[40];
    // Without a precision this gives the shortest text that reads back as the same double, which
    // fits the buffer.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
    std::string_view text(buffer, r.ptr - buffer);
    // 3.0 comes out as 3 and gets its ".0" below, while 1e+30 is left alone because of its e.
    out += text;
    // Like the library: a whole number written as a float keeps ".0".
    if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

bool IsNonEmptyContainer(const Value& v) {
    return (v.IsArray() || v.IsObject()) && v.Size() > 0;
}

// Writes a value of any depth with an explicit stack of open containers.
class JsonWriter {
public:
    // A negative indent means compact output on one line; 0 still breaks lines but adds no spaces
    // before them.
    JsonWriter(std::string& out, int indent, bool isReplacing)
        : _out(out), _indent(indent), _isReplacing(isReplacing) {}

    bool Write(const Value& root) {
        if (!IsNonEmptyContainer(root)) return Leaf(root);
        Open(root);
        // Each turn writes one child of the innermost container or closes it. For compact
        // {"a":[1]}, opening the root writes {, the first turn writes "a":[, the second 1, the
        // third ] and the fourth }.
        while (!_open.empty()) {
            const size_t depth = _open.size();
            Frame& top = _open.back();
            if (top.next == top.container->Size()) {
                NewLine(depth - 1);
                _out += top.container->IsArray() ? ']' : '}';
                _open.pop_back();
                continue;
            }
            if (top.next > 0) _out += ',';
            NewLine(depth);
            const Value* child = nullptr;
            if (top.container->IsArray()) {
                child = &top.container->AsArray()[top.next];
            } else {
                const Value::Member& m = top.container->AsObject()[top.next];
                // A failure leaves what was already written in the output, so after false the text
                // is unusable.
                if (!Text(m.first)) return false;
                _out += _indent >= 0 ? ": " : ":";
                child = &m.second;
            }
            ++top.next;  // before Open, which may move the frames
            if (IsNonEmptyContainer(*child))
                Open(*child);
            else if (!Leaf(*child))
                return false;
        }
        return true;
    }

private:
    // next is the index of the child to write. The pointer requires the tree to stay unchanged
    // during the write.
    struct Frame {
        const Value* container;
        size_t next;
    };

    void Open(const Value& v) {
        _out += v.IsArray() ? '[' : '{';
        _open.push_back({&v, 0});
    }
    void NewLine(size_t depth) {
        if (_indent < 0) return;
        _out += '\n';
        _out.append(depth * static_cast<size_t>(_indent), ' ');
    }
    bool Text(const std::string& s) {
        if (_isReplacing) {
            AppendStringReplacing(_out, s);
            return true;
        }
        if (!IsValidUtf8(s)) return false;
        AppendString(_out, s);
        return true;
    }
    // Scalars and empty containers.
    bool Leaf(const Value& v) {
        switch (v.GetKind()) {
            case Value::Kind::Null:
                _out += "null";
                return true;
            case Value::Kind::Bool:
                _out += v.AsBool() ? "true" : "false";
                return true;
            case Value::Kind::Int: {
                // The longest int64_t text, a sign and 19 digits, takes 20 characters.
                char buffer[24];
                const auto r = std::to_chars(buffer, buffer + sizeof buffer, v.AsInt());
                _out.append(buffer, r.ptr);
                return true;
            }
            case Value::Kind::Number:
                AppendNumber(_out, v.AsNumber());
                return true;
            case Value::Kind::String:
                return Text(v.AsString());
            case Value::Kind::Array:
                _out += "[]";
                return true;
            case Value::Kind::Object:
                _out += "{}";
                return true;
        }
        return false;
    }

    std::string& _out;
    int _indent;
    bool _isReplacing;
    std::vector<Frame> _open;
};

}  // namespace

Value::Value(const Value& other) {
    if (!IsNonEmptyContainer(other)) {
        _data = other._data;
        return;
    }
    // Containers are laid out first and filled from a work list, so the copy
    // of a deep value does not recurse.
    struct Job {
        const Value* from;
        Value* to;
    };
    std::vector<Job> jobs{{&other, this}};
    auto fill = [&jobs](const Value& from, Value& to) {
        if (IsNonEmptyContainer(from))
            jobs.push_back({&from, &to});
        else
            to._data = from._data;
    };
    while (!jobs.empty()) {
        // Taken by value, since fill may push jobs and move the list's storage.
        const Job job = jobs.back();
        jobs.pop_back();
        if (job.from->IsArray()) {
            const Array& from = job.from->AsArray();
            // Made at full size and not grown afterwards, so the element addresses stored in jobs
            // stay valid.
            job.to->_data = Array(from.size());
            Array& to = job.to->AsArray();
            for (size_t i = 0; i < from.size(); ++i) fill(from[i], to[i]);
        } else {
            const Object& from = job.from->AsObject();
            Object laidOut;
            laidOut.reserve(from.size());
            for (const Member& m : from) laidOut.emplace_back(m.first, Value());
            job.to->_data = std::move(laidOut);
            Object& to = job.to->AsObject();
            for (size_t i = 0; i < from.size(); ++i) fill(from[i].second, to[i].second);
        }
    }
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        Value copy(other);  // other may live inside this
        *this = std::move(copy);
    }
    return *this;
}

Value::~Value() {
    if (!IsNonEmptyContainer(*this)) return;
    // Nested containers are taken apart one level at a time from a list, so
    // destroying a deep value does not recurse.
    std::vector<Value> pending;
    DetachNested(pending);
    while (!pending.empty()) {
        // At the end of each turn v holds only scalars and empty containers, so its own destructor
        // finds nothing nested to descend into.
        Value v = std::move(pending.back());
        pending.pop_back();
        v.DetachNested(pending);
    }
}

void Value::DetachNested(std::vector<Value>& pending) {
    auto take = [&pending](Value& child) {
        if (!IsNonEmptyContainer(child)) return;
        pending.push_back(std::move(child));
        // Set to null explicitly, so the parent's destruction does not depend on what the move
        // left behind.
        child._data = std::monostate{};
    };
    if (IsArray()) {
        for (Value& e : AsArray()) take(e);
    } else if (IsObject()) {
        for (Member& m : AsObject()) take(m.second);
    }
}

bool Value::operator==(const Value& other) const {
    // With a scalar or an empty container on either side no walk is needed: an empty list equals
    // only another empty list, and an integer 1 differs from a number 1.0 because their kinds
    // differ.
    if (!IsNonEmptyContainer(*this) || !IsNonEmptyContainer(other)) {
        if (GetKind() != other.GetKind()) return false;
        if (IsArray() || IsObject()) return Size() == other.Size();
        return _data == other._data;
    }
    std::vector<std::pair<const Value*, const Value*>> pending{{this, &other}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (a->GetKind() != b->GetKind()) return false;
        if (a->IsArray()) {
            if (a->Size() != b->Size()) return false;
            for (size_t i = 0; i < a->Size(); ++i)
                pending.emplace_back(&a->AsArray()[i], &b->AsArray()[i]);
        } else if (a->IsObject()) {
            if (a->Size() != b->Size()) return false;
            for (size_t i = 0; i < a->Size(); ++i) {
                const Member& ma = a->AsObject()[i];
                // Members are compared by position, so the same members in another order make
                // unequal objects.
                const Member& mb = b->AsObject()[i];
                if (ma.first != mb.first) return false;
                pending.emplace_back(&ma.second, &mb.second);
            }
        } else if (a->_data != b->_data) {
            return false;
        }
    }
    return true;
}

int64_t Value::SaturatedInt(double d) {
    // Tested first, because NaN fails both comparisons below and casting it to an integer is
    // undefined.
    if (std::isnan(d)) return 0;
    // 2^63 is exact as a double; every double below it converts.
    constexpr double kLimit = 9223372036854775808.0;
    if (d >= kLimit) return std::numeric_limits<int64_t>::max();
    // -2^63 itself fits and goes on to the cast, which drops the fraction: -2.7 gives -2.
    if (d < -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

bool Value::AppendCompactJson(std::string& out) const {
    return JsonWriter(out, -1, false).Write(*this);
}

void Value::AppendJson(std::string& out, int indent) const {
    // The result can be ignored, as the replacing mode does not refuse a text.
    JsonWriter(out, indent, true).Write(*this);
}

bool Value::AppendJsonText(std::string& out, const std::string& text) {
    // Checked before anything is appended, so on false out is unchanged, unlike with
    // AppendCompactJson.
    if (!IsValidUtf8(text)) return false;
    AppendString(out, text);
    return true;
}

void Value::AppendJsonNumber(std::string& out, double d) {
    AppendNumber(out, d);
}

// Gives the first match in member order, and null also when the value is not an object. The
// pointer leads into this value, so it must not outlive the member.
const Value* Value::Find(const std::string& name) const {
    if (!IsObject()) return nullptr;
    for (const Member& m : AsObject())
        if (m.first == name) return &m.second;
    return nullptr;
}

// Does not look for an existing member of that name. A second one is written out too, but Find
// keeps returning the first.
void Value::Add(std::string name, Value v) { AsObject().emplace_back(std::move(name), std::move(v)); }

size_t Value::Size() const {
    if (IsArray()) return AsArray().size();
    if (IsObject()) return AsObject().size();
    // A text counts as 0 as well; this is the number of children, not a length.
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
