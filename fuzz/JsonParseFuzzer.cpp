// The JSON parser on any text: it either refuses the text with an error line
// or gives a value whose compact and indented texts read back as the same
// value.
#include <optional>
#include <string>

#include "engine/data/Json.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    const std::string text = fuzz::Text(data, size);
    std::string error;
    const std::optional<engine::Value> value = engine::Json::Parse(text, error);
    if (!value) {
        fuzz::Expect(!error.empty(), "a refused text has no error line", text);
        return 0;
    }
    for (const std::string& written : {engine::Json::Write(*value), engine::Json::WritePretty(*value)}) {
        std::string again;
        const std::optional<engine::Value> back = engine::Json::Parse(written, again);
        fuzz::Expect(back.has_value(), "the written text does not parse: " + again, text);
        fuzz::Expect(*back == *value, "the written text reads back as another value: " + written, text);
    }
    return 0;
}
