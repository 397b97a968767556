/*
 * Checks which components RenderService lists and what it derives from those lists. Renderers,
 * lights, trails and particle systems enter and leave as their objects are created, switched on or
 * off, and destroyed, and the service turns them into visible renderers, mesh batches and a main
 * light. RenderService::Current() belongs to the innermost living Runtime, so a Runtime must exist
 * before it is asked. Destruction takes effect on the lists at the end of a frame, which is why
 * several tests run one frame before counting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/render/Light.h"
#include "engine/world/render/MeshRenderer.h"
#include "engine/world/render/ParticleSystem.h"
#include "engine/world/render/RenderService.h"
#include "engine/world/render/SpriteRenderer.h"
#include "engine/world/render/TextRenderer.h"
#include "engine/world/render/TrailRenderer.h"

namespace engine {
namespace {

// Asks the current service on each call, so the answer is about the list as it is now. Being
// listed is not the same as being visible; culling changes just the latter.
bool IsListed(const Renderer* r) {
    const auto& all = RenderService::Current().Renderers();
    return std::find(all.begin(), all.end(), r) != all.end();
}

TEST(RenderServiceTest, RenderersAreListedWhileActiveAndEnabled) {
    Runtime rt;
    GameObject* parent = rt.CreateObject("house");
    auto* a = rt.CreateObject("wall", &parent->GetTransform())->AddComponent<MeshRenderer>();
    auto* b = rt.CreateObject("roof")->AddComponent<MeshRenderer>();
    auto* c = rt.CreateObject("sign")->AddComponent<SpriteRenderer>();
    RenderService& service = RenderService::Current();
    EXPECT_EQ(service.Renderers().size(), 3u);

    a->SetEnabled(false);
    EXPECT_FALSE(IsListed(a));
    a->SetEnabled(true);
    EXPECT_TRUE(IsListed(a));
    parent->SetActive(false);  // deactivating a parent hides its children's renderers
    EXPECT_FALSE(IsListed(a));
    parent->SetActive(true);

    // Destroyed objects read invisible at once and leave at the end of the frame.
    rt.Destroy(&b->GetGameObject());
    EXPECT_FALSE(b->IsVisible());
    // The destroyed roof is still in the list at this point but no longer counts as visible, which
    // leaves the wall and the sign.
    EXPECT_EQ(service.VisibleRenderers().size(), 2u);
    rt.Frame(0.02f);
    EXPECT_EQ(service.Renderers().size(), 2u);
    EXPECT_TRUE(IsListed(a));
    EXPECT_TRUE(IsListed(c));

    // A destroyed component alone leaves too; the others keep their places.
    rt.Destroy(a);
    rt.Frame(0.02f);
    // Stops here on a wrong size, since the next line reads the first entry.
    ASSERT_EQ(service.Renderers().size(), 1u);
    EXPECT_EQ(service.Renderers()[0], c);
}

TEST(RenderServiceTest, CulledRenderersAreListedButNotVisible) {
    Runtime rt;
    auto* r = rt.CreateObject("tree")->AddComponent<MeshRenderer>();
    // Culling is a flag on a renderer that stays registered, so clearing it brings the renderer
    // back without a new registration.
    r->SetCulled(true);
    EXPECT_TRUE(IsListed(r));
    EXPECT_TRUE(RenderService::Current().VisibleRenderers().empty());
    r->SetCulled(false);
    EXPECT_EQ(RenderService::Current().VisibleRenderers().size(), 1u);
}

TEST(RenderServiceTest, MeshBatchesGroupVisibleRenderersByMesh) {
    Runtime rt;
    auto add = [&](const char* mesh) {
        auto* r = rt.CreateObject(mesh)->AddComponent<MeshRenderer>();
        // The mesh is set after the renderer has been added, so batching must go by the current
        // value and not by the one at registration.
        r->mesh = mesh;
        return r;
    };
    add("HexPrism");
    add("Rock");
    add("HexPrism");
    auto* hidden = add("HexPrism");
    hidden->SetEnabled(false);
    add("NoSuchMesh");
    rt.CreateObject("label")->AddComponent<TextRenderer>();

    // Of six renderers three end up in batches. The disabled hexagon is not visible, the unknown
    // mesh id has no geometry to draw, and the text renderer is not a mesh renderer.
    const std::vector<MeshBatch> batches = RenderService::Current().MeshBatches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].mesh->id, "HexPrism");
    EXPECT_EQ(batches[0].renderers.size(), 2u);
    EXPECT_EQ(batches[1].mesh->id, "Rock");
    EXPECT_EQ(batches[1].renderers.size(), 1u);
}

TEST(RenderServiceTest, MainLightIsTheFirstDirectionalLight) {
    Runtime rt;
    EXPECT_EQ(RenderService::Current().MainLight(), nullptr);
    auto* lamp = rt.CreateObject("lamp")->AddComponent<Light>();
    lamp->type = LightType::Point;
    // With no directional light around, a point light is returned instead of null.
    EXPECT_EQ(RenderService::Current().MainLight(), lamp);
    auto* sun = rt.CreateObject("sun")->AddComponent<Light>();
    sun->GetTransform().SetEulerAngles({50, -30, 0});
    // The type is left at its default, which is directional, so the sun wins over the lamp
    // although the lamp was created first.
    EXPECT_EQ(RenderService::Current().MainLight(), sun);
    // A pitch of 50 degrees tilts the light towards the ground, so its direction has a negative y.
    EXPECT_LT(sun->Direction().y, 0);
    sun->GetGameObject().SetActive(false);
    // An inactive light no longer takes part, so the choice falls back to the lamp.
    EXPECT_EQ(RenderService::Current().MainLight(), lamp);
}

TEST(RenderServiceTest, WorldBoundsFollowTheTransform) {
    Runtime rt;
    auto* r = rt.CreateObject("box")->AddComponent<MeshRenderer>();
    r->GetTransform().SetPosition({5, 1, 0});
    r->GetTransform().SetLocalScale({2, 4, 2});
    r->GetTransform().SetEulerAngles({0, 45, 0});
    const Bounds b = r->WorldBounds();
    EXPECT_NEAR(b.Center().x, 5, 1e-5f);
    // Extents are half sizes: a height of 4 gives 2.
    EXPECT_NEAR(b.Extents().y, 2, 1e-5f);
    // Turned by 45 degrees, the half width is 1 x cos 45 + 1 x sin 45 = 1.4142, so the box is
    // rebuilt around the rotated shape.
    EXPECT_NEAR(b.Extents().x, std::sqrt(2.0f), 1e-4f);  // a 2-wide square turned 45 degrees

    auto* text = rt.CreateObject("damage")->AddComponent<TextRenderer>();
    text->text = "125";
    text->fontSize = 0.5f;
    text->alignment = TextAlignment::Left;
    // Left-aligned text starts at the object's position and grows towards positive x, so the lower
    // bound stays at 0.
    EXPECT_NEAR(text->WorldBounds().min.x, 0, 1e-5f);
    EXPECT_GT(text->WorldBounds().max.x, 0.5f);
}

TEST(RenderServiceTest, InstantiateCarriesTheConfiguration) {
    Runtime rt;
    MaterialData wood;
    GameObject* original = rt.CreateObject("prop");
    auto* r = original->AddComponent<MeshRenderer>();
    r->mesh = "TreeTrunk";
    r->sharedMaterial = &wood;
    r->castShadows = false;
    auto* ps = original->AddComponent<ParticleSystem>();
    ps->bursts = {{0.25f, 7}};
    ps->maxParticles = 33;
    auto* light = original->AddComponent<Light>();
    light->range = 4;
    auto* trail = original->AddComponent<TrailRenderer>();
    trail->time = 2;

    // The copy takes over the configured values, while the material is checked by address: both
    // renderers point to the same asset.
    GameObject* copy = rt.Instantiate(*original);
    auto* r2 = copy->GetComponent<MeshRenderer>();
    ASSERT_NE(r2, nullptr);
    EXPECT_EQ(r2->mesh, "TreeTrunk");
    EXPECT_EQ(r2->sharedMaterial, &wood);
    EXPECT_FALSE(r2->castShadows);
    auto* ps2 = copy->GetComponent<ParticleSystem>();
    ASSERT_EQ(ps2->bursts.size(), 1u);
    EXPECT_EQ(ps2->bursts[0].count, 7);
    EXPECT_EQ(ps2->maxParticles, 33);
    EXPECT_FLOAT_EQ(copy->GetComponent<Light>()->range, 4);
    EXPECT_FLOAT_EQ(copy->GetComponent<TrailRenderer>()->time, 2);

    RenderService& service = RenderService::Current();
    // Counts of two show that the copied components registered themselves just like the original
    // ones.
    EXPECT_EQ(service.ParticleSystems().size(), 2u);
    EXPECT_EQ(service.Lights().size(), 2u);
    EXPECT_EQ(service.Trails().size(), 2u);
    // Destroying the copy must remove its components from each list and leave the original's in
    // place.
    rt.Destroy(copy);
    rt.Frame(0.02f);
    EXPECT_EQ(service.ParticleSystems().size(), 1u);
    EXPECT_EQ(service.Lights().size(), 1u);
    EXPECT_EQ(service.Trails().size(), 1u);
    EXPECT_EQ(service.Renderers().size(), 2u);  // the original's mesh and trail
}

TEST(RenderServiceTest, EachRuntimeHasItsOwnLists) {
    Runtime first;
    first.CreateObject("a")->AddComponent<MeshRenderer>();
    {
        // The inner runtime becomes the current one with empty lists of its own. When the scope
        // ends, the outer runtime is current again and still holds its single renderer.
        Runtime second;
        EXPECT_TRUE(RenderService::Current().Renderers().empty());
        second.CreateObject("b")->AddComponent<MeshRenderer>();
        EXPECT_EQ(RenderService::Current().Renderers().size(), 1u);
    }
    EXPECT_EQ(RenderService::Current().Renderers().size(), 1u);
}

}  // namespace
}  // namespace engine
