/*
 * Pins the compact text that Json::Write produces, down to number format, escapes and member
 * order, and checks that Json::Parse accepts it again.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/data/Json.h"

using engine::Json;
using engine::Value;

namespace {

TEST(JsonWriteTest, CompactTextMatchesTheFormatSavedRecordsUse) {
    struct Case {
        Value value;
        const char* expected;
    };
    Value object = Value::MakeObject();
    // Added with b before a, so the expected text shows that members keep insertion order and are
    // not sorted.
    object.Add("b", Value(1));
    object.Add("a", Value("x"));
    Value list = Value::MakeArray();
    list.Push(Value());
    list.Push(Value(true));
    list.Push(Value(-0.5));
    // A whole double keeps its ".0" so that it differs from an integer, and infinity, which JSON
    // cannot express, becomes null.
    const Case cases[] = {
        {Value(0.1), "0.1"},
        {Value(1.0), "1.0"},
        {Value(1e100), "1e+100"},
        {Value(int64_t{-42}), "-42"},
        {Value(std::numeric_limits<double>::infinity()), "null"},
        {Value("say \"hi\"\\\n\t\x01"), R"("say \"hi\"\\\n\t\u0001")"},
        {Value("h\xC3\xA9llo \xE2\x9C\x93"), "\"h\xC3\xA9llo \xE2\x9C\x93\""},
        {object, R"({"b":1,"a":"x"})"},
        {list, "[null,true,-0.5]"},
    };
    for (const Case& c : cases) EXPECT_EQ(Json::Write(c.value), c.expected);
}

TEST(JsonWriteTest, BrokenUtf8IsReplacedRatherThanWrittenAsInvalidJson) {
    // The literal is split because b is a hex digit and would extend the escape.
    const std::string text = Json::Write(Value(std::string("a\xFF" "b")));
    std::string error;
    EXPECT_TRUE(Json::Parse(text, error).has_value()) << text;
    EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos) << "the replacement character";
}

TEST(JsonWriteTest, WrittenTextReadsBackTheSame) {
    std::string error;
    const std::string source = R"({"Items":[{"DataID":"Wood","UniqueInventoryIndex":1,"Count":3}],"r":0.25,"s":"\"q\""})";
    const auto v = Json::Parse(source, error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(Json::Write(*v), source);
}

}  // namespace
