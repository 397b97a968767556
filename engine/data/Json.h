#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace engine {

// JSON text in and out of Value. This and the two readers of content are the
// only places that know the JSON library.
class Json {
public:
    // Parses text; on failure returns nothing and sets error to a line that
    // names the place ("line 3, column 7: ...").
    static std::optional<Value> Parse(const std::string& text, std::string& error);
    // Reads and parses a file; errors name the file.
    static std::optional<Value> ParseFile(const std::filesystem::path& file, std::string& error);
    // Compact text: no spaces, members in their order.
    static std::string Write(const Value& value);
    // Indented text for files people read.
    static std::string WritePretty(const Value& value);
};

}  // namespace engine
