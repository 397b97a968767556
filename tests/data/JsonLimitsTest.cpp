/*
 * Drives the JSON reader and writer to their edges: nesting depth, number range, error length,
 * repeated names, broken UTF-8 and file size. The helpers build texts and values with loops, so
 * even the deepest ones need no recursion in the test itself. Many tests run a table of cases
 * through one loop. The log capture is shared between tests, so the test that searches it clears
 * it first, and the file test gets an empty folder from its fixture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "ContentTestTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Json.h"
#include "engine/data/JsonRecord.h"

using engine::Json;
using engine::Log;
using engine::LogLevel;
using engine::Value;
namespace fs = std::filesystem;

namespace {

// Text nested `depth` levels deep: open(i) and close(i) wrap level i.
std::string Nested(size_t depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
    std::string text;
    // Reserves the exact final size, since the deep cases append 100000 openings and as many
    // closings.
    text.reserve(depth * (open.size() + close.size()) + inner.size());
    for (size_t i = 0; i < depth; ++i) text += open;
    // An inner text that is itself a container adds one more level to depth.
    text += inner;
    for (size_t i = 0; i < depth; ++i) text += close;
    return text;
}

std::string Repeat(const std::string& part, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += part;
    return out;
}

// A value `depth` levels deep built in code, lists and objects in turn.
Value DeepValue(size_t depth, int64_t leaf = 7) {
    Value v(leaf);
    for (size_t i = 0; i < depth; ++i) {
        // The innermost wrap is a list and the next an object, so an even depth ends with an
        // object outside: depth 2 gives {"k":[7]}.
        Value outer = i % 2 == 0 ? Value::MakeArray() : Value::MakeObject();
        if (outer.IsArray())
            outer.Push(std::move(v));
        else
            outer.Add("k", std::move(v));
        // Moving keeps the cost of a level constant; a copy here would repeat all the levels below
        // it.
        v = std::move(outer);
    }
    return v;
}

TEST(JsonLimitsTest, NestingAboveTheLimitIsRefusedWithItsPath) {
    struct Case {
        const char* what;
        std::string text;
        bool isAccepted;
        std::string path;  // of the refused container
    };
    // A path has one step for each accepted level: with a limit of 64, the 65th container is
    // refused and its path holds 64 steps. In the mixed case the outer list is level 1 and each
    // .b[0] adds two, so 31 pairs reach the object at level 64 and the last .b names the list at
    // level 65. The unclosed text expects the same error, so the depth must be noticed before the
    // missing brackets.
    const size_t limit = Json::kMaxDepth;
    const Case cases[] = {
        {"lists at the limit", Nested(limit, "[", "1", "]"), true, ""},
        {"objects at the limit", Nested(limit, "{\"a\":", "1", "}"), true, ""},
        {"lists one above", Nested(limit + 1, "[", "", "]"), false, "$" + Repeat("[0]", limit)},
        {"objects one above", Nested(limit + 1, "{\"a\":", "{}", "}"), false,
         "$" + Repeat(".a", limit)},
        {"a hundred thousand lists", Nested(100000, "[", "", "]"), false,
         "$" + Repeat("[0]", limit)},
        {"a hundred thousand objects", Nested(100000, "{\"a\":", "1", "}"), false,
         "$" + Repeat(".a", limit)},
        {"mixed, deep in the second element", "[0," + Nested(100000, "{\"b\":[", "", "]}"), false,
         "$[1]" + Repeat(".b[0]", limit / 2 - 1) + ".b"},
        {"unclosed, a hundred thousand", std::string(100000, '['), false,
         "$" + Repeat("[0]", limit)},
        {"long names are cut in the path",
         Nested(limit + 1, "{\"" + std::string(100, 'n') + "\":", "1", "}"), false,
         "$" + Repeat("." + std::string(40, 'n') + "...", limit)},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Value> v = Json::Parse(c.text, error);
        EXPECT_EQ(v.has_value(), c.isAccepted) << c.what << ": " << error;
        if (c.isAccepted) continue;
        // Compares the whole message, so nothing may come before the path or after the level
        // count.
        EXPECT_EQ(error, c.path + ": nesting deeper than 64 levels") << c.what;
    }
}

TEST(JsonLimitsTest, DeepSavedRecordIsRefusedWithItsSource) {
    Log::ClearCapture();
    testcontent::TestDrop drop{"Wood", 3};
    // The outermost name is a real field of TestDrop, so a reader that filled fields while still
    // parsing could change drop before it met the limit.
    EXPECT_FALSE(engine::JsonRecord::Read(Nested(100000, "{\"itemId\":", "\"x\"", "}"), drop,
                                          "saved key Deep"));
    EXPECT_TRUE(Log::Contains("saved key Deep: $.itemId", LogLevel::Error));
    EXPECT_EQ(drop.itemId, "Wood") << "nothing is read from a refused text";
    // The same record then takes a flat text, which shows that the refusal came from the depth and
    // not from the record.
    EXPECT_TRUE(
        engine::JsonRecord::Read(R"({"itemId":"Stone","count":2})", drop, "saved key Flat"));
    EXPECT_EQ(drop.count, 2);
}

TEST(JsonLimitsTest, DeepValuesAreCopiedComparedWrittenAndDestroyedWithoutRecursion) {
    // An even depth, so DeepValue puts an object outermost and the compact text starts with
    // {"k":[.
    const size_t depth = 200000;
    const Value deep = DeepValue(depth);
    Value copy = deep;
    EXPECT_TRUE(copy == deep);
    // A leaf of 8 against 7 makes the comparison go down through all 200000 levels before it can
    // find a difference.
    Value other = DeepValue(depth, 8);
    EXPECT_FALSE(other == deep) << "only the innermost value differs";
    other = deep;  // assignment destroys the old deep value
    EXPECT_TRUE(other == deep);

    const std::string compact = Json::Write(deep);
    // Each pair of levels adds the eight characters of [{"k":]} and the leaf adds one digit:
    // 100000 * 8 + 1 = 800001.
    EXPECT_EQ(compact.size(), 1 + depth / 2 * std::string("[{\"k\":]}").size());
    EXPECT_EQ(compact.substr(0, 9), "{\"k\":[{\"k");
    std::string lines;
    deep.AppendJson(lines, 0);
    // Each of the 200000 containers breaks the line after its opening bracket and before its
    // closing one, which makes 400000 breaks.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), static_cast<long>(2 * depth));

    // Too deep to parse back, and refused rather than crashing.
    std::string error;
    EXPECT_FALSE(Json::Parse(compact, error));
    EXPECT_NE(error.find("nesting deeper than 64 levels"), std::string::npos) << error;

    // Deeper still, destroying alone: a recursive destructor overflows the
    // stack here.
    Value deeper = DeepValue(3 * depth);
    EXPECT_EQ(deeper.Size(), 1u);
    // Assigning a null value destroys all 600000 levels at this point, and not at the end of the
    // test.
    deeper = Value();
    EXPECT_TRUE(deeper.IsNull());
}

TEST(JsonLimitsTest, NumbersKeepTheirKindAndRange) {
    struct Case {
        const char* text;
        Value::Kind kind;
        double number;
    };
    // The first and third texts give the same double, because 9223372036854775807 rounds up to
    // 2^63. AsNumber cannot tell them apart, so the kind is checked as well.
    const Case cases[] = {
        {"9223372036854775807", Value::Kind::Int, 9223372036854775807.0},
        {"-9223372036854775808", Value::Kind::Int, -9223372036854775808.0},
        // Above the signed range: a number, never a wrapped negative integer.
        {"9223372036854775808", Value::Kind::Number, 9223372036854775808.0},
        {"18446744073709551615", Value::Kind::Number, 18446744073709551615.0},
        {"1e300", Value::Kind::Number, 1e300},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Value> v = Json::Parse(c.text, error);
        ASSERT_TRUE(v) << c.text << ": " << error;
        EXPECT_EQ(v->GetKind(), c.kind) << c.text;
        EXPECT_EQ(v->AsNumber(), c.number) << c.text;
    }
    std::string error;
    // The largest double is about 1.8e308, so 1e400 has no finite value and must fail instead of
    // being rounded.
    EXPECT_FALSE(Json::Parse("1e400", error)) << "JSON cannot hold an infinity";
    EXPECT_NE(error.find("line 1, column"), std::string::npos) << error;
    // Numbers outside the integer range read as the nearest integer.
    EXPECT_EQ(Value(1e300).AsInt(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Value(-1e300).AsInt(), std::numeric_limits<int64_t>::min());
    // NaN has no nearest integer and reads as 0. A fraction is cut towards zero, so -2.9 gives -2
    // and not -3.
    EXPECT_EQ(Value(std::nan("")).AsInt(), 0);
    EXPECT_EQ(Value(-2.9).AsInt(), -2);
}

TEST(JsonLimitsTest, ErrorLinesStayShortWhateverTheTextHeld) {
    // The column counts from 1: the bracket and the quote take two, the million letters end at
    // 1000002, the backslash is 1000003 and the q that breaks the escape is 1000004.
    const struct {
        const char* what;
        std::string text;
        std::string start;
    } cases[] = {
        {"a long text with a broken escape", "[\"" + std::string(1000000, 'x') + "\\q\"]",
         "line 1, column 1000004: syntax error while parsing value - invalid string"},
        {"a long name, nested too deep",
         Nested(65, "{\"" + std::string(5000, 'n') + "\":", "1", "}"), "$."},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Json::Parse(c.text, error)) << c.what;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << c.what << ": " << error.substr(0, 200);
        // The bound is 3200 characters. A name cut to 40 takes 44 with its leading dot and the
        // three dots after it, so 64 steps, the $ and the message come to 2848.
        EXPECT_LT(error.size(), 64 * 50u) << c.what;
    }
}

TEST(JsonLimitsTest, RepeatedNamesKeepTheFirstPlaceAndTheLastValue) {
    // Writes m0 to m39 and then m3 and m39 again: 42 members in the text, of which 40 must remain.
    std::string many = "{";
    for (int i = 0; i < 40; ++i)
        many += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    many += "\"m3\":-3,\"m39\":-39}";
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        {many, "m3:-3,m39:-39,size:40"},
    };
    for (const auto& c : cases) {
        std::string error;
        const std::optional<Value> v = Json::Parse(c.text, error);
        ASSERT_TRUE(v) << error;
        // The short object is compared as whole text, which shows order and values together. The
        // long one is summed up by its two repeated names and its size.
        if (v->Size() <= 2) {
            EXPECT_EQ(Json::Write(*v), c.expected);
        } else {
            const std::string seen = "m3:" + std::to_string(v->Find("m3")->AsInt()) +
                                     ",m39:" + std::to_string(v->Find("m39")->AsInt()) +
                                     ",size:" + std::to_string(v->Size());
            EXPECT_EQ(seen, c.expected);
            // m3 was fourth in the text and must stay at index 3, although its value came from the
            // end.
            EXPECT_EQ(v->AsObject()[3].first, "m3");
        }
    }
}

TEST(JsonLimitsTest, WrittenTextAlwaysReadsBack) {
    struct Case {
        const char* what;
        std::string text;
        std::string written;  // inside the quotes
    };
    // The UTF-8 bytes of U+FFFD, the replacement character.
    const std::string fffd = "\xEF\xBF\xBD";
    // A sequence that is valid so far but cut short becomes one replacement character, as with E2
    // 9C. Where the second byte cannot follow the first, each byte gets its own: ED A0 80 gives
    // three. The b of the overlong case is appended separately because it would otherwise be read
    // as another digit of the hex escape.
    const Case cases[] = {
        {"valid four-byte", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"overlong", std::string("a\xC0\x80", 3) + "b", "a" + fffd + fffd + "b"},
        {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"above U+10FFFF", "\xF5\x80", fffd + fffd},
        {"cut short at the end", "ok\xE2\x9C", "ok" + fffd},
        {"cut short before ASCII", "\xE2\x9Cx", fffd + "x"},
    };
    for (const Case& c : cases) {
        // A lone string has nothing to indent, so both writers must give the same text.
        for (const std::string& text :
             {Json::Write(Value(c.text)), Json::WritePretty(Value(c.text))}) {
            EXPECT_EQ(text, "\"" + c.written + "\"") << c.what;
            std::string error;
            const std::optional<Value> back = Json::Parse(text, error);
            ASSERT_TRUE(back) << c.what << ": " << error;
            // Compared with the repaired text and not with the input, since the broken bytes are
            // lost once written.
            EXPECT_EQ(back->AsString(), c.written) << c.what;
        }
    }
}

TEST(JsonLimitsTest, PrettyTextIndentsEachMemberAndElement) {
    std::string error;
    // Covers both filled and empty containers: filled ones indent by two spaces a level, empty
    // ones stay on one line as {} or [].
    const std::optional<Value> v =
        Json::Parse(R"({"a":[1,{"b":null}],"c":{},"d":[],"e":"x"})", error);
    ASSERT_TRUE(v) << error;
    EXPECT_EQ(
        Json::WritePretty(*v),
        "{\n  \"a\": [\n    1,\n    {\n      \"b\": null\n    }\n  ],\n  \"c\": {},\n  \"d\": [],\n"
        "  \"e\": \"x\"\n}");
}

class JsonFileLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an aborted run may have left, since the folder has the same name each time.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir = fs::path(TIDEHOLD_BINARY_DIR) / "json-file-limits";
};

TEST_F(JsonFileLimitsTest, FilesAboveTheLimitAndOtherThanRegularFilesAreRefusedUnread) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string expected;  // in the error; empty when the file reads
    };
    // Two brackets around limit - 2 spaces make a file of exactly 16777216 bytes, which must still
    // be read; one byte more must not.
    const uintmax_t limit = Json::kMaxFileBytes;
    const Case cases[] = {
        {"at-limit.json",
         [&](const fs::path& p) { std::ofstream(p) << "[" << std::string(limit - 2, ' ') << "]"; },
         ""},
        {"above-limit.json",
         [&](const fs::path& p) {
             // The stream is a temporary and closes at the end of this statement, so its two bytes
             // are on file before the resize.
             std::ofstream(p) << "[]";
             fs::resize_file(p, limit + 1);  // sparse: nothing is written
         },
         "above-limit.json: 16777217 bytes, above the limit of 16 MB (16777216 bytes) for a "
         "content file"},
        {"folder.json", [](const fs::path& p) { fs::create_directory(p); },
         "folder.json: not a regular file"},
        {"pipe.json", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "pipe.json: not a regular file"},
        {"absent.json", [](const fs::path&) {}, "absent.json: cannot be read"},
    };
    for (const Case& c : cases) {
        const fs::path file = _dir / c.name;
        c.make(file);
        std::string error;
        // Opening a pipe for reading normally blocks until a writer appears, so the file's type
        // must be checked before it is opened or the pipe case would hang.
        const std::optional<Value> v = Json::ParseFile(file, error);
        if (c.expected.empty()) {
            ASSERT_TRUE(v) << c.name << ": " << error;
            EXPECT_TRUE(v->IsArray());
        } else {
            EXPECT_FALSE(v) << c.name;
            EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        }
        // remove_all copes with each outcome of make: a file, a folder, a pipe or nothing at all.
        fs::remove_all(file);
    }
}

}  // namespace
