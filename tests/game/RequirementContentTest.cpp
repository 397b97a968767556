/*
 * Writes small content folders to disk and runs the content check over them, expecting one error
 * for a requirement count of 0 or less and none for a sound count. Requirements makes the item
 * list, each case wraps it in a component, and ContentWith puts that into a scene file. The
 * content root is shared engine state, so the test puts it back at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/Resources.h"

namespace {

namespace fs = std::filesystem;

// A content folder of one scene holding the given component, for the content check.
fs::path ContentWith(const std::string& name, const std::string& component) {
    const fs::path root = fs::path(TIDEHOLD_BINARY_DIR) / "test-content-requirements" / name;
    // Clears what an earlier run left, which could otherwise add errors of its own.
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // check reads it.
    std::ofstream(root / "scenes" / "Site.json")
        << R"({"objects":[{"name":"Site","components":[)" << component << "]}]}";
    return root;
}

std::string Requirements(const std::string& counts) {
    // The first count is sound, so an error must name List[1] and not just the list.
    return R"({"List":[{"DataID":"Wood","UniqueInventoryIndex":0,"Count":2},)"
           R"({"DataID":"Stone","UniqueInventoryIndex":1,"Count":)" +
           counts + "}]}";
}

// A set owing 0 or less never completes in play and completes for free after a
// relaunch: the content check refuses it, naming file and field.
TEST(RequirementContent, CountsOfZeroOrBelowAreRefusedNamingFileAndField) {
    struct Case {
        const char* name;
        std::string component;
        const char* field;  // in the error line; null when the content is sound
    };
    const std::vector<Case> cases = {
        {"unlockable zero",
         R"({"type":"UnlockableArea","fields":{"id":"Jetty","itemRequirements":)" +
             Requirements("0") + "}}",
         "Site.json: $.objects[0].components[0].fields.itemRequirements.List[1].Count"},
        {"unlockable negative",
         R"({"type":"UnlockableArea","fields":{"id":"Jetty","itemRequirements":)" +
             Requirements("-4") + "}}",
         "fields.itemRequirements.List[1].Count: a requirement count must be above 0, got -4"},
        {"construction phase zero",
         R"({"type":"Construction","fields":{"phases":[{"itemRequirements":)" + Requirements("0") +
             "}]}}",
         "Site.json: $.objects[0].components[0].fields.phases[0].itemRequirements.List[1].Count"},
        {"sound",
         R"({"type":"UnlockableArea","fields":{"id":"Jetty","itemRequirements":)" +
             Requirements("1") + "}}",
         nullptr},
    };
    const fs::path previous = engine::Resources::ContentRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps a message of an earlier case from satisfying this one.
        engine::Log::ClearCapture();
        const engine::ContentCheck::Result result =
            engine::ContentCheck::Run(ContentWith(c.name, c.component));
        EXPECT_EQ(result.errors, c.field ? 1 : 0);
        if (c.field) {
            EXPECT_TRUE(engine::Log::Contains(c.field, engine::LogLevel::Error))
                << "missing: " << c.field;
        }
    }
    // Later tests in the same process must not read or find cached the scenes written here.
    engine::Resources::SetContentRoot(previous);
    engine::Resources::ClearCache();
}

}  // namespace
