#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/Json.h"

namespace engine {

// Plain records (saved lists and the like) as compact JSON text, fields in
// the order the record declares them. A record is a class with a static
// Reflect(TypeBuilder&) listing its fields.
class JsonRecord {
public:
    template <class R>
    static std::string Write(const R& record) {
        std::string out;
        if (codec::AppendJsonOf<R>(record, out)) return out;
        // A text that is not valid UTF-8: the library writes it, replacing
        // the broken bytes.
        return Json::Write(FieldCodec<R>::Write(record, WriteContext{}));
    }

    // Reads text into a record. Text that is not valid JSON or does not fit
    // the record logs one error line naming the source and leaves fields it
    // could not read at their defaults; returns false then.
    template <class R>
    static bool Read(const std::string& text, R& record, const std::string& source) {
        std::string error;
        std::optional<Value> v = Json::Parse(text, error);
        if (!v) {
            Log::Error(source + ": " + error);
            return false;
        }
        ReadContext context(source);
        FieldCodec<R>::Read(record, *v, context);
        return context.ErrorCount() == 0;
    }
};

}  // namespace engine
