/*
 * Tests the pooling manager with a small pooled type that counts its returns. Templates are kept
 * in a staging scene, the manager is created inactive with its pool list filled and then
 * activated, and objects are taken and handed back either at once or after a delay. The cases
 * cover reuse of idle copies, restored transforms, delayed returns that are served, cancelled or
 * outlived by destruction, broken pools and a second manager. Delayed returns advance with frames,
 * so those tests step the runtime before looking at the result.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"
#include "game/utility/object_pooling/PoolObjectBase.h"

namespace game {

// A pooled object that counts how often it was handed back.
class PooledCoin : public PoolObjectBase {
public:
    // Passes on the base's reflected members and adds none of its own; returnedCount is a plain
    // test counter.
    static void Reflect(engine::TypeBuilder& t) { PoolObjectBase::Reflect(t); }
    void OnReturnedToPool() override { ++returnedCount; }
    int returnedCount = 0;
};
ENGINE_REGISTER_TYPE(PooledCoin)

}  // namespace game

namespace {

using game::ObjectPoolingManager;
using game::PooledCoin;

class ObjectPoolingTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::ClearCapture(); }

    // A template outside the running scene, like a prefab.
    engine::GameObject* MakeTemplate(const char* name, bool withPoolObject = true) {
        engine::GameObject* t = _templates.CreateObject(name);
        // Without the component the template is an ordinary object, which the manager must report
        // as a missing prefab.
        if (withPoolObject) t->AddComponent<PooledCoin>();
        return t;
    }

    // The manager wakes after its pool list is in place, as when loaded.
    ObjectPoolingManager* MakeManager(const std::vector<engine::GameObject*>& templates,
                                      const char* name = "Pools") {
        engine::GameObject* go = rt.CreateObject(name);
        go->SetActive(false);
        auto* manager = go->AddComponent<ObjectPoolingManager>();
        for (engine::GameObject* t : templates) {
            // The position in the list becomes the pool index. A null template is added too, which
            // gives a pool without a prefab.
            game::ObjectPool pool;
            pool.poolObjectPrefab = t;
            manager->ObjectPools.push_back(pool);
        }
        go->SetActive(true);
        return manager;
    }

    // A null from the pool passes through dynamic_cast as null, so a refused take and an object of
    // another type both come back as null.
    PooledCoin* Take(ObjectPoolingManager& m, int pool = 0) {
        return dynamic_cast<PooledCoin*>(m.GetObjectFromPool(pool));
    }

    // Templates are not counted, as they live in the staging scene: after three takes from one
    // template the result is 3, not 4.
    size_t CopiesInScene() { return rt.FindObjectsOfType<PooledCoin>(true).size(); }

    // Stops at the first frame at or past the given time, so it can overshoot by part of a 0.02 s
    // step. If the time has already passed, no frame runs.
    void RunUntil(float time) {
        while (engine::Time::TimeSinceStart() < time) rt.Frame(0.02f);
    }

    engine::Runtime rt;
    // Bound from the runtime, so it has to stay declared after it.
    engine::Scene& _templates = rt.CreateStagingScene("Templates");
};

// Takes three, returns three and takes three again. The second round must reuse the first copies,
// so the scene still holds 3 and not 6.
TEST_F(ObjectPoolingTest, CopiesAreMadeOnlyWhenThePoolIsEmpty) {
    ObjectPoolingManager* m = MakeManager({MakeTemplate("Coin")});
    std::vector<PooledCoin*> first;
    for (int i = 0; i < 3; ++i) first.push_back(Take(*m));
    EXPECT_EQ(CopiesInScene(), 3u);
    EXPECT_EQ(std::set<PooledCoin*>(first.begin(), first.end()).size(), 3u);
    for (PooledCoin* c : first) {
        EXPECT_EQ(c->OwnerPoolIndex, 0) << "copies inherit the template's pool";
        m->ReturnObjectToPool(c);
        EXPECT_FALSE(c->GetGameObject().IsActiveSelf());
        // An idle copy is inactive and parented under the manager until it is taken again.
        EXPECT_EQ(c->GetTransform().Parent(), &m->GetTransform());
        EXPECT_EQ(c->returnedCount, 1);
    }
    std::set<PooledCoin*> second;
    for (int i = 0; i < 3; ++i) {
        PooledCoin* c = Take(*m);
        EXPECT_TRUE(c->GetGameObject().IsActiveInHierarchy());
        second.insert(c);
    }
    EXPECT_EQ(CopiesInScene(), 3u);
    // Compared as sets, because the order in which idle copies are handed out does not matter
    // here.
    EXPECT_EQ(second, std::set<PooledCoin*>(first.begin(), first.end()));
}

TEST_F(ObjectPoolingTest, TakenObjectsGetTheTemplatesScaleAndRotation) {
    engine::GameObject* t = MakeTemplate("Big Coin");
    t->GetTransform().SetLocalScale({2, 2, 2});
    t->GetTransform().SetEulerAngles({0, 90, 0});
    ObjectPoolingManager* m = MakeManager({t});
    PooledCoin* c = Take(*m);
    // Spoils both scale and rotation, so the checks after the next take can pass only if the
    // template's values were put back.
    c->GetTransform().SetLocalScale({5, 1, 0.5f});
    c->GetTransform().SetEulerAngles({30, 0, 10});
    m->ReturnObjectToPool(c);
    ASSERT_EQ(Take(*m), c);
    const engine::Vector3 s = c->GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(s.x, 2);
    EXPECT_FLOAT_EQ(s.y, 2);
    EXPECT_FLOAT_EQ(s.z, 2);
    // A turn of 90 degrees about y points the forward axis from z to x, hence (1, 0, 0). Leftovers
    // of the 30 degree tilt would show as a y of about half a unit.
    const engine::Vector3 f = c->GetTransform().Forward();
    EXPECT_NEAR(f.x, 1, 1e-4f);
    EXPECT_NEAR(f.y, 0, 1e-4f);
}

// Two returns asked for with the same delay must not land in one frame. The first is waited for
// frame by frame, with the second checked to be still out, and one more frame then brings the
// second back.
TEST_F(ObjectPoolingTest, DelayedReturnsDueTogetherAreServedOnConsecutiveFrames) {
    ObjectPoolingManager* m = MakeManager({MakeTemplate("Coin")});
    PooledCoin* a = Take(*m);
    PooledCoin* b = Take(*m);
    m->ReturnObjectToPool(a, 0.1f);
    m->ReturnObjectToPool(b, 0.1f);
    rt.Frame(0.02f);
    EXPECT_TRUE(a->GetGameObject().IsActiveSelf()) << "not due yet";
    RunUntil(0.1f);
    // Both are due now; at most one return per frame, in order of request.
    while (a->GetGameObject().IsActiveSelf()) {
        EXPECT_TRUE(b->GetGameObject().IsActiveSelf());
        rt.Frame(0.02f);
    }
    EXPECT_TRUE(b->GetGameObject().IsActiveSelf()) << "served in the same frame as the first";
    rt.Frame(0.02f);
    EXPECT_FALSE(b->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(m->DelayedReturns().empty());
}

TEST_F(ObjectPoolingTest, DestroyedObjectIsNotReturnedLater) {
    ObjectPoolingManager* m = MakeManager({MakeTemplate("Coin")});
    PooledCoin* a = Take(*m);
    PooledCoin* b = Take(*m);
    // Slightly different delays, 0.05 and 0.06, put the doomed object first in line, so an entry
    // left behind would stand in the way of the live one.
    m->ReturnObjectToPool(a, 0.05f);
    m->ReturnObjectToPool(b, 0.06f);
    rt.Destroy(&a->GetGameObject());
    rt.Frame(0.02f);  // destroy hooks run at the end of this frame
    EXPECT_EQ(m->DelayedReturns().size(), 1u) << "the destroyed object's entry is forgotten";
    RunUntil(0.1f);
    rt.Frame(0.02f);
    EXPECT_FALSE(b->GetGameObject().IsActiveSelf()) << "the live one still comes back";
    // Just the surviving object is idle. The next take gives it back, and the one after that has
    // to make a new copy.
    EXPECT_EQ(m->ObjectPools[0].Objects.size(), 1u);
    EXPECT_EQ(Take(*m), b);
    PooledCoin* fresh = Take(*m);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, b);
}

// Broken pools keep their places in the list, so the gem stays at index 2 behind the empty pool 1.
// Pool 3 does have a template, but one without a pool object, and is reported in the same way.
TEST_F(ObjectPoolingTest, PoolWithoutTemplateIsReportedAndTheOthersValidated) {
    engine::GameObject* coin = MakeTemplate("Coin");
    engine::GameObject* plain = MakeTemplate("Plain", false);
    engine::GameObject* gem = MakeTemplate("Gem");
    ObjectPoolingManager* m = MakeManager({coin, nullptr, gem, plain});
    EXPECT_TRUE(engine::Log::Contains("Missing prefab at pool index: 1", engine::LogLevel::Error));
    EXPECT_TRUE(engine::Log::Contains("Missing prefab at pool index: 3", engine::LogLevel::Error));
    EXPECT_FALSE(engine::Log::Contains("Missing prefab at pool index: 0", engine::LogLevel::Error));
    EXPECT_EQ(coin->GetComponent<PooledCoin>()->OwnerPoolIndex, 0);
    EXPECT_EQ(gem->GetComponent<PooledCoin>()->OwnerPoolIndex, 2);
    EXPECT_EQ(m->GetIndexOfAPoolByPrefab(*gem->GetComponent<PooledCoin>()), 2);
    EXPECT_EQ(m->GetPrefabObjectOfAPool(1), nullptr);

    // Taking from a broken or unknown pool gives nothing and says why.
    engine::Log::ClearCapture();
    // Index 1 exists without a prefab and index 7 lies beyond the four pools. Each take logs one
    // error, and the last line shows that a good pool still serves.
    EXPECT_EQ(m->GetObjectFromPool(1), nullptr);
    EXPECT_EQ(m->GetObjectFromPool(7), nullptr);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 2u);
    EXPECT_NE(Take(*m, 2), nullptr);
}

// If the second return were accepted, the pool would list one object twice and hand it to two
// takers. The hook must not run again either, so the count stays at 1.
TEST_F(ObjectPoolingTest, SecondReturnOfAnIdleObjectIsIgnored) {
    ObjectPoolingManager* m = MakeManager({MakeTemplate("Coin")});
    PooledCoin* a = Take(*m);
    m->ReturnObjectToPool(a);
    m->ReturnObjectToPool(a);
    EXPECT_TRUE(engine::Log::Contains("already in its pool", engine::LogLevel::Warning));
    EXPECT_EQ(m->ObjectPools[0].Objects.size(), 1u);
    EXPECT_EQ(a->returnedCount, 1);
    // Two takers never share one object.
    PooledCoin* x = Take(*m);
    PooledCoin* y = Take(*m);
    EXPECT_EQ(x, a);
    EXPECT_NE(y, a);
}

// Returning early has to drop the pending entry. Otherwise the return due at 0.1 s would pull the
// object away from whoever took it in between.
TEST_F(ObjectPoolingTest, TakingOrReturningCancelsAPendingDelayedReturn) {
    ObjectPoolingManager* m = MakeManager({MakeTemplate("Coin")});
    PooledCoin* a = Take(*m);
    m->ReturnObjectToPool(a, 0.1f);
    m->ReturnObjectToPool(a);  // returned early by its owner
    ASSERT_EQ(Take(*m), a);    // and taken by a new owner
    EXPECT_TRUE(m->DelayedReturns().empty());
    // Runs well past the 0.1 s at which the cancelled return was due.
    RunUntil(0.3f);
    EXPECT_TRUE(a->GetGameObject().IsActiveSelf())
        << "the old owner's delayed return must not take it away";
    // The single count is the early return; the delayed one never ran.
    EXPECT_EQ(a->returnedCount, 1);
}

TEST_F(ObjectPoolingTest, SecondManagerRemovesItself) {
    ObjectPoolingManager* first = MakeManager({MakeTemplate("Coin")});
    ObjectPoolingManager* second = MakeManager({}, "Second Pools");
    EXPECT_EQ(ObjectPoolingManager::Instance(), first);
    // Checked before the next frame on purpose: the second manager is marked dead as soon as it
    // wakes, and its pointer is not used once the frame has carried out the destruction.
    EXPECT_FALSE(second->IsAlive());
    rt.Frame(0.02f);
    EXPECT_EQ(ObjectPoolingManager::Instance(), first);
}

}  // namespace
