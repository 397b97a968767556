// The JSON parser on any text: it either refuses the text with an error line
// or gives a value whose compact and indented texts read back as the same
// value. Every negative whole number it gives needs a minus sign in the text,
// so a large number is never read back as a negative one.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "fuzz/FuzzSupport.h"

namespace {

// Walked with a list of its own, not by recursion: the depth is the input's.
size_t NegativeIntegers(const engine::Value& root) {
    size_t n = 0;
    std::vector<const engine::Value*> todo{&root};
    while (!todo.empty()) {
        const engine::Value& v = *todo.back();
        todo.pop_back();
        if (v.IsInt() && v.AsInt() < 0) ++n;
        if (v.IsArray())
            for (const engine::Value& e : v.AsArray()) todo.push_back(&e);
        if (v.IsObject())
            for (const auto& [member, e] : v.AsObject()) todo.push_back(&e);
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    std::string error;
    const std::optional<engine::Value> value = engine::Json::Parse(text, error);
    if (!value) {
        fuzz::Expect(!error.empty(), "a refused text has no error line", text);
        return 0;
    }
    fuzz::Expect(
        NegativeIntegers(*value) <= static_cast<size_t>(std::count(text.begin(), text.end(), '-')),
        "a whole number without a minus sign reads as negative", text);
    for (const std::string& written :
         {engine::Json::Write(*value), engine::Json::WritePretty(*value)}) {
        std::string again;
        const std::optional<engine::Value> back = engine::Json::Parse(written, again);
        fuzz::Expect(back.has_value(), "the written text does not parse: " + again, text);
        fuzz::Expect(*back == *value, "the written text reads back as another value: " + written,
                     text);
    }
    return 0;
}
