/*
 * Checks the limits that content files must keep: number ranges, nesting depth, object counts,
 * file size, required files, logged errors and layers. Most tests run a table of cases, where each
 * case writes a small content folder, runs the content check over it and compares the error count
 * and message text with what the case expects. Several then load the same folder through the
 * resources, the prefab library or a scene loader, to see what a program gets from valid and
 * refused content. The asset cache and the captured log are static state that outlives a case, so
 * the fixture clears them between cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "ContentTestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Json.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneReader.h"

using namespace engine;
using testcontent::TestLimitsData;
namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;  // relative path -> text

// A content folder written afresh for each case.
class ContentLimitsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    // The cache is dropped along with the folder, so assets read here do not stay behind for a
    // later test that uses the same names.
    void TearDown() override {
        Resources::ClearCache();
        fs::remove_all(_root);
    }

    // Replaces the whole folder, so no file of the case before survives. The cache has to go too:
    // many cases reuse a path such as Resources/Limits.json, and a cached asset would hide the new
    // text.
    const fs::path& Write(const Files& files) {
        Resources::ClearCache();
        fs::remove_all(_root);
        // The three standard folders are made even when a case puts nothing in them, so a check
        // never meets a missing folder in place of an empty one.
        fs::create_directories(_root / "scenes");
        fs::create_directories(_root / "prefabs");
        fs::create_directories(_root / "Resources");
        for (const auto& [relative, text] : files) {
            // Paths may go deeper than the standard folders, as Resources/Settings/Main.json does.
            // A path such as scenes/Boot.json/x turns Boot.json into a folder, which one case
            // relies on.
            fs::create_directories((_root / relative).parent_path());
            // The stream is a temporary, so it is flushed and closed at the end of this statement,
            // before anything reads the file.
            std::ofstream(_root / relative) << text;
        }
        return _root;
    }
    // Clears the log before the run, so that the messages a case looks for, and those printed on
    // failure, come from this case alone.
    ContentCheck::Result Check(const Files& files, const ContentCheck::Needs& needs = {}) {
        Log::ClearCapture();
        return ContentCheck::Run(Write(files), needs);
    }
    // Every error line, for failure messages.
    static std::string Errors() {
        std::string all;
        for (const LogEntry& entry : Log::Captured())
            if (entry.level == LogLevel::Error) all += entry.text + "\n";
        return all;
    }

    fs::path _root = fs::path(TIDEHOLD_BINARY_DIR) / "content-limits";
};

// Wraps the fields in a single line of JSON. Its exact length matters: the test of malformed
// numbers expects error columns that count from the start of this text.
std::string LimitsAsset(const std::string& fieldsJson) {
    return R"({"type":"TestLimitsData","fields":)" + fieldsJson + "}";
}

// Each case puts one value in one field. A refused value costs one error and leaves the field at
// its default, while the asset itself still loads. Acceptance goes by the value and not its
// spelling: 3.0 fits an integer and 2.5 does not. For floats, 3.4028235e38 rounds to the largest
// float and passes, 3.5e38 is refused, and 1e-50 simply becomes 0.
TEST_F(ContentLimitsTest, NumbersOutsideWhatTheirFieldHoldsAreRefusedWithFileAndPath) {
    struct Case {
        const char* field;
        std::string json;
        std::string error;    // after "Limits.json: "; empty when the value loads
        std::string written;  // the field afterwards (its default when refused)
    };
    const std::string fff = "\xEF\xBF\xBD";
    // Integers beyond the signed 64-bit range are reported as doubles, which is why
    // 18446744073709551615 appears as 18446744073709551616.0. Rotations are normalised on reading:
    // [0, 0, 0, 2] becomes [0, 0, 0, 1]. The components of 3e38 fit a float but their squares do
    // not, so that case fails if the length is computed in plain float arithmetic.
    const Case cases[] = {
        {"count", "2147483647", "", "2147483647"},
        {"count", "-2147483648", "", "-2147483648"},
        {"count", "4294967297",
         "$.fields.count: expected an integer from -2147483648 to 2147483647, got 4294967297", "0"},
        {"count", "2147483648",
         "$.fields.count: expected an integer from -2147483648 to 2147483647, got 2147483648", "0"},
        {"count", "-2147483649",
         "$.fields.count: expected an integer from -2147483648 to 2147483647, got -2147483649",
         "0"},
        {"count", "3.0", "", "3"},
        {"count", "2.5", "$.fields.count: expected an integer, got a number", "0"},
        {"count", "1e20",
         "$.fields.count: expected an integer from -2147483648 to 2147483647, got 1e+20", "0"},
        {"count", "-1e300",
         "$.fields.count: expected an integer from -2147483648 to 2147483647, got -1e+300", "0"},
        {"count", "18446744073709551615",
         "$.fields.count: expected an integer from -2147483648 to 2147483647, got "
         "18446744073709551616.0",
         "0"},
        {"small", "255", "", "255"},
        {"small", "256", "$.fields.small: expected an integer from 0 to 255, got 256", "0"},
        {"small", "-1", "$.fields.small: expected an integer from 0 to 255, got -1", "0"},
        {"positive", "4294967295", "", "4294967295"},
        {"positive", "-1", "$.fields.positive: expected an integer from 0 to 4294967295, got -1",
         "0"},
        {"big", "9223372036854775807", "", "9223372036854775807"},
        {"big", "9.2e18", "", "9200000000000000000"},
        {"big", "9223372036854775808",
         "$.fields.big: expected an integer from -9223372036854775808 to 9223372036854775807, got "
         "9223372036854775808.0",
         "0"},
        {"big", "-1e19",
         "$.fields.big: expected an integer from -9223372036854775808 to 9223372036854775807, got "
         "-1e+19",
         "0"},
        {"kind", "2", "", "2"},
        {"kind", "300", "$.fields.kind: expected an enum value from -128 to 127, got 300", "0"},
        {"kind", "1.5", "$.fields.kind: expected an integer (enum value), got a number", "0"},
        {"scale", "3.4028234663852886e38", "", "3.4028235e+38"},
        {"scale", "3.4028235e38", "", "3.4028235e+38"},
        {"scale", "-3.4028235e38", "", "-3.4028235e+38"},
        {"scale", "1e-50", "", "0.0"},
        {"scale", "3.5e38", "$.fields.scale: expected a number within the float range, got 3.5e+38",
         "1.0"},
        {"scale", "-1e39", "$.fields.scale: expected a number within the float range, got -1e+39",
         "1.0"},
        {"scale", "1e300", "$.fields.scale: expected a number within the float range, got 1e+300",
         "1.0"},
        {"scale", "18446744073709551615", "", "1.8446744e+19"},
        {"precise", "1e300", "", "1e+300"},
        {"offset", "[1, 2, 3]", "", "[1.0,2.0,3.0]"},
        {"offset", "[1, 1e39, 3]",
         "$.fields.offset[1]: expected a number within the float range, got 1e+39",
         "[0.0,0.0,0.0]"},
        {"turn", "[0, 0, 0, 2]", "", "[0.0,0.0,0.0,1.0]"},
        {"turn", "[3e38, 3e38, 0, 0]", "", "[0.70710677,0.70710677,0.0,0.0]"},
        {"turn", "[0, 0, 0, 0]",
         "$.fields.turn: expected a rotation [x, y, z, w] of non-zero length", "[0.0,0.0,0.0,1.0]"},
        {"turn", "[0, -4e38, 0]",
         "$.fields.turn[1]: expected a number within the float range, got -4e+38",
         "[0.0,0.0,0.0,1.0]"},
        {"curve", R"({"keys":[{"time":0,"value":1,"inTangent":"Infinity"}]})", "",
         R"({"keys":[{"time":0.0,"value":1.0,"inTangent":"Infinity","outTangent":0.0}]})"},
        {"curve", R"({"keys":[{"time":0,"value":1e39}]})",
         "$.fields.curve.keys[0].value: expected a number within the float range, got 1e+39",
         R"({"keys":[]})"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.field) + " = " + c.json;
        const ContentCheck::Result r =
            Check({{"Resources/Limits.json",
                    LimitsAsset("{\"" + std::string(c.field) + "\":" + c.json + "}")}});
        if (c.error.empty()) {
            EXPECT_EQ(r.errors, 0) << what << "\n" << Errors();
        } else {
            // Exactly one error: a refused value must not set off further messages about the same
            // field or file.
            EXPECT_EQ(r.errors, 1) << what << "\n" << Errors();
            EXPECT_TRUE(Log::Contains("Limits.json: " + c.error, LogLevel::Error)) << what << "\n"
                                                                                   << Errors();
        }
        auto* asset = Resources::Load<TestLimitsData>("Limits");
        // Holds for the refused cases as well, since a bad field does not make the asset
        // unloadable.
        ASSERT_NE(asset, nullptr) << what;
        // Writing the fields back to JSON lets one text comparison cover integers, floats,
        // vectors, rotations and curves alike.
        const Value fields = TypeRegistry::Of<TestLimitsData>().WriteFields(asset, WriteContext{});
        EXPECT_EQ(Json::Write(*fields.Find(c.field)), c.written) << what;
    }
}

// Here the parser rejects the text itself, so the error gives a line and column and no field path.
// The wrapper takes 34 characters and {"scale": another 9, so the value starts at column 44. A bad
// literal is reported at its first character, an overflowing number at its last: 1e400 ends at
// column 48, -1e400 at 49.
TEST_F(ContentLimitsTest, NumbersJsonCannotHoldAreRefusedAsMalformedWithTheirPlace) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"1e400", "Limits.json: line 1, column 48: number overflow parsing '1e400'"},
        {"-1e400", "Limits.json: line 1, column 49: number overflow parsing '-1e400'"},
        {"NaN",
         "Limits.json: line 1, column 44: syntax error while parsing value - invalid literal"},
        {"Infinity",
         "Limits.json: line 1, column 44: syntax error while parsing value - invalid literal"},
    };
    for (const auto& c : cases) {
        const ContentCheck::Result r = Check(
            {{"Resources/Limits.json", LimitsAsset(std::string("{\"scale\":") + c.json + "}")}});
        EXPECT_EQ(r.errors, 1) << c.json << "\n" << Errors();
        EXPECT_TRUE(Log::Contains(c.error, LogLevel::Error)) << c.json << "\n" << Errors();
    }
}

// Prefabs prefabs/<prefix>0 .. <prefix>(depth-1), each with `breadth`
// instances of the next among its children.
Files PrefabChain(const std::string& prefix, size_t depth, size_t breadth) {
    Files files;
    for (size_t i = 0; i < depth; ++i) {
        std::string children;
        // The last prefab gets an empty child list, which ends the chain. Elsewhere the commas go
        // before every instance but the first.
        for (size_t k = 0; i + 1 < depth && k < breadth; ++k)
            children += std::string(k ? "," : "") + "{\"prefab\":\"prefabs/" + prefix +
                        std::to_string(i + 1) + "\"}";
        files["prefabs/" + prefix + std::to_string(i) + ".json"] =
            R"({"objects":[{"name":"L)" + std::to_string(i) + R"(","children":[)" + children +
            "]}]}";
    }
    return files;
}

// Builds the path an error prints, with both ends included: up to 1 it gives 'prefabs/P0' >
// 'prefabs/P1'.
std::string ChainText(const std::string& prefix, size_t to) {
    std::string text;
    for (size_t i = 0; i <= to; ++i)
        text += (i ? " > 'prefabs/" : "'prefabs/") + prefix + std::to_string(i) + "'";
    return text;
}

// Names a prefab through a component field and not as a child instance. Such a reference takes
// part in cycle detection but adds no objects to the template that holds it.
std::string TurretPointingAt(const std::string& prefab) {
    return R"({"objects":[{"components":[{"type":"TestTurret","fields":{"target":")" + prefab +
           R"("}}]}]})";
}

// The offending instance is left out and the rest of the prefab stays usable, which the object
// counts prove. In the cycle of instances, A keeps its own object and the one from B, but not the
// A inside B, so it counts 2.
TEST_F(ContentLimitsTest, PrefabsNestAtMostSixteenDeepAndNeverInACycle) {
    struct Case {
        const char* what;
        Files files;
        std::string error;    // empty when everything loads
        std::string first;    // a prefab that still loads, with
        size_t firstObjects;  // the objects of its template
    };
    // The expected messages spell out 16, P15 and P16, so a change of this constant needs a change
    // of those texts as well.
    const size_t limit = PrefabLibrary::kMaxNesting;
    // Widths multiply: five levels of ten hold 1 + 10 + 100 + 1000 + 10000 = 11111 objects. With
    // six levels, W0's own object and its first nine children make 1 + 9 * 11111 = 100000, exactly
    // the limit, so the error falls on children[9]. W1 is only five levels deep and still loads.
    const Case cases[] = {
        {"a chain at the limit", PrefabChain("P", limit, 1), "", "prefabs/P0", limit},
        {"a chain one above", PrefabChain("P", limit + 1, 1),
         "P15.json: $.objects[0].children[0].prefab: prefab 'prefabs/P16' nests deeper than 16 "
         "prefabs: " +
             ChainText("P", limit),
         "prefabs/P0", limit},
        {"a chain far above", PrefabChain("P", 60, 1),
         "prefab 'prefabs/P16' nests deeper than 16 prefabs", "prefabs/P0", limit},
        {"an instance of itself",
         {{"prefabs/A.json", R"({"objects":[{"children":[{"prefab":"prefabs/A"}]}]})"}},
         "A.json: $.objects[0].children[0].prefab: prefab 'prefabs/A' includes itself: 'prefabs/A' "
         "> 'prefabs/A'",
         "prefabs/A",
         1},
        {"a cycle of instances",
         {{"prefabs/A.json", R"({"objects":[{"children":[{"prefab":"prefabs/B"}]}]})"},
          {"prefabs/B.json", R"({"objects":[{"children":[{"prefab":"prefabs/A"}]}]})"}},
         "B.json: $.objects[0].children[0].prefab: prefab 'prefabs/A' includes itself: 'prefabs/A' "
         "> 'prefabs/B' > "
         "'prefabs/A'",
         "prefabs/A",
         2},
        {"a cycle of references",
         {{"prefabs/A.json", TurretPointingAt("prefabs/B")},
          {"prefabs/B.json", TurretPointingAt("prefabs/A")}},
         "B.json: $.objects[0].components[0].fields.target: prefab 'prefabs/A' includes itself",
         "prefabs/A",
         1},
        {"references in a row",
         {{"prefabs/A.json", TurretPointingAt("prefabs/B")},
          {"prefabs/B.json", TurretPointingAt("prefabs/C")},
          {"prefabs/C.json", R"({"objects":[{"name":"C"}]})"}},
         "",
         "prefabs/A",
         1},
        {"ten of the next, five deep", PrefabChain("W", 5, 10), "", "prefabs/W0", 11111},
        {"ten of the next, six deep", PrefabChain("W", 6, 10),
         "W0.json: $.objects[0].children[9]: more than 100000 objects in one file", "prefabs/W1",
         11111},
    };
    for (const Case& c : cases) {
        const ContentCheck::Result r = Check(c.files);
        if (c.error.empty()) {
            EXPECT_EQ(r.errors, 0) << c.what << "\n" << Errors();
        } else {
            // The number of errors is left open here; what counts is that the expected message is
            // among them.
            EXPECT_GT(r.errors, 0) << c.what;
            EXPECT_TRUE(Log::Contains(c.error, LogLevel::Error)) << c.what << "\n" << Errors();
        }
        // The valid part still loads in a running game.
        Runtime rt;
        Resources::SetContentRoot(_root);
        GameObject* first = PrefabLibrary::Load(c.first);
        ASSERT_NE(first, nullptr) << c.what;
        // Counts the objects of the whole template, nested instances included, so a branch that
        // was dropped or built twice changes the number.
        EXPECT_EQ(PrefabLibrary::ObjectCount(*first), c.firstObjects) << c.what;
        GameObject* live = rt.Instantiate(*first);
        EXPECT_EQ(live->GetTransform().ChildCount(), first->GetTransform().ChildCount()) << c.what;
    }
}

// Unlike prefabs, assets may refer to each other in a circle: three that form a ring load without
// an error. Only a chain of references that runs too deep is refused.
TEST_F(ContentLimitsTest, AssetsReferToEachOtherAtMostSixtyFourDeep) {
    // Builds assets A0 to A(depth-1), each pointing to the next; the last points back to A0 in a
    // cycle and to null otherwise. The count field carries the asset's own index.
    auto chain = [](size_t depth, bool isCycle) {
        Files files;
        for (size_t i = 0; i < depth; ++i) {
            const std::string next = i + 1 < depth ? "\"Chain/A" + std::to_string(i + 1) + "\""
                                     : isCycle     ? "\"Chain/A0\""
                                                   : "null";
            files["Resources/Chain/A" + std::to_string(i) + ".json"] =
                LimitsAsset(R"({"count":)" + std::to_string(i) + R"(,"next":)" + next + "}");
        }
        return files;
    };
    // With 64 allowed, A0 to A63 load. One more makes A63 refer to A64, the 65th, so the error is
    // placed in A63.json.
    const size_t limit = Resources::kMaxNesting;
    struct Case {
        const char* what;
        Files files;
        std::string error;
    };
    const Case cases[] = {
        {"a chain at the limit", chain(limit, false), ""},
        {"a cycle", chain(3, true), ""},
        {"a chain one above", chain(limit + 1, false),
         "A63.json: $.fields.next: asset 'Chain/A64' nests deeper than 64 assets, from 'Chain/A0'"},
    };
    for (const Case& c : cases) {
        const ContentCheck::Result r = Check(c.files);
        if (c.error.empty()) {
            EXPECT_EQ(r.errors, 0) << c.what << "\n" << Errors();
            const TestLimitsData* a = Resources::Load<TestLimitsData>("Chain/A0");
            ASSERT_NE(a, nullptr);
            ASSERT_NE(a->next, nullptr) << c.what;
            // The index stored in count shows that the reference was resolved to A1 and not to
            // some other asset.
            EXPECT_EQ(a->next->count, 1) << c.what;
        } else {
            EXPECT_GT(r.errors, 0) << c.what;
            EXPECT_TRUE(Log::Contains(c.error, LogLevel::Error)) << c.what << "\n" << Errors();
        }
    }
}

TEST_F(ContentLimitsTest, ContentTheProgramStartsWithMustBePresent) {
    const std::string scene = R"({"objects":[]})";
    const Files complete = {
        {"scenes/Boot.json", scene},
        {"scenes/Play.json", scene},
        {"Resources/Settings/Main.json", LimitsAsset("{}")},
    };
    // Lists what must exist for a start. The asset entry carries its type too, so a readable file
    // of another type fails with a message of its own.
    const auto needs =
        ContentCheck::Needs().Scene("Boot").Scene("Play").Asset<TestLimitsData>("Settings/Main");
    struct Case {
        const char* what;
        std::string removed;
        Files changed;
        std::string error;
    };
    const Case cases[] = {
        {"everything present", "", {}, ""},
        {"no boot scene",
         "scenes/Boot.json",
         {},
         "scenes/Boot.json: missing; the program needs the scene 'Boot' to start"},
        {"no play scene",
         "scenes/Play.json",
         {},
         "scenes/Play.json: missing; the program needs the scene 'Play' to start"},
        {"no settings",
         "Resources/Settings/Main.json",
         {},
         "Resources/Settings/Main.json: missing or unreadable; the program needs this "
         "TestLimitsData to start"},
        {"settings of another type",
         "",
         {{"Resources/Settings/Main.json", R"({"type":"TestItemData","fields":{}})"}},
         "Resources/Settings/Main.json: is of type TestItemData; the program needs a "
         "TestLimitsData here"},
        {"settings unreadable",
         "",
         {{"Resources/Settings/Main.json", "{"}},
         "Resources/Settings/Main.json: missing or unreadable"},
        {"boot scene a folder",
         "scenes/Boot.json",
         {{"scenes/Boot.json/x", ""}},
         "scenes/Boot.json: missing"},
    };
    for (const Case& c : cases) {
        Files files = complete;
        // Removal comes before the changes. In the case where the boot scene is a folder, the file
        // Boot.json must be gone before Boot.json/x is added, or the folder could not be created
        // over it.
        files.erase(c.removed);
        for (const auto& [path, text] : c.changed) files[path] = text;
        const ContentCheck::Result r = Check(files, needs);
        if (c.error.empty()) {
            EXPECT_EQ(r.errors, 0) << c.what << "\n" << Errors();
        } else {
            EXPECT_GT(r.errors, 0) << c.what;
            EXPECT_TRUE(Log::Contains(c.error, LogLevel::Error)) << c.what << "\n" << Errors();
        }
    }
}

TEST_F(ContentLimitsTest, OversizedAndTooDeepSceneFilesAreRefusedByTheCheckAndTheLoader) {
    std::string deep;
    // The levels are opened and not closed. The expected error names a path inside the nesting, so
    // the depth has to be refused before the parser complains about the end of the text.
    for (int i = 0; i < 100000; ++i) deep += R"({"children":[)";
    const struct {
        const char* what;
        std::string text;
        uintmax_t size;  // grown to, sparse; 0 keeps the text's size
        std::string error;
    } cases[] = {
        {"at the nesting limit",
         R"({"objects":[)" +
             [] {
                 std::string s;
                 // The outer object and its objects list are levels 1 and 2, and each round adds
                 // an object and a list: 2 + 30 * 2 = 62. The innermost object and its empty list
                 // are then levels 63 and 64.
                 for (int i = 0; i < 30; ++i) s += R"({"children":[)";
                 s += R"({"children":[]})";  // the list at level 64
                 for (int i = 0; i < 30; ++i) s += "]}";
                 return s;
             }() +
             "]}",
         0, ""},
        {"a hundred thousand levels", R"({"objects":[)" + deep, 0,
         "Town.json: $.objects[0].children[0].children[0]"},
        {"above the size limit", R"({"objects":[]})", Json::kMaxFileBytes + 1,
         "Town.json: 16777217 bytes, above the limit of 16 MB (16777216 bytes) for a content file"},
    };
    for (const auto& c : cases) {
        Write({{"scenes/Town.json", c.text}});
        // Growing the file fills it with zero bytes, so a case can exceed the size limit by one
        // byte without building 16 MB of text.
        if (c.size > 0) fs::resize_file(_root / "scenes/Town.json", c.size);
        Log::ClearCapture();
        // Runs the check directly, because the Check helper would write the folder again and undo
        // the resize.
        const ContentCheck::Result r = ContentCheck::Run(_root);
        Runtime rt;
        rt.SetSceneLoader(std::make_unique<ContentSceneLoader>(_root));
        // The loader reads the same file on its own, so its result shows that it applies the
        // limits without help from the check before it.
        const bool isLoaded = rt.LoadScene("Town");
        if (c.error.empty()) {
            EXPECT_EQ(r.errors, 0) << c.what << "\n" << Errors();
            EXPECT_TRUE(isLoaded) << c.what;
            EXPECT_EQ(rt.ActiveScene().RootCount(), 1u) << c.what;
        } else {
            EXPECT_GT(r.errors, 0) << c.what;
            EXPECT_FALSE(isLoaded) << c.what;
            EXPECT_TRUE(Log::Contains(c.error, LogLevel::Error)) << c.what << "\n" << Errors();
        }
    }
}

TEST_F(ContentLimitsTest, AFileFullOfFaultsLogsAHundredLinesAndHowManyMore) {
    // Gives one object the extra members x0, x1 and so on; each is one fault, so the argument sets
    // the number of faults.
    auto withUnknownMembers = [](int count) {
        std::string members;
        for (int i = 0; i < count; ++i) members += ",\"x" + std::to_string(i) + "\":1";
        return R"({"objects":[{"name":"A")" + members + "}]}";
    };
    // Up to the limit, each fault has its own line. Beyond it, a single closing line tells how
    // many were left out: 5000 faults give 100 lines and then "4900 more".
    const struct {
        int faults;
        size_t lines;
        std::string last;
    } cases[] = {
        {1, 1, "Town.json: $.objects[0]: unknown member 'x0' of an object"},
        {ReadContext::kMaxLoggedErrors, 100,
         "Town.json: $.objects[0]: unknown member 'x99' of an object"},
        {ReadContext::kMaxLoggedErrors + 1, 101, "Town.json: 1 more errors not shown"},
        {5000, 101, "Town.json: 4900 more errors not shown"},
    };
    for (const auto& c : cases) {
        const ContentCheck::Result r = Check({{"scenes/Town.json", withUnknownMembers(c.faults)}});
        // The result counts logged lines and not faults, so 5000 faults still come out as 101.
        EXPECT_EQ(static_cast<size_t>(r.errors), c.lines) << c.faults;
        std::vector<std::string> lines;
        for (const LogEntry& entry : Log::Captured())
            if (entry.level == LogLevel::Error) lines.push_back(entry.text);
        ASSERT_EQ(lines.size(), c.lines) << c.faults;
        // Looks at the last line only, which also proves that the summary follows the faults it
        // sums up.
        EXPECT_NE(lines.back().find(c.last), std::string::npos) << lines.back();
    }
}

TEST_F(ContentLimitsTest, ObjectLayersOutsideTheThirtyTwoAreRefusedAndTheObjectKeepsLayerZero) {
    // Covers both ends of the valid range and the values just outside them, 32 and -1.
    const struct {
        int layer;
        bool isRefused;
    } cases[] = {{0, false}, {31, false}, {32, true}, {-1, true}, {1000, true}};
    for (const auto& c : cases) {
        const std::string what = "layer " + std::to_string(c.layer);
        Write({{"scenes/Town.json",
                R"({"objects":[{"name":"Tile","layer":)" + std::to_string(c.layer) + "}]}"}});
        Log::ClearCapture();
        const ContentCheck::Result r = ContentCheck::Run(_root);
        Runtime rt;
        rt.SetSceneLoader(std::make_unique<ContentSceneLoader>(_root));
        // The scene must load even when the layer is refused: one bad member does not cost the
        // object or the scene.
        ASSERT_TRUE(rt.LoadScene("Town")) << what;
        ASSERT_EQ(rt.ActiveScene().RootCount(), 1u) << what;
        const int loaded = rt.ActiveScene().GetRoot(0)->Layer();
        if (c.isRefused) {
            EXPECT_EQ(r.errors, 1) << what << "\n" << Errors();
            EXPECT_TRUE(
                Log::Contains("Town.json: $.objects[0].layer: expected a layer from 0 to 31, got " +
                                  std::to_string(c.layer),
                              LogLevel::Error))
                << what << "\n"
                << Errors();
            // A refused layer falls back to 0; it is not clamped, or 32 would give 31.
            EXPECT_EQ(loaded, 0) << what;
        } else {
            EXPECT_EQ(r.errors, 0) << what << "\n" << Errors();
            EXPECT_EQ(loaded, c.layer) << what;
        }
    }
}

}  // namespace
