/*
 * Loads a small fixture of scenes, prefabs and item definitions from disk and checks the objects
 * that come out: components, field values, references and shared assets. Each test has a runtime
 * whose scene loader points at the fixture, as does the static resource root, and the resource
 * cache is emptied before and after it. Error cases work on a copy of the fixture with one file
 * replaced and look in the captured log for the place of the fault. Other tests cover prefab
 * copies, JSON records, asynchronous loading and what survives a reload.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ContentTestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"

using namespace engine;
using testcontent::TestDrop;
using testcontent::TestItemData;
using testcontent::TestTurret;
namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(TIDEHOLD_SOURCE_DIR) / "tests/data/fixture";

// A runtime reading the fixture content.
class SceneContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCapture();
        Resources::SetContentRoot(kFixture);
        Resources::ClearCache();
        rt.SetSceneLoader(std::make_unique<ContentSceneLoader>(kFixture));
    }
    void TearDown() override { Resources::ClearCache(); }

    // A copy of the fixture with one file replaced, for the error cases.
    fs::path BrokenCopy(const std::string& relative, const std::string& text) {
        // The folder is the same for each call and is rebuilt from the fixture, so a path returned
        // earlier then shows the newest copy. The stream is a temporary: the text is written out
        // and the file closed before the path is returned.
        const fs::path copy = fs::path(TIDEHOLD_BINARY_DIR) / "content-copy";
        fs::remove_all(copy);
        fs::copy(kFixture, copy, fs::copy_options::recursive);
        std::ofstream(copy / relative, std::ios::trunc) << text;
        return copy;
    }

    Runtime rt;
};

TEST_F(SceneContentTest, LoadsObjectsComponentsReferencesAndAssets) {
    ASSERT_TRUE(rt.LoadScene("Town"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    Scene& scene = rt.ActiveScene();
    ASSERT_EQ(scene.RootCount(), 2u);
    GameObject& centre = *scene.GetRoot(0);
    GameObject& tower = *scene.GetRoot(1);
    EXPECT_EQ(tower.Name(), "East Tower");
    // Compared with a tolerance, as the direction is computed from a rotation in floating point.
    EXPECT_NEAR(centre.GetTransform().Forward().x, 1.0f, 1e-5f);

    auto* c = centre.GetComponent<TestTurret>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsEnabled());
    EXPECT_EQ(c->range, 9.0f);
    // centre is root 0 and tower root 1, so the reference points ahead to an object that comes
    // later in the scene.
    EXPECT_EQ(c->target.Get(), &tower) << "a reference by id to a prefab instance";
    ASSERT_NE(c->item, nullptr);
    EXPECT_EQ(c->item->id, "Wood");
    EXPECT_EQ(c->item->ResourcePath(), "Defs/Wood");

    auto* t = tower.GetComponent<TestTurret>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->range, 7.0f) << "the instance overrides the prefab's field";
    EXPECT_EQ(t->muzzle.Get(), tower.GetTransform().Find("Head/Muzzle")) << "internal references point into the copy";
    EXPECT_EQ(t->self.Get(), t);
    ASSERT_EQ(t->drops.size(), 1u);
    EXPECT_EQ(t->drops[0].itemId, "Wood");
    // Channels are fractions of one: a green of 128 out of 255 is about 0.502.
    EXPECT_EQ(t->item->tint, Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(Resources::LoadAll<TestItemData>("Defs").size(), 2u);
}

TEST_F(SceneContentTest, InstantiateCopiesFieldsAndRemapsInternalReferences) {
    GameObject* prefab = PrefabLibrary::Load("prefabs/Tower");
    ASSERT_NE(prefab, nullptr);
    EXPECT_FALSE(prefab->IsActiveInHierarchy()) << "templates never run";
    GameObject* outsider = rt.CreateObject("outsider");
    // Set on the template itself, before any copy is made, so that the copies inherit a reference
    // to an object outside the prefab's tree.
    prefab->GetComponent<TestTurret>()->target = outsider;

    GameObject* a = rt.Instantiate(*prefab, Vector3(1, 2, 3), IdentityRotation());
    // This overload takes a parent instead of a position, and b becomes a child of a. Both trees
    // then hold a Head/Muzzle, so the checks below can tell whether each copy points at its own.
    GameObject* b = rt.Instantiate(*prefab, &a->GetTransform());
    auto* ta = a->GetComponent<TestTurret>();
    auto* tb = b->GetComponent<TestTurret>();
    EXPECT_TRUE(a->IsActiveInHierarchy());
    EXPECT_EQ(a->GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(b->GetTransform().Parent(), &a->GetTransform());
    EXPECT_EQ(ta->muzzle.Get(), a->GetTransform().Find("Head/Muzzle"));
    EXPECT_EQ(tb->muzzle.Get(), b->GetTransform().Find("Head/Muzzle"));
    EXPECT_EQ(ta->self.Get(), ta);
    EXPECT_EQ(ta->target.Get(), outsider) << "references outside the tree keep their target";
    EXPECT_EQ(ta->item, prefab->GetComponent<TestTurret>()->item) << "assets are shared, not copied";
    EXPECT_EQ(ta->tags, (std::vector<std::string>{"stone", "tall"}));

    // Every field reads back the same after a write-and-read round trip.
    const TypeInfo& info = TypeRegistry::Of<TestTurret>();
    WriteContext write;
    // References are written as 1 or 0, set or null. The copy's muzzle and self are other objects
    // than the template's, so writing their identity would make two equal sets of fields differ.
    write.writeReference = [](const Object* o) { return Value(o ? 1 : 0); };
    EXPECT_EQ(info.WriteFields(static_cast<Object*>(ta), write),
              info.WriteFields(static_cast<Object*>(prefab->GetComponent<TestTurret>()), write));
}

TEST_F(SceneContentTest, RecordsWriteCompactJsonInDeclarationOrder) {
    std::vector<TestDrop> drops{{"Wood", 3}, {"Stone \"grey\"", 0}};
    // The static Reflect gives the fields and their order, which is the order of the keys in the
    // text. The default of 0.1 for ratio shows that a float is written in a short form that reads
    // back as the same float.
    struct Holder {
        std::vector<TestDrop> items;
        float ratio = 0.1f;
        static void Reflect(TypeBuilder& t) { t.Field("items", &Holder::items).Field("ratio", &Holder::ratio); }
    } holder{drops};
    const std::string text = JsonRecord::Write(holder);
    EXPECT_EQ(text, R"({"items":[{"itemId":"Wood","count":3},{"itemId":"Stone \"grey\"","count":0}],"ratio":0.1})");
    Holder back;
    ASSERT_TRUE(JsonRecord::Read(text, back, "test record"));
    EXPECT_EQ(back.items[1].itemId, "Stone \"grey\"");
    EXPECT_EQ(back.ratio, 0.1f);
    Holder broken;
    // The last argument names the source of the text and heads the error line, so a damaged record
    // can be traced to its key.
    EXPECT_FALSE(JsonRecord::Read("{\"items\": [", broken, "saved key X"));
    EXPECT_TRUE(Log::Contains("saved key X: line 1", LogLevel::Error));
}

TEST_F(SceneContentTest, AsyncLoadReportsProgressAndHoldsActivation) {
    auto op = rt.LoadSceneAsync("Town");
    op->allowSceneActivation = false;
    float last = 0;
    // Ten frames with activation held back: progress may stand still but not fall, and it stops at
    // 0.9 while the old scene stays active.
    for (int i = 0; i < 10; ++i) {
        rt.Frame(0.02f);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(rt.ActiveScene().Name(), "Untitled");
    op->allowSceneActivation = true;
    // A single frame after the release is enough to finish the load and switch scenes.
    rt.Frame(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(rt.ActiveScene().Name(), "Town");
    EXPECT_NE(rt.FindObjectOfType<TestTurret>(), nullptr);
}

TEST_F(SceneContentTest, ReloadRebuildsAllButKeptObjects) {
    ASSERT_TRUE(rt.LoadScene("Town"));
    GameObject* kept = rt.CreateObject("kept");
    rt.DontDestroyOnLoad(*kept);
    // A Ref turns empty once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> oldCentre = rt.ActiveScene().GetRoot(0);
    ASSERT_TRUE(rt.ReloadActiveScene());
    EXPECT_FALSE(oldCentre);
    // kept now belongs to the persistent scene, so the active one has its own two roots and not
    // three.
    EXPECT_EQ(rt.ActiveScene().RootCount(), 2u);
    EXPECT_EQ(rt.PersistentScene().GetRoot(0), kept);
    EXPECT_FALSE(rt.LoadScene("No Such Scene"));
    EXPECT_EQ(rt.ActiveScene().Name(), "Town") << "a failed load keeps the scene";
}

struct BrokenCase {
    // Relative to the content folder; text replaces the whole of this file.
    const char* file;
    const char* text;
    const char* expected;  // in the error line
};

TEST_F(SceneContentTest, ContentCheckNamesFileAndPathOfEachFault) {
    // The untouched fixture has to pass first, or the errors counted below might not come from the
    // replaced file.
    EXPECT_EQ(ContentCheck::Run(kFixture).errors, 0);
    // Paths count list entries from zero, while lines and columns count from one: in the Tower
    // text the 40th character is the } that comes while the children list is still open.
    const BrokenCase cases[] = {
        {"scenes/Town.json", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
         "Town.json: $.objects[0].components[0].type: unknown component type 'Nope'"},
        {"scenes/Town.json", R"({"objects":[{"components":[{"type":"TestTurret","fields":{"rang":1}}]}]})",
         "$.objects[0].components[0].fields.rang: unknown field 'rang' of TestTurret"},
        {"scenes/Town.json", R"({"objects":[{"components":[{"type":"TestTurret","fields":{"range":"far"}}]}]})",
         "$.objects[0].components[0].fields.range: expected a number, got a text"},
        {"scenes/Town.json", R"({"objects":[{"components":[{"type":"TestTurret","fields":{"target":99}}]}]})",
         "$.objects[0].components[0].fields.target: dangling reference to id 99"},
        {"prefabs/Tower.json", R"({"objects":[{"name":"T", "children": [ }]})", "Tower.json: line 1, column 40"},
        {"Resources/Defs/Wood.json", R"({"type":"TestItemData","fields":{"price":[1]}})",
         "Wood.json: $.fields.price: expected an integer, got a list"},
        {"scenes/Town.json", R"({"objects":[{"components":[{"type":"TestTurret","fields":{"item":"../../x"}}]}]})",
         "resource path '../../x' leaves the Resources folder"},
        {"scenes/Town.json", R"({"objects":[{"prefab":"/etc/passwd"}]})",
         "prefab path '/etc/passwd' leaves the content folder"},
    };
    for (const BrokenCase& c : cases) {
        // Cleared for each case, so that a match cannot come from an earlier one.
        Log::ClearCapture();
        const fs::path copy = BrokenCopy(c.file, c.text);
        // Only a lower bound on the count; the text check that follows pins down the fault.
        EXPECT_GT(ContentCheck::Run(copy).errors, 0) << c.file << ": " << c.text;
        EXPECT_TRUE(Log::Contains(c.expected, LogLevel::Error)) << "missing: " << c.expected;
    }
    // The content root is static state, so it is set to the fixture again once the copies have
    // been checked.
    Resources::SetContentRoot(kFixture);
}

TEST_F(SceneContentTest, MalformedSceneFailsToLoadWithoutCrashing) {
    // This text is valid JSON. The fault is the number where a list belongs, so it gets past the
    // parser and is caught by the check of the scene's shape.
    const fs::path copy = BrokenCopy("scenes/Town.json", "{\"objects\": 5}");
    rt.SetSceneLoader(std::make_unique<ContentSceneLoader>(copy));
    EXPECT_FALSE(rt.LoadScene("Town"));
    EXPECT_TRUE(Log::Contains("Town.json: $.objects: expected a list of objects", LogLevel::Error));
}

}  // namespace
