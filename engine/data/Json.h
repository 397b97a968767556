#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace engine {

// JSON text in and out of Value. This is the only place that knows the JSON
// library.
class Json {
public:
    // Arrays and objects nest at most this deep; deeper text is refused.
    static constexpr size_t kMaxDepth = 64;
    // Content files larger than this are refused before they are read.
    static constexpr uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

    // Parses text; on failure returns nothing and sets error to a line that
    // names the place ("line 3, column 7: ..." or, for nesting too deep, the
    // JSON path "$.a[2]: ...").
    static std::optional<Value> Parse(const std::string& text, std::string& error);
    // Reads and parses a content file; errors name the file. Anything but a
    // regular file, and files above kMaxFileBytes, are refused unread.
    static std::optional<Value> ParseFile(const std::filesystem::path& file, std::string& error);
    // Compact text: no spaces, members in their order.
    static std::string Write(const Value& value);
    // Indented text for files people read.
    static std::string WritePretty(const Value& value);
};

}  // namespace engine
