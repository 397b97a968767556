/*
 * Checks how material values travel from an asset to the renderer that draws them. The fixture
 * tests load MaterialData through Resources and read it through Shared(), while the plain tests
 * build Material and MaterialData in memory. A renderer draws the asset's shared material until
 * GetMaterial makes a copy for that object, and SetSharedMaterial drops the copy again. The
 * content root, the resource cache and the captured log outlive a single test, so a test that
 * counts or searches log lines has to clear the capture first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/world/render/Material.h"
#include "engine/world/render/MaterialData.h"
#include "engine/world/render/MeshRenderer.h"

namespace engine {
namespace {

class MaterialAssetTest : public testing::Test {
protected:
    // The cache must be emptied along with the root change, or a path loaded earlier could be
    // answered from the cache and its load errors would not be logged again. Clearing the log last
    // leaves the tests an error count that starts at zero.
    void SetUp() override {
        Resources::SetContentRoot(TIDEHOLD_SOURCE_DIR "/tests/render/fixture");
        Resources::ClearCache();
        Log::ClearCapture();
    }
    // Drops the assets loaded here so that later tests cannot be handed them from the cache.
    void TearDown() override { Resources::ClearCache(); }
};

TEST_F(MaterialAssetTest, LoadsEveryValueFromContent) {
    auto* data = Resources::Load<MaterialData>("Materials/Tinted");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(data->shader, "Unlit");
    const Material& m = data->Shared();
    EXPECT_EQ(m.Source(), data);
    EXPECT_EQ(m.Shader(), "Unlit");
    // The green channel comes from an eight-bit value, 128 / 255 = 0.50196, hence the tolerance
    // instead of an exact match.
    EXPECT_NEAR(m.GetColor("_Color").y, 128.0f / 255.0f, 1e-3f);
    // Both names lead to the same main colour, so reading either gives the same value.
    EXPECT_EQ(m.GetColor("_BaseColor"), m.GetColor("_Color"));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(m.GetColor("_RimColor"), Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.25f);
    EXPECT_TRUE(m.IsEmissionEnabled());
}

// A faulty asset still loads: each fault gives an error line and a fallback value instead of a
// null result. Here the unknown shader name falls back to "Lit".
TEST_F(MaterialAssetTest, FaultyContentIsReportedAndGetsSafeValues) {
    auto* data = Resources::Load<MaterialData>("Materials/Faulty");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->shader, "Lit");
    EXPECT_TRUE(Log::Contains("unknown shader \"Chrome\"", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("\"_RimColor\" is given twice", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("has no name", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("\"_EmissionColor\" is given twice or is built in", LogLevel::Error));
    // The first of a repeated name wins; the built-in emission keeps the asset's field.
    EXPECT_EQ(data->Shared().GetColor("_RimColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(data->Shared().GetColor("_EmissionColor"), Color(0, 0, 0, 1));
    // The exact count shows that the repeated, unnamed and built-in entries added no colours of
    // their own.
    EXPECT_EQ(data->Shared().Colors().size(), 3u);
}

TEST_F(MaterialAssetTest, ShippedMaterialsLoadWithoutErrors) {
    // SetUp has already pointed the root at the fixture folder, so the root is changed again and
    // the cache emptied before the first load. The log was cleared in SetUp, so the closing error
    // count covers these loads.
    Resources::SetContentRoot(TIDEHOLD_SOURCE_DIR "/content");
    Resources::ClearCache();
    for (const char* name : {"Grass", "Earth", "Water", "Wood", "Stone"}) {
        auto* data = Resources::Load<MaterialData>(std::string("Materials/") + name);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_TRUE(MaterialData::IsKnownShader(data->Shared().Shader())) << name;
    }
    EXPECT_EQ(Resources::Load<MaterialData>("Materials/Water")->Shared().Shader(), "Water");
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST(MaterialTest, PropertiesByNameAndKeywords) {
    Log::ClearCapture();
    Material m;
    EXPECT_TRUE(m.HasProperty("_Color"));
    EXPECT_TRUE(m.HasProperty("_BaseColor"));
    EXPECT_TRUE(m.HasProperty("_EmissionColor"));
    EXPECT_FALSE(m.HasProperty("_Missing"));

    // The version is compared with "greater than", so a setter may raise it by more than one step;
    // what counts is that a change can be noticed from the number alone.
    const uint64_t before = m.Version();
    m.SetColor("_EmissionColor", Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(m.EmissionColor(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_GT(m.Version(), before);
    // Written through one name and read through MainColor, which shows that "_BaseColor" is an
    // alias and not a separate entry.
    m.SetColor("_BaseColor", Color(1, 0, 0, 1));
    EXPECT_EQ(m.MainColor(), Color(1, 0, 0, 1));

    // A missing property reads as transparent black, reported once.
    EXPECT_EQ(m.GetColor("_Missing"), Color(0, 0, 0, 0));
    EXPECT_EQ(m.GetColor("_Missing"), Color(0, 0, 0, 0));
    // Two reads of the missing name must leave one line. HasProperty("_Missing") above ran after
    // the log was cleared as well, so asking whether a property exists must not log.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    // Setting an unknown float creates it, unlike reading an unknown colour, which is an error.
    m.SetFloat("_Wave", 2);
    EXPECT_TRUE(m.HasProperty("_Wave"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Wave"), 2);

    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsEmissionEnabled());
    m.EnableKeyword("_EMISSION");
    // Enabling twice must not store the keyword twice; the size check below depends on it.
    m.EnableKeyword("_EMISSION");
    EXPECT_EQ(m.Keywords().size(), 1u);

    m.SetShader("Plastic");
    EXPECT_EQ(m.Shader(), "Lit");
    EXPECT_TRUE(Log::Contains("unknown shader \"Plastic\"", LogLevel::Error));
}

TEST(MaterialTest, ObjectCopiesLeaveTheAssetAndEachOtherAlone) {
    Runtime rt;
    MaterialData grass;
    grass.color = Color(0.2f, 0.8f, 0.2f, 1);
    auto* a = rt.CreateObject("a")->AddComponent<MeshRenderer>();
    auto* b = rt.CreateObject("b")->AddComponent<MeshRenderer>();
    a->sharedMaterial = b->sharedMaterial = &grass;

    // Nothing copied until asked: both draw the asset's values.
    EXPECT_FALSE(a->HasMaterialInstance());
    // Compares addresses, not values: before any copy exists the renderer hands out the asset's
    // own material.
    EXPECT_EQ(&a->DrawMaterial(), &grass.Shared());

    // GetMaterial is the call that makes the copy. From here on DrawMaterial returns that copy,
    // and writes to it must reach neither the asset nor the other renderer.
    Material& mine = a->GetMaterial();
    EXPECT_EQ(&mine, &a->GetMaterial());  // made once
    mine.SetColor("_EmissionColor", Color(0.5f, 0.5f, 0.5f, 1));
    mine.SetColor("_Color", Color(1, 0, 0, 1));
    EXPECT_EQ(&a->DrawMaterial(), &mine);
    EXPECT_EQ(grass.Shared().GetColor("_EmissionColor"), Color(0, 0, 0, 1));
    EXPECT_EQ(grass.color, Color(0.2f, 0.8f, 0.2f, 1));
    EXPECT_EQ(b->DrawMaterial().GetColor("_EmissionColor"), Color(0, 0, 0, 1));
    EXPECT_EQ(b->GetMaterial().GetColor("_Color"), Color(0.2f, 0.8f, 0.2f, 1));
    EXPECT_NE(&b->GetMaterial(), &mine);

    // A new shared asset replaces the object's copy; the old copy's references go null.
    Ref<Material> old(&mine);
    // The reference above is taken while the copy is still alive, so the last check can show that
    // it turns null once the copy is replaced.
    MaterialData stone;
    stone.color = Color(0.5f, 0.5f, 0.5f, 1);
    a->SetSharedMaterial(&stone);
    EXPECT_FALSE(a->HasMaterialInstance());
    EXPECT_EQ(a->DrawMaterial().GetColor("_Color"), stone.color);
    EXPECT_EQ(a->GetMaterial().GetColor("_Color"), stone.color);
    EXPECT_EQ(old.Get(), nullptr);
}

TEST(MaterialTest, EverySlotGetsItsOwnCopy) {
    Runtime rt;
    MaterialData top, side;
    top.color = Color(0, 1, 0, 1);
    side.color = Color(0.5f, 0.3f, 0.1f, 1);
    auto* hex = rt.CreateObject("tile")->AddComponent<MeshRenderer>();
    hex->mesh = "HexPrism";
    hex->sharedMaterial = &top;
    hex->extraMaterials = {&side};
    // Slot 0 comes from sharedMaterial and the following slots from extraMaterials in order, so
    // one extra material gives two copies.
    std::vector<Material*> all = hex->GetMaterials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->MainColor(), top.color);
    EXPECT_EQ(all[1]->MainColor(), side.color);
    all[1]->SetColor("_EmissionColor", Color(1, 1, 1, 1));
    EXPECT_EQ(side.Shared().EmissionColor(), Color(0, 0, 0, 1));

    Log::ClearCapture();
    // An index past the last slot logs an error and falls back to slot 0, so the caller still gets
    // a usable reference.
    EXPECT_EQ(&hex->GetMaterial(5), all[0]);
    EXPECT_TRUE(Log::Contains("no material slot 5", LogLevel::Error));
    // No asset at all: a default white copy.
    auto* bare = rt.CreateObject("bare")->AddComponent<MeshRenderer>();
    EXPECT_EQ(bare->DrawMaterial().MainColor(), Color(1, 1, 1, 1));
    EXPECT_EQ(bare->GetMaterial().Source(), nullptr);
}

}  // namespace
}  // namespace engine
