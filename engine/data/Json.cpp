#include "engine/data/Json.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

using Library = nlohmann::json;

// Longest member name quoted in a JSON path of an error line, and longest
// message of the library.
constexpr size_t kMaxPathKey = 40;
constexpr size_t kMaxMessage = 200;

// The text cut to at most max bytes, at a character boundary, marked "...".
std::string Shortened(const std::string& text, size_t max) {
    if (text.size() <= max) return text;
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

// Builds a Value straight from the library's parse events: no library
// document is made, nothing recurses, and nesting deeper than Json::kMaxDepth
// stops the parse with the JSON path of the refused container.
class ValueBuilder {
public:
    std::optional<Value> result;
    std::string error;
    size_t errorByte = 0;
    bool isSyntaxError = false;

    bool null() { return Put(Value()); }
    bool boolean(bool b) { return Put(Value(b)); }
    bool number_integer(Library::number_integer_t i) { return Put(Value(static_cast<int64_t>(i))); }
    bool number_unsigned(Library::number_unsigned_t u) {
        // Above the signed range it stays a number, so that integer fields
        // refuse it instead of reading a wrapped value.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return Put(Value(static_cast<double>(u)));
        return Put(Value(static_cast<int64_t>(u)));
    }
    bool number_float(Library::number_float_t d, const Library::string_t&) { return Put(Value(d)); }
    bool string(Library::string_t& s) { return Put(Value(std::move(s))); }
    bool binary(Library::binary_t&) { return Put(Value()); }  // never produced by text
    bool start_object(size_t) { return Open(Value::MakeObject()); }
    bool key(Library::string_t& k) {
        _open.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Open(Value::MakeArray()); }
    bool end_array() { return Close(); }
    bool parse_error(size_t position, const std::string&, const Library::exception& e) {
        isSyntaxError = true;
        errorByte = position;
        error = e.what();
        return false;
    }

private:
    struct Frame {
        Value container;
        std::string key;  // of the member being read, in an object
        // Member positions by name once an object is large, so duplicate
        // names stay cheap to find.
        std::unordered_map<std::string, size_t> index;
    };
    static constexpr size_t kIndexFrom = 16;

    bool Open(Value container) {
        if (_open.size() >= Json::kMaxDepth) {
            error =
                PathText() + ": nesting deeper than " + std::to_string(Json::kMaxDepth) + " levels";
            return false;
        }
        _open.push_back({std::move(container), {}, {}});
        return true;
    }
    bool Close() {
        Value done = std::move(_open.back().container);
        _open.pop_back();
        return Put(std::move(done));
    }
    bool Put(Value v) {
        if (_open.empty()) {
            result = std::move(v);
            return true;
        }
        Frame& top = _open.back();
        if (top.container.IsArray()) {
            top.container.Push(std::move(v));
            return true;
        }
        // A repeated name keeps its first place and takes the last value.
        Value::Object& members = top.container.AsObject();
        if (Value* existing = FindMember(top)) {
            *existing = std::move(v);
            return true;
        }
        if (!top.index.empty() || members.size() + 1 >= kIndexFrom) {
            if (top.index.empty())
                for (size_t i = 0; i < members.size(); ++i) top.index.emplace(members[i].first, i);
            top.index.emplace(top.key, members.size());
        }
        members.emplace_back(std::move(top.key), std::move(v));
        return true;
    }
    static Value* FindMember(Frame& frame) {
        Value::Object& members = frame.container.AsObject();
        if (!frame.index.empty()) {
            auto it = frame.index.find(frame.key);
            return it == frame.index.end() ? nullptr : &members[it->second].second;
        }
        for (Value::Member& m : members)
            if (m.first == frame.key) return &m.second;
        return nullptr;
    }
    // Where the next value goes: "$.objects[3].children[0]".
    std::string PathText() const {
        std::string text = "$";
        for (const Frame& f : _open) {
            if (f.container.IsArray()) {
                text += "[" + std::to_string(f.container.Size()) + "]";
            } else {
                text += "." + Shortened(f.key, kMaxPathKey);
            }
        }
        return text;
    }

    std::vector<Frame> _open;
};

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

// The library's message without its prefixes ("[json.exception...] parse
// error at line 1, column 4: ").
std::string LibraryMessage(const std::string& what) {
    std::string message = what;
    if (const size_t bracket = message.find("] "); bracket != std::string::npos)
        message = message.substr(bracket + 2);
    if (message.rfind("parse error", 0) == 0) {
        if (const size_t colon = message.find(": "); colon != std::string::npos)
            message = message.substr(colon + 2);
    }
    // The library quotes what it last read, which can be a whole long text.
    return Shortened(message, kMaxMessage);
}

}  // namespace

std::optional<Value> Json::Parse(const std::string& text, std::string& error) {
    ValueBuilder builder;
    bool isParsed = false;
    try {
        isParsed = Library::sax_parse(text, &builder);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    if (isParsed && builder.result) return std::move(builder.result);
    if (builder.isSyntaxError)
        error = Place(text, builder.errorByte > 0 ? builder.errorByte - 1 : 0) + ": " +
                LibraryMessage(builder.error);
    else
        error = builder.error.empty() ? "not valid JSON" : builder.error;
    return std::nullopt;
}

std::optional<Value> Json::ParseFile(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    // A pipe or a device could block or never end.
    if (!fs::is_regular_file(status)) {
        error = file.string() + ": not a regular file";
        return std::nullopt;
    }
    const uintmax_t size = fs::file_size(file, ec);
    const std::string limit = "the limit of " + std::to_string(kMaxFileBytes / (1024 * 1024)) +
                              " MB (" + std::to_string(kMaxFileBytes) +
                              " bytes) for a content file";
    if (ec) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    if (size > kMaxFileBytes) {
        error = file.string() + ": " + std::to_string(size) + " bytes, above " + limit;
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    // Read no more than was measured, whatever the file grew to since.
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() == size && in.peek() != std::ifstream::traits_type::eof()) {
        error = file.string() + ": changed while being read";
        return std::nullopt;
    }
    std::optional<Value> v = Parse(text, error);
    if (!v) error = file.string() + ": " + error;
    return v;
}

std::string Json::Write(const Value& value) {
    // Saved records are rewritten on every change: the fast form first, and
    // the form that replaces broken UTF-8 only when a text needs it.
    std::string out;
    if (value.AppendCompactJson(out)) return out;
    out.clear();
    value.AppendJson(out, -1);
    return out;
}

std::string Json::WritePretty(const Value& value) {
    std::string out;
    value.AppendJson(out, 2);
    return out;
}

}  // namespace engine
